/*
 * Defines the vector constants and the operations that need the maths library.
 */
#include "engine/math/Vec2.h"

#include <cmath>

namespace engine {

const Vec2 Vec2::ZERO(0, 0);
const Vec2 Vec2::ONE(1, 1);
// Anchors are fractions of a width and a height with y pointing up, so top is 1 and bottom is 0.
const Vec2 Vec2::ANCHOR_MIDDLE(0.5f, 0.5f);
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT(0, 0);
const Vec2 Vec2::ANCHOR_TOP_LEFT(0, 1);
const Vec2 Vec2::ANCHOR_BOTTOM_RIGHT(1, 0);
const Vec2 Vec2::ANCHOR_TOP_RIGHT(1, 1);
const Vec2 Vec2::ANCHOR_MIDDLE_LEFT(0, 0.5f);
const Vec2 Vec2::ANCHOR_MIDDLE_RIGHT(1, 0.5f);
const Vec2 Vec2::ANCHOR_MIDDLE_TOP(0.5f, 1);
const Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM(0.5f, 0);

float Vec2::length() const {
    return std::sqrt(lengthSquared());
}

Vec2 Vec2::getNormalized() const {
    const float n = length();
    // A zero length would divide 0 by 0 and give NaN; (3, 4) has length 5 and becomes (0.6, 0.8).
    return n > 0 ? *this / n : *this;
}

bool Vec2::fuzzyEquals(const Vec2& v, float tolerance) const {
    return std::fabs(x - v.x) <= tolerance && std::fabs(y - v.y) <= tolerance;
}

}  // namespace engine
