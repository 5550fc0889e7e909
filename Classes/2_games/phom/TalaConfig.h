#pragma once
// Positions of the Phom table, computed once from the window size when the table screen starts.

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace TalaConfig {

// Seat anchors (the seat widget and its melds), where a seat's face-down hand, draws and taken cards sit,
// and the newest card of each thrown pile; seats 0 bottom, 1 right, 2 top, 3 left.
extern engine::Vec2 __POSITION__[4];
extern engine::Vec2 __POSITION_CARD_UP__[4];
extern engine::Vec2 __POSITION_CARD_ON_BOARD__[4];
// My seat widget while I play.
extern engine::Vec2 __MY_POSITION__;
// The first ten slots of my hand (handSlot gives any slot).
extern engine::Vec2 __POSITION_CARD_ON_HAND__[10];
// My server position while I play, -1 otherwise.
extern int __MY_INDEX__;
// The turn type of the last room state, -1 at start.
extern int __TURN_TYPE__;

// Fills the positions for a window; resets __MY_INDEX__ and __TURN_TYPE__ to -1.
void compute(engine::Size window);
// Slot i of my hand, for any i >= 0: slots run from left to right at a fixed step.
engine::Vec2 handSlot(int i);
// True while I play (I hold a server position).
bool iPlay();

}  // namespace TalaConfig
