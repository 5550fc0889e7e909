/*
 * Keeps a touch's points; moveTo saves the old location before overwriting it, which getDelta
 * relies on.
 */
#include "engine/input/Touch.h"

namespace engine {

void Touch::setTouchInfo(int id, const Vec2& location) {
    id_ = id;
    location_ = location;
    previous_ = location;
    start_ = location;
}

void Touch::moveTo(const Vec2& location) {
    previous_ = location_;
    location_ = location;
}

}  // namespace engine
