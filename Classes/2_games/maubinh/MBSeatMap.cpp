#include "2_games/maubinh/MBSeatMap.h"

#include <algorithm>
#include <iterator>

#include "3_table/seat/SeatMap.h"

namespace MBSeatMap {

int checkIndexRoom(const std::vector<int>& list, int value) {
    const auto found = std::find(list.begin(), list.end(), value);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

std::vector<int> arrangePos(const std::vector<int>& players, int myIndex) {
    if (!validPosition(myIndex)) return players;
    std::vector<int> valid;
    std::copy_if(players.begin(), players.end(), std::back_inserter(valid), validPosition);
    return phom_seats::arrangePos(myIndex, valid);
}

int getIndexFromPosition(int position, const std::vector<int>& players, int myIndex) {
    // The four-seat tables share one seating; here a position that is not at the table has no seat.
    if (!validPosition(position) || checkIndexRoom(players, position) < 0) return -1;
    return phom_seats::getIndexFromPosition(position, validPosition(myIndex) ? myIndex : -1, players);
}

}  // namespace MBSeatMap
