#pragma once

#include <memory>

#include "engine/ui/Button.h"

class TaiXiuLayer;
class connection_object;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The small dice button that floats over the lobby and every table and opens the Tài xỉu layer. It can be
// dragged anywhere and then slides to the nearest screen edge; while the layer is closed it counts down the
// seconds of the match, and when a match ends it flashes the winning side for two seconds.
//
// Stable names: "btnMiniTaiXiu" (the button), "txIcon", "lbTxButtonCountdown"; the layer it opens is
// "taiXiuLayer", a child of the button's parent at z 999.
class ButtonMiniTaiXiu : public engine::ui::Button {
public:
    static ButtonMiniTaiXiu* initButtonMiniTaiXiu(bool lobbyFlag);
    using engine::ui::Button::init;
    bool init(bool lobbyFlag);

    // Hides or shows the layer when there is one (the lobby hides it on a lost connection).
    void showTXLayer(bool show);
    // Flashes "ve_tai.png" (id 0) or "ve_xiu.png" (any other id) for 2 s, then the dice icon again.
    void setImageButton(int id);
    // Takes "tai_xiu_leave_room" and "action_button".
    bool onUpdateResponseQueue(const char* cmd, std::shared_ptr<connection_object> obj);
    void update(float dt) override;

    TaiXiuLayer* getTaiXiuLayer() const { return layer_; }
    float remainingSeconds() const { return remaining_; }

    static constexpr float kDragThreshold = 10;
    static constexpr float kLayerZOrder = 999;

private:
    void onTouch(TouchEventType type);
    void onTap();
    void snapToEdge();

    bool lobbyFlag_ = false;
    bool moved_ = false;
    bool opened_ = false;
    float remaining_ = 0;
    TaiXiuLayer* layer_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    engine::Label* countdown_ = nullptr;
};
