#pragma once

#include <cstdint>
#include <string>

#include "5_services/dialogs/DialogParts.h"

// The profile popup a table opens when a player's seat is tapped: round avatar (or the name's initial),
// account name, id and gold. A tap outside the box or on its close button closes it. Made with `new`,
// attached hidden; it goes with its nodes once `remove()` has detached them. GL thread only.
class UserInfoFactory {
public:
    // The id is shown only on the logged-in player's own popup; others read "ID: --".
    UserInfoFactory(engine::Node* parent, int zOrder, const std::string& avatarAddress, int userId,
                    int64_t fbId, const std::string& name, int64_t gold);
    UserInfoFactory(const UserInfoFactory&) = delete;
    UserInfoFactory& operator=(const UserInfoFactory&) = delete;

    // Shows the backdrop and pops the box in.
    void show();
    // Hides the popup and stops its touches now; detaches it at the next frame. Further calls do nothing.
    void remove();
    // Closes the popup when the touch ends; other phases do nothing.
    void positiveSelected(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    bool isVisible() const;

    // The name's first character, whole even when it takes several bytes; U+FFFD for a malformed start.
    static std::string initialOf(const std::string& name);
    // "ID: <id>" for the logged-in player's own id, "ID: --" for anyone else.
    static std::string idText(int userId);

private:
    // Only its root layer deletes it.
    ~UserInfoFactory() = default;

    // The avatar frame with its round picture and initial letter, on the panel; returns the frame.
    engine::ui::ImageView* addAvatar(const std::string& avatarAddress, int64_t fbId, const std::string& name);

    engine::ui::ImageView* backdrop = nullptr;
    engine::ui::ImageView* panel = nullptr;
    dialog_parts::DialogLayer* rootLayer = nullptr;
    bool removed = false;
};
