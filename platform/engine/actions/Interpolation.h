#pragma once

#include <cstdint>

namespace engine {

// One colour or opacity channel from `from` to `to` at progress t (rounded, kept within 0..255), exactly
// `to` at t = 1.
uint8_t interpolateChannel(uint8_t from, uint8_t to, float t);

}  // namespace engine
