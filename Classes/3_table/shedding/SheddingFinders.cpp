/*
 * Searches a hand for sets that answer the table or complete a selection: three or four of a rank,
 * and straights. Each finder returns a new list, empty when nothing fits, and leaves its inputs
 * unchanged. Which card wins is decided by the beats function passed in, so the games share the
 * search and differ only in that test.
 */
#include "3_table/shedding/SheddingFinders.h"

#include "3_table/shedding/CardOrder.h"
#include "3_table/card_code.h"

namespace shedding {
namespace {

std::vector<int> cardsOfRank(const std::vector<int>& hand, int rank) {
    std::vector<int> found;
    for (int id : hand) {
        if (card_id::rank(id) == rank) found.push_back(id);
    }
    return found;
}

bool sharesRank(const std::vector<int>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        for (std::size_t j = i + 1; j < list.size(); ++j) {
            if (card_id::rank(list[i]) == card_id::rank(list[j])) return true;
        }
    }
    return false;
}

bool holdsRank(const std::vector<int>& list, int rank) {
    for (int id : list) {
        if (card_id::rank(id) == rank) return true;
    }
    return false;
}

}  // namespace

bool firstTwoShareRank(const std::vector<int>& tableSet) {
    return tableSet.size() >= 2 && card_id::rank(tableSet[0]) == card_id::rank(tableSet[1]);
}

int higherOf(int a, int b, Beats beats) { return beats(a, b) ? a : b; }

std::vector<int> findTriple(const std::vector<int>& hand, int a, int b, Beats beats) {
    std::vector<int> found = cardsOfRank(hand, card_id::rank(a));
    if (found.size() == 4) found.pop_back();
    // A tie passes, because the test is that b does not beat a, not that a beats b.
    if (found.size() == 3 && !beats(b, a)) return found;
    return {};
}

std::vector<int> findFourOfAKind(const std::vector<int>& hand, const std::vector<int>& selection) {
    if (selection.empty()) return {};
    const int rank = card_id::rank(selection.front());
    for (int id : selection) {
        if (card_id::rank(id) != rank) return {};
    }
    std::vector<int> found = cardsOfRank(hand, rank);
    if (found.size() == 4) return found;
    return {};
}

std::vector<int> findStraight(const std::vector<int>& hand, const std::vector<int>& selection,
                              const std::vector<int>& tableSet, Beats beats) {
    // Two cards of one rank cannot stand in the same straight, so such a selection ends the search
    // at once.
    if (tableSet.size() < 3 || selection.empty() || sharesRank(selection)) return {};
    std::vector<int> pool = selection;
    for (int id : hand) {
        // The pool starts as the selection, so for a selected rank it keeps the selected card and
        // not another one of that rank from the hand.
        if (!holdsRank(pool, card_id::rank(id))) pool.push_back(id);
    }
    const std::vector<int> table = sortListCard234(tableSet);
    pool = sortListCard234(pool);
    const int n = static_cast<int>(table.size());
    const int span = n - 1;
    if (orderValue234(table.back()) - orderValue234(table.front()) != span) return {};
    // The bound also covers a pool smaller than the table set: the loop is then not entered.
    for (int i = 0; i + n <= static_cast<int>(pool.size()); ++i) {
        const std::vector<int> window(pool.begin() + i, pool.begin() + i + n);
        // The pool has one card of each rank, so n sorted cards with a span of n - 1 have no gap:
        // values 5, 6, 7 span 2 and fit, while 5, 6, 8 span 3 and do not.
        if (orderValue234(window.back()) - orderValue234(window.front()) == span &&
            beats(window.back(), table.back()) && checkL1ContainL2(window, selection)) {
            return window;
        }
    }
    return {};
}

}  // namespace shedding
