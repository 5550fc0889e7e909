/*
 * Filters a Hand into lists of ids and chooses the arrow's place from them, without touching a
 * widget. The lists made through idsWhere keep the hand's order, whereas cardsToRaise walks the
 * suggestion and keeps that order instead. The arrow functions build on these lists and leave the
 * rules of the game to the function pointers they are given.
 */
#include "3_table/shedding/SheddingHand.h"

#include <algorithm>

namespace shedding {
namespace {

template <typename Keep>
std::vector<int> idsWhere(const Hand& hand, Keep keep) {
    std::vector<int> ids;
    for (const HandCard& card : hand) {
        if (keep(card)) ids.push_back(card.id);
    }
    return ids;
}

bool contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

}  // namespace

std::vector<int> handIds(const Hand& hand) {
    return idsWhere(hand, [](const HandCard&) { return true; });
}

std::vector<int> selectedCards(const Hand& hand) {
    return idsWhere(hand, [](const HandCard& card) { return card.held && card.selected; });
}

std::vector<int> heldCards(const Hand& hand) {
    return idsWhere(hand, [](const HandCard& card) { return card.held; });
}

std::vector<int> cardsToLower(const Hand& hand, const std::vector<int>& keep) {
    return idsWhere(hand, [&keep](const HandCard& card) { return card.held && !contains(keep, card.id); });
}

std::vector<int> cardsToRaise(const Hand& hand, const std::vector<int>& suggestion) {
    std::vector<int> raise;
    for (int id : suggestion) {
        const auto it = std::find_if(hand.begin(), hand.end(), [id](const HandCard& card) { return card.id == id; });
        // An id missing from the hand is ignored, and one that the suggestion repeats is raised
        // once.
        if (it != hand.end() && it->held && !it->selected && !contains(raise, id)) raise.push_back(id);
    }
    return raise;
}

// skipped is appended to and not cleared, so cards already in it stay.
std::vector<int> othersThrow(const std::vector<int>& thrown, const std::vector<int>& ownHand, std::vector<int>& skipped) {
    std::vector<int> taken;
    for (int id : thrown) {
        const bool inHand = std::find(ownHand.begin(), ownHand.end(), id) != ownHand.end();
        (inHand ? skipped : taken).push_back(id);
    }
    return taken;
}

ArrowFight arrowAfterTap(const Hand& hand, const std::vector<int>& tableSet, CheckFight check, bool throwArrowShown) {
    const std::vector<int> selection = selectedCards(hand);
    if (selection.empty()) return {true, Arrow::kHidden};
    // An empty table set accepts every selection, so check is not called for it. A refused
    // selection hides the arrow but does not dim the buttons.
    if (!tableSet.empty() && !check(selection, tableSet)) return {false, Arrow::kHidden};
    return {false, throwArrowShown ? Arrow::kOverThrow : Arrow::kHidden};
}

Arrow passArrow(const Hand& hand, const std::vector<int>& tableSet, AnswerFor answerFor) {
    if (tableSet.empty()) return Arrow::kUnchanged;
    // answerFor receives the whole hand list, whether held or not, while only held cards are tried
    // as h.
    const std::vector<int> ids = handIds(hand);
    for (int h : heldCards(hand)) {
        // One answer is enough to stop the search. With no held card the loop does nothing and the
        // arrow goes over the pass button.
        if (!answerFor(ids, h, tableSet).empty()) return Arrow::kUnchanged;
    }
    return Arrow::kOverPass;
}

}  // namespace shedding
