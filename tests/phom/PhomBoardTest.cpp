/*
 * Checks the table state of a phom game: one pile of thrown cards per seat, the melds laid by each
 * seat, and the player's own hand. Cards leave a pile only from its end, and requests that do not
 * fit the state are refused without changing it. Melds are looked up by seat and id, or compared
 * by their cards.
 */
#include "2_games/phom/PhomBoard.h"

#include <gtest/gtest.h>

#include "ReadableCards.h"

namespace {

TEST(PhomBoardTest, ATakenCardLeavesOnlyThePileThatEndsWithIt) {
    struct Case {
        int lastThrower;
        const char* card;
        int from;
        const char* pilesAfter[4];
    };
    const Case cases[] = {
        {3, "7h", 3, {"2s", "", "Kd", "5c"}},  // the last thrower's pile first
        {1, "7h", 3, {"2s", "", "Kd", "5c"}},  // a stale thrower: the pile that ends with it
        {-1, "Kd", 2, {"2s", "", "", "5c 7h"}},
        {3, "5c", -1, {"2s", "", "Kd", "5c 7h"}},  // not the last card of any pile: nothing moves
        {3, "9s", -1, {"2s", "", "Kd", "5c 7h"}},
    };
    // A take changes the piles, so each case starts from a fresh board.
    for (const Case& c : cases) {
        PhomBoard board;
        board.thrownCards[0] = cards::ids("2s");
        board.thrownCards[2] = cards::ids("Kd");
        board.thrownCards[3] = cards::ids("5c 7h");
        EXPECT_EQ(board.takeFromPile(cards::id(c.card), c.lastThrower), c.from) << c.card;
        // All four piles are compared, so a card removed from the wrong seat shows up too.
        for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(cards::names(board.thrownCards[seat]), c.pilesAfter[seat]);
    }
}

TEST(PhomBoardTest, AMovedCardChangesPilesOnlyFromTheEndOfItsPile) {
    PhomBoard board;
    board.thrownCards[1] = cards::ids("3s 9d");
    EXPECT_FALSE(board.moveBetweenPiles(cards::id("3s"), 1, 2));
    // Seat 7 does not exist. The refused move must leave 9d in place, or the valid move that
    // follows would fail.
    EXPECT_FALSE(board.moveBetweenPiles(cards::id("9d"), 1, 7));
    EXPECT_TRUE(board.moveBetweenPiles(cards::id("9d"), 1, 2));
    EXPECT_EQ(cards::names(board.thrownCards[1]), "3s");
    EXPECT_EQ(cards::names(board.thrownCards[2]), "9d");
}

TEST(PhomBoardTest, MeldsAreFoundByIdAndALaidMeldIsRecognised) {
    PhomBoard board;
    board.revealedPhoms[1] = {PhomInfo(cards::ids("4s 5s 6s"), 7), PhomInfo(cards::ids("9h 9d 9c"), 8)};
    ASSERT_NE(board.findMeld(1, 8), nullptr);
    EXPECT_EQ(cards::names(board.findMeld(1, 8)->cards), "9h 9d 9c");
    EXPECT_EQ(board.findMeld(1, 9), nullptr);
    // An unknown seat gives null, just as an unknown id does.
    EXPECT_EQ(board.findMeld(5, 8), nullptr);
    // The order of the cards does not matter, but the whole meld must match: 6s 7s 8s shares only
    // 6s with the laid run. The same cards count only for the seat that laid them.
    EXPECT_TRUE(board.alreadyLaid(1, cards::ids("6s 4s 5s")));
    EXPECT_FALSE(board.alreadyLaid(1, cards::ids("6s 7s 8s")));
    EXPECT_FALSE(board.alreadyLaid(2, cards::ids("6s 4s 5s")));
}

TEST(PhomBoardTest, HandInsertsAreClampedToTheHand) {
    PhomBoard board;
    board.handCards = cards::ids("2s 3s");
    // Position 9 is clamped to the end and -4 to the front, giving Ah 2s 3s Kh. The removal then
    // goes by card and not by position: 0 is passed, yet 2s leaves and Ah stays.
    board.changeCardsInHand(cards::id("Kh"), 9, true);
    board.changeCardsInHand(cards::id("Ah"), -4, true);
    board.changeCardsInHand(cards::id("2s"), 0, false);
    EXPECT_EQ(cards::names(board.handCards), "Ah 3s Kh");
}

}  // namespace
