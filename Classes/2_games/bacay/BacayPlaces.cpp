/*
 * Maps server positions to display places from the arrival order and the own position. placeOf
 * chooses between two tables by the number of occupied seats, so one arrival or departure can move
 * everybody.
 */
#include "2_games/bacay/BacayPlaces.h"

#include <algorithm>

namespace bacay_places {

namespace {

int indexIn(const std::vector<int>& list, int v) {
    const auto it = std::find(list.begin(), list.end(), v);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The places of the others, k = 1 .. n-1 in the arranged order, for a seated player.
int seatedPlace(int k, int n, int position, int ownPosition) {
    // Row n - 2, column k - 1: with four at the table and k = 3, row {2, 4, 5} gives place 5.
    static const int kByCount[][6] = {
        {4}, {3, 4}, {2, 4, 5}, {2, 3, 4, 5}, {1, 2, 3, 5, 6},
    };
    // A full table follows the seat numbers, not the arrival. Adding kPlaces repairs a negative
    // remainder: position 1 seen from 5 is -4, then 3.
    if (n == kPlaces) return ((position - ownPosition) % kPlaces + kPlaces) % kPlaces;
    if (n < 2 || n > 6 || k < 1) return 0;
    return kByCount[n - 2][k - 1];
}

// The places of k = 0 .. n-1 in arrival order for a watcher.
int watcherPlace(int k, int n) {
    // Here k starts at 0, since a watcher has no own seat to leave out.
    static const int kByCount[][6] = {
        {3, 4}, {2, 4, 5}, {2, 3, 4, 5}, {1, 2, 3, 5, 6}, {1, 2, 3, 4, 5, 6},
    };
    if (n == kPlaces) return k;
    if (n < 2 || n > 6) return 0;
    return kByCount[n - 2][k];
}

}  // namespace

bool validPosition(int position) { return position >= 0 && position < kPlaces; }

std::vector<int> arrange(int ownPosition, const std::vector<int>& arrival) {
    const int own = indexIn(arrival, ownPosition);
    if (ownPosition < 0 || own < 0) return arrival;
    // Rotates the list: own 3 in {5, 3, 0, 6} gives {3, 0, 6, 5}.
    std::vector<int> order(arrival.begin() + own, arrival.end());
    order.insert(order.end(), arrival.begin(), arrival.begin() + own);
    return order;
}

int placeOf(int position, int ownPosition, const std::vector<int>& arrival) {
    if (indexIn(arrival, position) < 0) return -1;
    if (position == ownPosition) return 0;
    const int n = static_cast<int>(arrival.size());
    if (n > kPlaces) return 0;
    if (ownPosition >= 0 && indexIn(arrival, ownPosition) >= 0)
        return seatedPlace(indexIn(arrange(ownPosition, arrival), position), n, position, ownPosition);
    return watcherPlace(indexIn(arrival, position), n);
}

}  // namespace bacay_places
