/*
 * A touch goes through began, then drags on each move, then ends; the held card and the dragging
 * flag carry its state between the calls.
 */
#include "3_table/shedding/HandTouch.h"

#include <cmath>

namespace shedding {

void HandTouch::began(int card) {
    if (held_ >= 0) return;
    held_ = card;
    dragging_ = false;
}

bool HandTouch::drags(int card, const engine::Vec2& began, const engine::Vec2& now) {
    if (held_ != card) return false;
    // Once dragging_ is set the distance is no longer tested, so a finger that comes back near its
    // start still drags.
    if (!dragging_ && std::hypot(now.x - began.x, now.y - began.y) <= kDragStart) return false;
    dragging_ = true;
    return true;
}

bool HandTouch::ends(int card) {
    if (held_ != card) return false;
    clear();
    return true;
}

void HandTouch::release(int card) {
    if (held_ == card) clear();
}

void HandTouch::clear() {
    held_ = -1;
    dragging_ = false;
}

}  // namespace shedding
