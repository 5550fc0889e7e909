#include "2_games/maubinh/MBHandRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "ReadableCards.h"

namespace {

using namespace MBHandRules;

TEST(MBHandRules, ValuesRunFromTwoToAceAndSuitsFromSpadesToHearts) {
    EXPECT_EQ(getValue(cards::id("2s")), 0);
    EXPECT_EQ(getValue(cards::id("As")), 12);
    EXPECT_EQ(getValue(cards::id("Kh")), 11);
    EXPECT_EQ(cards::id("Kh"), 51);
    EXPECT_EQ(getProperty(cards::id("Qs")), 0);
    EXPECT_EQ(getProperty(cards::id("Qh")), 3);

    std::vector<int> hand = cards::ids("Ah 2h Kd 2s Ac 10c");
    getSortByValue(hand);
    EXPECT_EQ(cards::names(hand), "2s 2h 10c Kd Ac Ah");
}

// Every five-card chi of one deck, counted by category.
TEST(MBHandRules, EveryFiveCardChiHasItsKnownCount) {
    std::array<long, 10> counts{};
    std::vector<int> chi(5);
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b)
            for (int c = b + 1; c < 52; ++c)
                for (int d = c + 1; d < 52; ++d)
                    for (int e = d + 1; e < 52; ++e) {
                        chi[0] = a, chi[1] = b, chi[2] = c, chi[3] = d, chi[4] = e;
                        ++counts[getMBType(chi)];
                    }
    const std::array<long, 10> expected{0,      1302540, 1098240, 123552, 54912,
                                        10200,  5108,    3744,    624,    40};
    EXPECT_EQ(counts, expected);
}

TEST(MBHandRules, EveryThreeCardChiHasItsKnownCount) {
    std::array<long, 10> counts{};
    std::vector<int> chi(3);
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b)
            for (int c = b + 1; c < 52; ++c) {
                chi[0] = a, chi[1] = b, chi[2] = c;
                ++counts[getMBType(chi)];
            }
    const std::array<long, 10> expected{0, 18304, 3744, 0, 52, 0, 0, 0, 0, 0};
    EXPECT_EQ(counts, expected);
}

TEST(MBHandRules, CategoriesOfReadableChis) {
    const struct {
        const char* chi;
        int type;
    } cases[] = {
        {"As 2s 3s 4s 5s", kStraightFlush},  {"10h Jh Qh Kh Ah", kStraightFlush},
        {"9d 9s 9h 9c 2d", kFourOfAKind},     {"2d Ks Kh Kc Kd", kFourOfAKind},
        {"3s 3h 3d 7c 7s", kFullHouse},       {"3s 3h 7d 7c 7s", kFullHouse},
        {"2h 5h 7h 9h Jh", kFlush},           {"As 2d 3c 4h 5s", kStraight},
        {"10s Jd Qc Kh As", kStraight},       {"Js Qd Kc Ah 2s", kHighCard},
        {"Qs Kd Ac 2h 3s", kHighCard},        {"4s 4h 4d 9c Ks", kThreeOfAKind},
        {"2s 9h 9d 9c Ks", kThreeOfAKind},    {"2s 3h 9d 9c 9s", kThreeOfAKind},
        {"4s 4h 6d 6c Ks", kTwoPairs},        {"2s 4h 4d 6c 6s", kTwoPairs},
        {"4s 4h 6d Kc Ks", kTwoPairs},        {"4s 7h 8d Kc Ks", kOnePair},
        {"4s 7h 8d 10c Ks", kHighCard},       {"Qs Qh Qd", kThreeOfAKind},
        {"Qs 3h Qd", kOnePair},               {"Qs 3h Kd", kHighCard},
        {"As 2s 3s", kHighCard},
    };
    for (const auto& c : cases) EXPECT_EQ(getMBType(cards::ids(c.chi)), c.type) << c.chi;
}

TEST(MBHandRules, ListsOfOtherSizesOrBadIdsHaveNoCategory) {
    EXPECT_EQ(getMBType({}), kNoChi);
    EXPECT_EQ(getMBType(cards::ids("As Ad")), kNoChi);
    EXPECT_EQ(getMBType(cards::ids("As Ad Ac Ah")), kNoChi);
    EXPECT_EQ(getMBType(cards::ids("As Ad Ac Ah 2s 2d")), kNoChi);
    EXPECT_EQ(getMBType({0, 1, 52}), kNoChi);
    EXPECT_EQ(getMBType({0, 1, 2, 3, -1}), kNoChi);
    EXPECT_FALSE(compare2Chi(cards::ids("Ks Kh Kd"), cards::ids("2s 3h 4d")));
    EXPECT_FALSE(compare2Chi(cards::ids("As Ad Ac Ah 2s"), cards::ids("2s 3h")));
    EXPECT_FALSE(compare2Chi(cards::ids("As Ad Ac Ah 2s"), {}));
    EXPECT_FALSE(compare2Chi({0, 1, 2, 3, 99}, cards::ids("2s 3h 4d")));
}

// compare2Chi(first, second) and, where it tells something, the other order.
TEST(MBHandRules, TieRulesOfEachCategory) {
    const struct {
        const char* first;
        const char* second;
        bool firstAtLeast;
        bool secondAtLeast;  // compare2Chi(second, first); only read for two five-card chis
    } cases[] = {
        // Higher category wins whatever the cards.
        {"2s 2h 3d 3c 4s", "As Kd Qc Jh 9s", true, false},
        // Straight flushes by their top card; two-three-four-five-ace has the ace on top.
        {"As 2s 3s 4s 5s", "9h 10h Jh Qh Kh", true, false},
        {"As 2s 3s 4s 5s", "10h Jh Qh Kh Ah", true, true},
        // Four of a kind: the fours, then only a strictly higher fifth card.
        {"9s 9h 9d 9c 2s", "8s 8h 8d 8c As", true, false},
        // Full house: only a strictly higher three.
        {"9s 9h 9d 2c 2s", "8s 8h 8d Ac As", true, false},
        // Flushes pairwise from the top; equal flushes both hold.
        {"2h 5h 7h 9h Jh", "3s 5s 7s 9s Js", false, true},
        {"2h 5h 7h 9h Jh", "2s 5s 7s 9s Js", true, true},
        // Straights: two-three-four-five-ace is the lowest, and never at least as strong as another.
        {"As 2d 3c 4h 5s", "2s 3d 4c 5h 6s", false, true},
        {"As 2d 3c 4h 5s", "Ad 2c 3h 4s 5d", false, false},
        {"10s Jd Qc Kh As", "Ad 2c 3h 4s 5d", true, false},
        {"3s 4d 5c 6h 7s", "3d 4c 5h 6s 7d", true, true},
        // Three of a kind by the three.
        {"9s 9h 9d 2c 4s", "8s 8h 8d Ac Ks", true, false},
        // Two pairs: higher pair, lower pair, fifth card; an exact tie holds for neither.
        {"10s 10h 5s 5h 2d", "9s 9h 5d 5c Ad", true, false},
        {"10s 10h 5s 5h 2d", "10d 10c 5d 5c 2h", false, false},
        {"10s 10h 6s 6h 2d", "10d 10c 5d 5c Ah", true, false},
        {"10s 10h 5s 5h 3d", "10d 10c 5d 5c 2h", true, false},
        // One pair: the pair, then the other cards from the top; an exact tie holds both ways.
        {"5s 5h Kd Qc 7s", "5d 5c Kh Qs 6h", true, false},
        {"6s 6h 2d 3c 4s", "5d 5c Ah Ks Qh", true, false},
        {"5s 5h Kd Qc 7s", "5d 5c Kh Qs 7h", true, true},
        // High card from the top over all five; an exact tie holds both ways.
        {"As 9h 7d 5c 3s", "Ad 9c 7h 5s 2h", true, false},
        {"As 9h 7d 5c 3s", "Ad 9c 7h 5s 3h", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compare2Chi(cards::ids(c.first), cards::ids(c.second)), c.firstAtLeast)
            << c.first << " / " << c.second;
        EXPECT_EQ(compare2Chi(cards::ids(c.second), cards::ids(c.first)), c.secondAtLeast)
            << c.second << " / " << c.first;
    }
}

// Random pairs of chis from one deck: one of the two is always at least as strong as the other, except
// where the rules leave both weaker (two lowest straights, two pairs of the same values), and both hold
// only when the values tie.
TEST(MBHandRules, RandomChiPairsAreOrderedBothWaysOnlyOnTies) {
    std::mt19937 random(26);
    std::vector<int> deck(52);
    std::iota(deck.begin(), deck.end(), 0);
    const auto values = [](std::vector<int> chi) {
        getSortByValue(chi);
        std::vector<int> v;
        for (int id : chi) v.push_back(getValue(id));
        return v;
    };
    for (int round = 0; round < 10000; ++round) {
        std::shuffle(deck.begin(), deck.end(), random);
        const std::vector<int> a(deck.begin(), deck.begin() + 5);
        const std::vector<int> b(deck.begin() + 5, deck.begin() + (round % 2 ? 8 : 10));
        const bool ab = compare2Chi(a, b);
        const bool ba = b.size() == 5 && compare2Chi(b, a);
        const std::vector<int> va = values(a), vb = values(b);
        const bool wheels = va == std::vector<int>{0, 1, 2, 3, 12} && vb == va;
        const bool equalTwoPairs = getMBType(a) == kTwoPairs && va == vb;
        if (b.size() == 5 && (wheels || equalTwoPairs)) {
            EXPECT_FALSE(ab || ba) << cards::names(a) << " / " << cards::names(b);
        } else if (b.size() == 5) {
            EXPECT_TRUE(ab || ba) << cards::names(a) << " / " << cards::names(b);
            if (ab && ba) {
                EXPECT_EQ(va[4], vb[4]) << cards::names(a) << " / " << cards::names(b);
            }
        }
        if (getMBType(a) != getMBType(b)) {
            EXPECT_EQ(ab, getMBType(a) > getMBType(b));
        }
    }
}

TEST(MBHandRules, FiveCardChiAgainstTheThreeCardChi) {
    const struct {
        const char* first;
        const char* third;
        bool firstAtLeast;
    } cases[] = {
        {"2h 5h 7h 9h Jh", "As Ad Ac", true},    // any flush beats any chi 3
        {"9s 9h 9d 2c 4s", "8s 8h 8d", true},    // a higher three wins
        {"9s 9h 9d 2c 4s", "10s 10h 10d", false},  // a lower three loses
        {"2s 2h 3d 3c 4s", "As Ad Kc", true},
        {"5s 5h Kd Qc 7s", "6s 6h 2d", false},
        {"6s 6h Kd Qc 7s", "5s 5h Ad", true},
        {"5s 5h Kd Qc 7s", "5d 5c Kh", true},    // equal pair: highest other card against its other card
        {"5s 5h Qd 8c 7s", "5d 5c Kh", false},
        {"As 9h 7d 5c 3s", "Ad 9c 7h", true},    // high card: positions 4, 3, 2 against 2, 1, 0
        {"As 9h 6d 5c 3s", "Ad 9c 7h", false},
        {"Ks Qh Jd 5c 3s", "As 2c 3h", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(compare2Chi(cards::ids(c.first), cards::ids(c.third)), c.firstAtLeast)
            << c.first << " / " << c.third;
}

TEST(MBHandRules, ComparingLeavesTheCallersListsInTheirOrder) {
    const std::vector<int> first = cards::ids("Kd 5s Qc 5h 7s");
    const std::vector<int> second = cards::ids("6h 5d Qs 5c Kh");
    std::vector<int> a = first, b = second;
    EXPECT_TRUE(compare2Chi(a, b));
    EXPECT_EQ(getMBType(a), kOnePair);
    EXPECT_EQ(a, first);
    EXPECT_EQ(b, second);
}

TEST(MBHandRules, SpecialHands) {
    const struct {
        const char* hand;
        int own;   // counted as the player's own arrangement
        int seat;  // counted as another seat's list
    } cases[] = {
        {"As 2s 3s 4s 5s 6s 7s 8s 9s 10s Js Qs Ks", kThirteenOneSuit, kThirteenOneSuit},
        {"As 2c 3s 4c 5s 6c 7s 8c 9s 10c Js Qc Ks", kDragon, kDragon},
        {"As 2d 3s 4c 5s 6c 7h 8c 9s 10c Js Qc Ks", kDragon, kDragon},
        {"As Ac 3s 4c 5s 6c 7s 8c 9s 10c Js Qc Ks", kThirteenOneColour, kThirteenOneColour},
        {"Ah Ad 3h 4d 5h 6d 7h 8d 9h 10d Jh Qd Kh", kThirteenOneColour, kThirteenOneColour},
        {"As Ac 3s 4c 5s 6c 7s 8c 9s 10c Js Qc Kh", kTwelveBlack, kTwelveBlack},
        {"Ah Ad 3h 4d 5h 6d 7h 8d 9h 10d Jh Qd Ks", kTwelveRed, kTwelveRed},
        {"2s 2h 3s 3h 4s 4h 5s 5h 6s 6h 7s 7h 7d", kFivePairsAndTriple, kFivePairsAndTriple},
        // A four counts as two pairs next to the triple.
        {"2s 2h 3s 3h 4s 4h 6s 6h 6d 6c 7s 7h 7d", kFivePairsAndTriple, kFivePairsAndTriple},
        {"2s 2h 3s 3h 4s 4h 5s 5h 6s 6h 7s 7h 9d", kSixPairs, kSixPairs},
        // Four pairs and a four: six pairs for the own arrangement only.
        {"2s 2h 3s 3h 4s 4h 5s 5h 6s 6h 6d 6c 9d", kSixPairs, kNoSpecial},
        {"2h 5h 7h 9h Jh 3s 6s 8s 10s Qs 4d 9d Kd", kThreeFlushes, kThreeFlushes},
        // A straight flush chi is not one of three flushes.
        {"9h 10h Jh Qh Kh 3s 6s 8s 10s Qs 4d 7d Ad", kNoSpecial, kNoSpecial},
        {"2s 3h 4d 5c 6s 2h 3d 4c 5s 6h Qd Kc As", kThreeStraights, kThreeStraights},
        {"2s 3h 4d 5c 6s 2h 3d 4c 5s 6h Kd Ac Qs", kThreeStraights, kThreeStraights},
        {"4s 5h 6d 7c 8s 4h 5d 6c 7s 8h Ad 2c 3s", kNoSpecial, kNoSpecial},
        // A straight flush chi is not one of three straights.
        {"2s 3s 4s 5s 6s 2h 3d 4c 5s 6h Qd Kc As", kNoSpecial, kNoSpecial},
        {"2s 2h 9d 9c 4s 3s 3h 8d Qc Js 5d 6c Ks", kNoSpecial, kNoSpecial},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getMBToiTrang(cards::ids(c.hand), PairCount::kOwnArrangement), c.own) << c.hand;
        EXPECT_EQ(getMBToiTrang(cards::ids(c.hand), PairCount::kSeatList), c.seat) << c.hand;
    }
}

TEST(MBHandRules, OnlyThirteenValidCardsCanBeSpecial) {
    EXPECT_EQ(getMBToiTrang(cards::ids("As 2s 3s 4s 5s 6s 7s 8s 9s 10s Js Qs"), PairCount::kSeatList),
              kNoSpecial);
    EXPECT_EQ(getMBToiTrang(cards::ids("As 2s 3s 4s 5s 6s 7s 8s 9s 10s Js Qs Ks Kh"), PairCount::kSeatList),
              kNoSpecial);
    EXPECT_EQ(getMBToiTrang({}, PairCount::kOwnArrangement), kNoSpecial);
    std::vector<int> bad = cards::ids("As 2s 3s 4s 5s 6s 7s 8s 9s 10s Js Qs Ks");
    bad[12] = 64;
    EXPECT_EQ(getMBToiTrang(bad, PairCount::kOwnArrangement), kNoSpecial);
    EXPECT_TRUE(chiOf(cards::ids("As 2s 3s"), 1).empty());
    EXPECT_TRUE(chiOf(bad, 4).empty());
    EXPECT_EQ(cards::names(chiOf(bad, 2)), "6s 7s 8s 9s 10s");
}

TEST(MBHandRules, BinhLungOfArrangements) {
    const struct {
        const char* arrangement;
        int special;
        bool binhLung;
    } cases[] = {
        {"9s 9h 9d 2c 4s 5s 5h Kd Qc 7s Ah 3d 8c", kNoSpecial, false},
        {"5s 5h Kd Qc 7s 9s 9h 9d 2c 4s Ah 3d 8c", kNoSpecial, true},    // chi 1 below chi 2
        {"5s 5h Kd Qc 7s 4s 4h 9d 2c 6s Ah Ad 8c", kNoSpecial, true},    // chi 2 below chi 3
        {"As 2d 3c 4h 5s Ad 2c 3h 4s 5d Kh Qd 8c", kNoSpecial, true},    // two lowest straights
        {"10s 10h 5s 5h 2d 10d 10c 5d 5c 2h Ah 3d 8c", kNoSpecial, true},  // equal two pairs
        {"2h 5h 7h 9h Jh 2s 5s 7s 9s Js Ad 3c 8d", kNoSpecial, false},   // equal flushes hold
        // Three straights in the wrong order are still a special hand, never binh lung.
        {"2s 3h 4d 5c 6s 2h 3d 4c 5s 6h Qd Kc As", kThreeStraights, false},
        {"2h 3d 4c 5s 6h 7s 8h 9d 10c Js Qd Kc As", kDragon, false},
    };
    for (const auto& c : cases) {
        const ArrangementStatus status = arrangementStatus(cards::ids(c.arrangement));
        EXPECT_EQ(status.special, c.special) << c.arrangement;
        EXPECT_EQ(status.binhLung, c.binhLung) << c.arrangement;
    }
    const ArrangementStatus shortHand = arrangementStatus(cards::ids("9s 9h 9d 2c 4s 5s"));
    EXPECT_EQ(shortHand.special, kNoSpecial);
    EXPECT_FALSE(shortHand.binhLung);
}

}  // namespace
