/*
 * Sorts both card sets, then asks the game's own rules about them, so that one check serves
 * several games.
 */
#include "3_table/shedding/FightRuling.h"

#include "3_table/shedding/CardOrder.h"

namespace shedding {

FightRuling judgeFight(std::vector<int> selection, std::vector<int> tableSet, const GameRules& rules) {
    FightRuling ruling;
    ruling.selection = sortListCard(std::move(selection));
    ruling.table = sortListCard(std::move(tableSet));
    const std::vector<int>& m = ruling.selection;
    const std::vector<int>& t = ruling.table;
    ruling.type = rules.packType(m);
    // The empty tests come first because back() needs an element; after sorting it is the highest
    // card.
    ruling.topBeats = !m.empty() && !t.empty() && rules.beats(m.back(), t.back());
    ruling.higherStraight = rules.isStraight(t) && ruling.type == kStraight && m.size() == t.size() && ruling.topBeats;
    return ruling;
}

}  // namespace shedding
