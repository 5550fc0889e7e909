/*
 * A pair of floats with value arithmetic, used both for positions and for directions; the simple
 * operators are inline, while length, normalising and tolerant comparison are implemented in the
 * source file.
 */
#pragma once

namespace engine {

// A point or a direction in 2D, in points.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    Vec2 operator+(const Vec2& v) const { return {x + v.x, y + v.y}; }
    Vec2 operator-(const Vec2& v) const { return {x - v.x, y - v.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked here; getNormalized tests for zero before it divides.
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact per axis; for computed coordinates that may carry rounding errors use fuzzyEquals.
    bool operator==(const Vec2& v) const { return x == v.x && y == v.y; }
    bool operator!=(const Vec2& v) const { return !(*this == v); }

    float length() const;
    // Saves the square root when lengths are only compared: length below 5 is the same test as
    // lengthSquared below 25.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& v) const { return (*this - v).length(); }
    // Zero for perpendicular vectors, negative when they point more than 90 degrees apart.
    float dot(const Vec2& v) const { return x * v.x + y * v.y; }
    // Unit vector in the same direction; the zero vector stays zero.
    Vec2 getNormalized() const;
    // Equal within the tolerance on both axes.
    bool fuzzyEquals(const Vec2& v, float tolerance) const;

    static const Vec2 ZERO;
    static const Vec2 ONE;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

// Lets the factor stand on the left as well, as in 2 * v.
inline Vec2 operator*(float s, const Vec2& v) {
    return v * s;
}

}  // namespace engine
