/*
 * Pins down how the Dem la variant suggests cards to raise or lower, lights its buttons and places
 * the pass arrow. Hands are built from readable names with the tapped card selected, passed to the
 * variant's functions with the cards on the table, and the answers compared as names. Where the
 * variant departs from plain Tien len, the same hand goes through both so that the difference
 * shows.
 */
#include "2_games/tienlen/DemLaSuggestions.h"

#include <gtest/gtest.h>

#include "HandFixture.h"
#include "ReadableCards.h"

namespace {

using cards::id;
using cards::ids;
using cards::names;
using shedding::Arrow;

TEST(DemLaSuggestions, OutOfTurnFourConsecutivePairsCutATwoAndLightTheThrowButton) {
    const auto hand = cards::hand("3s 3h 4d 4c 5s 5h 6d 6c 9s", "4d");
    const shedding::FightSuggestion outOfTurn = tienlen::dem_la::showSuggestFight(hand, ids("2s"), false);
    // The tapped 4d is already up, so it is missing from the cards to raise; the 9s belongs to no
    // pair and stays down.
    EXPECT_EQ(names(outOfTurn.raise), "4c 3h 3s 5h 5s 6c 6d");
    EXPECT_TRUE(outOfTurn.throwBright);
    EXPECT_TRUE(outOfTurn.takeDownBright);
    EXPECT_EQ(outOfTurn.arrow, Arrow::kOverThrow);

    // An 8s beats the 7h, but a single out of turn does not light the throw button; the same hand
    // in turn does.
    const shedding::FightSuggestion single = tienlen::dem_la::showSuggestFight(cards::hand("8s 3c", "8s"), ids("7h"), false);
    EXPECT_FALSE(single.throwBright);
    EXPECT_TRUE(single.takeDownBright);
    EXPECT_EQ(single.arrow, Arrow::kUnchanged);
    EXPECT_TRUE(tienlen::dem_la::showSuggestFight(cards::hand("8s 3c", "8s"), ids("7h"), true).throwBright);
}

TEST(DemLaSuggestions, FourOfAKindComesFirst) {
    // In turn on a single two, the tapped five belongs to four of a kind and to three consecutive pairs.
    const auto hand = cards::hand("5s 5h 5d 5c 6d 6c 7s 7h", "5s");
    // The tapped 5s completes the four fives here, while plain Tien len answers with the pairs
    // 5-6-7.
    EXPECT_EQ(names(tienlen::dem_la::showSuggestFight(hand, ids("2s"), true).raise), "5h 5d 5c");
    EXPECT_EQ(names(tienlen::showSuggestFight(hand, ids("2s")).raise), "5c 6c 6d 7h 7s");
    // On four of a kind any four of a kind is offered, whatever its rank.
    const auto low = cards::hand("3s 3h 3d 3c 5h", "3d");
    EXPECT_EQ(names(tienlen::dem_la::showSuggestFight(low, ids("9s 9h 9d 9c"), true).raise), "3s 3h 3c");
    EXPECT_TRUE(tienlen::showSuggestFight(low, ids("9s 9h 9d 9c")).raise.empty());
    // Since threes may be thrown on nines here, the player is not pointed to passing.
    EXPECT_EQ(tienlen::dem_la::showArrowBoLuot(cards::hand("3s 3h 3d 3c 5h"), ids("9s 9h 9d 9c")), Arrow::kUnchanged);
    EXPECT_EQ(tienlen::showArrowBoLuot(cards::hand("3s 3h 3d 3c 5h"), ids("9s 9h 9d 9c")), Arrow::kOverPass);
}

TEST(DemLaSuggestions, Lowering) {
    struct Case {
        const char* table;
        const char* hand;
        const char* tapped;
        const char* lowered;
    };
    const Case cases[] = {
        {"4s 5h 6d", "5c 6c 7c 8c 10d", "7c", ""},
        {"2s", "3c 9d Kc", "9d", ""},
        {"7d", "7h 9s 3c", "9s", "7h 3c"},
        {"8c 8d", "9s 9h 9d 4c", "9d", "9h 4c"},
        {"5s 5h 5d", "9s 9c 9d 3c", "9d", "3c"},
    };
    for (const Case& c : cases) {
        // Only the tapped card is selected, yet cards that are not up can be listed too. On 8c 8d
        // the tapped 9d keeps 9s as its partner, so 9h and 4c go.
        EXPECT_EQ(names(tienlen::dem_la::optimizeSuggestFight(cards::hand(c.hand, c.tapped), ids(c.table), id(c.tapped))),
                  c.lowered)
            << c.table << " / " << c.hand;
    }
}

TEST(DemLaSuggestions, PassArrowHidesWithNothingToBeat) {
    EXPECT_EQ(tienlen::dem_la::showArrowBoLuot(cards::hand("3s 4c"), {}), Arrow::kHidden);
    EXPECT_EQ(tienlen::dem_la::showArrowBoLuot({}, ids("7d")), Arrow::kHidden);
    // Neither 3s nor 4c beats 7d, so the arrow points at pass; with the 8c below it stays as it
    // was.
    EXPECT_EQ(tienlen::dem_la::showArrowBoLuot(cards::hand("3s 4c"), ids("7d")), Arrow::kOverPass);
    EXPECT_EQ(tienlen::dem_la::showArrowBoLuot(cards::hand("3s 8c"), ids("7d")), Arrow::kUnchanged);
}

}  // namespace
