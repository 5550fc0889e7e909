/*
 * Finds the cards to lower after a tap: the finder for the table set's kind builds an answer
 * around the tapped card, and the held cards outside that answer are returned. An empty result
 * lowers nothing.
 */
#include "3_table/shedding/TapLowering.h"

#include "3_table/shedding/CardOrder.h"

namespace shedding {

std::vector<int> lowerAroundTap(const Hand& hand, const std::vector<int>& table, int tapped, const GameRules& rules,
                                const TapFinders& finders) {
    const std::vector<int> ids = handIds(hand);
    if (rules.isStraight(table)) {
        const std::vector<int> straight = finders.straight(ids, {tapped}, table);
        // Without the size test an empty answer would lower the whole hand, since cardsToLower
        // returns each held card that is not kept.
        return straight.size() == table.size() ? cardsToLower(hand, straight) : std::vector<int>{};
    }
    if (table.size() != 2 && table.size() != 3) return {};
    if (isTwo(table.front())) return {};
    if (table.size() == 2) {
        const std::vector<int> pair = finders.pair(ids, tapped, table.back());
        // A selection that already forms a pair is left as it is.
        if (pair.empty() || rules.packType(selectedCards(hand)) == kPair) return {};
        return cardsToLower(hand, pair);
    }
    const std::vector<int> triple = finders.triple(ids, tapped, table.back());
    return triple.size() == 3 ? cardsToLower(hand, triple) : std::vector<int>{};
}

}  // namespace shedding
