#include "3_table/seat/SeatMap.h"

#include <gtest/gtest.h>

namespace {

TEST(PhomSeatMapTest, SeatsFollowTheTurnOrderWhileIPlayAndArrivalWhileIWatch) {
    struct Case {
        std::vector<int> occupied;
        int me;
        int position;
        int seat;
    };
    const Case cases[] = {
        // Four players, I at 1: the others clockwise after me.
        {{0, 1, 2, 3}, 1, 1, 0}, {{0, 1, 2, 3}, 1, 2, 1}, {{0, 1, 2, 3}, 1, 3, 2}, {{0, 1, 2, 3}, 1, 0, 3},
        // Three players at 0, 2 and 3, I at 2: the next in turn on the right, the one before me on the left.
        {{3, 0, 2}, 2, 3, 1}, {{3, 0, 2}, 2, 0, 3}, {{3, 0, 2}, 2, 2, 0},
        // Two players: the other one sits opposite.
        {{1, 3}, 3, 1, 2},
        // Watching two or three players: the side seats, then the top.
        {{2, 0}, -1, 2, 1}, {{2, 0}, -1, 0, 3},
        {{3, 1, 2}, -1, 3, 1}, {{3, 1, 2}, -1, 1, 2}, {{3, 1, 2}, -1, 2, 3},
        // Watching four: arrival order; an unseated position has no seat.
        {{2, 0, 3, 1}, -1, 3, 2}, {{2, 0, 3, 1}, -1, 1, 3}, {{2, 0}, -1, 1, 0}, {{2, 0, 3, 1}, -1, 7, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(phom_seats::getIndexFromPosition(c.position, c.me, c.occupied), c.seat)
            << "position " << c.position << " me " << c.me << " of " << c.occupied.size();
    }
}

TEST(PhomSeatMapTest, TurnOrderStartsWithMeAndWraps) {
    EXPECT_EQ(phom_seats::arrangePos(2, {3, 0, 2, 1}), (std::vector<int>{2, 3, 0, 1}));
    EXPECT_EQ(phom_seats::arrangePos(-1, {3, 0, 2}), (std::vector<int>{3, 0, 2}));
}

}  // namespace
