/*
 * Pins which cards the Tien Len finders pick to complete a combination around the player's
 * selection, and in what order they return them. The pair and triple finders weigh a tapped card
 * against one card to beat, the straight finder reads the whole table set, and the others look
 * only at hand and selection. Hand order matters throughout, since it settles which copies of a
 * rank are used; an empty result means nothing was found.
 */
#include "2_games/tienlen/TienLenFinders.h"

#include <gtest/gtest.h>

#include "ReadableCards.h"

namespace {

using cards::id;
using cards::ids;
using cards::names;

struct CardAgainstCard {
    const char* hand;
    const char* tapped;
    const char* toBeat;
    const char* found;
};

TEST(TienLenFinders, Pair) {
    // Suit can change the partner: for 9s against 9d, the nearer 9c is passed over because only 9h
    // lifts the pair above the diamond.
    const CardAgainstCard cases[] = {
        {"9s 9h 9d 4c", "9d", "8d", "9d 9s"},
        {"8s 8d 4c 5h", "8d", "8h", ""},  // 8d is below 8h
        {"9s 9c 9h", "9s", "9d", "9s 9h"},  // the pair 9s 9c stays below 9d
        {"9s 3c", "9s", "8d", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names(tienlen::bo2(ids(c.hand), id(c.tapped), id(c.toBeat))), c.found) << c.hand << " / " << c.tapped;
    }
}

TEST(TienLenFinders, Triple) {
    // The same three fives against 5c give nothing when 5s is tapped but are found when 5d is
    // tapped: the result turns on whether the tapped card itself is higher.
    const CardAgainstCard cases[] = {
        {"5s 5h 5d 5c", "5c", "4h", "5s 5h 5d"},  // the fourth of its rank is left out, even when tapped
        {"5s 7c 5h 5d", "5s", "4h", "5s 5h 5d"},
        {"5s 5h 5d", "5s", "6s", ""},
        {"5s 5h 5d", "5s", "5c", ""},
        {"5s 5h 5d", "5d", "5c", "5s 5h 5d"},
        {"5s 5h 9d", "5s", "4h", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names(tienlen::bo3(ids(c.hand), id(c.tapped), id(c.toBeat))), c.found) << c.hand << " / " << c.tapped;
    }
}

TEST(TienLenFinders, FourOfAKind) {
    struct Case {
        const char* hand;
        const char* selection;
        const char* found;
    };
    // Several selected cards are fine as long as they share the rank; one stray card such as 8s,
    // or no selection, finds nothing.
    const Case cases[] = {
        {"7s 3c 7h 7d 7c", "7d", "7s 7h 7d 7c"},
        {"7s 7h 7d 7c", "7s 7h", "7s 7h 7d 7c"},
        {"7s 7h 7d 9c", "7d", ""},
        {"7s 7h 7d 7c", "7d 8s", ""},
        {"7s 7h 7d 7c", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names(tienlen::tuQuy(ids(c.hand), ids(c.selection))), c.found) << c.hand << " / " << c.selection;
    }
}

TEST(TienLenFinders, Straight) {
    struct Case {
        const char* hand;
        const char* selection;
        const char* table;
        const char* found;
    };
    // The table fixes the length and must itself be a straight: two cards or a triple yield
    // nothing, even with 6-7-8 in hand. A tap on 8c against 3-4-5-6-7 gives 4 to 8, the lowest of
    // the two runs of five holding it. The two never joins a run.
    const Case cases[] = {
        {"5c 6c 7c 8c 10d", "7c", "4s 5h 6d", "5c 6c 7c"},  // the lowest run, not 6-7-8
        {"5c 6c 7c 7d 8c", "7c 7d", "4s 5h 6d", ""},
        {"5c 6c 7c 8c", "7c", "4s 5h", ""},
        {"5c 6c 7c 8c", "", "4s 5h 6d", ""},
        {"3d 4d 5c 6c 7c", "4d", "4s 5h 6d", ""},  // 4-5-6 tops with 6c, below 6d
        {"7s 5c 6c 7h", "5c", "4s 5h 6d", "5c 6c 7s"},  // each rank from its first card in hand order
        {"Qc Kc Ac 2c", "Kc", "Js Qd Kh", "Qc Kc Ac"},
        {"Qc Kc Ac 2c", "2c", "Js Qd Kh", ""},
        {"4c 5c 6d 7c 8c 9c", "8c", "3s 4h 5d 6c 7s", "4c 5c 6d 7c 8c"},
        {"6c 6d 6h 7c 8c 9c", "6c", "5s 5h 5d", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names(tienlen::giay(ids(c.hand), ids(c.selection), ids(c.table))), c.found)
            << c.hand << " / " << c.selection << " on " << c.table;
    }
}

// No table appears here because these finders do not take one; a find says the shape exists, not
// that it beats anything.
struct PairsCase {
    const char* hand;
    const char* selection;
    const char* found;
};

TEST(TienLenFinders, ThreeConsecutivePairs) {
    // The tapped card and its partner come first, then the pairs moving away from it. With pairs
    // of 5 to 8 and 6d tapped, 6-7-8 wins over 5-6-7, the opposite of the straight finder's
    // choice. Selecting both sixes finds nothing: exactly one tapped card is expected.
    const PairsCase cases[] = {
        {"5s 5h 6d 6c 7s 7h 9d", "6d", "6d 6c 5h 5s 7h 7s"},
        {"5s 5h 6d 6c 7s 7h 8s 8h", "6d", "6d 6c 7h 7s 8h 8s"},  // the highest run holding the card
        {"5s 5h 5d 6c 6d 7s 7h", "5s", "5s 5d 6d 6c 7h 7s"},     // partner and pairs from the end of the hand
        {"5s 5h 6d 6c 7s 7h", "7s", "7s 7h 6c 6d 5h 5s"},
        {"5s 5h 6d 6c 7s 8d", "6d", ""},
        {"5s 5h 6d 6c 7s 7h", "6d 6c", ""},
        {"Ks Kh As Ah 2s 2h", "Ks", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names(tienlen::baDoiThong(ids(c.hand), ids(c.selection))), c.found) << c.hand << " / " << c.selection;
    }
}

TEST(TienLenFinders, FourConsecutivePairs) {
    // The tapped card must belong to the run: 9s finds nothing although 3 to 6 are all paired. A
    // gap (3-4-5 then 7) or a run reaching the two also fails.
    const PairsCase cases[] = {
        {"3s 3h 4d 4c 5s 5h 6d 6c 9s", "9s", ""},
        {"3s 3h 4d 4c 5s 5h 6d 6c 9s", "4d", "4d 4c 3h 3s 5h 5s 6c 6d"},
        {"3s 3h 4d 4c 5s 5h 6d 6c 9s", "3s", "3s 3h 4c 4d 5h 5s 6c 6d"},
        {"3s 3h 4d 4c 5s 5h 6d 6c 9s", "6d", "6d 6c 5h 5s 4c 4d 3h 3s"},
        {"3s 3h 4d 4c 5s 5h 7d 7c", "4d", ""},
        {"Qs Qh Kd Kc As Ah 2s 2h", "Qs", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names(tienlen::bonDoiThong(ids(c.hand), ids(c.selection))), c.found) << c.hand << " / " << c.selection;
    }
}

}  // namespace
