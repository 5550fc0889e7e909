/*
 * Pins down the card rules of phom: what counts as a meld, when a thrown card may be taken, which
 * melds are suggested and how a hand is arranged. Hands are written as readable text and turned
 * into integer ids, where id / 13 is the suit and id % 13 the rank. Tables of cases fix the exact
 * results, including order and tie-breaking. An exhaustive pass over three-card combinations and a
 * long run of shuffled hands then check properties that should hold for any hand.
 */
#include "2_games/phom/MeldRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "ReadableCards.h"

namespace {

using phom_rules::CardList;
using phom_rules::MeldList;

// An independent statement of a meld: three cards of one rank, or three of one suit on consecutive ranks.
bool expectedTripleMeld(int a, int b, int c) {
    // Rank 0 is the ace, so A 2 3 is a run (ranks 0, 1, 2) while Q K A is not (11, 12, 0 spread
    // over 12).
    const int ra = a % 13, rb = b % 13, rc = c % 13;
    if (ra == rb && rb == rc) return true;
    if (a / 13 != b / 13 || b / 13 != c / 13) return false;
    const int low = std::min({ra, rb, rc});
    const int high = std::max({ra, rb, rc});
    // A spread of 2 alone is not enough: ranks 4, 4, 6 also have it, so the three ranks must
    // differ as well.
    return high - low == 2 && ra != rb && rb != rc && ra != rc;
}

TEST(PhomMeldTest, TheDeckHoldsExactly96ThreeCardMeldsInAnyOrder) {
    int sets = 0, runs = 0;
    for (int a = 0; a < 52; ++a) {
        for (int b = a + 1; b < 52; ++b) {
            for (int c = b + 1; c < 52; ++c) {
                CardList triple{a, b, c};
                const bool set = phom_rules::checkPhomValue(triple);
                // The run check returns a suit index, and 0 is a valid suit, so success is tested
                // with >= 0 and not as a truth value.
                const bool run = phom_rules::checkPhomProperty(triple) >= 0;
                ASSERT_EQ(set || run, expectedTripleMeld(a, b, c)) << cards::names(triple);
                ASSERT_FALSE(set && run) << cards::names(triple);
                sets += set;
                runs += run;
                // next_permutation reaches all six orders only when it starts from the ascending
                // one.
                std::sort(triple.begin(), triple.end());
                do {
                    ASSERT_EQ(phom_rules::isMeld(triple), set || run) << cards::names(triple);
                } while (std::next_permutation(triple.begin(), triple.end()));
            }
        }
    }
    // Each of 13 ranks gives 4 ways to choose three of its four suits, 52 sets; each of 4 suits
    // has 11 starting ranks, ace to jack, 44 runs.
    EXPECT_EQ(sets, 52);
    EXPECT_EQ(runs, 44);
}

TEST(PhomMeldTest, SetsAndRuns) {
    struct Case {
        const char* hand;
        bool set;
        // Suit index of the run, or -1 when the cards form none. Spades are 0, diamonds 2 and
        // hearts 3.
        int runSuit;
    };
    const Case cases[] = {
        {"As 2s 3s", false, 0},       {"3h Ah 2h", false, 3},      {"Qd Kd Ad", false, -1},
        {"Kc Ac 2c", false, -1},      {"4s 5h 6s", false, -1},     {"7s 7h 7d", true, -1},
        {"7s 7h 7d 7c", true, -1},    {"5d 6d 7d 8d 9d", false, 2}, {"5d 6d 8d", false, -1},
        {"5d 5h 6d 7d", false, -1},   {"9c 9c 10c", false, -1},    {"7s 7h", false, -1},
        {"4s 5s", false, -1},         {"", false, -1},
    };
    for (const Case& c : cases) {
        const CardList list = cards::ids(c.hand);
        EXPECT_EQ(phom_rules::checkPhomValue(list), c.set) << c.hand;
        EXPECT_EQ(phom_rules::checkPhomProperty(list), c.runSuit) << c.hand;
    }
}

TEST(PhomMeldTest, PointsCountAceOneToKingThirteenAndSkipBadCharacters) {
    struct Case {
        std::string codes;
        int points;
    };
    // The first hand adds up as 1 + 10 + 11 + 12 + 13 = 47. In the last two, characters that
    // encode no card add nothing, wherever they stand in the string.
    const Case cases[] = {
        {cards::wire("As 10h Jd Qc Ks"), 47},
        {"", 0},
        {cards::wire("2s 2h 9d"), 13},
        {"#~\x7f" + cards::wire("Kh"), 13},
        {std::string("\xff") + cards::wire("Ac") + "!", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(phom_rules::getPoint(c.codes), c.points) << c.codes;
}

// The check for the number of cards taken so far; the first take's melds come from the hand and the first
// taken card, as the table keeps them. Three or more taken cards are never checked: nothing is takeable.
bool takeable(const char* hand, const char* taken, const char* thrown) {
    const CardList handCards = cards::ids(hand);
    const CardList takenCards = cards::ids(taken);
    const int card = cards::id(thrown);
    switch (takenCards.size()) {
        case 0: return phom_rules::checkThrowCard(handCards, card);
        // The first take's melds are computed from the hand at this point and passed on, so
        // checkPhom2 can try each of them as the one that stays reserved for the taken card.
        case 1: return phom_rules::checkPhom2(handCards, phom_rules::checkPhom1(handCards, takenCards[0]), card);
        case 2: return phom_rules::checkPhom3(handCards, takenCards, card);
        default: return false;
    }
}

TEST(PhomMeldTest, TakeChecksByTheNumberOfCardsTaken) {
    struct Case {
        const char* hand;
        const char* taken;
        const char* thrown;
        bool takeable;
    };
    // With 7s taken, the cases turn on which meld 7s can use. In 7s 8s 9s 7h 7d 10h it can sit in
    // 7s 7h 7d, which frees 8s 9s for a thrown 10s. Without 7h and 7d it needs 8s 9s itself, so
    // 10s is refused. The last two rows repeat this with a second take: dropping 7d from the hand
    // removes the set and turns the answer to false.
    const Case cases[] = {
        // Nothing taken yet: the thrown card completes a meld with two hand cards.
        {"5h 5d Kc 9s", "", "5s", true},
        {"3s Kc 4s 9h", "", "5s", true},
        {"4s Kc 6s 9h", "", "5s", true},
        {"Kc 6s 9h 7s", "", "5s", true},
        {"4h 6d Kc 9s", "", "5s", false},
        {"4s 6h Kc 9d", "", "5s", false},
        {"Qs Ks 2h", "", "As", false},
        // One taken: the thrown card must meld without the cards of some meld of the first take.
        {"7s 8s 9s 10h Jh Qd", "7s", "10s", false},
        {"7s 8s 9s 10h Jh Qd", "7s", "Qh", true},
        {"7s 8s 9s 7h 7d 10h", "7s", "10s", true},
        {"7s 8s 9s 7h 7d", "7s", "7c", true},
        {"7s 8s 9s 7h 10d", "7s", "7c", false},
        // Two taken: both takes keep a meld each and the thrown card a third.
        {"7s 8s 9s Kh Kd Kc 2c 3c", "7s Kh", "4c", true},
        {"7s 8s 9s Kh Kd Kc 2c 3c", "7s Kh", "10s", false},
        {"7s 8s 9s Kh Kd Kc 2c 3c", "7s Kh", "Ks", false},
        {"7s 8s 9s 7h 7d Kh Kd Kc 9c 10c", "7s Kh", "Jc", true},
        {"7s 8s 9s 7h 7d Kh Kd Kc 9c 10c", "7s Kh", "10s", true},
        {"7s 8s 9s 7h Kh Kd Kc 9c 10c", "7s Kh", "10s", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(takeable(c.hand, c.taken, c.thrown), c.takeable)
            << c.hand << " taken [" << c.taken << "] thrown " << c.thrown;
    }
}

TEST(PhomMeldTest, OneTakenCardRulesOutWhatTheFirstCheckAloneAllows) {
    const CardList hand = cards::ids("7s 8s 9s 10h Jh Qd");
    EXPECT_TRUE(phom_rules::checkThrowCard(hand, cards::id("10s")));
    EXPECT_FALSE(phom_rules::checkPhom2(hand, phom_rules::checkPhom1(hand, cards::id("7s")), cards::id("10s")));
}

TEST(PhomMeldTest, FirstTakeMeldsHoldTheTakenCardFirstInHandOrder) {
    // The set comes before the run because 7h stands ahead of 8s in the hand. Within a meld the
    // taken card leads and the others keep their hand order, so 7h precedes 7d.
    const MeldList melds = phom_rules::checkPhom1(cards::ids("7h 8s 7s 9s 7d"), cards::id("7s"));
    ASSERT_EQ(melds.size(), 2u);
    EXPECT_EQ(cards::names(melds[0]), "7s 7h 7d");
    EXPECT_EQ(cards::names(melds[1]), "7s 8s 9s");
}

TEST(PhomMeldTest, ThirdTakeRebuildsTheFirstTakesMeldsFromTheHand) {
    // After a reconnection the stored list is empty; the check still finds the first take's meld.
    const CardList hand = cards::ids("7s 8s 9s Kh Kd Kc 2c 3c");
    const CardList taken = cards::ids("7s Kh");
    EXPECT_TRUE(phom_rules::checkPhom3(hand, taken, cards::id("4c")));
    // The first take's melds are not read from a stored list, so one naming a thrown-away card (7h) cannot
    // open a take that the hand does not allow.
    EXPECT_FALSE(phom_rules::checkPhom3(cards::ids("7s 8s 9s 7d Kh Kd Kc Jd Qd"), taken, cards::id("10s")));
    // The only meld for 7s here is 7s 8s 9s, which uses both cards that 10s would need.
    EXPECT_FALSE(phom_rules::checkPhom3(hand, taken, cards::id("10s")));
}

TEST(PhomMeldTest, BestSuggestion) {
    struct Case {
        const char* hand;
        const char* taken;
        const char* best;
    };
    // Value is the sum of card points: 5s 6s 7s and 6s 6h 6d are both 18, so hand order decides,
    // while 4s 5s 6s is 15 and loses to the sixes. A taken card overrides the tie: with 6h taken,
    // only the set holds it. When a taken card fits no meld, as 9h beside 5s 6s 7s, the result is
    // empty even though a meld exists. Cards inside a suggested meld come out in ascending id
    // order, whatever their order in the hand.
    const Case cases[] = {
        {"As 3h 5d 7c 9s Jh Kd", "", ""},
        {"3s 4s 5s 6s 7s", "", "3s 4s 5s 6s 7s"},
        {"5s 6s 7s 3s 4s", "", "3s 4s 5s 6s 7s"},
        // Equal value: the combination built from the earlier triple wins.
        {"5s 6s 7s 6h 6d", "", "5s 6s 7s"},
        {"6h 6d 5s 6s 7s", "", "6s 6d 6h"},
        {"Ah 2h 3h As 2s 3s", "", "Ah 2h 3h As 2s 3s"},
        {"7s 7h 7d 8c 9c 10c 7c", "", "7s 7c 7d 7h 8c 9c 10c"},
        // The greater value wins over the earlier triple; disjoint melds combine.
        {"4s 5s 6s 6h 6d", "", "6s 6d 6h"},
        {"2s 3s 4s 9h 9d 9c", "", "2s 3s 4s 9c 9d 9h"},
        {"2s 3s 4s Ks Kh Kd 3d 2c", "", "2s 3s 4s Ks Kd Kh"},
        // Taken cards must lie in the melds.
        {"5s 6s 7s 6h 6d", "6h", "6s 6d 6h"},
        {"5s 6s 7s 9h", "9h", ""},
        {"3s 4s 5s 6s 9h 9d 9c Qd", "9d", "3s 4s 5s 6s 9c 9d 9h"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cards::names(phom_rules::best(cards::ids(c.hand), cards::ids(c.taken))), c.best)
            << c.hand << " taken [" << c.taken << "]";
    }
}

TEST(PhomMeldTest, ArrangeOrder) {
    struct Case {
        const char* hand;
        bool suitFirst;
        const char* arranged;
    };
    // The flag decides which neighbours are grouped first. For 5c 5s 5h 7h, suit first keeps 5h 7h
    // together and leaves 5s 5c behind, while number first gathers the three fives. In the first
    // hand 3c shares neither suit nor rank with another card and goes last either way. When no two
    // cards share either, both settings give plain ascending rank.
    const Case cases[] = {
        {"Ks 2s 4s 9h 9d 3c Qs 10h", true, "2s 4s Qs Ks 9d 9h 10h 3c"},
        {"Ks 2s 4s 9h 9d 3c Qs 10h", false, "9d 9h 10h 2s 4s Qs Ks 3c"},
        {"Kh 8d 2c As", true, "As 2c 8d Kh"},
        {"Kh 8d 2c As", false, "As 2c 8d Kh"},
        {"5c 5s 5h 7h", true, "5h 7h 5s 5c"},
        {"5c 5s 5h 7h", false, "5s 5c 5h 7h"},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        CardList list = cards::ids(c.hand);
        phom_rules::getSortSpecial(list, c.suitFirst);
        EXPECT_EQ(cards::names(list), c.arranged) << c.hand << (c.suitFirst ? " suit first" : " number first");
    }
}

TEST(PhomMeldTest, RandomHandsGiveDisjointMeldsHoldingEveryTakenCard) {
    // The fixed seed makes a failing hand repeatable with the same standard library.
    std::mt19937 random(20240601);
    CardList deck(52);
    for (int i = 0; i < 52; ++i) deck[i] = i;
    int suggested = 0;
    for (int round = 0; round < 4000; ++round) {
        std::shuffle(deck.begin(), deck.end(), random);
        const std::size_t size = 9 + round % 2;
        const CardList hand(deck.begin(), deck.begin() + static_cast<long>(size));
        CardList taken;
        // Takes 0, 1 or 2 cards by round. Two picks lie 4 places apart modulo 9 or 10, so they are
        // never the same card: round 5 has ten cards and picks places 5 and 9.
        for (std::size_t i = 0; i < static_cast<std::size_t>(round % 3); ++i) taken.push_back(hand[(i * 4 + round) % size]);

        const MeldList melds = phom_rules::bestMelds(hand, taken);
        std::set<int> seen;
        CardList flat;
        for (const CardList& meld : melds) {
            ASSERT_TRUE(phom_rules::isMeld(meld)) << cards::names(meld) << " from " << cards::names(hand);
            for (int card : meld) {
                ASSERT_TRUE(phom_rules::some_vector(hand, card));
                // insert reports false for a card already seen, which catches one card used in two
                // melds.
                ASSERT_TRUE(seen.insert(card).second) << cards::names(hand);
                flat.push_back(card);
            }
        }
        if (!melds.empty()) ++suggested;
        // An empty suggestion is allowed, but a non-empty one must hold all the taken cards.
        for (int card : taken) ASSERT_TRUE(melds.empty() || seen.count(card)) << cards::names(hand);
        // best must be the melds of bestMelds joined in the same order, so the two entry points
        // cannot drift apart.
        ASSERT_EQ(phom_rules::best(hand, taken), flat);

        CardList arranged = hand;
        phom_rules::getSortSpecial(arranged, round % 2 == 0);
        CardList a = arranged, b = hand;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        // Both copies are sorted, so this compares which cards are present and ignores the
        // arrangement.
        ASSERT_EQ(a, b) << "arranging lost or repeated a card of " << cards::names(hand);
    }
    // The checks inside the meld loop pass trivially when nothing is suggested, so over a tenth of
    // the 4000 hands must yield melds.
    EXPECT_GT(suggested, 400);
}

}  // namespace
