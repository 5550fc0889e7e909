#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class connection_object;

// The table list's pure rules: the four sortable columns and their modes, the fill of a table, the status
// of a row, and the stakes of the make-room popup. Rooms are the "goldRooms" entries of the room list
// ({"roomId", "stakes", "playing", "userCount", "size"}).
namespace table_sort {

using Rooms = std::vector<std::shared_ptr<connection_object>>;

// Sort modes: 0 none; 1/2 table number up/down; 3/4 stake up/down; 5/6 fill up/down; 7/8 status (by fill)
// up/down.
enum Column { kTableNumber, kStake, kPlayers, kStatus };

// The mode a press on the column's header gives after `mode`: table, players and status start ascending,
// stake starts descending; a second press toggles.
int nextMode(Column column, int mode);

// "userCount" / "size" in floating point; a table of size 0 (or less) counts as empty.
double fill(const connection_object& room);

// Sorts by the mode (0 leaves the order); the comparisons are strict, so equal keys never break the sort.
void sortRooms(Rooms& rooms, int mode);

// "Đang chơi" while playing, "Bàn đầy" when every seat is taken, else "Đang chờ".
std::string statusText(const connection_object& room);
enum class Badge { kWaiting, kFull, kPlaying };
Badge badge(const connection_object& room);

// The make-room stakes: the base index is 4 from 100,000 gold on, else 1; button k (0..5) shows
// stake(base + k) and sends requestIndex(base, k).
extern const int64_t kStakes[12];
int stakeBase(int64_t gold);
int64_t stake(int index);
int requestIndex(int base, int button);

}  // namespace table_sort
