/*
 * Orders the lobby's rooms and derives what a row and the make-room popup display. A header tap
 * goes through nextMode, whose result tells sortRooms both key and direction. Badge, status text
 * and fill are computed from the room's fields on each call, so no state is kept here. The stake
 * functions turn a player's gold into a base index, then into amounts and request numbers.
 */
#include "2_lobby/tables/table_sort.h"

#include <algorithm>

#include "7_wire/connection_object.h"

namespace table_sort {

namespace {

constexpr int64_t kRichGold = 100000;
constexpr int kRichBase = 4;
constexpr int kPlainBase = 1;
// The cheapest stake of the plain base goes as its own value rather than as an index.
constexpr int kCheapestStakeRequest = 10;

bool seatsTaken(const connection_object& room) {
    const int size = room.getInt("size");
    // A room whose size is zero or missing a positive value does not count as full.
    return size > 0 && room.getInt("userCount") >= size;
}

template <class Key>
void sortBy(Rooms& rooms, bool ascending, Key key) {
    std::sort(rooms.begin(), rooms.end(),
              [ascending, &key](const std::shared_ptr<connection_object>& a,
                                const std::shared_ptr<connection_object>& b) {
                  const auto ka = key(*a);
                  const auto kb = key(*b);
                  return ascending ? ka < kb : kb < ka;
              });
}

}  // namespace

// Odd modes ascend and even modes descend. From mode 0 stakes start descending (4) and the other
// columns ascending; after that a column alternates between its two modes.
int nextMode(Column column, int mode) {
    switch (column) {
        case kTableNumber: return mode == 0 || mode == 2 ? 1 : 2;
        case kStake: return mode == 0 || mode == 3 ? 4 : 3;
        case kPlayers: return mode == 0 || mode == 6 ? 5 : 6;
        case kStatus: return mode == 0 || mode == 8 ? 7 : 8;
    }
    return 0;
}

double fill(const connection_object& room) {
    const int size = room.getInt("size");
    if (size <= 0) return 0.0;
    return static_cast<double>(room.getInt("userCount")) / size;
}

void sortRooms(Rooms& rooms, int mode) {
    // Null entries must go first, since the sort keys dereference the pointers.
    rooms.erase(std::remove(rooms.begin(), rooms.end(), nullptr), rooms.end());
    const bool ascending = mode % 2 == 1;
    switch (mode) {
        case 1:
        case 2: sortBy(rooms, ascending, [](const connection_object& r) { return r.getInt("roomId"); }); break;
        case 3:
        case 4: sortBy(rooms, ascending, [](const connection_object& r) { return r.getInt("stakes"); }); break;
        // Players and status share the fill ratio as key, so 2 of 4 ranks equal to 3 of 6.
        case 5:
        case 6:
        case 7:
        case 8: sortBy(rooms, ascending, [](const connection_object& r) { return fill(r); }); break;
        default: break;
    }
}

std::string statusText(const connection_object& room) {
    switch (badge(room)) {
        case Badge::kPlaying: return "Đang chơi";
        case Badge::kFull: return "Bàn đầy";
        case Badge::kWaiting: break;
    }
    return "Đang chờ";
}

Badge badge(const connection_object& room) {
    // Checked before the seats, so a full table in play shows as playing.
    if (room.getBool("playing")) return Badge::kPlaying;
    if (seatsTaken(room)) return Badge::kFull;
    return Badge::kWaiting;
}

const int64_t kStakes[12] = {1, 10, 100, 500, 1000, 2000, 5000, 10000, 20000, 50000, 100000, 200000};

int stakeBase(int64_t gold) {
    return gold >= kRichGold ? kRichBase : kPlainBase;
}

int64_t stake(int index) {
    if (index < 0 || index >= static_cast<int>(sizeof kStakes / sizeof kStakes[0])) return 0;
    return kStakes[index];
}

int requestIndex(int base, int button) {
    // Other buttons send their stake's index less one: base 4, button 0 shows 1000 (index 4) and
    // sends 3.
    if (base == kPlainBase && button == 0) return kCheapestStakeRequest;
    return base + button - 1;
}

}  // namespace table_sort
