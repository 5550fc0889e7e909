#pragma once
// Where each server position of the seven-seat Ba cây table is drawn. Place 0 is the bottom (the own seat
// while the player plays), 1 right lower, 2 right upper, 3 top right, 4 top left, 5 left upper, 6 left
// lower. A seated player sees the others relative to the own seat; a watcher sees them by arrival order.

#include <vector>

namespace bacay_places {

constexpr int kPlaces = 7;

// Whether `position` is a seat of the table (0..6).
bool validPosition(int position);

// The occupied positions in display order: the own position first, then those that arrived after it,
// then those that arrived before it. Without an own seat among them: the arrival order as it is.
std::vector<int> arrange(int ownPosition, const std::vector<int>& arrival);

// The place 0..6 of `position`; -1 when the position is not occupied (not in `arrival`).
int placeOf(int position, int ownPosition, const std::vector<int>& arrival);

}  // namespace bacay_places
