#pragma once

#include <functional>
#include <string>

#include "engine/draw/Scale9Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A bar with a ball. The percent (an integer 0..max, max 100 by default) puts the ball at that fraction
// of the bar's width and fills the progress picture up to it. A touch on the bar or the ball moves the
// ball under the finger and reports ON_PERCENTAGE_CHANGED on the touch's start and every move, as the
// device does; setting the percent in code reports nothing.
class Slider : public Widget {
public:
    enum class EventType { ON_PERCENTAGE_CHANGED, ON_SLIDEBALL_DOWN, ON_SLIDEBALL_UP, ON_SLIDEBALL_CANCEL };
    using EventCallback = std::function<void(Ref*, EventType)>;

    static Slider* create();
    static Slider* create(const std::string& barTexture, const std::string& normalBallTexture,
                          TextureResType type = TextureResType::LOCAL);
    Slider() = default;
    ~Slider() override;
    bool init() override;

    void loadBarTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadProgressBarTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextureNormal(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTexturePressed(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextureDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled_; }
    void setCapInsets(const Rect& insets);

    // Clamped to 0..max.
    void setPercent(int percent);
    int getPercent() const { return percent_; }
    // At least 1; the percent is clamped again.
    void setMaxPercent(int maxPercent);
    int getMaxPercent() const { return maxPercent_; }
    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    Scale9Sprite* getBarRenderer() const { return bar_; }
    Scale9Sprite* getProgressBarRenderer() const { return progress_; }
    // The ball (its normal, pressed and disabled pictures are its children).
    Node* getSlidBallRenderer() const { return ball_; }

    bool hitTest(const Vec2& worldPoint) const override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    Size getVirtualRendererSize() const override { return bar_->getOriginalSize(); }
    Node* getVirtualRenderer() override { return bar_; }

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;

private:
    int percentAt(const Vec2& worldPoint) const;
    void showBall(Scale9Sprite* shown);
    void report(EventType type);

    Scale9Sprite* bar_ = nullptr;
    Scale9Sprite* progress_ = nullptr;
    Node* ball_ = nullptr;
    Scale9Sprite* ballNormal_ = nullptr;
    Scale9Sprite* ballPressed_ = nullptr;
    Scale9Sprite* ballDisabled_ = nullptr;
    bool ballPressedLoaded_ = false;
    bool ballDisabledLoaded_ = false;
    bool scale9Enabled_ = false;
    int percent_ = 0;
    int maxPercent_ = 100;
    EventCallback eventCallback_;
};

}  // namespace ui
}  // namespace engine
