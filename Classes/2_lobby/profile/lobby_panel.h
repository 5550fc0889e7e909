#pragma once

#include <functional>
#include <string>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {
class Node;
class Sprite;
namespace ui {
class Button;
class ImageView;
class Layout;
class ScrollView;
}  // namespace ui
}  // namespace engine

// The frame the lobby's full-screen dialogs share: a dimmer over the window that closes the dialog when a
// tap ends on it, the panel with its title bar and title plate (an icon before the title when one is
// given), and the close button at the bar's right end.
namespace lobby_panel {

// The size the lobby's large dialogs are drawn at ("dialog2.png" is stretched to it).
const engine::Size kDialogSize(1100, 540);

struct Look {
    const char* name;          // the panel's name; the dimmer is "<name>Dim", the close button "<name>Close"
    engine::Size size;         // the panel; (0, 0): kDialogSize
    engine::Vec2 centre;
    float barWidth;
    std::string title;
    const char* icon = nullptr;  // sheet frame on the title plate
    const char* dimmer = "bg.png";
};

// Builds the frame into the layer; `close` runs on the dimmer's and the close button's released tap.
engine::ui::Layout* add(engine::Node* layer, const Look& look, std::function<void()> close);

// A button of sheet frames (normal, pressed and disabled) with a name and a title.
engine::ui::Button* button(const char* normal, const char* pressedAndDisabled, const char* name,
                           const std::string& title, float titleSize);
// Where the large dialogs stand: between the top bar and the window's bottom.
engine::Vec2 dialogCentre();
// Scales a label down (never up) so that it is at most that wide.
void fitWidth(engine::Node* label, float width);

// A scroll view without scroll bar, bouncing, vertical or horizontal.
engine::ui::ScrollView* scrollList(const engine::Size& size, const char* name, bool vertical);
// The round picture of an avatar frame: a sprite in a circle of radius 50 at the frame's centre.
engine::Sprite* addAvatarClip(engine::Node* frame, const char* spriteName);

// The first node of that name below the root (depth first), or null.
engine::Node* find(engine::Node* root, const std::string& name);
// Makes a button untouchable and greyed, or touchable and bright again.
void setUsable(engine::ui::Button* button, bool usable);

}  // namespace lobby_panel
