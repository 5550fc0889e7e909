#pragma once
// The globals of the Xoc dia table, set by its screen. GL thread only.

#include <array>
#include <cstdint>
#include <string>

#include "engine/math/Vec2.h"

namespace XDConfig {

// The own position 0-8, -1 while the player only watches.
extern int32_t __MY_INDEX__;
// The banker's position, -1 when there is none.
extern int32_t __MASTER_INDEX__;
// The value of one betting unit.
extern int32_t __ROOM_STAKES__;
// The seat widgets' positions by screen seat 0..8.
extern std::array<engine::Vec2, 9> __POSITION__;
// The result history, three '0'/'1' characters per match, newest first.
extern std::string __XD_FIRST_RESULT__;
extern int32_t __BET_AMOUNT__;

}  // namespace XDConfig
