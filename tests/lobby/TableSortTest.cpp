// The table list's sort modes, fills, statuses and make-room stakes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "2_lobby/tables/table_sort.h"
#include "7_wire/connection_object.h"

namespace {

using table_sort::Rooms;

// The values are not checked against each other, so a case can build an impossible room such as
// three users at a table of size 0.
std::shared_ptr<connection_object> room(int id, int stakes, int users, int size, bool playing = false) {
    auto r = std::make_shared<connection_object>();
    r->putInt("roomId", id);
    r->putInt("stakes", stakes);
    r->putInt("userCount", users);
    r->putInt("size", size);
    r->putBool("playing", playing);
    return r;
}

std::vector<int> ids(const Rooms& rooms) {
    std::vector<int> out;
    for (const auto& r : rooms) out.push_back(r->getInt("roomId"));
    return out;
}

TEST(TableSort, EachModeOrdersTheRoomsAndASizeZeroRoomCountsAsEmpty) {
    // The fills are 2/4, 4/4, 0 and 1/4, so mode 5, ascending by players, gives rooms 7, 2, 3, 1.
    // Sorting by raw user count would give the same order here; the size-0 rule is pinned by the
    // fill checks at the end.
    const Rooms list = {room(3, 500, 2, 4), room(1, 100, 4, 4), room(7, 1000, 0, 0), room(2, 50, 1, 4)};
    struct Case {
        int mode;
        std::vector<int> order;
    };
    const Case cases[] = {
        {0, {3, 1, 7, 2}},  // no sort: as received
        {1, {1, 2, 3, 7}}, {2, {7, 3, 2, 1}},
        {3, {2, 1, 3, 7}}, {4, {7, 3, 1, 2}},
        {5, {7, 2, 3, 1}}, {6, {1, 3, 2, 7}},
        {7, {7, 2, 3, 1}}, {8, {1, 3, 2, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // sortRooms works in place, so each mode gets its own copy of the received order.
        Rooms rooms = list;
        table_sort::sortRooms(rooms, c.mode);
        EXPECT_EQ(ids(rooms), c.order);
    }
    EXPECT_EQ(table_sort::fill(*room(7, 0, 3, 0)), 0.0) << "never a division by zero";
    EXPECT_EQ(table_sort::fill(*room(7, 0, 3, -2)), 0.0);
    // 3/4 is exact in binary, so a plain equality check is enough.
    EXPECT_EQ(table_sort::fill(*room(7, 0, 3, 4)), 0.75);
}

TEST(TableSort, ManyEqualKeysAndMissingRoomsSortSafely) {
    Rooms rooms;
    // All the stakes are equal, and users and sizes repeat. A comparison that calls equal rooms
    // less than each other, or whose fill isn't a number, breaks the ordering std::sort relies on
    // and could read outside the list.
    for (int i = 0; i < 200; ++i) rooms.push_back(room(i, 100, i % 3, i % 2 == 0 ? 0 : 4));
    rooms.push_back(nullptr);
    for (int mode = 1; mode <= 8; ++mode) {
        Rooms sorted = rooms;
        table_sort::sortRooms(sorted, mode);
        // 201 entries go in and 200 come out: the null one is removed and no real room is lost.
        EXPECT_EQ(sorted.size(), 200u) << "a missing room is dropped";
    }
}

// nextMode takes the pressed column and the current mode. Each column owns a pair of modes, odd
// for ascending and even for descending, so pressing stake switches between 3 and 4.
TEST(TableSort, HeadersToggleFromTheirFirstOrder) {
    using table_sort::nextMode;
    // After a reset: ascending for table, players and status, descending for stake.
    EXPECT_EQ(nextMode(table_sort::kTableNumber, 0), 1);
    EXPECT_EQ(nextMode(table_sort::kStake, 0), 4);
    EXPECT_EQ(nextMode(table_sort::kPlayers, 0), 5);
    EXPECT_EQ(nextMode(table_sort::kStatus, 0), 7);
    // A second press toggles.
    EXPECT_EQ(nextMode(table_sort::kTableNumber, 1), 2);
    EXPECT_EQ(nextMode(table_sort::kTableNumber, 2), 1);
    EXPECT_EQ(nextMode(table_sort::kStake, 4), 3);
    EXPECT_EQ(nextMode(table_sort::kStake, 3), 4);
    // A fresh list sorted by stake (mode 4): stake goes ascending, then the table header descending.
    EXPECT_EQ(nextMode(table_sort::kTableNumber, 3), 2);
}

TEST(TableSort, StatusOfARow) {
    // The playing flag is looked at before the seats: this room is also full at 4 of 4, yet it
    // reads as playing.
    EXPECT_EQ(table_sort::statusText(*room(1, 1, 4, 4, true)), "Đang chơi");
    EXPECT_EQ(table_sort::statusText(*room(1, 1, 4, 4)), "Bàn đầy");
    EXPECT_EQ(table_sort::statusText(*room(1, 1, 3, 4)), "Đang chờ");
    // Users equal size here as well, but a table of size 0 counts as waiting, not as full.
    EXPECT_EQ(table_sort::statusText(*room(1, 1, 0, 0)), "Đang chờ");
}

TEST(TableSort, MakeRoomStakesByGold) {
    struct Case {
        int64_t gold;
        std::vector<int64_t> stakes;
        std::vector<int> requests;
    };
    const Case cases[] = {
        {99999, {10, 100, 500, 1000, 2000, 5000}, {10, 1, 2, 3, 4, 5}},
        {100000, {1000, 2000, 5000, 10000, 20000, 50000}, {3, 4, 5, 6, 7, 8}},
        {0, {10, 100, 500, 1000, 2000, 5000}, {10, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        // The base picks where the six offered stakes start in one shared table. A stake keeps its
        // request number in both lists: 1000 is sent as 3, whether it is the fourth button or the
        // first.
        const int base = table_sort::stakeBase(c.gold);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(table_sort::stake(base + k), c.stakes[k]);
            // The lowest stake, 10, is requested as 10 and not as 0, so the request number isn't
            // simply the position in the table.
            EXPECT_EQ(table_sort::requestIndex(base, k), c.requests[k]);
        }
    }
    // An index outside the table gives 0 instead of reading past its ends.
    EXPECT_EQ(table_sort::stake(12), 0);
    EXPECT_EQ(table_sort::stake(-1), 0);
}

}  // namespace
