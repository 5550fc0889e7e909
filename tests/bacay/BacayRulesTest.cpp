#include <gtest/gtest.h>

#include "ReadableCards.h"
#include "2_games/bacay/BacayBets.h"
#include "2_games/bacay/BacayPlaces.h"
#include "2_games/bacay/BacayPoints.h"

namespace {

TEST(BacayPointsTest, FaceCardsCountTenAndZeroShowsAsTen) {
    const struct {
        const char* hand;
        int points;
    } cases[] = {
        {"9s Kh 5d", 4},    // 9 + 10 + 5 = 24
        {"As 9h Td", 10},   // 20
        {"Js Qh Kd", 10},   // 30: three face cards
        {"Jc 5h 2d", 7},    // a face card adds nothing
        {"As 2h 3d", 6},
        {"9s 9h 9d", 7},    // 27: three of a kind is the server's to rank
        {"5s 5h Kd", 10},
        {"As Ah Ad", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(bacay_points::points(cards::ids(c.hand)), c.points) << c.hand;
}

TEST(BacayPointsTest, CardValuesAndIdsOutsideTheDeck) {
    EXPECT_EQ(bacay_points::cardValue(cards::id("As")), 1);
    EXPECT_EQ(bacay_points::cardValue(cards::id("Th")), 10);
    EXPECT_EQ(bacay_points::cardValue(cards::id("Qd")), 10);
    EXPECT_EQ(bacay_points::cardValue(-1), 0);
    EXPECT_EQ(bacay_points::cardValue(52), 0);
    EXPECT_EQ(bacay_points::points({}), 10);
}

TEST(BacayPlacesTest, SeatedPlayerSeesTheOthersAroundTheOwnSeat) {
    // Arrival order 4, 2 (own), 6, 0: arranged 2, 6, 0, 4.
    const std::vector<int> arrival{4, 2, 6, 0};
    EXPECT_EQ(bacay_places::arrange(2, arrival), (std::vector<int>{2, 6, 0, 4}));
    EXPECT_EQ(bacay_places::placeOf(2, 2, arrival), 0);
    EXPECT_EQ(bacay_places::placeOf(6, 2, arrival), 2);
    EXPECT_EQ(bacay_places::placeOf(0, 2, arrival), 4);
    EXPECT_EQ(bacay_places::placeOf(4, 2, arrival), 5);
    EXPECT_EQ(bacay_places::placeOf(5, 2, arrival), -1);  // nobody sits there
    EXPECT_EQ(bacay_places::placeOf(3, 1, {1, 3}), 4);    // two players: the opponent at the top left
    // Seven players: by the distance from the own seat.
    const std::vector<int> full{3, 0, 1, 2, 4, 5, 6};
    for (int position = 0; position < 7; ++position)
        EXPECT_EQ(bacay_places::placeOf(position, 3, full), (position - 3 + 7) % 7) << position;
}

TEST(BacayPlacesTest, WatcherSeesThePlayersByArrival) {
    const struct {
        std::vector<int> arrival;
        std::vector<int> places;
    } cases[] = {
        {{5, 1}, {3, 4}},
        {{0, 6, 2}, {2, 4, 5}},
        {{0, 1, 2, 3}, {2, 3, 4, 5}},
        {{6, 5, 4, 3, 2}, {1, 2, 3, 5, 6}},
        {{0, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6}},
        {{6, 5, 4, 3, 2, 1, 0}, {0, 1, 2, 3, 4, 5, 6}},
        {{3}, {0}},
    };
    for (const auto& c : cases)
        for (std::size_t k = 0; k < c.arrival.size(); ++k)
            EXPECT_EQ(bacay_places::placeOf(c.arrival[k], -1, c.arrival), c.places[k]) << k;
    EXPECT_FALSE(bacay_places::validPosition(7));
    EXPECT_FALSE(bacay_places::validPosition(-1));
}

TEST(BacayBetsTest, TheSliderDoublesTheStakeByTensOfPercent) {
    const struct {
        int percent;
        int64_t bet;
    } cases[] = {{0, 1000}, {9, 1000}, {10, 2000}, {55, 10000}, {99, 18000}, {100, 20000}, {250, 20000}, {-5, 1000}};
    for (const auto& c : cases) EXPECT_EQ(bacay_bets::betForSlider(c.percent, 1000), c.bet) << c.percent;
    EXPECT_EQ(bacay_bets::toWire(5'000'000'000LL), INT32_MAX);
}

TEST(BacayBetsTest, ABetTakesOnlyWhatWasNotTakenYet) {
    BacayTakings takings;
    EXPECT_EQ(takings.takeBet(2, 1000), 1000);   // the stake at the start of betting
    EXPECT_EQ(takings.takeBet(2, 8000), 7000);   // the echo of a bet of 8000 in all
    EXPECT_EQ(takings.takeBet(2, 8000), 0);      // a repeated echo takes nothing more
    EXPECT_EQ(takings.takeBet(2, 4000), 0);      // nor a smaller one
    EXPECT_EQ(takings.taken(2), 8000);
    EXPECT_EQ(takings.takeBet(7, 1000), 0);      // not a seat
    takings.startRound();
    EXPECT_EQ(takings.takeBet(2, 1000), 1000);
}

}  // namespace
