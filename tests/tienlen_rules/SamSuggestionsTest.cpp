/*
 * Follows a tap in Sam from the lowered cards to the raised ones, and checks the throw, take-down
 * and pass hints shown beside them. optimizeSuggestFight names the cards to lower, the fixture
 * removes those from the selection, and showSuggestFight then reads what is left to decide what to
 * raise. The hints depend on the selection, the table and, for throwing, whether it is the
 * player's turn.
 */
#include "2_games/sam/SamSuggestions.h"

#include <gtest/gtest.h>

#include "HandFixture.h"
#include "ReadableCards.h"
#include "2_games/sam/SamRules.h"

namespace {

using cards::id;
using cards::ids;
using cards::names;
using shedding::Arrow;

TEST(SamSuggestions, TapLowersAndRaises) {
    // The tapped card is already part of `selected`, as the tap has raised it before the
    // suggestion runs.
    struct Tap {
        const char* table;
        const char* hand;
        const char* selected;
        const char* tapped;
        const char* lowered;
        const char* raised;
    };
    // The lowered list covers hand cards that were never selected: tapping 9s on a pair of fours
    // lists 3c and 5d, and only 9h is raised. When no answer exists, as with 7d 7c on 7s 7h, both
    // lists are empty and the hand is left alone.
    const Tap cases[] = {
        {"", "3s 7h 9d", "9d", "9d", "", ""},
        {"4s 4h", "9s 3c 9h 5d", "9s", "9s", "3c 5d", "9h"},
        {"4s 4h", "9s 3c 9h 5d", "9s 9h", "9s", "", ""},  // already a pair: nothing lowered
        {"7s 7h", "7d 7c 8s", "7d", "7d", "", ""},
        // A single, a two included: every other card is lowered; on a two, four of a kind comes back up.
        {"6h", "9s 9h 3c", "9s 3c", "9s", "9h 3c", ""},
        {"2s", "9s 9h 9d 9c 3c", "9d", "9d", "9s 9h 9c 3c", "9s 9h 9c"},
        {"5s 6h 7d", "6c 7c 8c 9c 3h", "7c", "7c", "9c 3h", "6c 8c"},
        {"5s 5h 5d", "9s 9c 9d 3c", "9d", "9d", "3c", "9s 9c"},
        // Against four of a kind any four of a kind is raised, even a lower one.
        {"9s 9h 9d 9c", "3s 3h 3d 3c 5h", "3d", "3d", "", "3s 3h 3c"},
    };
    for (const Tap& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " | " + c.hand + " | tap " + c.tapped);
        shedding::Hand hand = cards::hand(c.hand, c.selected);
        const std::vector<int> lowered = sam::optimizeSuggestFight(hand, ids(c.table), id(c.tapped));
        EXPECT_EQ(names(lowered), c.lowered);
        // The drop has to come before the raise: in the row with 9s and 3c selected, the stale 3c
        // would otherwise still count as part of the selection.
        cards::dropFromSelection(hand, lowered);
        EXPECT_EQ(names(sam::showSuggestFight(hand, ids(c.table), true).raise), c.raised);
    }
}

// The offer and the throw check differ here: the threes count as an answer, so the pass arrow does
// not appear, but their value 0 is below the nines' 6, so the throw is refused and its arrow stays
// hidden.
TEST(SamSuggestions, FourOfAKindOnFourOfAKindIsRaisedThenRefused) {
    const auto table = ids("9s 9h 9d 9c");
    EXPECT_EQ(sam::showArrowBoLuot(cards::hand("3s 3h 3d 3c 5h"), table), Arrow::kUnchanged);
    EXPECT_FALSE(sam::checkFightCards(ids("3s 3h 3d 3c"), table));
    EXPECT_EQ(sam::showArrowFight(cards::hand("3s 3h 3d 3c 5h", "3s 3h 3d 3c"), table, true).arrow, Arrow::kHidden);
}

TEST(SamSuggestions, ThrowButtonAndArrowFollowTheTurn) {
    const shedding::Hand hand = cards::hand("8s 3c", "8s");
    // Out of turn only the throw button dims; a selected card can still be taken down.
    const shedding::FightSuggestion outOfTurn = sam::showSuggestFight(hand, ids("7h"), false);
    EXPECT_FALSE(outOfTurn.throwBright);
    EXPECT_TRUE(outOfTurn.takeDownBright);
    EXPECT_TRUE(sam::showSuggestFight(hand, ids("7h"), true).throwBright);
    EXPECT_EQ(sam::showArrowFight(hand, ids("7h"), true).arrow, Arrow::kOverThrow);
    EXPECT_EQ(sam::showArrowFight(hand, ids("7h"), false).arrow, Arrow::kHidden);
    // 3c does beat nothing on this table (0 against 4), so having the turn is not enough for the
    // arrow.
    EXPECT_EQ(sam::showArrowFight(cards::hand("8s 3c", "3c"), ids("7h"), true).arrow, Arrow::kHidden);
    const shedding::ArrowFight none = sam::showArrowFight(cards::hand("8s 3c"), ids("7h"), true);
    EXPECT_TRUE(none.dimButtons);
    EXPECT_EQ(none.arrow, Arrow::kHidden);
    const shedding::FightSuggestion dim = sam::showSuggestFight(cards::hand("8s 3c"), ids("7h"), true);
    EXPECT_FALSE(dim.throwBright);
    EXPECT_FALSE(dim.takeDownBright);
}

TEST(SamSuggestions, PassArrow) {
    struct Case {
        const char* table;
        const char* hand;
        Arrow arrow;
    };
    // kUnchanged covers three situations: no table to beat, no cards in hand, and an answer being
    // available. Four fours answer a single two, but four fives do not answer a pair of twos, so
    // that row points to the pass.
    const Case cases[] = {
        {"", "3s 4c", Arrow::kUnchanged},
        {"7s", "", Arrow::kUnchanged},
        {"7s", "7h 3c", Arrow::kOverPass},
        {"7s", "8h 3c", Arrow::kUnchanged},
        {"2s", "2h Ah", Arrow::kOverPass},
        {"2s", "4s 4h 4d 4c", Arrow::kUnchanged},
        {"7s 7h", "7d 7c 8s", Arrow::kOverPass},
        {"7s 7h", "8d 8c", Arrow::kUnchanged},
        {"2s 2h", "5s 5c 5d 5h", Arrow::kOverPass},
        {"9s 9h 9d 9c", "3s 3h 3d 3c", Arrow::kUnchanged},
        {"Qs Kh Ad", "Ac 2c 3c 9d", Arrow::kOverPass},  // A-2-3 would be taken, but is never suggested
        {"5s 6h 7d", "6c 7c 8c", Arrow::kUnchanged},
    };
    for (const Case& c : cases) {
        // The hand is built with nothing selected, so the pass arrow has to come from the held
        // cards alone.
        EXPECT_EQ(sam::showArrowBoLuot(cards::hand(c.hand), ids(c.table)), c.arrow) << c.table << " / " << c.hand;
    }
}

TEST(SamSuggestions, ThrowingTheWholeHandNeedsAValidHand) {
    EXPECT_EQ(sam::getPackCardType(ids("7s 7h")), sam::kPair);
    EXPECT_EQ(sam::getPackCardType(ids("7s 8h")), sam::kInvalid);
}

}  // namespace
