/*
 * Links lists of card ids to the card widgets, which are found in a 52-slot array indexed by id.
 * handOf reads the widgets into a plain Hand for the suggestion logic, while moveCard, dragInHand
 * and putAway write position, z order, state and visibility back to them. Where a list of ids is
 * walked, an id outside the deck or without a widget is passed over.
 */
#include "3_table/shedding/HandWidgets.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/MoveActions.h"
#include "engine/draw/Sprite.h"
#include "3_table/shedding/HandSpread.h"
#include "3_table/card_code.h"
#include "3_table/cards/Card.h"

namespace shedding {
namespace {

std::string readable(int id) {
    static const char* const kRanks[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char kSuits[4] = {'s', 'c', 'd', 'h'};
    // This test comes first because the rank and the suit index the two tables above.
    if (!card_id::valid(id)) return "?";
    return std::string(kRanks[card_id::rank(id)]) + kSuits[card_id::suit(id)];
}

}  // namespace

std::string readableCards(const std::vector<int>& cards) {
    std::string text;
    for (int id : cards) text += (text.empty() ? "" : " ") + readable(id);
    return text;
}

std::string cardWidgetName(int id) { return "card_" + readable(id); }

Hand handOf(const std::vector<int>& handList, const std::array<Card*, 52>& cards) {
    Hand hand;
    for (int id : handList) {
        const Card* card = card_id::valid(id) ? cards[static_cast<std::size_t>(id)] : nullptr;
        // A card without a widget is left out, so the Hand can be shorter than the list and its
        // indexes need not match the list's places.
        if (card) hand.push_back({id, card->getC_State() == 1, card->getC_SELECT()});
    }
    return hand;
}

void moveCard(Card* card, const engine::Vec2& target, float duration, bool eased) {
    // An earlier move left running would keep pulling the card towards its old target.
    card->stopAllActions();
    engine::ActionInterval* move = engine::MoveTo::create(duration, target);
    card->runAction(eased ? static_cast<engine::Action*>(engine::EaseBackOut::create(move)) : move);
}

void dragInHand(std::vector<int>& handList, const std::array<Card*, 52>& cards, int card, const engine::Vec2& at,
                const std::function<float(int)>& slotX) {
    if (!card_id::valid(card) || !cards[static_cast<std::size_t>(card)]) return;
    cards[static_cast<std::size_t>(card)]->setPosition(at);
    // The reorder runs before the loop, so that the z and x set there follow the new order.
    dragReorder(handList, card, at.x, slotX);
    for (std::size_t j = 0; j < handList.size(); ++j) {
        Card* other = card_id::valid(handList[j]) ? cards[static_cast<std::size_t>(handList[j])] : nullptr;
        if (!other) continue;
        other->setLocalZOrder(static_cast<int>(j) + 10);
        // The dragged card keeps the finger's x; a neighbour now at place 2 goes to slotX(2) and
        // has z 12.
        if (handList[j] != card) other->setPositionX(slotX(static_cast<int>(j)));
    }
}

void putAway(std::vector<Card*>& cards) {
    for (Card* card : cards) {
        card->setC_State(0);
        card->setVisible(false);
    }
    // Only the pointers are dropped: the widgets are not taken off their parent here.
    cards.clear();
}

void placeArrow(engine::Sprite* arrow, Arrow where, float throwX, float passX) {
    switch (where) {
        case Arrow::kUnchanged:
            break;
        case Arrow::kHidden:
            arrow->setVisible(false);
            break;
        case Arrow::kOverThrow:
        case Arrow::kOverPass:
            arrow->setVisible(true);
            // Only x is set, so the arrow keeps its height.
            arrow->setPositionX(where == Arrow::kOverThrow ? throwX : passX);
            break;
    }
}

}  // namespace shedding
