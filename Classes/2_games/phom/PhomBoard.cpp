/*
 * Each edit keeps the order the screen shows: a pile loses or gains a card only at its end, while
 * the hand is edited by slot or by card id.
 */
#include "2_games/phom/PhomBoard.h"

#include <algorithm>

void PhomBoard::clear() {
    handCards.clear();
    for (int seat = 0; seat < kSeats; ++seat) {
        thrownCards[seat].clear();
        takenCards[seat].clear();
        revealedPhoms[seat].clear();
    }
    firstTakeMelds.clear();
}

int PhomBoard::takeFromPile(int card, int lastThrowerSeat) {
    auto endsWith = [&](int seat) { return !thrownCards[seat].empty() && thrownCards[seat].back() == card; };
    int from = -1;
    if (validSeat(lastThrowerSeat) && endsWith(lastThrowerSeat)) {
        from = lastThrowerSeat;
    } else {
        // Falls back to the first seat whose pile ends with the card: if the hint is seat 1 but
        // only pile 3 ends with it, pile 3 loses it and 3 is returned.
        for (int seat = 0; seat < kSeats && from < 0; ++seat) {
            if (endsWith(seat)) from = seat;
        }
    }
    if (from >= 0) thrownCards[from].pop_back();
    return from;
}

bool PhomBoard::moveBetweenPiles(int card, int from, int to) {
    if (!validSeat(from) || !validSeat(to) || thrownCards[from].empty() || thrownCards[from].back() != card) {
        return false;
    }
    thrownCards[from].pop_back();
    thrownCards[to].push_back(card);
    return true;
}

// The pointer goes into the seat's vector, so adding or removing melds there can leave it
// dangling.
PhomInfo* PhomBoard::findMeld(int seat, int phomId) {
    if (!validSeat(seat)) return nullptr;
    for (PhomInfo& meld : revealedPhoms[seat]) {
        if (meld.phomId == phomId) return &meld;
    }
    return nullptr;
}

bool PhomBoard::alreadyLaid(int seat, const phom_rules::CardList& cards) const {
    // all_of is true for an empty list, so no cards must be answered here as not laid. The cards
    // may lie in different melds.
    if (!validSeat(seat) || cards.empty()) return false;
    return std::all_of(cards.begin(), cards.end(), [&](int card) {
        return std::any_of(revealedPhoms[seat].begin(), revealedPhoms[seat].end(),
                           [card](const PhomInfo& meld) { return phom_rules::some_vector(meld.cards, card); });
    });
}

void PhomBoard::changeCardsInHand(int id, int index, bool insert) {
    if (insert) {
        // With 9 cards, index 12 becomes 9 and appends, and -1 becomes 0.
        const auto at = std::clamp<long>(index, 0, static_cast<long>(handCards.size()));
        handCards.insert(handCards.begin() + at, id);
        return;
    }
    const auto it = std::find(handCards.begin(), handCards.end(), id);
    if (it != handCards.end()) handCards.erase(it);
}
