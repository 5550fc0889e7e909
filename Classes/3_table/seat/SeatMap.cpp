/*
 * Turns server positions into screen seats: arrangePos rotates the occupied positions so that mine
 * leads, and getIndexFromPosition picks a seat from the place in that order or, at a full table,
 * from the distance alone.
 */
#include "3_table/seat/SeatMap.h"

#include <algorithm>

namespace phom_seats {
namespace {

int indexOf(const std::vector<int>& list, int value) {
    const auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

}  // namespace

std::vector<int> arrangePos(int myPosition, const std::vector<int>& occupied) {
    if (myPosition < 0) return occupied;
    std::vector<int> others;
    for (int position : occupied) {
        if (position != myPosition) others.push_back(position);
    }
    std::sort(others.begin(), others.end());
    std::vector<int> order{myPosition};
    // Two passes over the sorted rest: from position 2 with 0, 1 and 3 taken, the order becomes 2,
    // 3, 0, 1.
    for (int position : others) {
        if (position > myPosition) order.push_back(position);
    }
    for (int position : others) {
        if (position < myPosition) order.push_back(position);
    }
    return order;
}

int getIndexFromPosition(int position, int myPosition, const std::vector<int>& occupied) {
    const int count = static_cast<int>(occupied.size());
    if (position == myPosition) return 0;
    const int turn = indexOf(arrangePos(myPosition, occupied), position);
    if (myPosition >= 0) {
        switch (count) {
            // Adding 4 keeps the remainder from going negative: position 1 seen from 3 gives -2,
            // then 2.
            case 4: return ((position - myPosition) % 4 + 4) % 4;
            case 3: return turn == 1 ? 1 : turn == 2 ? 3 : 0;
            case 2: return 2;
            default: return 0;
        }
    }
    switch (count) {
        // A watcher's order is the occupied list unchanged, so turn is the place in that list.
        case 2: return turn == 0 ? 1 : turn == 1 ? 3 : 0;
        case 3: return turn >= 0 ? turn + 1 : 0;
        default: return indexOf(occupied, position);
    }
}

}  // namespace phom_seats
