#pragma once

#include <functional>

#include "engine/math/Size.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
}
}  // namespace engine

// Small pieces the table widgets share.
namespace table_widgets {

// Runs `action` when a touch ends on the widget (the usual "on release" of the tables' widgets).
void onRelease(engine::ui::Widget* widget, std::function<void()> action);

// The button feel of the tables' buttons: pressed, it shrinks to 0.8 and springs back to 1.0 over 2 s;
// `action` runs on release.
void pressFeel(engine::ui::Button* button, std::function<void()> action);

// The full-window dim picture ("marquee.png") that swallows every touch under it, centred on a window of
// that size.
engine::ui::ImageView* dimBackdrop(const engine::Size& window);

// A uniform draw in [0, 1), for scattering chips and coins and their waits.
float unitRandom();

}  // namespace table_widgets
