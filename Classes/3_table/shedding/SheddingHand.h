#pragma once
// The player's own hand as a table screen of the Tien len family holds it, and what the suggestions tell
// the screen to do with it. The screen builds the hand from its hand list and its card widgets; the
// suggestion functions return the cards to move and the look of the buttons and the arrow.

#include <vector>

namespace shedding {

// One card of the hand list, left to right: held means in the hand (not thrown), selected means raised.
struct HandCard {
    int id = -1;
    bool held = true;
    bool selected = false;
};
using Hand = std::vector<HandCard>;

// The card ids of the hand list, in order.
std::vector<int> handIds(const Hand& hand);
// The selection: the held and selected cards, in hand order.
std::vector<int> selectedCards(const Hand& hand);
// The held cards of the hand, in hand order.
std::vector<int> heldCards(const Hand& hand);
// The held cards of the hand that are not in `keep`, in hand order (the cards a suggestion lowers).
std::vector<int> cardsToLower(const Hand& hand, const std::vector<int>& keep);
// The cards of `suggestion` that are held and not selected, in the suggestion's order (the cards it raises).
std::vector<int> cardsToRaise(const Hand& hand, const std::vector<int>& suggestion);

// Another player's throw as the table takes it: the thrown cards that are not in the own hand list, in their
// order (another player never throws a card of the own hand); those that are go to `skipped`.
std::vector<int> othersThrow(const std::vector<int>& thrown, const std::vector<int>& ownHand, std::vector<int>& skipped);

// Where the suggestion arrow goes: left where it is, hidden, over the throw button or over the pass button.
enum class Arrow { kUnchanged, kHidden, kOverThrow, kOverPass };

// What filling the selection with a suggestion does: the brightness of the throw and take-down buttons, the
// suggested set (empty when none), the cards it raises and, on the tables that move it, the arrow.
struct FightSuggestion {
    bool throwBright = false;
    bool takeDownBright = false;
    std::vector<int> suggestion;
    std::vector<int> raise;
    Arrow arrow = Arrow::kUnchanged;
};

// What placing the arrow after a tap does: whether the throw and take-down buttons are dimmed, and the arrow.
struct ArrowFight {
    bool dimButtons = false;
    Arrow arrow = Arrow::kUnchanged;
};

// The answer one held card gives to the table set (empty when it cannot beat it), by game.
using AnswerFor = std::vector<int> (*)(const std::vector<int>& hand, int h, const std::vector<int>& tableSet);
// The rule test of a selection against the table set, by game.
using CheckFight = bool (*)(std::vector<int> selection, std::vector<int> tableSet);

// The arrow after a tap: with nothing selected the buttons dim and the arrow hides; a selection the table set
// refuses hides it; otherwise it goes over the throw button (hidden instead when `throwArrowShown` is false).
ArrowFight arrowAfterTap(const Hand& hand, const std::vector<int>& tableSet, CheckFight check, bool throwArrowShown);
// Over the pass button when the table set is not empty and no held card has an answer; otherwise unchanged.
Arrow passArrow(const Hand& hand, const std::vector<int>& tableSet, AnswerFor answerFor);

}  // namespace shedding
