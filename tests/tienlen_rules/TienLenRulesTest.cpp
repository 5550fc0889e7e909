/*
 * Pins the Tien Len rules in layers: the order of single cards, the sorts, the type of a set,
 * whether a selection beats the table, and the small list helpers. Value decides first and suit
 * breaks ties, and the same order carries over to the top cards of larger sets. Most tests walk a
 * table of readable rows, turn each into ids and print the row's text when it fails, so a new rule
 * is usually covered by adding a row.
 */
#include "2_games/tienlen/TienLenRules.h"

#include <gtest/gtest.h>

#include "ReadableCards.h"

namespace {

using cards::id;
using cards::ids;
using cards::names;

TEST(TienLenOrder, ValuesRunFromThreeToTwo) {
    const std::pair<const char*, int> cases[] = {{"3s", 0}, {"3h", 0}, {"4d", 1}, {"10c", 7}, {"Js", 8},
                                                 {"Kh", 10}, {"As", 11}, {"2s", 12}, {"2h", 12}};
    for (const auto& [card, value] : cases) EXPECT_EQ(tienlen::orderValueCard(id(card)), value) << card;
    // Suits count from 0 for spades to 3 for hearts.
    EXPECT_EQ(tienlen::orderSuitCard(id("7s")), 0);
    EXPECT_EQ(tienlen::orderSuitCard(id("7h")), 3);
}

TEST(TienLenOrder, TwoOfHeartsIsHighestAndThreeOfSpadesLowest) {
    // Ids run in blocks of 13 per suit, starting at the ace: 2h is 3 * 13 + 1 = 40 and 3s is 0 *
    // 13 + 2 = 2. The loop below uses these raw numbers, so a changed encoding must stop the test
    // here.
    ASSERT_EQ(id("2h"), 40);
    ASSERT_EQ(id("3s"), 2);
    for (int other = 0; other < 52; ++other) {
        // A card is not higher than itself, so the two extremes are left out of the comparison.
        if (other == 40 || other == 2) continue;
        EXPECT_TRUE(tienlen::card1HonCard2(40, other)) << cards::name(other);
        EXPECT_FALSE(tienlen::card1HonCard2(other, 40)) << cards::name(other);
        EXPECT_TRUE(tienlen::card1HonCard2(other, 2)) << cards::name(other);
    }
}

TEST(TienLenOrder, HigherCard) {
    struct Case {
        const char* a;
        const char* b;
        bool higher;
    };
    // Suit counts only when values are equal: 8s beats 7h although spades are the lowest suit. The
    // comparison is strict, so 7h against 7h is false.
    const Case cases[] = {
        {"7h", "7d", true},  {"7d", "7c", true}, {"7c", "7s", true}, {"7s", "7h", false},
        {"7h", "7h", false}, {"8s", "7h", true}, {"2s", "Ah", true}, {"Ah", "2s", false},
        {"3h", "4s", false},
    };
    for (const Case& c : cases) EXPECT_EQ(tienlen::card1HonCard2(id(c.a), id(c.b)), c.higher) << c.a << " " << c.b;
}

TEST(TienLenOrder, Sorts) {
    const auto hand = ids("2s 10d Ah 3h 3s Kc 2h");
    EXPECT_EQ(names(tienlen::sortListCard(hand)), "3s 3h 10d Kc Ah 2s 2h");
    EXPECT_EQ(names(tienlen::sortListCard234(hand)), "2s 2h 3s 3h 10d Kc Ah");
    EXPECT_TRUE(tienlen::sortListCard({}).empty());
}

TEST(TienLenOrder, SortByValueOfServerCodes) {
    EXPECT_EQ(tienlen::getSortByValue(cards::wire("2s Kc 3h 3s")), cards::wire("3s 3h Kc 2s"));
    // Bytes outside the code table and repeats are dropped.
    EXPECT_EQ(tienlen::getSortByValue(cards::wire("Kc") + "#" + cards::wire("Kc 3s")), cards::wire("3s Kc"));
}

TEST(TienLenType, Combinations) {
    struct Case {
        const char* cards;
        int type;
    };
    // A two never joins a run, at either end: K-A-2 fails although its values 10, 11, 12 are
    // consecutive, and so do A-2-3 and paired K-A-2. The longest straight here is therefore three
    // to ace, twelve cards. Consecutive pairs need exactly two of each rank: 4-4-4-5-6-6 has six
    // cards over three ranks but counts of 3, 1 and 2. The order of the cards does not matter.
    const Case cases[] = {
        {"", tienlen::kInvalid},
        {"7h", tienlen::kSingle},
        {"2h", tienlen::kSingle},
        {"9s 9h", tienlen::kPair},
        {"9s 10h", tienlen::kInvalid},
        {"3s 4h", tienlen::kInvalid},
        {"5s 5h 5d", tienlen::kTriple},
        {"5s 5h 6d", tienlen::kInvalid},
        {"7s 7h 7d 7c", tienlen::kFourOfAKind},
        {"7s 7h 8d 8c", tienlen::kInvalid},
        {"7s 7h 7d 8c", tienlen::kInvalid},
        {"6h 4s 5d", tienlen::kStraight},
        {"Qs Kh Ad", tienlen::kStraight},
        {"Ks Ah 2d", tienlen::kInvalid},
        {"Ah 2s 3d", tienlen::kInvalid},
        {"2s 3d 4h", tienlen::kInvalid},
        {"3s 4h 5d 6c 7s", tienlen::kStraight},
        {"3s 4h 5d 6c 8s", tienlen::kInvalid},
        {"3s 4h 5d 6c 7s 8h 9d", tienlen::kStraight},
        {"3s 4h 5d 6c 7s 8h 9d 10c Js Qh Kd Ac", tienlen::kStraight},
        {"3s 3h 4d 5c 6s", tienlen::kInvalid},
        {"4s 4h 5d 5c 6s 6h", tienlen::kThreePairs},
        {"6h 4s 5c 4h 6s 5d", tienlen::kThreePairs},
        {"Qs Qh Ks Kh As Ah", tienlen::kThreePairs},
        {"Ks Kh As Ah 2s 2h", tienlen::kInvalid},
        {"4s 4h 6d 6c 7s 7h", tienlen::kInvalid},
        {"4s 4h 4d 5c 6s 6h", tienlen::kInvalid},
        {"Js Jh Qd Qc Ks Kh As Ah", tienlen::kFourPairs},
        {"Qd Qc Ks Kh As Ah 2s 2h", tienlen::kInvalid},
        {"3s 3h 4d 4c 5s 5h 7s 7h", tienlen::kInvalid},
        {"3s 3h 4d 4c 5s", tienlen::kInvalid},
    };
    for (const Case& c : cases) EXPECT_EQ(tienlen::getPackCardType(ids(c.cards)), c.type) << c.cards;
    // The straight check is also called directly: two neighbouring ranks are too short for a run.
    EXPECT_FALSE(tienlen::checkSanh(ids("3s 4h")));
}

// An empty `table` means the player leads; the selection then only has to be a valid combination.
struct FightCase {
    const char* selection;
    const char* table;
    bool accepted;
};

TEST(TienLenFight, BeatTable) {
    // What cuts twos narrows as they pile up: three pairs, four pairs and four of a kind all beat
    // one two, three pairs drop out on a pair of twos, and of these only four pairs beats a
    // triple. Against a straight of six, four fours win despite their low value, while three pairs
    // need the higher top card: 8h beats 8d, but 5h does not. Four pairs on a straight of four
    // likewise win with a six on top against a ten.
    const FightCase cases[] = {
        // The leader throws any valid combination.
        {"7h", "", true},
        {"9s 9h", "", true},
        {"3s 4h 5d", "", true},
        {"3s 4h 5d 6c 7s 8h 9d", "", true},
        {"4s 4h 5d 5c 6s 6h", "", true},
        {"9s 10h", "", false},
        // Same kind, higher top card; suit breaks a tie of values.
        {"7h", "7d", true},
        {"7s", "7d", false},
        {"8s", "7h", true},
        {"8s 8h", "7h", false},
        {"9s 9h", "9c 9d", true},
        {"9c 9d", "9s 9h", false},
        {"10s 10c", "9c 9d", true},
        {"6s 6h 6d", "5s 5h 5d", true},
        {"4s 4h 4d", "5s 5h 5d", false},
        // Cuts of twos.
        {"5s 5c 5d 5h", "2s", true},
        {"4s 4h 5d 5c 6s 6h", "2h", true},
        {"4s 4h 5d 5c 6s 6h 7s 7h", "2h", true},
        {"Ah", "2s", false},
        {"5s 5c 5d 5h", "2s 2c", true},
        {"4s 4h 5d 5c 6s 6h 7s 7h", "2s 2c", true},
        {"4s 4h 5d 5c 6s 6h", "2s 2c", false},
        {"4s 4h 5d 5c 6s 6h 7s 7h", "2s 2c 2d", true},
        {"5s 5c 5d 5h", "2s 2c 2d", false},
        // Straights: same length, higher top.
        {"4s 5h 6d 7d 8s", "3s 4h 5d 6c 7c", true},
        {"3h 4s 5c 6d 7h", "3s 4h 5d 6c 7c", true},
        {"3c 4c 5s 6s 7s", "3s 4h 5d 6c 7c", false},
        {"4s 5h 6d 7d 8s 9h", "3s 4h 5d 6c 7c", false},
        {"8s 8h 8d 8c", "3s 4h 5d 6c 7c", false},
        // The size of the table decides after a straight that is not met by a straight.
        {"8s 8h 8d", "5s 6h 7d", true},
        {"6s 6h 6d", "5s 6c 7d", false},
        {"9s 9h 9d 9c", "5s 6h 7d 8c", true},
        {"4s 4h 4d 4c", "5s 6h 7d 8c", false},
        {"3s 3h 4d 4c 5s 5h 6s 6h", "7s 8h 9d 10c", true},
        {"4s 4h 4d 4c", "5s 6h 7d 8c 9s 10h", true},
        {"3s 3h 4d 4c 5s 5h", "3c 4s 5c 6d 7c 8d", false},
        {"6s 6h 7d 7c 8s 8h", "3c 4s 5c 6d 7c 8d", true},
        // Four of a kind and consecutive pairs.
        {"9s 9h 9d 9c", "8s 8h 8d 8c", true},
        {"7s 7h 7d 7c", "8s 8h 8d 8c", false},
        {"3s 3h 4d 4c 5s 5h 6s 6h", "8s 8h 8d 8c", true},
        {"3s 3c 3d 3h", "9s 9h 10d 10c Js Jh", true},
        {"5s 5h 6d 6h 7s 7h", "4s 4h 5d 5c 6s 6c", true},
        {"4d 4c 5s 5h 6d 6h", "4s 4h 5d 5c 6s 6c", true},
        {"3s 3h 4d 4c 5s 5h", "4s 4h 5d 5c 6s 6c", false},
        {"3s 3h 4d 4c 5s 5h 6s 6h", "4s 4h 5d 5c 6d 6c", true},
        {"4s 4h 5d 5h 6s 6h 7s 7h", "3c 3d 4d 4c 5s 5c 6c 6d", true},
        {"3s 3h 4d 4c 5c 5d 6c 6d", "3c 3d 4s 4h 5s 5h 6s 6h", false},
        {"9s 9h 9d 9c", "3c 3d 4s 4h 5s 5h 6s 6h", false},
        // Tables of five, seven or more cards are met only by straights.
        {"10s 10h 10d 10c", "3s 4h 5d 6c 7s 8h 9d", false},
        {"4s 5h 6d 7c 8s 9h 10s", "3s 4h 5d 6c 7s 8h 9d", true},
        // Invalid selections.
        {"7h 9s", "6s", false},
        {"", "6s", false},
    };
    for (const FightCase& c : cases) {
        // The selection goes first and the table second; swapping them would reverse the meaning
        // of each row.
        EXPECT_EQ(tienlen::checkFightCards(ids(c.selection), ids(c.table)), c.accepted)
            << c.selection << " on " << c.table;
    }
}

TEST(TienLenLists, ContainAndIndex) {
    const auto hand = ids("3s 7h 9d");
    // An empty list is contained in any hand, and the order of the second list is irrelevant.
    EXPECT_TRUE(tienlen::checkL1ContainL2(hand, {}));
    EXPECT_TRUE(tienlen::checkL1ContainL2(hand, ids("9d 3s")));
    EXPECT_FALSE(tienlen::checkL1ContainL2(hand, ids("9d 4s")));
    EXPECT_EQ(tienlen::checkIndexRoom(hand, id("7h")), 1);
    // The search is for the exact card, so 7h in the hand does not match 7s.
    EXPECT_EQ(tienlen::checkIndexRoom(hand, id("7s")), -1);
    // 0 is a real card id, the ace of spades, so the -1 comes from the empty list and not from an
    // impossible card.
    EXPECT_EQ(tienlen::checkIndexRoom({}, 0), -1);
}

}  // namespace
