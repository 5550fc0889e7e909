#pragma once
// The card lists of the Phom table that the hand controller keeps in step with the screen: my hand in
// display order, each seat's thrown pile (oldest first), taken cards (in order of taking) and laid-down
// melds, and the melds of my first take. Seats are 0..3; operations on another seat do nothing.

#include <vector>

#include "2_games/phom/MeldRules.h"
#include "2_games/phom/PhomInfo.h"

struct PhomBoard {
    static constexpr int kSeats = 4;
    static bool validSeat(int seat) { return seat >= 0 && seat < kSeats; }

    phom_rules::CardList handCards;
    phom_rules::CardList thrownCards[kSeats];
    phom_rules::CardList takenCards[kSeats];
    std::vector<PhomInfo> revealedPhoms[kSeats];
    phom_rules::MeldList firstTakeMelds;

    // Everything emptied for a new match.
    void clear();

    // A taken card leaves the pile whose last card it is, the last thrower's pile tried first. Returns
    // that pile's seat, or -1 when no pile ends with the card (then no pile loses a card).
    int takeFromPile(int card, int lastThrowerSeat);
    // A card the server moves between piles leaves `from` only when it is that pile's last card, and then
    // joins the end of `to`. Returns whether it moved.
    bool moveBetweenPiles(int card, int from, int to);
    // The laid-down meld of a seat with the server's id, or null.
    PhomInfo* findMeld(int seat, int phomId);
    // True when every card of `cards` already lies in one of the seat's melds.
    bool alreadyLaid(int seat, const phom_rules::CardList& cards) const;

    // Inserts the card at `index` of my hand (clamped to the hand), or removes its first occurrence.
    void changeCardsInHand(int id, int index, bool insert);
};
