#pragma once
// Where each server seat of the five-seat Liêng table is drawn. Place 0 is the bottom (the player's own
// seat while the player plays), 1 right, 2 top right, 3 top left, 4 left. A seated player sees the others
// relative to the own seat; a watcher sees them by the order in which they arrived.

#include <vector>

namespace lieng_places {

constexpr int kPlaces = 5;

// The occupied positions in display order: the own position first, then the other occupied positions in
// ascending order, those above the own one before those below it. Without an own seat (ownPosition < 0,
// or not among the occupied): the arrival order as it is.
std::vector<int> arrange(int ownPosition, const std::vector<int>& arrival);

// The place 0..4 of `position`, or -1 when the position is not occupied (not in `arrival`).
int placeOf(int position, int ownPosition, const std::vector<int>& arrival);

}  // namespace lieng_places
