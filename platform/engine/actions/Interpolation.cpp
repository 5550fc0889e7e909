/*
 * Blends one channel in floating point.
 */
#include "engine/actions/Interpolation.h"

#include <algorithm>
#include <cmath>

namespace engine {

uint8_t interpolateChannel(uint8_t from, uint8_t to, float t) {
    if (t == 1) {
        return to;
    }
    const float value = std::round(from + (static_cast<float>(to) - from) * t);
    // Progress above 1 can overshoot: 200 to 250 at t = 1.2 gives 260, kept at 255.
    return static_cast<uint8_t>(std::min(255.0f, std::max(0.0f, value)));
}

}  // namespace engine
