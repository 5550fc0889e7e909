#pragma once
// The throw suggestions of the dem la table: those of Tien len with its own answers to a single two and to
// four of a kind, taps that suggest out of turn too (four consecutive pairs then light the throw button and
// bring the arrow over it), and an arrow that hides when there is nothing to beat.

#include <vector>

#include "2_games/tienlen/TienLenSuggestions.h"

namespace tienlen::dem_la {

// The suggested set for the selection, and whether four consecutive pairs supplied it.
struct Suggested {
    std::vector<int> cards;
    bool fourPairs = false;
};
Suggested suggestionFor(const std::vector<int>& hand, const std::vector<int>& selection,
                        const std::vector<int>& tableSet, bool isMyTurn);
// The answer a single held card h gives to the table set, when looking for any way to beat it.
std::vector<int> answerFor(const std::vector<int>& hand, int h, const std::vector<int>& tableSet);

// As in Tien len against a pair, a triple or a single that is not a two; nothing against a straight or a two.
std::vector<int> optimizeSuggestFight(const Hand& hand, const std::vector<int>& tableSet, int tapped);
// The take-down button bright with any selection, the throw button only in turn (or out of turn when four
// consecutive pairs are suggested, which also brings the arrow over it), and the suggested set raised.
FightSuggestion showSuggestFight(const Hand& hand, const std::vector<int>& tableSet, bool isMyTurn);
// Hidden with nothing on the table or nothing in hand; over the pass button when no held card has an answer.
Arrow showArrowBoLuot(const Hand& hand, const std::vector<int>& tableSet);

}  // namespace tienlen::dem_la
