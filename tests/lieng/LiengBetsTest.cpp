#include "2_games/lieng/LiengBets.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();

TEST(LiengBets, RaiseFromTheSlider) {
    const std::pair<int, int32_t> cases[] = {{0, 100},   {9, 100},    {10, 200},  {19, 200}, {20, 400},
                                             {55, 1000}, {99, 1800},  {100, 2000}, {-5, 100}, {250, 2000}};
    for (const auto& [percent, expected] : cases)
        EXPECT_EQ(lieng_bets::raiseForSlider(percent, 100), expected) << percent;
    // Twenty times a large stake does not wrap.
    EXPECT_EQ(lieng_bets::raiseForSlider(100, 200'000'000), kMax32);
}

TEST(LiengBets, ConfirmIsCutToTheGold) {
    struct Case {
        int64_t gold;
        int32_t currentBet;
        int32_t chosen;
        bool raise;
        int32_t amount;
    };
    const Case cases[] = {
        {1000, 800, 500, true, 200},   // cut to what is left over the current bet
        {800, 800, 500, false, 0},     // nothing left: a call
        {500, 800, 500, false, 0},     // less than the current bet: a call
        {5000, 800, 500, true, 500},   // enough gold: the chosen raise
        {1300, 800, 500, true, 500},   // exactly enough
        // Sums past 32 bits: gold far above the bet keeps the raise; a bet near the top does not wrap.
        {int64_t{1} << 40, kMax32, kMax32, true, kMax32},
        {int64_t{1} << 40, 800, 500, true, 500},
    };
    for (const Case& c : cases) {
        const auto got = lieng_bets::confirmRaise(c.gold, c.currentBet, c.chosen);
        EXPECT_EQ(got.raise, c.raise) << c.gold << " " << c.currentBet << " " << c.chosen;
        EXPECT_EQ(got.amount, c.amount) << c.gold << " " << c.currentBet << " " << c.chosen;
    }
}

TEST(LiengBets, PotThroughAMatch) {
    LiengBets bets;
    bets.setStakes(100);
    bets.deal({0, 2, 4});
    EXPECT_EQ(bets.pot(), 300);
    EXPECT_EQ(bets.bet(2), 100);
    EXPECT_EQ(bets.bet(1), 0);

    bets.raiseOrCall(2, 300);  // a raise to 300
    EXPECT_EQ(bets.currentBet(), 300);
    EXPECT_EQ(bets.pot(), 500);
    bets.raiseOrCall(4, 300);  // a call
    EXPECT_EQ(bets.pot(), 700);
    bets.fold(0, 100);         // a fold changes neither pot nor current bet
    EXPECT_EQ(bets.pot(), 700);
    EXPECT_EQ(bets.currentBet(), 300);

    bets.openRaise();
    EXPECT_EQ(bets.chosenRaise(), 100);
    bets.slideRaise(30);
    EXPECT_EQ(bets.chosenRaise(), 600);
    EXPECT_EQ(bets.confirm(700).amount, 400);

    bets.restart();
    EXPECT_EQ(bets.pot(), 0);
    EXPECT_EQ(bets.currentBet(), 100);
    EXPECT_EQ(bets.bet(2), 0);
}

TEST(LiengBets, RoomStateRebuildsThePot) {
    LiengBets bets;
    bets.setStakes(50);
    bets.startRoomState();
    EXPECT_EQ(bets.addPlayerBet(1, 0), 50);  // 0 reads as the stakes
    EXPECT_EQ(bets.addPlayerBet(3, 400), 400);
    EXPECT_EQ(bets.pot(), 450);
}

TEST(LiengBets, SumsAreClampedAndBadSeatsIgnored) {
    LiengBets bets;
    bets.setStakes(kMax32);
    bets.deal({0, 1, 2, 3, 4});
    EXPECT_EQ(bets.pot(), kMax32);
    bets.raiseOrCall(1, kMax32);
    EXPECT_EQ(bets.pot(), kMax32);

    bets.startRoomState();
    bets.addPlayerBet(0, kMax32);
    bets.addPlayerBet(1, kMax32);
    bets.addPlayerBet(2, -kMax32);  // the 64-bit sum, not a clamped running total
    EXPECT_EQ(bets.pot(), kMax32);

    LiengBets table;
    table.setStakes(10);
    table.deal({0, 5, -1, 7});
    EXPECT_EQ(table.pot(), 10);
    table.raiseOrCall(9, 1000);
    table.fold(-3, 1000);
    EXPECT_EQ(table.pot(), 10);
    EXPECT_EQ(table.currentBet(), 10);
    EXPECT_EQ(table.bet(9), 0);
    EXPECT_EQ(table.addPlayerBet(5, 10), 0);
}

}  // namespace
