#pragma once
// The Ba cây table's shared values: the stake, the own and the banker's seat positions, the own three card
// codes of the round, and the points of the seven places (seat, cards, banker-draw card), computed for the
// window by BaCayConfig::initGeometry. GL thread only.

#include <array>
#include <cstdint>
#include <string>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace BaCayConfig {

extern int64_t __ROOM_STAKES__;
extern int __MY_INDEX__;      // own seat position 0..6, -1 when not seated
extern int __MASTER_INDEX__;  // the banker's seat position, -1 before one is known
extern std::string __MY_CARDS__;

extern std::array<engine::Vec2, 7> __POSITION__;
extern std::array<engine::Vec2, 7> __POSITION_MIDDLE_DEALCARD__;
extern std::array<engine::Vec2, 7> __POSITION_MASTER_CARD__;

// The places' points for a window of `window` size.
void initGeometry(const engine::Size& window);

// Whether the player has a seat at the table.
bool seated();

}  // namespace BaCayConfig
