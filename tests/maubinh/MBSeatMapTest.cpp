#include "2_games/maubinh/MBSeatMap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using MBSeatMap::arrangePos;
using MBSeatMap::getIndexFromPosition;

// The seat of every position in `players`, in that order.
std::vector<int> seatsOf(const std::vector<int>& players, int myIndex) {
    std::vector<int> seats;
    for (int position : players) seats.push_back(getIndexFromPosition(position, players, myIndex));
    return seats;
}

TEST(MBSeatMap, SeatsByTableSizeSeatedAndWatching) {
    const struct {
        std::vector<int> players;  // in arrival order
        int myIndex;
        std::vector<int> seats;
    } cases[] = {
        {{2, 3, 0, 1}, 2, {0, 1, 2, 3}},  // seated at 2 of a full table: 3, 0, 1 at seats 1, 2, 3
        {{0, 1, 2, 3}, 2, {2, 3, 0, 1}},
        {{3, 1, 0, 2}, -1, {0, 1, 2, 3}},  // a watcher sees the arrival order
        {{3, 1, 0}, 1, {1, 0, 3}},         // three players: the next one at the right, the last at the left
        {{0, 1, 3}, 1, {3, 0, 1}},
        {{3, 1, 0}, -1, {1, 2, 3}},
        {{0, 2}, 0, {0, 2}},   // two players: the opponent at the top
        {{3, 1}, -1, {1, 3}},  // a watcher sees the first at the right and the second at the left
        {{1}, 1, {0}},
        {{2}, -1, {0}},
    };
    for (const auto& c : cases) EXPECT_EQ(seatsOf(c.players, c.myIndex), c.seats) << c.myIndex;
}

TEST(MBSeatMap, PositionsNotAtTheTableHaveNoSeat) {
    EXPECT_EQ(getIndexFromPosition(4, {0, 1, 2, 3}, 0), -1);
    EXPECT_EQ(getIndexFromPosition(-1, {0, 1, 2, 3}, -1), -1);
    EXPECT_EQ(getIndexFromPosition(3, {0, 1, 2}, -1), -1);
    EXPECT_EQ(getIndexFromPosition(2, {0, 1}, 0), -1);
    EXPECT_EQ(getIndexFromPosition(200, {0, 1}, -1), -1);
}

TEST(MBSeatMap, ArrangedOrderStartsWithTheOwnPositionAndGoesRound) {
    EXPECT_EQ(arrangePos({0, 1, 2, 3}, 2), (std::vector<int>{2, 3, 0, 1}));
    EXPECT_EQ(arrangePos({1, 3, 0}, 3), (std::vector<int>{3, 0, 1}));
    EXPECT_EQ(arrangePos({1, 3, 0}, -1), (std::vector<int>{1, 3, 0}));
    EXPECT_EQ(arrangePos({1, 7, 0}, 1), (std::vector<int>{1, 0}));
}

}  // namespace
