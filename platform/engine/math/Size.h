/*
 * A plain width and height pair whose arithmetic works per component and returns new values.
 */
#pragma once

#include "engine/math/Vec2.h"

namespace engine {

// A width and a height, in points.
struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    // Explicit, like the conversion back to Vec2 below, so that a point does not turn into a size
    // unnoticed.
    explicit constexpr Size(const Vec2& v) : width(v.x), height(v.y) {}

    Size operator+(const Size& s) const { return {width + s.width, height + s.height}; }
    Size operator-(const Size& s) const { return {width - s.width, height - s.height}; }
    Size operator*(float f) const { return {width * f, height * f}; }
    Size operator/(float f) const { return {width / f, height / f}; }
    // Compares the floats exactly; sizes that differ by rounding are unequal.
    bool operator==(const Size& s) const { return width == s.width && height == s.height; }
    bool operator!=(const Size& s) const { return !(*this == s); }
    explicit operator Vec2() const { return {width, height}; }

    static const Size ZERO;
};

}  // namespace engine
