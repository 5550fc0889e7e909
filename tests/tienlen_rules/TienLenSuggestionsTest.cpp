#include "2_games/tienlen/TienLenSuggestions.h"

#include <gtest/gtest.h>

#include "HandFixture.h"
#include "ReadableCards.h"
#include "2_games/tienlen/TienLenRules.h"

namespace {

using cards::id;
using cards::ids;
using cards::names;
using shedding::Arrow;

// A tap on `tapped` (selected in `hand`) during the own turn, through the calls the table makes in order.
struct Tap {
    const char* table;
    const char* hand;
    const char* selected;
    const char* tapped;
    const char* lowered;
    const char* raised;  // raised by the suggestion after the lowered cards dropped out of the selection
};

TEST(TienLenSuggestions, TapLowersAndRaises) {
    const Tap cases[] = {
        // Leading: a tap only toggles the card.
        {"", "3s 7h 9d Kc", "9d", "9d", "", ""},
        // A single is answered by the tapped card alone.
        {"7d", "7h 9s 3c 4d", "3c 9s", "9s", "7h 3c 4d", ""},
        {"8c 8d", "9s 9h 9d 4c", "9d", "9d", "9h 4c", "9s"},
        {"8c 8h", "8s 8d 4c 5h", "8d", "8d", "", ""},
        // A pair already selected is not broken up.
        {"8c 8d", "9s 9h 9d 4c", "9h 9d", "9d", "", ""},
        // A single two is cut by three consecutive pairs around the tap; nothing is lowered.
        {"2s", "5s 5h 6d 6c 7s 7h 9d Kc", "6d", "6d", "", "6c 5h 5s 7h 7s"},
        {"2s", "3c 9d Kc", "9d", "9d", "3c Kc", ""},
        // The lowest straight that holds the tap.
        {"4s 5h 6d", "5c 6c 7c 8c 10d", "7c", "7c", "8c 10d", "5c 6c"},
        // The fourth of its rank in hand order is lowered with the rest, which leaves nothing selected.
        {"5s 5h 5d", "9s 9c 9d 9h 3c", "9h", "9h", "9h 3c", ""},
        {"5s 5h 5d", "9s 9c 9d 9h 3c", "9c", "9c", "9h 3c", "9s 9d"},
        // A pair of twos: four of a kind raised, nothing lowered.
        {"2s 2c", "5s 5c 5d 5h 9d", "5d", "5d", "", "5s 5c 5h"},
        // Three and four consecutive pairs on the table: the found set's highest card decides.
        {"4s 4h 5d 5c 6s 6h", "5s 5h 6c 6d 7c 7d 9s", "7c", "7c", "", "7d 6d 6c 5h 5s"},
        {"3s 3h 4d 4c 5s 5h 6d 6c", "4s 4h 5d 5c 6s 6h 7s 7h", "7s", "7s", "", "7h 6h 6s 5c 5d 4h 4s"},
        {"4s 4h 5d 5c 6s 6h", "3c 3d 4c 4d 5s 5h 9s", "5s", "5s", "", ""},
    };
    for (const Tap& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " | " + c.hand + " | tap " + c.tapped);
        shedding::Hand hand = cards::hand(c.hand, c.selected);
        const std::vector<int> lowered = tienlen::optimizeSuggestFight(hand, ids(c.table), id(c.tapped));
        EXPECT_EQ(names(lowered), c.lowered);
        cards::dropFromSelection(hand, lowered);
        const shedding::FightSuggestion suggestion = tienlen::showSuggestFight(hand, ids(c.table));
        EXPECT_EQ(names(suggestion.raise), c.raised);
        const bool anySelected = !shedding::selectedCards(hand).empty();
        EXPECT_EQ(suggestion.throwBright, anySelected);
        EXPECT_EQ(suggestion.takeDownBright, anySelected);
        if (!suggestion.suggestion.empty()) {
            EXPECT_TRUE(tienlen::checkFightCards(suggestion.suggestion, ids(c.table))) << names(suggestion.suggestion);
        }
    }
}

TEST(TienLenSuggestions, NothingSelectedDimsTheButtons) {
    const shedding::Hand hand = cards::hand("3s 7h 9d");
    const shedding::FightSuggestion suggestion = tienlen::showSuggestFight(hand, ids("7d"));
    EXPECT_FALSE(suggestion.throwBright);
    EXPECT_FALSE(suggestion.takeDownBright);
    const shedding::ArrowFight arrow = tienlen::showArrowFight(hand, ids("7d"));
    EXPECT_TRUE(arrow.dimButtons);
    EXPECT_EQ(arrow.arrow, Arrow::kHidden);
}

TEST(TienLenSuggestions, ThrowArrow) {
    struct Case {
        const char* table;
        const char* hand;
        const char* selected;
        Arrow arrow;
    };
    const Case cases[] = {
        {"", "3s 7h 9d", "3s 9d", Arrow::kOverThrow},  // leading: any selection
        {"7d", "7s 7h 9d", "7h", Arrow::kOverThrow},
        {"7d", "7s 7h 9d", "7s", Arrow::kHidden},
        {"4s 5h 6d", "5c 6c 7c 8c", "5c 6c 7c 8c", Arrow::kHidden},
    };
    for (const Case& c : cases) {
        const shedding::ArrowFight arrow = tienlen::showArrowFight(cards::hand(c.hand, c.selected), ids(c.table));
        EXPECT_FALSE(arrow.dimButtons);
        EXPECT_EQ(arrow.arrow, c.arrow) << c.table << " / " << c.selected;
    }
}

TEST(TienLenSuggestions, PassArrow) {
    struct Case {
        const char* table;
        const char* hand;
        Arrow arrow;
    };
    const Case cases[] = {
        {"", "3s 4c", Arrow::kUnchanged},
        {"8c 8h", "8s 8d 4c 5h", Arrow::kOverPass},
        {"8c 8h", "8s 8d 4c 4h", Arrow::kOverPass},
        {"8c 8h", "9s 9d 4c", Arrow::kUnchanged},
        {"2s", "3c 9d Kc", Arrow::kOverPass},
        {"2s", "3c 9d 2h", Arrow::kUnchanged},
        {"2s", "3s 3h 4d 4c 5s 5h", Arrow::kUnchanged},
        {"2s 2c 2d", "3s 3h 4d 4c 5s 5h 6d 6c", Arrow::kUnchanged},
        {"2s 2c 2d", "5s 5c 5d 5h", Arrow::kOverPass},
        {"5s 6h 7d", "8s 8h 8d", Arrow::kOverPass},  // the rule check would take the triple; no finder offers it
        {"5s 6h 7d", "6s 7s 8c", Arrow::kUnchanged},
        {"9s 9h 9d 9c", "3s 3h 3d 3c", Arrow::kOverPass},
        {"9s 9h 9d 9c", "10s 10h 10d 10c", Arrow::kUnchanged},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tienlen::showArrowBoLuot(cards::hand(c.hand), ids(c.table)), c.arrow) << c.table << " / " << c.hand;
    }
}

}  // namespace
