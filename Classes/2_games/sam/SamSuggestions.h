#pragma once
// Sam throw suggestions: what a tap on a card of the hand does to the other cards, the buttons and the hint
// arrow. The screen applies the results; nothing here sends a throw.

#include <vector>

#include "3_table/shedding/SheddingHand.h"

namespace sam {

using namespace shedding;

// The suggested set for the selection against the table set (the table set in arrival order).
std::vector<int> suggestionFor(const std::vector<int>& hand, const std::vector<int>& selection,
                               const std::vector<int>& tableSet);
// The answer a single held card h gives to the table set, when looking for any way to beat it.
std::vector<int> answerFor(const std::vector<int>& hand, int h, const std::vector<int>& tableSet);

// The cards to lower after the card `tapped` became selected: every held card outside the set found around it.
std::vector<int> optimizeSuggestFight(const Hand& hand, const std::vector<int>& tableSet, int tapped);
// The buttons' brightness (the throw button only during the own turn) and the suggested set raised.
FightSuggestion showSuggestFight(const Hand& hand, const std::vector<int>& tableSet, bool isMyTurn);
// The arrow over the throw button when the selection may be thrown during the own turn, hidden otherwise.
ArrowFight showArrowFight(const Hand& hand, const std::vector<int>& tableSet, bool isMyTurn);
// The arrow over the pass button when no held card can answer the table set; otherwise unchanged.
Arrow showArrowBoLuot(const Hand& hand, const std::vector<int>& tableSet);

}  // namespace sam
