/*
 * Translates server seat positions into places on the player's own screen, so that the player sits
 * at index 0 and the others follow round the table. The layout depends on how many players are in
 * the list and on whether the viewer has a seat. The functions keep no state: the caller passes
 * the player list and its own position each time.
 */
#include "games/maubinh/MBSeatMap.h"

#include <algorithm>

namespace MBSeatMap {

namespace {

// How far a position sits after the own one, going round the table.
int distanceFrom(int myIndex, int position) { return (position - myIndex + kSeats) % kSeats; }

}  // namespace

int checkIndexRoom(const std::vector<int>& list, int value) {
    const auto found = std::find(list.begin(), list.end(), value);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// The own position comes first even if the list lacks it, and invalid positions are dropped. With
// four seats, {0, 2, 3} seen from 2 becomes {2, 3, 0}. A viewer without a seat gets the list back
// in arrival order.
std::vector<int> arrangePos(const std::vector<int>& players, int myIndex) {
    if (!validPosition(myIndex)) return players;
    std::vector<int> others;
    for (int position : players)
        if (position != myIndex && validPosition(position)) others.push_back(position);
    std::sort(others.begin(), others.end(),
              [myIndex](int a, int b) { return distanceFrom(myIndex, a) < distanceFrom(myIndex, b); });
    std::vector<int> order{myIndex};
    order.insert(order.end(), others.begin(), others.end());
    return order;
}

// An answer of -1 means that the position is invalid, not in the list or has no place in the
// layout.
int getIndexFromPosition(int position, const std::vector<int>& players, int myIndex) {
    if (!validPosition(position)) return -1;
    const int arrival = checkIndexRoom(players, position);
    if (arrival < 0) return -1;
    const bool seated = validPosition(myIndex);
    if (seated && position == myIndex) return 0;
    switch (players.size()) {
    case 4:
        return seated ? distanceFrom(myIndex, position) : arrival;
    // Three players leave the top place free for a seated viewer: the next player round the table
    // goes to 1 and the one after to 3. An onlooker sees them at 1, 2 and 3 in arrival order.
    case 3: {
        if (!seated) return arrival + 1;
        const int order = checkIndexRoom(arrangePos(players, myIndex), position);
        return order == 1 ? 1 : order == 2 ? 3 : -1;
    }
    // A seated viewer gets the single opponent opposite, at 2; an onlooker sees the two players
    // face each other at 1 and 3.
    case 2:
        if (seated) return 2;
        return arrival == 0 ? 1 : 3;
    default:
        return 0;
    }
}

}  // namespace MBSeatMap
