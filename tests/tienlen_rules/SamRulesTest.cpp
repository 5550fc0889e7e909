/*
 * Pins the Sam rules from the bottom up: the order of values, the sorts, the type of a set, which
 * selection beats which table, and the finders that build an answer around a tapped card. Readable
 * card text is turned into ids for the calls, and results go back through names, so the order of
 * the returned cards is compared as well as their identity. Two readings of the ranks meet here:
 * the two is the highest value when sets are compared, yet it sits low in a straight.
 */
#include "2_games/sam/SamRules.h"

#include <gtest/gtest.h>

#include "ReadableCards.h"
#include "2_games/sam/SamFinders.h"

namespace {

using cards::id;
using cards::ids;
using cards::names;

TEST(SamOrder, ValuesOnlyNoSuits) {
    EXPECT_EQ(sam::orderValueCard(id("3d")), 0);
    EXPECT_EQ(sam::orderValueCard(id("As")), 11);
    EXPECT_EQ(sam::orderValueCard(id("2c")), 12);
    // Both directions must be false: a tie-break by suit would make exactly one of these two calls
    // true.
    EXPECT_FALSE(sam::card1HonCard2(id("7h"), id("7s")));
    EXPECT_FALSE(sam::card1HonCard2(id("7s"), id("7h")));
    EXPECT_TRUE(sam::card1HonCard2(id("8s"), id("7h")));
    EXPECT_TRUE(sam::card1HonCard2(id("2s"), id("Ah")));
}

// In the input 3h stands before 3s, yet each expected order has 3s first, so suit still orders
// equal values here, although it decides nothing when cards are compared.
TEST(SamOrder, Sorts) {
    const auto hand = ids("2s 10d Ah 3h 3s Kc 2h");
    EXPECT_EQ(names(sam::sortListCard(hand)), "3s 3h 10d Kc Ah 2s 2h");
    EXPECT_EQ(names(sam::sortListCardNormal(hand)), "Ah 2s 2h 3s 3h 10d Kc");
    EXPECT_EQ(names(sam::sortListCard234(hand)), "2s 2h 3s 3h 10d Kc Ah");
    EXPECT_EQ(sam::getSortByValue(cards::wire("2s Kc 3h")), cards::wire("3h Kc 2s"));
}

TEST(SamType, Combinations) {
    struct Case {
        const char* cards;
        int type;
    };
    // Consecutive values are not enough: K-A-2 has values 10, 11, 12 and is still invalid, while
    // 2-3-4 has 12, 0, 1 and is a straight. The two is accepted only at the low end, and the ace
    // at either end, as in A-2-3 and Q-K-A.
    const Case cases[] = {
        {"", sam::kInvalid},
        {"7h", sam::kSingle},
        {"7s 7h", sam::kPair},
        {"7s 8h", sam::kInvalid},
        {"5s 5h 5d", sam::kTriple},
        {"7s 7h 7d 7c", sam::kFourOfAKind},
        {"Ah 2s 3d", sam::kStraight},
        {"3d 2s Ah", sam::kStraight},
        {"2s 3d 4h", sam::kStraight},
        {"Js Qh Kd", sam::kStraight},
        {"Qs Kh Ad", sam::kStraight},
        {"Ks Ah 2d", sam::kInvalid},
        {"Qs Ks Ah 2d", sam::kInvalid},
        {"3s 3h 4d", sam::kInvalid},
        {"3s 4h", sam::kInvalid},
        {"Ah 2s 3d 4c 5h", sam::kStraight},
        {"10s Js Qh Kd Ad", sam::kStraight},
        {"Js Qh Kd Ad 2c", sam::kInvalid},
        {"Ac 2c 3c 4c 5c 6c 7c 8c 9c 10c", sam::kStraight},
        {"4s 4h 5d 5c 6s 6h", sam::kInvalid},  // no consecutive pairs in Sam
    };
    for (const Case& c : cases) EXPECT_EQ(sam::getPackCardType(ids(c.cards)), c.type) << c.cards;
}

TEST(SamFight, BeatTable) {
    struct Case {
        const char* selection;
        const char* table;
        bool accepted;
    };
    // A straight holding a two counts the two as its top: A-2-3 (12) beats Q-K-A (11), and 5-5-5
    // (2) fails on 2-3-4 (12). Without a matching straight, a set of the table's size needs a
    // higher value: 8-8-8 (5) beats 5-6-7, topped by 7 (4), but 6-6-6 (3) does not. Four tens on a
    // straight of five fail because the sizes differ.
    const Case cases[] = {
        {"7h", "", true},
        {"9s 9h", "", true},
        {"5s 5h 5d", "", true},
        {"7s 7h 7d 7c", "", true},
        {"Ah 2s 3d", "", true},
        {"7s 8h", "", false},
        {"4s 4h 5d 5c 6s 6h", "", false},
        // Equal values never beat.
        {"7h", "7s", false},
        {"7s", "7h", false},
        {"7h 7d", "7s 7c", false},
        {"8s", "7h", true},
        {"8s 8c", "7h 7d", true},
        {"6s 6h 6d", "5s 5h 5d", true},
        // Only four of a kind cuts a single two; twos in a pair or a triple are never beaten.
        {"5s 5c 5d 5h", "2s", true},
        {"2h", "2s", false},
        {"Ah", "2s", false},
        {"3s 3h 4d 4c 5s 5h", "2s", false},
        {"5s 5c 5d 5h", "2s 2c", false},
        {"As Ah", "2s 2c", false},
        {"5s 5c 5d 5h", "2s 2c 2d", false},
        {"4s 4h 5d 5c 6s 6h 7s 7h", "2s 2c 2d", false},
        // Straights, and the size rule after them.
        {"6s 7h 8d", "5s 6h 7d", true},
        {"8s 8h 8d", "5s 6h 7d", true},
        {"4c 5c 6c", "5s 6h 7d", false},
        {"6s 7s 8d 9c", "5s 6h 7d", false},
        {"6c 6d 6s", "5s 6h 7d", false},
        {"9s 9h 9d 9c", "5s 6h 7d 8c", true},
        {"4s 4h 4d 4c", "5s 6h 7d 8c", false},
        {"Ah 2s 3d", "Qs Kh Ad", true},
        {"2s 3d 4h", "Qs Kh Ac", true},
        {"Jc Qc Kc", "Qs Kh Ad", false},
        {"Ac 2c 3c", "2s 3d 4h", false},  // both top with a two
        {"5s 5h 5d", "2s 3d 4h", false},
        {"4s 5h 6d 7c 8s", "3s 4h 5d 6c 7s", true},
        {"10s 10h 10d 10c", "3s 4h 5d 6c 7s", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sam::checkFightCards(ids(c.selection), ids(c.table)), c.accepted) << c.selection << " on " << c.table;
    }
}

TEST(SamFinders, PairTripleFourStraight) {
    // The tapped card leads the pair, and 9s is taken as its partner although 9h would also do.
    EXPECT_EQ(names(sam::bo2(ids("9s 3c 9h 9d"), id("9d"), id("4h"))), "9d 9s");
    EXPECT_EQ(names(sam::bo2(ids("7d 7c 8s"), id("7d"), id("7h"))), "");  // equal values do not beat
    EXPECT_EQ(names(sam::bo2(ids("9s 3c"), id("9s"), id("4h"))), "");
    // The first three fives in hand order are taken, so the tapped 5c, being the fourth, is left
    // out.
    EXPECT_EQ(names(sam::bo3(ids("5s 5h 5d 5c"), id("5c"), id("4h"))), "5s 5h 5d");
    EXPECT_EQ(names(sam::bo3(ids("5s 5h 5d"), id("5s"), id("5c"))), "5s 5h 5d");  // no suit tie-break
    EXPECT_EQ(names(sam::bo3(ids("5s 5h 5d"), id("5s"), id("6c"))), "");
    EXPECT_EQ(names(sam::tuQuy(ids("3s 3h 9c 3d 3c"), ids("3d"))), "3s 3h 3d 3c");
    // Suggested straights run from the two to the ace, so never A-2-3.
    EXPECT_EQ(names(sam::giay(ids("6c 7c 8c 9c 3h"), ids("7c"), ids("5s 6h 7d"))), "6c 7c 8c");
    // The run moves up just far enough to hold the tapped 9c, where a tap on 7c settles for the
    // lowest run, 6-7-8.
    EXPECT_EQ(names(sam::giay(ids("6c 7c 8c 9c"), ids("9c"), ids("5s 6h 7d"))), "7c 8c 9c");
    // For the finder 2-3-4 tops at four and 3-4-5 only equals the table's five, so neither is
    // offered.
    EXPECT_EQ(names(sam::giay(ids("2c 3c 4c 5c"), ids("3c"), ids("3s 4h 5d"))), "");
    EXPECT_EQ(names(sam::giay(ids("Ac 2c 3c 9d"), ids("2c"), ids("Qs Kh Ad"))), "");
    // Both J-Q-K and Q-K-A hold the king and top the queen; the lower run is chosen.
    EXPECT_EQ(names(sam::giay(ids("Jc Qc Kc Ac"), ids("Kc"), ids("10s Jh Qd"))), "Jc Qc Kc");
}

}  // namespace
