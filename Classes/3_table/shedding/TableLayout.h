#pragma once
// Where the seats, their face-down hands and the centre of the table stand on a four-seat shedding-game
// table of the given window, seat and card sizes (places 0 bottom, 1 right, 2 top, 3 left).

#include <array>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace shedding {

struct TableLayout {
    std::array<engine::Vec2, 4> seats;
    // The own seat while playing: the bottom left corner, the hand to its right.
    engine::Vec2 ownSeat;
    std::array<engine::Vec2, 4> counters;
    engine::Vec2 tableCentre;
};

TableLayout tableLayout(const engine::Size& window, const engine::Size& seat, const engine::Size& card);

}  // namespace shedding
