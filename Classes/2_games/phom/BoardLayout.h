#pragma once
// Offsets of the cards on the Phom board, added to the seat positions of TalaConfig.

#include "engine/math/Vec2.h"

namespace phom_layout {

// Which way a thrown pile grows from its newest card: -1 for seats 0 and 1, +1 for seats 2 and 3.
int getSignOnBoard(int seat);
// Which way a seat's taken cards fan out: up for the side seats, right for the bottom and top.
engine::Vec2 getSignWithTake(int seat);
// Card k of meld m of a seat, from the seat anchor; seat 2 stacks its melds downwards from 80 points below
// its anchor, so it needs the seat's meld count.
engine::Vec2 getSignForPhoms(int seat, int meld, int k, int meldCount);
// Card k of a seat's remaining cards at the finish, in rows of three, from the seat's card-up point.
engine::Vec2 getSignForResultCard(int seat, int k);
// The z-order of card k of a seat's remaining cards at the finish: 81, 82, 83, then 74, 75, 76, ...
int resultCardZ(int k);

}  // namespace phom_layout
