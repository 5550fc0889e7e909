#pragma once
// The lowering after a tap that Tien len and Sam share: against a straight, a pair or a triple on the table.

#include <vector>

#include "3_table/shedding/FightRuling.h"
#include "3_table/shedding/SheddingHand.h"

namespace shedding {

using CardFinder = std::vector<int> (*)(const std::vector<int>& hand, int a, int b);
using SetFinder = std::vector<int> (*)(const std::vector<int>& hand, const std::vector<int>& selection,
                                       const std::vector<int>& tableSet);

struct TapFinders {
    CardFinder pair;
    CardFinder triple;
    SetFinder straight;
};

// `table` is the table set sorted by value. On a straight: every held card outside the straight of its length
// around the tap. On a pair or a triple that is not of twos: every held card outside the pair (unless the
// selection already is a pair) or the triple the tap completes. Otherwise, or when nothing is found: none.
std::vector<int> lowerAroundTap(const Hand& hand, const std::vector<int>& table, int tapped, const GameRules& rules,
                                const TapFinders& finders);

}  // namespace shedding
