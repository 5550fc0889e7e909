/*
 * Maps table positions to screen seats from the join-ordered player list and the own position.
 * getIndexFromPosition rotates the list so the own position leads, then looks up the seat for that
 * rank in a table chosen by player count. Nothing is stored between calls, so seats can shift
 * whenever the list changes.
 */
#include "2_games/xocdia/XDSeatMap.h"

#include <algorithm>
#include <array>

namespace xd_seats {

namespace {

// The seats of the k-th player in seat order, by the number of players.
const std::array<std::vector<int>, 10>& seatsByCount() {
    static const std::array<std::vector<int>, 10> table = {{
        {},
        {0},
        {0, 3},
        {0, 2, 7},
        {0, 1, 3, 8},
        {0, 1, 3, 6, 8},
        {0, 1, 2, 3, 6, 8},
        {0, 1, 2, 3, 6, 7, 8},
        {0, 1, 2, 3, 4, 6, 7, 8},
        {0, 1, 2, 3, 4, 5, 6, 7, 8},
    }};
    return table;
}

}  // namespace

int checkIndexRoom(const std::vector<int>& list, int value) {
    const auto found = std::find(list.begin(), list.end(), value);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

std::vector<int> arrangePos(const std::vector<int>& players, int myIndex) {
    const int own = checkIndexRoom(players, myIndex);
    if (own < 0) return players;
    std::vector<int> order(players.begin() + own, players.end());
    order.insert(order.end(), players.begin(), players.begin() + own);
    return order;
}

int getIndexFromPosition(int position, const std::vector<int>& players, int myIndex) {
    const int arrival = checkIndexRoom(players, position);
    if (arrival < 0) return -1;
    // A watcher has no own position to rotate around, so the arrival index is the seat.
    if (checkIndexRoom(players, myIndex) < 0) return arrival < 9 ? arrival : -1;
    if (position == myIndex) return 0;
    const std::size_t count = players.size();
    if (count >= seatsByCount().size()) return -1;
    // With players {5, 2, 7} and own position 2 the order is 2, 7, 5; the row {0, 2, 7} puts 7 on
    // seat 2 and 5 on seat 7.
    const int k = checkIndexRoom(arrangePos(players, myIndex), position);
    return seatsByCount()[count][static_cast<std::size_t>(k)];
}

}  // namespace xd_seats
