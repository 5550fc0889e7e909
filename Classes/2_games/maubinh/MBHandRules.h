#pragma once
// Mau binh hand rules: the category of a chi, the order of two chis, the thirteen-card special hands and
// the binh lung check of an arrangement. Card ids in, results out; nothing here keeps state.
//
// An arrangement is 13 ids: positions 0-4 chi 1, 5-9 chi 2, 10-12 chi 3. Values run from the two (0) to
// the ace (12); suits only order equal values inside a sorted list and never break a tie between chis.
// Every operation works on its own copy of the lists it is given. A list of the wrong size, or one that
// holds an id outside 0..51, is never indexed: it has no category, compares as not stronger and holds no
// special hand.

#include <vector>

namespace MBHandRules {

// Chi categories, higher is stronger (0: not a chi of three or five valid cards).
enum ChiType {
    kNoChi = 0,
    kHighCard = 1,
    kOnePair = 2,
    kTwoPairs = 3,
    kThreeOfAKind = 4,
    kStraight = 5,
    kFlush = 6,
    kFullHouse = 7,
    kFourOfAKind = 8,
    kStraightFlush = 9,
};

// Thirteen-card special hands (0: none).
enum SpecialHand {
    kNoSpecial = 0,
    kThreeStraights = 1,
    kThreeFlushes = 2,
    kSixPairs = 3,
    kFivePairsAndTriple = 4,
    kTwelveRed = 5,
    kTwelveBlack = 6,
    kThirteenOneColour = 7,
    kDragon = 8,
    kThirteenOneSuit = 9,
};

// How six pairs are counted. The player's own arrangement counts a triple as a pair and a four as two
// pairs; the list of another seat counts only values held exactly twice. The server decides the result;
// the client only warns with what it sees.
enum class PairCount { kOwnArrangement, kSeatList };

constexpr int kChiSize = 5;
constexpr int kLastChiSize = 3;
constexpr int kHandSize = 13;

int getValue(int id);     // (id + 12) % 13: two 0 .. ace 12
int getProperty(int id);  // id / 13: 0 spades, 1 clubs, 2 diamonds, 3 hearts
// Ascending by value, equal values by suit.
void getSortByValue(std::vector<int>& cards);

// The category of a chi of three or five cards; kNoChi for any other list.
int getMBType(const std::vector<int>& chi);
// Whether a five-card chi is at least as strong as a five- or three-card chi, by the tie rule of their
// common category. False when the sizes are not five and five or three.
bool compare2Chi(const std::vector<int>& first, const std::vector<int>& second);
// The special hand of 13 cards in arrangement order; kNoSpecial for anything but 13 valid cards.
int getMBToiTrang(const std::vector<int>& hand, PairCount pairs);

// Chi 1, 2 or 3 of an arrangement of 13 cards; empty for any other list or chi number.
std::vector<int> chiOf(const std::vector<int>& arrangement, int chi);

// What the player's arrangement amounts to while it is arranged.
struct ArrangementStatus {
    int special = kNoSpecial;  // a special hand is never binh lung, whatever the order of its chis
    bool binhLung = false;     // chi 1 weaker than chi 2, or chi 2 weaker than chi 3
};
// The status of an arrangement of 13 cards (the own arrangement's pair count); an empty status for any
// other list.
ArrangementStatus arrangementStatus(const std::vector<int>& arrangement);

}  // namespace MBHandRules
