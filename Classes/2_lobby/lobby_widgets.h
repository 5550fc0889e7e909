#pragma once

#include <functional>

namespace engine {
namespace ui {
class Button;
}
}  // namespace engine

namespace lobby_widgets {

// A tile-like or back button's feel: it jumps to 0.8 when touched and springs back to `restScale` over 2 s
// with an elastic ease-out; the action runs when the touch ends on it.
void pressFeel(engine::ui::Button* button, float restScale, std::function<void()> action);

}  // namespace lobby_widgets
