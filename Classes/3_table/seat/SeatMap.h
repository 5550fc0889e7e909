#pragma once
// Where each server position sits on the Phom table: seat 0 bottom, 1 right, 2 top, 3 left. While I play
// I sit at seat 0 and the others follow in turn order; a watcher sees the players in order of arrival.

#include <vector>

namespace phom_seats {

// The occupied positions in turn order from mine (mine first, then those above it ascending, then those
// below it); unchanged when I do not play (myPosition < 0).
std::vector<int> arrangePos(int myPosition, const std::vector<int>& occupied);
// The seat of a server position; -1 only for a watcher's position that is not occupied.
int getIndexFromPosition(int position, int myPosition, const std::vector<int>& occupied);

}  // namespace phom_seats
