#pragma once
// Where the players of the nine-seat Xoc dia table sit on the screen. Seat 0 is the bottom left (the own
// seat while seated); a seated player sees the others in join order starting after the own position; a
// watcher sees them in the order they arrived.

#include <vector>

namespace xd_seats {

// The index of value in list, or -1.
int checkIndexRoom(const std::vector<int>& list, int value);

// Watching (own position not in the list): the list as it is. Seated: the own position, then the
// positions after it in the list, then those before it.
std::vector<int> arrangePos(const std::vector<int>& players, int myIndex);

// The screen seat 0..8 of a position; -1 for a position that is not at the table.
int getIndexFromPosition(int position, const std::vector<int>& players, int myIndex);

}  // namespace xd_seats
