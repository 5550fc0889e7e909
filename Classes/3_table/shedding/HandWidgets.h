#pragma once
// The own hand's card widgets on a shedding-game table, as the suggestions read them and as the screens
// move them, and the hint arrow between the throw and pass buttons.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "3_table/shedding/SheddingHand.h"

class Card;

namespace engine {
class Sprite;
}

namespace shedding {

// Cards as a player reads them, "6d 10h As" ("?" for an id outside the deck), and the name of a card's
// widget, "card_6d", by which scripts find it as a player does.
std::string readableCards(const std::vector<int>& cards);
std::string cardWidgetName(int id);

// The hand list with each card's state: held while its widget is in the hand (state 1), selected while raised.
Hand handOf(const std::vector<int>& handList, const std::array<Card*, 52>& cards);

// Moves the card to `target` in `duration` (with a spring at the end when eased), stopping what it did.
void moveCard(Card* card, const engine::Vec2& target, float duration, bool eased);

// The dragged card follows the finger to `at`; the hand list reorders as it passes its neighbours' slots
// (`slotX(i)` is the x of place i), every card of the hand takes z 10 + its place and every other card the
// x of its slot.
void dragInHand(std::vector<int>& handList, const std::array<Card*, 52>& cards, int card, const engine::Vec2& at,
                const std::function<float(int)>& slotX);

// Cards taken off the table: hidden, in state 0; the list is emptied.
void putAway(std::vector<Card*>& cards);

// Shows, hides or moves the arrow over the throw or the pass button as the suggestions say.
void placeArrow(engine::Sprite* arrow, Arrow where, float throwX, float passX);

}  // namespace shedding
