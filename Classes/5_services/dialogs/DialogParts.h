#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/math/Size.h"
#include "engine/node/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

// The pieces the modal dialogs are built from: a root layer that owns the dialog object, a backdrop that
// blocks the screen, a panel with its background and title, buttons of sheet frames, the press feedback
// of those buttons, the deferred removal and the pop-in. GL thread only.
namespace dialog_parts {

constexpr const char* kTextFont = "fonts/helveticaneue.ttf";
constexpr const char* kTitleFont = "fonts/sf_title.fnt";

// The node a dialog attaches to its parent. It owns the dialog's plain object: once the layer is
// destroyed (after its removal, or with a parent that goes while the dialog is open) the object is deleted
// too, so nobody frees a dialog by hand.
class DialogLayer : public engine::Layer {
public:
    static DialogLayer* create();
    ~DialogLayer() override;

    // `deleteOwner` deletes the dialog object; it runs once, from the layer's destructor.
    void adopt(std::function<void()> deleteOwner) { deleteOwner_ = std::move(deleteOwner); }

    // Without a parent the layer holds itself until the dialog is removed.
    void holdWithoutParent();
    // Drops that hold; false when there was none.
    bool dropHold();

private:
    std::function<void()> deleteOwner_;
    bool held_ = false;
};

// A root layer with cascading opacity, attached to the parent at the z-order. Without a parent (logged)
// the dialog shows nowhere but stays usable until it is removed.
DialogLayer* createRoot(engine::Node* parent, int zOrder);

// "marquee.png" stretched over `size` around `centre`: hidden, taking and swallowing touches.
engine::ui::ImageView* createBackdrop(const engine::Size& size, const engine::Vec2& centre);

// A touch-enabled panel of `size` anchored at its centre on `centre`, with "dialog2.png" stretched over it.
engine::ui::Layout* createPanel(const engine::Size& size, const engine::Vec2& centre);

// The title bar ("bar.png", stretched to `barSize` when it is not empty) near the panel's top and the title
// tab ("tieu_de.png") on the panel's left edge carrying the title. Returns the bar's y.
float addTitle(engine::ui::Layout* panel, const std::string& title, const engine::Size& barSize);

struct ButtonLook {
    std::string normal;  // sheet frame
    std::string pressedAndDisabled;
    std::string title;
    float titleSize;
    engine::Color3B titleColor;
};
// A button of sheet frames with its title in the text font.
engine::ui::Button* createButton(const ButtonLook& look);

// The press feedback of dialog buttons: opacity 80 while pressed, 255 again when released or cancelled.
// True when the touch ended on the button (the moment its action runs).
bool pressFeedback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

// A dialog button's touch: the press feedback, then, once the touch ends on the button and the dialog is not
// being removed, the callback with the dialog and an empty text. The callback may remove the dialog and so
// end it: a copy is called.
template <class Dialog>
void selectButton(Dialog* dialog, bool removing, engine::Ref* sender, engine::ui::Widget::TouchEventType type,
                  const std::function<void(Dialog*, std::string)>& callback) {
    if (removing || !pressFeedback(sender, type) || !callback) return;
    std::function<void(Dialog*, std::string)> call = callback;
    call(dialog, std::string());
}

// Shows the backdrop and pops the panel in from 0.8 to full size with an elastic ease over 2 s.
void popIn(engine::ui::ImageView* backdrop, engine::Node* panel);

// Unless `removing` is set already: sets it, hides the backdrop and switches off every touch of the dialog
// now, and at the next frame detaches the root's children (cleaned up) and then the root, which deletes the
// dialog object. A dialog that never had a parent goes at once, so the caller must not touch its members
// afterwards.
void removeNextFrame(bool& removing, DialogLayer* root, engine::ui::ImageView* backdrop, engine::Node* panel);

}  // namespace dialog_parts
