#pragma once
// Where the cards of a Mau binh table stand: the three rows of the player's own arrangement while it is
// arranged, and the cards of each seat beside its seat widget. Positions 0-4 of a hand are chi 1, 5-9
// chi 2 and 10-12 chi 3; chi 1 is the bottom row and chi 3 the top row at every seat.

#include <array>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace MBLayout {

struct Geometry {
    engine::Size screen;                     // W x H
    engine::Size player;                     // the seat widget's content size, w x h
    engine::Size card;                       // the card's content size, before its scale
    std::array<engine::Vec2, 4> seat{};      // the seat widgets' positions by seat 0-3
};

// The chi 1, 2 or 3 of a position 0-12 of a hand.
int chiOfPosition(int position);
// The local z-order of a hand position in its own layout: 300 + i in chi 1, 200 + i in chi 2, 100 + i in
// chi 3, so the lower rows cover the upper ones.
int handZOrder(int position);

// The seat widgets' positions (bottom, right, top, left) for the screen and the seat widget's size.
std::array<engine::Vec2, 4> seatPositions(const engine::Size& screen, const engine::Size& player);

// The own card at `position` while the player arranges: three rows at the bottom centre of the screen,
// chi 3 in the three left slots of the top row.
engine::Vec2 arrangingSlot(const Geometry& geometry, int position, float scale);

// A card of a seat beside the seat widget: `seat` 0-3, `ownCards` when seat 0 shows the player's own
// cards (else a watcher sees another player there), `spread` 1.0 normally and 0.9 for the own cards
// closed by the result.
engine::Vec2 seatSlot(const Geometry& geometry, int seat, int position, float scale, bool ownCards,
                      float spread = 1.0f);

}  // namespace MBLayout
