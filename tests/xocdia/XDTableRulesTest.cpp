// The seat map, the banker's controls and the match rules of the Xoc dia table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "2_games/xocdia/XDBanker.h"
#include "2_games/xocdia/XDOutcome.h"
#include "2_games/xocdia/XDSeatMap.h"

namespace {

// Asks for one player's seat at a time, so the result lines up with `players` by index, not by
// seat number. An `own` of -1 stands for a viewer who is not seated.
std::vector<int> seatsOf(const std::vector<int>& players, int own) {
    std::vector<int> seats;
    for (int position : players) seats.push_back(xd_seats::getIndexFromPosition(position, players, own));
    return seats;
}

// The own player takes seat 0 and the others follow in join order, wrapping round the list; the
// head count decides which seats are used. Three players use 0, 2 and 7: {2, 6, 0} seen by 6 runs
// 6, 0, 2, so 6 gets 0, 0 gets 2 and 2 gets 7.
TEST(XDSeatMap, SeatedPlayersSitByTheirCount) {
    struct Case {
        std::vector<int> players;  // arrival order
        int own;
        std::vector<int> seats;  // of each player, in arrival order
    };
    const Case cases[] = {
        {{4, 1}, 1, {3, 0}},
        {{2, 6, 0}, 6, {7, 0, 2}},
        {{0, 1, 2, 3}, 0, {0, 1, 3, 8}},
        {{5, 0, 8, 1, 2}, 8, {6, 8, 0, 1, 3}},  // after the own position in join order, then those before
        {{0, 1, 2, 3, 4, 5, 6, 7, 8}, 4, {5, 6, 7, 8, 0, 1, 2, 3, 4}},
        {{7}, 7, {0}},
    };
    for (const auto& c : cases) EXPECT_EQ(seatsOf(c.players, c.own), c.seats) << "own " << c.own;
}

TEST(XDSeatMap, WatchersSeeArrivalOrderAndStrangersHaveNoSeat) {
    EXPECT_EQ(seatsOf({6, 2, 8}, -1), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(xd_seats::getIndexFromPosition(3, {6, 2, 8}, -1), -1);
    EXPECT_EQ(xd_seats::getIndexFromPosition(3, {6, 2, 8}, 6), -1);
    EXPECT_EQ(xd_seats::getIndexFromPosition(9, {6, 2, 8}, 6), -1);
    // The order behind the seats: the list is turned until the own position leads, and a watcher's
    // list stays as it came.
    EXPECT_EQ(xd_seats::arrangePos({5, 0, 8, 1}, 8), (std::vector<int>{8, 1, 5, 0}));
    EXPECT_EQ(xd_seats::arrangePos({5, 0, 8, 1}, -1), (std::vector<int>{5, 0, 8, 1}));
}

// An `own` of -1 is a watcher and a `banker` of -1 an empty bank. The chip bar goes to seated
// players other than the banker, and closing asks the banker to decide while everybody else waits.
TEST(XDBanker, ControlsByOwnSeatAndBanker) {
    using xd_banker::Button;
    using xd_banker::Closing;
    struct Case {
        int own, banker;
        Button button;
        bool chipBar;
        Closing closing;
    };
    const Case cases[] = {
        {-1, -1, Button::Hidden, false, Closing::Nothing},  // a watcher never gets a banker control
        {2, -1, Button::Enter, true, Closing::Nothing},
        {2, 2, Button::Cancel, false, Closing::Decide},
        {2, 5, Button::Hidden, true, Closing::Wait},
        {-1, 5, Button::Hidden, false, Closing::Wait},
    };
    for (const auto& c : cases) {
        const auto shown = xd_banker::controls(c.own, c.banker);
        EXPECT_EQ(shown.button, c.button) << c.own << ", " << c.banker;
        EXPECT_EQ(shown.chipBar, c.chipBar) << c.own << ", " << c.banker;
        EXPECT_EQ(shown.closing, c.closing) << c.own << ", " << c.banker;
    }
}

TEST(XDOutcome, ResultsPayAndRecord) {
    EXPECT_EQ(xd_outcome::winningDoors(1), (std::vector<int>{2, 3}));
    EXPECT_EQ(xd_outcome::winningDoors(3), (std::vector<int>{2}));
    EXPECT_EQ(xd_outcome::winningDoors(4), (std::vector<int>{1, 6}));
    EXPECT_TRUE(xd_outcome::winningDoors(0).empty());
    EXPECT_EQ(xd_outcome::historyCode(1), "001");
    EXPECT_EQ(xd_outcome::historyCode(5), "101");
    EXPECT_EQ(xd_outcome::historyCode(6), "");
    EXPECT_EQ(xd_outcome::redCoins(4), (std::array<bool, 4>{true, true, true, false}));
    EXPECT_EQ(xd_outcome::chipMultiplier(3), 10);
    EXPECT_EQ(xd_outcome::chipMultiplier(7), 1);
}

TEST(XDOutcome, HistoryStrings) {
    EXPECT_EQ(xd_outcome::convertToBase(0), "");
    EXPECT_EQ(xd_outcome::convertToBase(5), "101");
    // 13 is 1101 in binary; zeros in front fill it up to whole groups of three digits, the width
    // of one history code.
    EXPECT_EQ(xd_outcome::convertToBase(13), "001101");
    EXPECT_EQ(xd_outcome::convertToBase(-4), "");
    EXPECT_EQ(xd_outcome::convertToBase(INT64_MAX).size(), 63u);
    // Newest first in the string; drawn oldest first. "111" is no result and takes no place.
    EXPECT_EQ(xd_outcome::historyMatches("101" "111" "001" "011"), (std::vector<int>{2, 0, 4}));
    // 27 results keep the newest 26.
    std::string history;
    for (int i = 0; i < 27; ++i) history = xd_outcome::historyCode(i % 5 + 1) + history;
    const std::string kept = xd_outcome::trimHistory(history);
    EXPECT_EQ(kept.size(), 78u);
    EXPECT_EQ(kept, history.substr(0, 78));
}

TEST(XDOutcome, RefundTakesTheBiggestChipsThatFit) {
    // 27 units on chips 20, 10, 5, 1, 1 (listed in the order they came): 20, 5, 1, 1 go; the 10 stays.
    const std::vector<int> values{1, 10, 20, 5, 1};
    // The answer holds indices into `values`, not chip values: after the 20 (index 2) 7 are left,
    // the 10 is passed over, the 5 (index 3) leaves 2, and the ones at 0 and 4 finish it.
    EXPECT_EQ(xd_outcome::refundChips(values, 27), (std::vector<std::size_t>{2, 3, 0, 4}));
    EXPECT_TRUE(xd_outcome::refundChips(values, 0).empty());
    EXPECT_EQ(xd_outcome::refundChips(values, 1000).size(), 5u);
}

}  // namespace
