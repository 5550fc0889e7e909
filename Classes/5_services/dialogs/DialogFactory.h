#pragma once

#include <functional>
#include <string>

#include "5_services/dialogs/DialogParts.h"
#include "engine/label/Label.h"

// The modal message box: a title, a text and two, one or no buttons, each calling back into the screen
// that opened it. Made with `new` and attached to the parent at once, hidden until `show()`. The dialog
// never closes itself: its callbacks decide, and nearly all of them call `remove()`. Nobody deletes it: the
// object goes with its nodes, once `remove()` has detached them at the next frame (or when the parent goes
// first). GL thread only.
class DialogFactory {
public:
    using Callback = std::function<void(DialogFactory*, std::string)>;
    // The names of the two buttons, for scripted sessions.
    static constexpr const char* kPositiveButtonName = "btnDialogOk";
    static constexpr const char* kNegativeButtonName = "btnDialogCancel";

    // buttons: 1 gives confirm and cancel, 0 confirm alone, any other value no button at all (such a
    // dialog is closed only by its caller). `flag` is not used.
    DialogFactory(engine::Node* parent, int zOrder, bool flag, const std::string& title,
                  const std::string& content, int buttons, Callback positive, Callback negative);
    DialogFactory(const DialogFactory&) = delete;
    DialogFactory& operator=(const DialogFactory&) = delete;

    // Shows the backdrop and the panel at full size at once.
    void show();
    // Hides the dialog and stops its touches now, so a second tap cannot call back again; detaches it at
    // the next frame. Further calls do nothing.
    void remove();

    engine::Label* getContentLabel() const { return contentLabel; }
    engine::Size getBackgroundContentSize() const;
    bool isVisible() const;

    // Button touch handlers: opacity 80 while pressed, 255 again when released or cancelled; the callback
    // runs, with this dialog and an empty text, when the touch ends on the button.
    void positiveSelected(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void negativeSelected(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

private:
    // Only its root layer deletes it.
    ~DialogFactory() = default;

    void addButtons(int buttons);

    Callback negativeCallback;
    Callback positiveCallback;
    engine::ui::ImageView* backdrop = nullptr;
    engine::Label* contentLabel = nullptr;
    engine::ui::Layout* panel = nullptr;
    dialog_parts::DialogLayer* rootLayer = nullptr;
    bool removed = false;
};
