/*
 * Ranks chis and whole hands by reducing card ids to values and suits and matching patterns on
 * them. getMBType finds a chi's category; compare2Chi compares categories first and turns to a tie
 * rule only when they are equal. arrangementStatus looks for a special hand through getMBToiTrang
 * and, if there is none, compares chi 1 with chi 2 and chi 2 with chi 3. The functions that
 * classify or compare check sizes and ids before calling the internal helpers, which index without
 * checks of their own, so a new caller of a helper must check first.
 */
#include "2_games/maubinh/MBHandRules.h"

#include <array>
#include <cstddef>

namespace MBHandRules {

namespace {

// These are results of getValue, not ids: the five of the first suit is id 4, and (4 + 12) % 13 =
// 3.
constexpr int kAce = 12;
constexpr int kFive = 3;
constexpr int kTwo = 0;
constexpr int kValues = 13;

bool validId(int id) { return id >= 0 && id < 52; }

// Protects the later indexing by value: getValue(-13) is -1, which countByValue would use as an
// index. An empty list passes, so callers test the size as well.
bool allValid(const std::vector<int>& cards) {
    for (int id : cards)
        if (!validId(id)) return false;
    return true;
}

// The sort key: value first, then suit; distinct for every id.
int sortKey(int id) { return getValue(id) * 4 + getProperty(id); }

template <std::size_t N>
void sortCards(std::array<int, N>& cards) {
    // Insertion sort: higher cards move up one place until the gap fits. The test j > 0 comes
    // first because j is unsigned and j - 1 would wrap at 0.
    for (std::size_t i = 1; i < N; ++i) {
        const int card = cards[i];
        std::size_t j = i;
        for (; j > 0 && sortKey(cards[j - 1]) > sortKey(card); --j) cards[j] = cards[j - 1];
        cards[j] = card;
    }
}

// A copy of a chi sorted by value (then suit), lowest first.
template <std::size_t N>
std::array<int, N> sortedIds(const std::vector<int>& chi) {
    std::array<int, N> cards{};
    // Reads exactly N ids, so N must not exceed the size of the list.
    for (std::size_t i = 0; i < N; ++i) cards[i] = chi[i];
    sortCards(cards);
    return cards;
}

template <std::size_t N>
std::array<int, N> valuesOf(const std::array<int, N>& cards) {
    std::array<int, N> values{};
    for (std::size_t i = 0; i < N; ++i) values[i] = getValue(cards[i]);
    return values;
}

template <std::size_t N>
std::array<int, N> sortedValues(const std::vector<int>& chi) {
    return valuesOf(sortedIds<N>(chi));
}

bool isChiSize(std::size_t size) { return size == kChiSize || size == kLastChiSize; }

// Works on the cards unsorted, so the pair test also needs a == c, as in 7, 9, 7.
int typeOfThree(const std::vector<int>& chi) {
    const int a = getValue(chi[0]), b = getValue(chi[1]), c = getValue(chi[2]);
    if (a == b && b == c) return kThreeOfAKind;
    if (a == b || b == c || a == c) return kOnePair;
    return kHighCard;
}

// Sorting puts equal values side by side, so each category comes down to a few fixed patterns of
// neighbours.
int typeOfFive(const std::vector<int>& chi) {
    const auto cards = sortedIds<kChiSize>(chi);
    const auto v = valuesOf(cards);
    bool oneSuit = true;
    for (int i = 1; i < kChiSize; ++i) oneSuit = oneSuit && getProperty(cards[i]) == getProperty(cards[0]);
    bool consecutive = true;
    for (int i = 1; i < kChiSize; ++i) consecutive = consecutive && v[i] == v[i - 1] + 1;
    // The ace sorts last, giving 0, 1, 2, 3, 12; the step from 3 to 12 fails the consecutive test,
    // so this straight needs its own.
    const bool wheel = v[0] == kTwo && v[1] == 1 && v[2] == 2 && v[3] == kFive && v[4] == kAce;
    const int a = v[0], b = v[1], c = v[2], d = v[3], e = v[4];

    // The tests run from the strongest category down, and the order matters because the later
    // patterns are looser: a full house also matches three of a kind, and four of a kind also
    // matches two pairs.
    if (oneSuit && (wheel || consecutive)) return kStraightFlush;
    if ((a == b && b == c && c == d) || (b == c && c == d && d == e)) return kFourOfAKind;
    if ((a == b && b == c && d == e) || (a == b && c == d && d == e)) return kFullHouse;
    if (oneSuit) return kFlush;
    if (wheel || consecutive) return kStraight;
    if ((a == b && b == c) || (b == c && c == d) || (c == d && d == e)) return kThreeOfAKind;
    if ((a == b && c == d) || (b == c && d == e) || (a == b && d == e)) return kTwoPairs;
    if (a == b || b == c || c == d || d == e) return kOnePair;
    return kHighCard;
}

// Compares the values pairwise at the given positions; 1 when the first list is higher at the first
// difference, -1 when lower, 0 when all are equal.
template <std::size_t N, std::size_t M, std::size_t K>
int compareAt(const std::array<int, N>& first, const std::array<int, K>& firstAt,
              const std::array<int, M>& second, const std::array<int, K>& secondAt) {
    for (std::size_t i = 0; i < K; ++i) {
        if (first[firstAt[i]] != second[secondAt[i]]) return first[firstAt[i]] > second[secondAt[i]] ? 1 : -1;
    }
    return 0;
}

constexpr std::array<int, 5> kTopDown{4, 3, 2, 1, 0};

// The values of a five-card chi of two pairs: the higher pair, the lower pair, the fifth card.
std::array<int, 3> twoPairsOrder(const std::array<int, kChiSize>& v) {
    // Sorted, the odd card can only be last, first or in the middle. For 2, 2, 5, 5, 9 this gives
    // 5, 2, 9, ready to compare from the front.
    if (v[0] == v[1] && v[2] == v[3]) return {v[2], v[0], v[4]};
    if (v[1] == v[2] && v[3] == v[4]) return {v[3], v[1], v[0]};
    return {v[3], v[0], v[2]};  // a = b and d = e
}

// The values outside the three of a kind, or outside the pair, highest first.
template <std::size_t N>
std::vector<int> valuesOutside(const std::array<int, N>& v, int value) {
    std::vector<int> rest;
    // Walks down from the end of the ascending values, so 3, 5, 5, 8, 10 without 5 gives 10, 8, 3.
    for (std::size_t i = N; i-- > 0;)
        if (v[i] != value) rest.push_back(v[i]);
    return rest;
}

// The value held twice in a chi of one pair (sorted values).
template <std::size_t N>
int pairValue(const std::array<int, N>& v) {
    // Relies on sorted values, where the two equal cards are neighbours.
    for (std::size_t i = 1; i < N; ++i)
        if (v[i] == v[i - 1]) return v[i];
    return -1;
}

int compareLists(const std::vector<int>& first, const std::vector<int>& second) {
    for (std::size_t i = 0; i < first.size() && i < second.size(); ++i)
        if (first[i] != second[i]) return first[i] > second[i] ? 1 : -1;
    return 0;
}

// The tie rule of one category between two five-card chis (sorted values).
bool tieOfFive(int type, const std::array<int, kChiSize>& f, const std::array<int, kChiSize>& s) {
    switch (type) {
    case kStraightFlush:
        return f[4] >= s[4];
    case kFourOfAKind: {
        // The middle card always belongs to the four; the fifth card is the one at the other end.
        if (f[2] != s[2]) return f[2] > s[2];
        // If the first and fourth values match, the four fills the front and the odd card is last:
        // 5, 5, 5, 5, 9 gives 9, while 2, 5, 5, 5, 5 gives 2.
        const int fifthFirst = f[0] == f[3] ? f[4] : f[0];
        const int fifthSecond = s[0] == s[3] ? s[4] : s[0];
        return fifthFirst > fifthSecond;
    }
    case kFullHouse:
        return f[2] > s[2];  // the middle card always belongs to the three
    case kFlush:
    case kHighCard:
        // Equal values pass, so two chis that differ only in suit do not count as out of order.
        return compareAt(f, kTopDown, s, kTopDown) >= 0;
    case kStraight:
        if (f[0] == kTwo && f[4] == kAce) return false;  // two-three-four-five-ace is the lowest straight
        if (f[4] >= s[4]) return true;
        // The second chi may be the low straight, whose ace would otherwise win: two to six ends
        // in 4, which is below 12, yet beats two-three-four-five-ace.
        return s[4] == kAce && s[3] == kFive;
    case kThreeOfAKind:
        if (f[2] != s[2]) return f[2] > s[2];
        return compareLists(valuesOutside(f, f[2]), valuesOutside(s, s[2])) > 0;
    case kTwoPairs: {
        const auto fo = twoPairsOrder(f), so = twoPairsOrder(s);
        return compareAt(fo, std::array<int, 3>{0, 1, 2}, so, std::array<int, 3>{0, 1, 2}) > 0;
    }
    case kOnePair: {
        const int fp = pairValue(f), sp = pairValue(s);
        if (fp != sp) return fp > sp;
        return compareLists(valuesOutside(f, fp), valuesOutside(s, sp)) >= 0;
    }
    default:
        return false;
    }
}

// The tie rule of one category between a five-card chi and the three-card chi 3 (sorted values).
bool tieOfThree(int type, const std::array<int, kChiSize>& f, const std::array<int, kLastChiSize>& s) {
    switch (type) {
    case kThreeOfAKind:
        return f[2] > s[1];  // only a strictly higher three wins
    case kOnePair: {
        const int fp = pairValue(f), sp = pairValue(s);
        if (fp != sp) return fp > sp;
        // Chi 3 has a single card beside its pair, so only the highest of the other three cards of
        // the five-card chi is compared with it.
        return valuesOutside(f, fp).front() >= valuesOutside(s, sp).front();
    }
    case kHighCard:
        // Sets the top three of the five cards against all of chi 3; the lowest two never count,
        // and equal values pass.
        return compareAt(f, std::array<int, 3>{4, 3, 2}, s, std::array<int, 3>{2, 1, 0}) >= 0;
    default:
        return false;
    }
}

std::array<int, kValues> countByValue(const std::vector<int>& hand) {
    std::array<int, kValues> counts{};
    for (int id : hand) ++counts[getValue(id)];
    return counts;
}

// Value counts of 4, 3, 2, 2, 1, 1 make five pairs for the own arrangement (2 + 1 + 1 + 1) but
// only two for a seat list.
int countPairs(const std::array<int, kValues>& counts, PairCount pairs) {
    int result = 0;
    for (int held : counts) {
        if (pairs == PairCount::kSeatList) {
            result += held == 2 ? 1 : 0;
        } else {
            result += held == 4 ? 2 : (held == 2 || held == 3) ? 1 : 0;
        }
    }
    return result;
}

// A four counts as two pairs here whatever the PairCount, so value counts of 4, 3, 2, 2, 2 qualify
// with 2 + 3 pairs and one triple.
bool isFivePairsAndTriple(const std::array<int, kValues>& counts) {
    int pairs = 0, triples = 0;
    for (int held : counts) {
        pairs += held == 2 ? 1 : held == 4 ? 2 : 0;
        triples += held == 3 ? 1 : 0;
    }
    return pairs == 5 && triples == 1;
}

int countSuitGroup(const std::vector<int>& hand, bool highSuits) {
    int count = 0;
    // Suits 2 and 3 are the red ones, so this counts the red cards when highSuits is true and the
    // black ones otherwise.
    for (int id : hand) count += (getProperty(id) >= 2) == highSuits ? 1 : 0;
    return count;
}

// Reads positions 10-12 directly, so the hand must already be known to hold 13 cards.
bool lastChiOneSuit(const std::vector<int>& hand) {
    return getProperty(hand[10]) == getProperty(hand[11]) && getProperty(hand[11]) == getProperty(hand[12]);
}

// Chi 3 holds three consecutive values by value alone (queen-king-ace counts, ace-two-three does not).
bool lastChiConsecutive(const std::vector<int>& hand) {
    std::array<int, 3> v{getValue(hand[10]), getValue(hand[11]), getValue(hand[12])};
    // Sorts the three values first, so the order in which the player laid the cards does not
    // matter.
    for (int i = 1; i < 3; ++i) {
        const int value = v[i];
        int j = i;
        for (; j > 0 && v[j - 1] > value; --j) v[j] = v[j - 1];
        v[j] = value;
    }
    return v[1] == v[0] + 1 && v[2] == v[1] + 1;
}

}  // namespace

// Moves the ace, first in each suit by id, to the top: id 0 gives 12, id 1 gives 0 and id 12, the
// king, gives 11.
int getValue(int id) { return (id + 12) % 13; }

int getProperty(int id) { return id / 13; }

// Sorts the caller's list in place, swapping whenever a later card ranks lower than the one at i.
void getSortByValue(std::vector<int>& cards) {
    for (std::size_t i = 0; i < cards.size(); ++i) {
        for (std::size_t j = i + 1; j < cards.size(); ++j) {
            const int vi = getValue(cards[i]), vj = getValue(cards[j]);
            if (vj < vi || (vj == vi && getProperty(cards[j]) < getProperty(cards[i]))) std::swap(cards[i], cards[j]);
        }
    }
}

int getMBType(const std::vector<int>& chi) {
    if (!isChiSize(chi.size()) || !allValid(chi)) return kNoChi;
    return chi.size() == kLastChiSize ? typeOfThree(chi) : typeOfFive(chi);
}

bool compare2Chi(const std::vector<int>& first, const std::vector<int>& second) {
    // The two sides are not interchangeable: the first must have five cards, so chi 3 can only be
    // the second.
    if (first.size() != kChiSize || !isChiSize(second.size())) return false;
    const int firstType = getMBType(first), secondType = getMBType(second);
    if (firstType == kNoChi || secondType == kNoChi) return false;
    if (firstType != secondType) return firstType > secondType;
    const auto f = sortedValues<kChiSize>(first);
    if (second.size() == kChiSize) return tieOfFive(firstType, f, sortedValues<kChiSize>(second));
    return tieOfThree(firstType, f, sortedValues<kLastChiSize>(second));
}

// Returns the first match, so the order of the tests decides when a hand fits more than one
// special hand.
int getMBToiTrang(const std::vector<int>& hand, PairCount pairs) {
    if (hand.size() != kHandSize || !allValid(hand)) return kNoSpecial;

    bool oneSuit = true;
    for (int id : hand) oneSuit = oneSuit && getProperty(id) == getProperty(hand[0]);
    // Must come before the dragon test, since 13 cards of one suit also hold every value once.
    if (oneSuit) return kThirteenOneSuit;

    const auto counts = countByValue(hand);
    bool everyValue = true;
    for (int held : counts) everyValue = everyValue && held == 1;
    if (everyValue) return kDragon;

    // Counts the red cards: 0 or 13 means one colour, 1 leaves twelve black and 12 leaves twelve
    // red.
    const int high = countSuitGroup(hand, true);
    if (high == 0 || high == kHandSize) return kThirteenOneColour;
    if (high == 1) return kTwelveBlack;
    if (high == kHandSize - 1) return kTwelveRed;

    // Must precede the six pairs test: with the own arrangement's count the triple is a pair too,
    // and 5 + 1 = 6 would report six pairs.
    if (isFivePairsAndTriple(counts)) return kFivePairsAndTriple;
    if (countPairs(counts, pairs) == 6) return kSixPairs;

    // From here on the arrangement matters: the tests above count over the whole hand, while these
    // read each chi by its position.
    if (lastChiOneSuit(hand) && getMBType(chiOf(hand, 1)) == kFlush && getMBType(chiOf(hand, 2)) == kFlush)
        return kThreeFlushes;
    if (lastChiConsecutive(hand) && getMBType(chiOf(hand, 1)) == kStraight &&
        getMBType(chiOf(hand, 2)) == kStraight)
        return kThreeStraights;
    return kNoSpecial;
}

std::vector<int> chiOf(const std::vector<int>& arrangement, int chi) {
    if (arrangement.size() != kHandSize || chi < 1 || chi > 3) return {};
    // Chi 2 starts at 5 and ends before 10; chi 3 starts at 10 and runs to the end, as it has only
    // three cards.
    const auto begin = arrangement.begin() + (chi - 1) * kChiSize;
    return std::vector<int>(begin, chi == 3 ? arrangement.end() : begin + kChiSize);
}

ArrangementStatus arrangementStatus(const std::vector<int>& arrangement) {
    ArrangementStatus status;
    if (arrangement.size() != kHandSize || !allValid(arrangement)) return status;
    status.special = getMBToiTrang(arrangement, PairCount::kOwnArrangement);
    // Leaves before the chis are compared, so binhLung keeps its default of false.
    if (status.special != kNoSpecial) return status;
    const auto chi1 = chiOf(arrangement, 1), chi2 = chiOf(arrangement, 2);
    // Both comparisons must hold. With a flush, a pair and three of a kind, chi 1 beats chi 2 (6
    // over 2), but chi 2 loses to chi 3 (2 against 4), so the arrangement is binh lung.
    status.binhLung = !(compare2Chi(chi1, chi2) && compare2Chi(chi2, chiOf(arrangement, 3)));
    return status;
}

}  // namespace MBHandRules
