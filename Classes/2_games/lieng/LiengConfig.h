#pragma once
// The Liêng table's shared values: the stakes, the pot, the own seat and the points of the five places
// (place 0 the player at the bottom, then right, top right, top left, left), computed for the window by
// LiengConfig::initGeometry. GL thread only.

#include <array>
#include <cstdint>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace LiengConfig {

extern int32_t __ROOM_STAKES__;
extern int32_t __BET_AMOUNT__;  // the pot
extern int32_t __MY_INDEX__;    // the own server position, -1 without a seat in the match

// Where each place's seat widget sits, and where its cards lie.
extern std::array<engine::Vec2, 5> __POSITION__;
extern std::array<engine::Vec2, 5> __POSITION_MIDDLE_DEALCARD__;
extern engine::Vec2 __MY_POSITION;
extern engine::Vec2 __MY_POSITION_MIDDLE_DEALCARD__;

// Computes the places' points for a window of `window` size.
void initGeometry(const engine::Size& window);

}  // namespace LiengConfig
