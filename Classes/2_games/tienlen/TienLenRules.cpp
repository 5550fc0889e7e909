/*
 * Ranks cards and judges moves: card1HonCard2 orders two cards, checkSanh and getPackCardType
 * classify a set, and checkFightCards hands all three to judgeFight, then decides by the size of
 * the table set. Lists come in by value and are sorted here, so callers may pass cards in any
 * order.
 */
#include "2_games/tienlen/TienLenRules.h"

#include "3_table/shedding/FightRuling.h"
namespace tienlen {
namespace {

using shedding::isTwo;

bool sameValue(int a, int b) { return orderValueCard(a) == orderValueCard(b); }

bool oneAbove(int higher, int lower) { return orderValueCard(higher) == orderValueCard(lower) + 1; }

// Sorted cards forming consecutive pairs: every pair of equal value, each pair one above the one before, and
// no two in the highest pair.
bool consecutivePairs(const std::vector<int>& sorted) {
    const std::size_t n = sorted.size();
    // The list is sorted upwards, so a two can only stand at its end and the last pair is the only
    // one to test.
    if (isTwo(sorted[n - 2]) || isTwo(sorted[n - 1])) return false;
    for (std::size_t i = 0; i < n; i += 2) {
        if (!sameValue(sorted[i], sorted[i + 1])) return false;
        // With 3 3 4 4 5 5, i = 2 compares the first 4 with the second 3, the last card of the
        // pair before.
        if (i > 0 && !oneAbove(sorted[i], sorted[i - 1])) return false;
    }
    return true;
}

}  // namespace

bool card1HonCard2(int a, int b) {
    if (orderValueCard(a) != orderValueCard(b)) return orderValueCard(a) > orderValueCard(b);
    return orderSuitCard(a) > orderSuitCard(b);
}

bool checkSanh(std::vector<int> list) {
    list = sortListCard(std::move(list));
    if (list.size() < 3) return false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (isTwo(list[i])) return false;
        // A repeated value fails this step too, so 4 4 5 is no straight.
        if (i > 0 && !oneAbove(list[i], list[i - 1])) return false;
    }
    return true;
}

int getPackCardType(std::vector<int> list) {
    // Straights go first, because a straight of six or eight cards would otherwise reach the pair
    // tests below and come out invalid.
    if (checkSanh(list)) return kStraight;
    list = sortListCard(std::move(list));
    switch (list.size()) {
        case 6:
            return consecutivePairs(list) ? kThreePairs : kInvalid;
        case 8:
            return consecutivePairs(list) ? kFourPairs : kInvalid;
        default:
            return shedding::sameValueGroup(list);
    }
}

bool checkFightCards(std::vector<int> selection, std::vector<int> tableSet) {
    const FightRuling r = judgeFight(std::move(selection), std::move(tableSet), {card1HonCard2, checkSanh, getPackCardType});
    // A higher straight is settled here, before the size of the table set matters.
    if (r.higherStraight) return true;
    const std::vector<int>& m = r.selection;
    const std::vector<int>& t = r.table;
    const int type = r.type;
    switch (t.size()) {
        case 0:
            return type > kInvalid;
        case 1:
            return (m.size() == 1 && card1HonCard2(m[0], t[0])) ||
                   (isTwo(t[0]) && (type == kFourOfAKind || type == kThreePairs || type == kFourPairs));
        case 2:
            // Both pairs are sorted, so index 1 holds the higher card of each.
            return (type == kPair && card1HonCard2(m[1], t[1])) ||
                   (isTwo(t[0]) && (type == kFourOfAKind || type == kFourPairs));
        case 3:
            return (type == kTriple && r.topBeats) || (isTwo(t[0]) && type == kFourPairs);
        case 4:
            return type == kFourPairs || (type == kFourOfAKind && r.topBeats);
        case 6:
            return type == kFourOfAKind || type == kFourPairs || (type == kThreePairs && r.topBeats);
        case 8:
            return type == kFourPairs && r.topBeats;
        default:
            return false;
    }
}

}  // namespace tienlen
