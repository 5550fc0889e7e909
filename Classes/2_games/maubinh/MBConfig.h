#pragma once
// The globals of the Mau binh table, set by its screen. GL thread only.

#include <array>
#include <cstdint>

#include "engine/math/Vec2.h"

namespace MBConfig {

// The own position 0-3 at the table, -1 while the player only watches.
extern int32_t __MY_INDEX__;
// The seat widgets' positions by seat 0 (bottom, own) .. 3 (left).
extern std::array<engine::Vec2, 4> __POSITION__;
// The interval between the chi reveals of a result, in seconds.
extern float __TIME_COMPARE__;
extern int32_t __BET_AMOUNT__;

}  // namespace MBConfig
