#pragma once
// The Liêng table on the table kit: the screen opened as a seated player or a watcher, and the server's
// Liêng messages built from readable cards.

#include <string>
#include <vector>

#include "TableKit.h"
#include "7_wire/wire_messages.h"

class LiengScreen;
class LiengPlayerAvatar;

namespace lieng_kit {

// A player at the table: position, user id and name (gold 1,000,000).
struct Seat {
    int position;
    int userId;
    std::string name;
};

// One player of a running match: its seat, its cards (readable, "" for none), its bet and last action.
struct Playing {
    Seat seat;
    std::string cards;
    int64_t bet = 0;
    int action = 0;
};

// A player object (as inside "1" and "4z") at a position.
table_kit::Tree playerAt(int position, int userId);

class LiengTableTest : public table_kit::TableTest {
protected:
    static constexpr int kOwnId = 1;
    static constexpr int kStakes = 1000;

    // Opens the Liêng table (game type 8) as user 1 with `gold`.
    LiengScreen* openTable(int64_t gold = 1'000'000);

    // "40": a waiting room with these players.
    void waitingRoom(const std::vector<Seat>& seats, int stakes = kStakes);
    // "40": a running match; the countdown names whose turn it is (-1: none).
    void runningMatch(const std::vector<Playing>& players, int turn, int seconds = 20, int stakes = kStakes);
    // "4a": the own cards (readable) and who plays first.
    void deal(const std::string& cards, int nextPosition);
    // "4b" (raise), "4c" (call) or "4d" (fold).
    void action(const std::string& cmd, int position, int64_t bet, int nextPosition, bool raiseDisabled = false);
    // A call whose message carries the finish with these hands (position, readable cards).
    void callAndFinish(int position, int64_t bet, const std::vector<std::pair<int, std::string>>& hands);

    LiengPlayerAvatar* placeOf(int position) const;

    LiengScreen* screen = nullptr;

private:
    static void fill(wire::PBPlayerPosition* out, const Seat& seat);
};

}  // namespace lieng_kit
