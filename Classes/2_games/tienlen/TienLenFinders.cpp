#include "2_games/tienlen/TienLenFinders.h"

#include <array>

#include "3_table/shedding/SheddingFinders.h"
#include "2_games/tienlen/TienLenRules.h"
#include "3_table/card_code.h"

namespace tienlen {
namespace {

// The hand's cards by value, each bucket filled from the last card of the hand to the first.
using Buckets = std::array<std::vector<int>, 13>;

Buckets bucketsByValue(const std::vector<int>& hand) {
    Buckets buckets;
    for (auto it = hand.rbegin(); it != hand.rend(); ++it) {
        if (card_id::valid(*it)) buckets[orderValueCard(*it)].push_back(*it);
    }
    return buckets;
}

// Consecutive pairs of `runLength` values around the one selected card t, tried from the highest run down
// (the two never takes part). The result is t, its partner (the first other card of its value), then two
// cards of each other value of the run in the order `others` gives for t's place in the run.
template <std::size_t runLength>
std::vector<int> consecutivePairsAround(const std::vector<int>& hand, const std::vector<int>& selection,
                                        const std::array<std::array<int, runLength - 1>, runLength>& others) {
    if (selection.size() != 1 || !card_id::valid(selection[0])) return {};
    const int t = selection[0];
    const Buckets buckets = bucketsByValue(hand);
    const int v = orderValueCard(t);
    for (int k = 11; k >= static_cast<int>(runLength) - 1; --k) {
        bool pairs = true;
        for (std::size_t d = 0; d < runLength; ++d) pairs = pairs && buckets[k - d].size() >= 2;
        const int place = k - v;
        if (!pairs || place < 0 || place >= static_cast<int>(runLength)) continue;
        std::vector<int> found{t};
        for (int id : buckets[v]) {
            if (id != t) {
                found.push_back(id);
                break;
            }
        }
        for (int offset : others[place]) {
            const std::vector<int>& bucket = buckets[k - offset];
            found.insert(found.end(), bucket.begin(), bucket.begin() + 2);
        }
        return found;
    }
    return {};
}

}  // namespace

std::vector<int> bo2(const std::vector<int>& hand, int a, int b) {
    for (int c : hand) {
        if (c == a || card_id::rank(c) != card_id::rank(a)) continue;
        if (card1HonCard2(shedding::higherOf(a, c, card1HonCard2), b)) return {a, c};
    }
    return {};
}

std::vector<int> bo3(const std::vector<int>& hand, int a, int b) {
    return shedding::findTriple(hand, a, b, card1HonCard2);
}

std::vector<int> tuQuy(const std::vector<int>& hand, const std::vector<int>& selection) {
    return shedding::findFourOfAKind(hand, selection);
}

std::vector<int> giay(const std::vector<int>& hand, const std::vector<int>& selection, const std::vector<int>& tableSet) {
    return shedding::findStraight(hand, selection, tableSet, card1HonCard2);
}

// The offsets below the run's top value k of the other values, by t's place (k - value of t).
std::vector<int> baDoiThong(const std::vector<int>& hand, const std::vector<int>& selection) {
    return consecutivePairsAround<3>(hand, selection, {{{1, 2}, {2, 0}, {1, 0}}});
}

std::vector<int> bonDoiThong(const std::vector<int>& hand, const std::vector<int>& selection) {
    return consecutivePairsAround<4>(hand, selection, {{{1, 2, 3}, {3, 2, 0}, {3, 1, 0}, {2, 1, 0}}});
}

}  // namespace tienlen
