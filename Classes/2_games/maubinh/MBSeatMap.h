#pragma once
// Where the players of a Mau binh table sit on the screen. The server numbers players by position 0-3;
// the screen draws them at seat 0 (bottom, the own seat while seated), 1 (right), 2 (top) and 3 (left).
// A player who only watches (own position -1) sees the players in the order they arrived.

#include <vector>

namespace MBSeatMap {

constexpr int kSeats = 4;

constexpr bool validPosition(int position) { return position >= 0 && position < kSeats; }

// The index of value in list, or -1.
int checkIndexRoom(const std::vector<int>& list, int value);

// The players in seat order: watching, the list as it is; seated, the own position first, then the
// others ascending from the one after the own position, continuing from 0 after 3.
std::vector<int> arrangePos(const std::vector<int>& players, int myIndex);

// The seat 0-3 of a position, given the players in arrival order and the own position; -1 for a
// position that is not at the table.
int getIndexFromPosition(int position, const std::vector<int>& players, int myIndex);

}  // namespace MBSeatMap
