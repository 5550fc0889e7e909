/*
 * Maps server positions to drawing places, choosing between two schemes by whether the own
 * position is among the arrivals. With two to four players, fixed tables spread them over the
 * table; with five, a seated player sees the others by their distance from the own seat.
 */
#include "2_games/lieng/LiengPlaces.h"

#include <algorithm>

namespace lieng_places {

namespace {

int indexIn(const std::vector<int>& list, int v) {
    const auto it = std::find(list.begin(), list.end(), v);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

bool seated(int ownPosition, const std::vector<int>& arrival) {
    return ownPosition >= 0 && indexIn(arrival, ownPosition) >= 0;
}

int seatedPlace(int position, int ownPosition, const std::vector<int>& order) {
    const int n = static_cast<int>(order.size());
    const int k = indexIn(order, position);
    switch (n) {
        case 2: return 2;
        case 3: return k == 1 ? 1 : 4;
        // Index 0 is the own position, which placeOf has already answered, so k runs from 1 to 3
        // here.
        case 4: return k == 1 ? 1 : k == 2 ? 2 : 4;
        // The second modulo keeps the result positive: position 1 seen from 3 is -2, which becomes
        // 3.
        default: return ((position - ownPosition) % kPlaces + kPlaces) % kPlaces;
    }
}

// k is the arrival index. With two to four players the bottom place stays empty; with five, k is
// itself the place.
int watcherPlace(int k, int n) {
    switch (n) {
        case 2: return k == 0 ? 1 : 4;
        case 3: return k == 0 ? 1 : k == 1 ? 3 : 4;
        case 4: return k + 1;
        default: return k;
    }
}

}  // namespace

std::vector<int> arrange(int ownPosition, const std::vector<int>& arrival) {
    if (!seated(ownPosition, arrival)) return arrival;
    std::vector<int> above, below;
    for (int p : arrival) {
        if (p > ownPosition) above.push_back(p);
        if (p < ownPosition) below.push_back(p);
    }
    std::sort(above.begin(), above.end());
    std::sort(below.begin(), below.end());
    // For own position 2 and arrivals 4, 0, 2, 3 the order is 2, 3, 4, 0.
    std::vector<int> order{ownPosition};
    order.insert(order.end(), above.begin(), above.end());
    order.insert(order.end(), below.begin(), below.end());
    return order;
}

int placeOf(int position, int ownPosition, const std::vector<int>& arrival) {
    if (indexIn(arrival, position) < 0) return -1;
    if (position == ownPosition) return 0;
    const int n = static_cast<int>(arrival.size());
    if (n < 2 || n > kPlaces) return 0;
    if (seated(ownPosition, arrival)) return seatedPlace(position, ownPosition, arrange(ownPosition, arrival));
    return watcherPlace(indexIn(arrival, position), n);
}

}  // namespace lieng_places
