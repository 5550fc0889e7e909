#pragma once

#include <string>

#include "engine/draw/Scale9Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A pressable picture with an optional title. It shows its normal picture, the pressed one while a
// finger is on it and the disabled one while it is not bright; a missing pressed or disabled picture
// falls back to the normal one. Zooming on press is off by default. The title label always exists
// (`getTitleRenderer`) and stays centred on the button.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    Button() = default;
    ~Button() override;
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled_; }
    void setCapInsets(const Rect& insets);

    void setPressedActionEnabled(bool enabled) { zoomOnPress_ = enabled; }
    bool isPressedActionEnabled() const { return zoomOnPress_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    // ---- Title -----------------------------------------------------------------------------------------
    void setTitleText(const std::string& text);
    std::string getTitleText() const { return title_->getString(); }
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const { return title_->getColor(); }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleFontSize_; }
    // A ".fnt" file gives a bitmap-font title, an existing font file a TrueType one, anything else names a
    // system font.
    void setTitleFontName(const std::string& fontName);
    const std::string& getTitleFontName() const { return titleFontName_; }
    void setTitleAlignment(TextHAlignment hAlignment);
    void setTitleAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    Label* getTitleRenderer() const { return title_; }
    // Replaces the title label.
    void setTitleLabel(Label* label);
    Label* getTitleLabel() const { return title_; }

    Scale9Sprite* getRendererNormal() const { return normal_; }
    Scale9Sprite* getRendererClicked() const { return pressed_; }
    Scale9Sprite* getRendererDisabled() const { return disabled_; }
    bool isPressedTextureLoaded() const { return pressedLoaded_; }
    bool isDisabledTextureLoaded() const { return disabledLoaded_; }

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;

private:
    void show(Scale9Sprite* renderer, float zoom);
    void load(Scale9Sprite* renderer, const std::string& file, TextureResType type, bool& loaded);

    Scale9Sprite* normal_ = nullptr;
    Scale9Sprite* pressed_ = nullptr;
    Scale9Sprite* disabled_ = nullptr;
    Label* title_ = nullptr;
    bool normalLoaded_ = false;
    bool pressedLoaded_ = false;
    bool disabledLoaded_ = false;
    bool scale9Enabled_ = false;
    bool zoomOnPress_ = false;
    float zoomScale_ = 0.1f;
    float titleFontSize_ = 14;
    std::string titleFontName_;
};

}  // namespace ui
}  // namespace engine
