/*
 * Plain colour values in three forms: bytes without alpha, bytes with alpha, and floats with
 * alpha. Constructors convert between them; going from Color3B to a form with alpha takes the
 * alpha as an argument, since the source has none.
 */
#pragma once

#include <cstdint>

namespace engine {

// Color3B's constructors refer to these types before they are defined.
struct Color4B;
struct Color4F;

// An opaque colour, 0..255 per channel.
struct Color3B {
    uint8_t r = 0, g = 0, b = 0;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}
    // Explicit, because the result has no alpha field and the conversion should be visible where
    // it happens.
    explicit Color3B(const Color4B& color);
    explicit Color3B(const Color4F& color);

    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }

    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, MAGENTA, ORANGE, GRAY;
};

// A colour with alpha, 0..255 per channel.
struct Color4B {
    // Alpha starts at 0 as well, so a default colour is fully transparent black; opaque needs 255.
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    Color4B(const Color3B& color, uint8_t alpha) : r(color.r), g(color.g), b(color.b), a(alpha) {}
    explicit Color4B(const Color4F& color);

    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, MAGENTA, ORANGE, GRAY;
};

// A colour with alpha, 0..1 per channel.
struct Color4F {
    // Nothing in these members or the four-value constructor limits the channels to 0..1.
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color4F() = default;
    constexpr Color4F(float red, float green, float blue, float alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    Color4F(const Color3B& color, float alpha);
    explicit Color4F(const Color4B& color);

    // Compares floats exactly, so colours that differ only by rounding are unequal.
    bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4F& o) const { return !(*this == o); }

    static const Color4F WHITE, BLACK, RED, GREEN, BLUE, YELLOW, MAGENTA, ORANGE, GRAY;
};

}  // namespace engine
