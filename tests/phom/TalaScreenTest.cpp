/*
 * Plays server messages into a TalaScreen and checks the board it keeps, the nodes it shows and
 * the commands it sends back. The helpers build message bodies as Trees; serverSends hands one
 * over, deliver lets the screen process it, and advance runs the clock so that flights, delays and
 * countdowns can finish. Order matters: board data is checked right after deliver, while
 * positions, buttons and the hint arrow often need an advance first. The fixture shares the screen
 * and its CardCommon with the tests, and a table must be set up by a waiting or running room state
 * before cards are dealt or thrown.
 */
#include "2_games/phom/TalaScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ReadableCards.h"
#include "TableKit.h"
#include "5_services/ConstString.h"
#include "5_services/images/atlas_cache.h"
#include "6_state/game_config.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/testing/Input.h"
#include "engine/ui/Button.h"
#include "2_games/phom/CardCommon.h"
#include "2_games/phom/DistributeCard.h"
#include "2_games/phom/PlayerAvatar.h"
#include "2_games/phom/TalaCard.h"
#include "2_games/phom/TalaConfig.h"
#include "6_state/game_timing_config.h"
#include "6_state/user_info.h"
#include "7_wire/wire_messages.h"
#include "3_table/card_code.h"
#include "3_table/seat/UserInfo.h"

namespace {

using table_kit::Tree;
using table_kit::tree;

// Me (user 1) at position 0 and three others, as the server numbers them.
table_kit::Player seated(int position, int userId) {
    table_kit::Player p;
    p.position = position;
    p.userId = userId;
    p.username = "p" + std::to_string(userId);
    p.gold = 100000;
    return p;
}

// The id is what a later send names in "toPhom", together with the position of the player who owns
// the meld, to say where a card goes.
Tree meld(int id, const char* readable) { return tree().integer("phomId", id).text("cards", cards::wire(readable)); }

// Thrown and taken cards are given in readable form and converted here, but the hand must already
// be in wire form. That lets a caller pass an empty string or random characters. The rank of 0 and
// the count of nine cards are fixed and do not follow the hand.
Tree seatCards(int position, int userId, const char* thrown, const char* taken, std::vector<Tree> melds,
               const std::string& hand) {
    return tree()
        .object("position", table_kit::player(seated(position, userId)))
        .text("thrownCards", cards::wire(thrown))
        .text("takenCards", cards::wire(taken))
        .integer("rank", 0)
        .objects("revealedPhoms", std::move(melds))
        .integer("numOfCards", 9)
        .text("onHandCards", hand);
}

// A finish lists its melds under "phoms", while a room state lists them under "revealedPhoms", so
// the two seat builders can't replace each other.
Tree finishSeat(int position, int rank, const char* hand, std::vector<Tree> melds = {}) {
    return tree().integer("position", position).integer("rank", rank).text("onHandCards", cards::wire(hand)).objects(
        "phoms", std::move(melds));
}

// Searches depth first: a child is compared before its own descendants, and those before the next
// child. The start node itself is not compared. Starting at one seat keeps the search inside that
// seat, and a null start, such as an empty seat, gives null.
engine::Node* namedBelow(engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    for (engine::Node* child : node->getChildren()) {
        if (child->getName() == name) return child;
        if (engine::Node* found = namedBelow(child, name)) return found;
    }
    return nullptr;
}

class TalaScreenTest : public table_kit::TableTest {
protected:
    // The base set-up comes first, then the room, and the screen is opened last. If the screen
    // can't be opened, the fatal assertion leaves this method before cc is set, so cc is still
    // null.
    void SetUp() override {
        TableTest::SetUp();
        table_kit::Room table;
        table.gameType = 1;
        room(table);
        // Four different times, so that a seat's remaining seconds can tell which turn was
        // started: about 10 means the send turn, about 12 the reveal turn.
        config_phom::THROWTURNSECONDS = 20;
        config_phom::PICKORTAKETURNSECONDS = 15;
        config_phom::REVEALPHOMTURNSECONDS = 12;
        config_phom::SENDCARDSECONDS = 10;
        screen = open<TalaScreen>();
        ASSERT_NE(screen, nullptr);
        // A plain pointer to a part of the screen, so it must not be used after the screen is
        // gone.
        cc = screen->getCardCommon();
    }

    // A waiting table with these players (position, user id), all playing.
    void waitingTable(const std::vector<std::pair<int, int>>& players) {
        std::vector<Tree> positions;
        for (auto [position, userId] : players) positions.push_back(table_kit::player(seated(position, userId)));
        serverSends("10", tree()
                              .object("roomData", tree().integer("roomStakes", 1000).integer("ownerPosition", 0))
                              .integer("state", 1)
                              .objects("positions", positions)
                              .objects("players", {})
                              .objects("pendingPositions", {})
                              .integer("nocSize", 0));
        // A fatal assertion in a helper leaves only the helper. The calling test goes on, so its
        // own checks may then fail as well.
        ASSERT_TRUE(deliver());
    }

    // Each user id is the position plus one, so I, as user 1, sit at position 0, and the player
    // just before me in turn is user 4 at position 3.
    void fourPlayers() { waitingTable({{0, 1}, {1, 2}, {2, 3}, {3, 4}}); }

    // Me (user 1) at position 0 and users 2 to 4 at positions 1 to 3.
    static std::vector<Tree> fourSeated() {
        std::vector<Tree> players;
        for (int position = 0; position < 4; ++position) players.push_back(table_kit::player(seated(position, position + 1)));
        return players;
    }
    // "1l": the table is cleared and the four players are seated again.
    void restartFour() {
        serverSends("1l", tree().objects("positions", fourSeated()));
        ASSERT_TRUE(deliver());
    }

    void deal(const char* readable, int first) {
        serverSends("1a", tree().text("cards", cards::wire(readable)).integer("firstPosition", first));
        ASSERT_TRUE(deliver());
    }

    // A throw from a position; the next one draws or takes.
    void throws(int position, const char* card, int next) {
        // Both special turns are off, so the turn passes straight to the next position. Tests that
        // need a reveal or send turn write the "1e" message out themselves.
        serverSends("1e", tree()
                              .text("throwCard", cards::wire(card))
                              .integer("throwPosition", position)
                              .boolean("revealTurn", false)
                              .boolean("sendCardTurn", false)
                              .text("sendCards", "")
                              .integer("pickPosition", next));
        ASSERT_TRUE(deliver());
    }

    void runningRoom(std::vector<Tree> players, int countdownPosition, int turnType,
                     std::vector<Tree> pending = {}) {
        // State 3 is a match in progress. "positions" stays empty here, so the seats come from the
        // "position" object inside each player entry. The countdown position and the turn type
        // together decide whose turn is restored.
        serverSends("10", tree()
                              .object("roomData", tree().integer("roomStakes", 1000).integer("ownerPosition", 0))
                              .integer("state", 3)
                              .objects("positions", {})
                              .objects("players", std::move(players))
                              .objects("pendingPositions", std::move(pending))
                              .integer("nocSize", 20)
                              .integer("turnType", turnType)
                              .object("countdown", tree().integer("position", countdownPosition).integer("seconds", 15)));
        ASSERT_TRUE(deliver());
    }

    // Gives the widget of any card, whether it is in a hand, on a pile or not dealt yet; the tests
    // also use it for cards thrown by other players.
    TalaCard* card(const char* readable) const { return cc->cardWidget(cards::id(readable)); }
    std::string hand() const { return cards::names(cc->board().handCards); }
    bool shown(const std::string& name) const { return find(name) != nullptr; }
    // A selected card stands 20 points above its resting height. The tests compare the two heights
    // exactly, so they advance the clock until the lift has ended.
    float raisedY() const { return game_config::__CARD_SIZE__.height / 2 + 20; }
    float loweredY() const { return game_config::__CARD_SIZE__.height / 2; }
    // Compares the frame in use with the one the atlas cache holds under that name. It is also
    // false when the status image isn't found, so a failure can mean a missing image as well as a
    // wrong one.
    bool statusShows(const char* frame) const {
        auto* status = dynamic_cast<engine::Sprite*>(find("statusImage"));
        return status && status->getSpriteFrame() == atlas_cache::getSpriteFrame("text.plist", frame);
    }

    TalaScreen* screen = nullptr;
    CardCommon* cc = nullptr;
};

TEST_F(TalaScreenTest, WaitingAloneThenCountdownThenTheDealHidesTheStatus) {
    waitingTable({{0, 1}});
    EXPECT_TRUE(statusShows("text_chonguoichoi.png"));
    EXPECT_FALSE(shown("statusCountdown"));

    // A second player alone doesn't change the status. The table keeps waiting until the server
    // announces the start with "3n".
    serverSends("1", tree().object("position", table_kit::player(seated(2, 3))));
    ASSERT_TRUE(deliver());
    EXPECT_TRUE(statusShows("text_chonguoichoi.png"));
    ASSERT_NE(screen->getSeat(2), nullptr);

    // Set before "3n" is delivered, because that message has no body here and the countdown takes
    // its length from this value.
    game_config::STARTGAMECOUNTDOWNSECONDS = 5;
    serverSends("3n");
    ASSERT_TRUE(deliver());
    EXPECT_TRUE(statusShows("text_doivanmoibatdau.png"));
    EXPECT_EQ(textOf("statusCountdown"), "5");
    // After 2.1 of 5 seconds 2.9 are left and the label reads 2, so the fraction is cut off and
    // not rounded.
    advance(2.1f);
    EXPECT_EQ(textOf("statusCountdown"), "2");

    deal("2s 3s 4s 5h 6h 8d 9c Jc Kd", 2);
    EXPECT_FALSE(shown("statusImage"));
}

TEST_F(TalaScreenTest, SeatsFollowTheTurnOrderFromMySeat) {
    ownPlayer({});
    waitingTable({{0, 5}, {2, 1}, {3, 6}});
    const auto& anchors = TalaConfig::__POSITION__;
    EXPECT_EQ(screen->getSeat(3)->getPosition(), anchors[1]);
    EXPECT_EQ(screen->getSeat(0)->getPosition(), anchors[3]);
    EXPECT_EQ(screen->getSeat(2)->getPosition(), TalaConfig::__MY_POSITION__);
}

TEST_F(TalaScreenTest, DealToTheFirstPlayerOpensTheThrowAndSendsTheSelectedCard) {
    fourPlayers();
    deal("2s 3s 4s 5h 6h 8d 9c Jc Kd Qh", 0);
    // Four players with nine cards each and one extra for the player who begins: 52 - 36 - 1
    // leaves 15 in the deck.
    EXPECT_EQ(screen->getNocSize(), 15);
    EXPECT_EQ(cc->getDeckLabel()->getString(), "15");
    // Three other players times nine backs make 27. My own cards are not dealt as backs, and my
    // avatar shows no card either.
    EXPECT_EQ(screen->getDistributeCard()->getChildrenCount(), 27u);
    EXPECT_FALSE(screen->getPlayerAvatar(0)->isCardShown());
    EXPECT_TRUE(screen->getPlayerAvatar(2)->isCardShown());
    // The throw button must wait for the dealing to end, even though it is my turn as soon as the
    // message arrives.
    EXPECT_FALSE(shown("btnThrow"));

    advance(1.15f);
    EXPECT_FALSE(screen->getDistributeCard()->isVisible()) << "every back has landed";
    ASSERT_TRUE(shown("btnThrow"));
    auto* throwButton = findAs<engine::ui::Button>("btnThrow");
    // With nothing selected the button is only dimmed to 100. It can still be tapped, so the tap
    // itself has to check the selection.
    EXPECT_EQ(throwButton->getOpacity(), 100);
    tapNamed("btnThrow");
    EXPECT_EQ(lastSent("1b"), nullptr) << "nothing selected, nothing sent";

    tapNode(card("8d"));
    advance(0.3f);
    EXPECT_FLOAT_EQ(card("8d")->getPositionY(), raisedY());
    EXPECT_EQ(throwButton->getOpacity(), 255);
    EXPECT_TRUE(shown("hintArrow"));

    // A throw takes exactly one card, so the second tap replaces the selection. The message sent
    // below must therefore hold Kd alone.
    tapNode(card("Kd"));
    advance(0.3f);
    EXPECT_FLOAT_EQ(card("8d")->getPositionY(), loweredY()) << "a second card lowers the first";
    tapNamed("btnThrow");
    ASSERT_NE(lastSent("1b"), nullptr);
    EXPECT_EQ(*lastSent("1b")->body->getString("c"), cards::wire("Kd"));
    EXPECT_FALSE(lastSent("1b")->toZone());

    // The server's own throw message puts Kd on the pile and closes my throw turn: ten cards
    // become nine.
    throws(0, "Kd", 1);
    EXPECT_EQ(card("Kd")->getCTL_State(), TalaCard::THROWN);
    EXPECT_EQ(cc->board().handCards.size(), 9u);
    EXPECT_FALSE(cc->isThrowMode());
    // Just a lower bound, since the clock may already have run a little: seat 1 has more than 14
    // seconds right after the turn passes to it.
    EXPECT_GT(screen->getSeat(1)->getTimeRemaining(), 14.0f);
}

TEST_F(TalaScreenTest, AThrownCardThatCompletesAMeldGlowsAndATapTakesIt) {
    fourPlayers();
    deal("7s 8s 2h 5d 9c Jc Kd Qh 4c", 3);
    advance(1.2f);
    throws(3, "9s", 0);
    EXPECT_TRUE(card("9s")->getCTL_Hightlight());
    EXPECT_TRUE(shown("btnPick"));
    // The glow is there at once, but the arrow is checked only after this delay.
    advance(0.7f);
    ASSERT_TRUE(shown("hintArrow"));
    EXPECT_FLOAT_EQ(cc->getHintArrow()->getPositionX(), card("9s")->getPositionX());
    tapNode(card("9s"));
    ASSERT_NE(lastSent("1c"), nullptr);
    EXPECT_EQ(*lastSent("1c")->body->getString("c"), cards::wire("9s"));

    // The tap only asks for the card. The pile and my hand change when the server confirms the
    // take.
    serverSends("1g", tree()
                          .integer("takePosition", 0)
                          .text("takeCard", cards::wire("9s"))
                          .integer("moveFrom", 0)
                          .integer("moveTo", 0)
                          .text("moveCard", ""));
    ASSERT_TRUE(deliver());
    EXPECT_TRUE(cc->board().thrownCards[3].empty());
    advance(1.0f);
    // Eight characters cover three two-character names and the two spaces between them. A meld
    // with a 10 would need a longer piece.
    EXPECT_EQ(hand().substr(0, 8), "7s 8s 9s") << "the meld with the taken card leads the hand";
    EXPECT_TRUE(card("9s")->hasSymbol());
    EXPECT_FALSE(card("9s")->symbolIsRed());
    EXPECT_TRUE(card("7s")->symbolIsRed());
    EXPECT_TRUE(shown("btnThrow"));
}

TEST_F(TalaScreenTest, AThrowThatMakesNoMeldPointsTheArrowAtTheDrawButton) {
    fourPlayers();
    deal("7s 8s 2h 5d 9c Jc Kd Qh 4c", 3);
    advance(1.2f);
    // 3d finds neither another three nor two diamonds next to it in this hand, so drawing is the
    // move to hint.
    throws(3, "3d", 0);
    EXPECT_FALSE(card("3d")->getCTL_Hightlight());
    ASSERT_TRUE(shown("hintArrow"));
    auto* draw = findAs<engine::ui::Button>("btnPick");
    ASSERT_NE(draw, nullptr);
    EXPECT_FLOAT_EQ(cc->getHintArrow()->getPositionX(), draw->getPositionX());
    tapNamed("btnPick");
    // Command codes depend on the direction: "1a" from me asks for a card, while "1a" from the
    // server is the deal. "1d" and "1e" also mean different things each way.
    EXPECT_NE(lastSent("1a"), nullptr);

    serverSends("1d", tree().text("pickCard", cards::wire("10h")).integer("pickPosition", 0));
    ASSERT_TRUE(deliver());
    // The draw takes one card from the deck, 15 to 14, and below the new card must come last in
    // the hand, without any sorting.
    EXPECT_EQ(screen->getNocSize(), 14);
    advance(1.0f);
    EXPECT_EQ(cc->board().handCards.back(), cards::id("10h"));
    EXPECT_TRUE(shown("btnThrow"));
}

TEST_F(TalaScreenTest, ATakeRemovesTheCardOnlyFromThePileThatEndsWithIt) {
    ownPlayer({});
    // Position 1 has two cards in its pile so that Kh lies under 4h. This gives a card that is in
    // a pile but doesn't end it.
    runningRoom({seatCards(0, 1, "2c", "", {}, cards::wire("7s 8s 2h 5d 9c Jc Kd Qh 4c")),
                 seatCards(1, 2, "Kh 4h", "", {}, ""), seatCards(2, 3, "6d", "", {}, ""),
                 seatCards(3, 4, "Ad", "", {}, "")},
                1, 2);
    // The taken card ends no pile: every pile keeps its cards.
    serverSends("1g", tree()
                          .integer("takePosition", 1)
                          .text("takeCard", cards::wire("Kh"))
                          .integer("moveFrom", 0)
                          .integer("moveTo", 0)
                          .text("moveCard", ""));
    ASSERT_TRUE(deliver());
    EXPECT_EQ(cards::names(cc->board().thrownCards[1]), "Kh 4h");
    EXPECT_EQ(cards::names(cc->board().thrownCards[2]), "6d");
    EXPECT_EQ(cards::names(cc->board().thrownCards[3]), "Ad");

    // It ends the pile of seat 2 (not the last thrower's): that pile loses it; the moved card changes
    // piles only from the end of its own pile.
    serverSends("1g", tree()
                          .integer("takePosition", 1)
                          .text("takeCard", cards::wire("6d"))
                          .integer("moveFrom", 1)
                          .integer("moveTo", 3)
                          .text("moveCard", cards::wire("Kh")));
    ASSERT_TRUE(deliver());
    EXPECT_TRUE(cc->board().thrownCards[2].empty());
    EXPECT_EQ(cards::names(cc->board().thrownCards[1]), "Kh 4h") << "Kh is not the last card of its pile";
    serverSends("1g", tree()
                          .integer("takePosition", 1)
                          .text("takeCard", "")
                          .integer("moveFrom", 1)
                          .integer("moveTo", 3)
                          .text("moveCard", cards::wire("4h")));
    ASSERT_TRUE(deliver());
    EXPECT_EQ(cards::names(cc->board().thrownCards[1]), "Kh 4h") << "a take without a card changes nothing";

    // Now both halves apply. Ad ends pile 3 and is taken; 4h ends pile 1 and moves to pile 3. Pile
    // 1 keeps Kh, and pile 3 holds 4h alone.
    serverSends("1g", tree()
                          .integer("takePosition", 2)
                          .text("takeCard", cards::wire("Ad"))
                          .integer("moveFrom", 1)
                          .integer("moveTo", 3)
                          .text("moveCard", cards::wire("4h")));
    ASSERT_TRUE(deliver());
    EXPECT_EQ(cards::names(cc->board().thrownCards[1]), "Kh");
    EXPECT_EQ(cards::names(cc->board().thrownCards[3]), "4h");
}

TEST_F(TalaScreenTest, AReconnectionWithTwoTakenCardsStillHintsTheThirdTake) {
    ownPlayer({});
    // My first take 7s melds with 8s 9s, my second Kh with Kd Kc; seat 3 (left, before me) threw 4c,
    // which melds with 2c 3c.
    runningRoom({seatCards(0, 1, "", "7s Kh", {}, cards::wire("7s 8s 9s Kh Kd Kc 2c 3c Qd")),
                 seatCards(1, 2, "", "", {}, ""), seatCards(2, 3, "", "", {}, ""),
                 seatCards(3, 4, "Jh 4c", "", {}, "")},
                0, 1);
    EXPECT_EQ(cc->board().takenCards[0].size(), 2u);
    EXPECT_FALSE(shown("statusImage")) << "I hold cards: no watching image";
    EXPECT_TRUE(card("4c")->getCTL_Hightlight());
    advance(1.2f);
    EXPECT_TRUE(shown("btnPick")) << "the draw button is restored";
}

TEST_F(TalaScreenTest, TheRevealTurnRaisesTheSuggestedMeldsAndSendsThemWithTappedCards) {
    fourPlayers();
    // Ten cards with me to begin. Once Kd is thrown, 7s 8s 9s is the only meld left in the hand.
    deal("7s 8s 9s 2h 5d Jc Kd Qh 4c 3d", 0);
    advance(1.2f);
    tapNode(card("Kd"));
    tapNamed("btnThrow");
    serverSends("1e", tree()
                          .text("throwCard", cards::wire("Kd"))
                          .integer("throwPosition", 0)
                          .boolean("revealTurn", true)
                          .boolean("sendCardTurn", true)
                          .text("sendCards", "")
                          .integer("pickPosition", 1));
    ASSERT_TRUE(deliver());
    ASSERT_TRUE(shown("btnReveal"));
    EXPECT_FALSE(shown("btnSend")) << "reveal and send together open the reveal only";
    EXPECT_EQ(cc->getRevealCodes(), cards::wire("7s 8s 9s"));
    // The lift takes a moment; the suggestion itself is complete as soon as the turn opens, so its
    // codes are checked before the clock runs.
    advance(0.3f);
    EXPECT_FLOAT_EQ(card("8s")->getPositionY(), raisedY());

    // In the reveal turn a tap switches one card and leaves the others, unlike in a throw turn. Jc
    // is tapped twice and drops out again, 2h stays in.
    tapNode(card("Jc"));
    tapNode(card("2h"));
    tapNode(card("Jc"));
    advance(0.3f);
    EXPECT_FLOAT_EQ(card("7s")->getPositionY(), raisedY()) << "taps during the reveal keep the others raised";
    tapNamed("btnReveal");
    ASSERT_NE(lastSent("1d"), nullptr);
    // The selection is sent as it stands. 2h fits no meld, yet it goes along; what is really laid
    // comes back in the server's answer.
    EXPECT_EQ(*lastSent("1d")->body->getString("c"), cards::wire("7s 8s 9s 2h"));

    // The answer names the cards as 9s 7s 8s, and the board must still keep them in order. 2h is
    // not in it, so only the three spades leave the hand.
    serverSends("1i", tree()
                          .integer("revealPosition", 0)
                          .objects("phoms", {meld(3, "9s 7s 8s")})
                          .boolean("sendCardTurn", false)
                          .text("sendCards", "")
                          .integer("pickPosition", 1));
    ASSERT_TRUE(deliver());
    ASSERT_EQ(cc->board().revealedPhoms[0].size(), 1u);
    EXPECT_EQ(cards::names(cc->board().revealedPhoms[0][0].cards), "7s 8s 9s");
    EXPECT_EQ(card("7s")->getCTL_State(), TalaCard::IN_MELD);
    EXPECT_EQ(hand().find("7s"), std::string::npos);
    EXPECT_FALSE(cc->get_tl_is_time_reveal());
}

TEST_F(TalaScreenTest, TheSendTurnOffersCardsAndMyOwnSendPutsBothButtonsAway) {
    ownPlayer({});
    // Meld 5 of position 1 is 4s 5s 6s, which my 7s can extend. The later answer finds this meld
    // by position 1 and id 5.
    runningRoom({seatCards(0, 1, "", "", {}, cards::wire("7s 2h 5d Jc Qh 4c 3d 10d 9d")),
                 seatCards(1, 2, "", "", {meld(5, "4s 5s 6s")}, ""), seatCards(2, 3, "", "", {}, ""),
                 seatCards(3, 4, "", "", {}, "")},
                3, 1);
    advance(1.2f);
    serverSends("1e", tree()
                          .text("throwCard", cards::wire("Jc"))
                          .integer("throwPosition", 0)
                          .boolean("revealTurn", false)
                          .boolean("sendCardTurn", true)
                          .text("sendCards", cards::wire("7s"))
                          .integer("pickPosition", 1));
    ASSERT_TRUE(deliver());
    ASSERT_TRUE(shown("btnSend"));
    ASSERT_TRUE(shown("btnSkipSend"));
    EXPECT_FALSE(shown("btnArrange"));
    advance(0.3f);
    EXPECT_FLOAT_EQ(card("7s")->getPositionY(), raisedY());
    // The send turn opened by a throw runs on the send time of 10 seconds, shown on my seat.
    EXPECT_NEAR(screen->getSeat(0)->getTimeRemaining(), 10, 0.5f);
    tapNamed("btnSend");
    ASSERT_NE(lastSent("1e"), nullptr);
    EXPECT_EQ(*lastSent("1e")->body->getString("c"), cards::wire("7s"));

    // The send closes with the server's answer: 7s leaves my hand, joins the end of the meld and
    // changes its state, and both buttons go away.
    serverSends("1j", tree()
                          .integer("sendPosition", 0)
                          .objects("sendCards", {tree().text("cards", cards::wire("7s")).integer("toPlayer", 1).integer(
                                                     "toPhom", 5)})
                          .integer("pickPosition", 1));
    ASSERT_TRUE(deliver());
    EXPECT_FALSE(shown("btnSend"));
    EXPECT_FALSE(shown("btnSkipSend"));
    EXPECT_EQ(cards::names(cc->board().revealedPhoms[1][0].cards), "4s 5s 6s 7s");
    EXPECT_EQ(card("7s")->getCTL_State(), TalaCard::IN_MELD);
    EXPECT_EQ(hand().find("7s"), std::string::npos);
}

TEST_F(TalaScreenTest, SkippingTheSendSendsNothingAndLowersTheOfferedCards) {
    ownPlayer({});
    runningRoom({seatCards(0, 1, "", "", {}, cards::wire("7s 2h 5d Jc Qh 4c 3d 10d 9d")),
                 seatCards(1, 2, "", "", {meld(5, "4s 5s 6s")}, "")},
                1, 2);
    advance(1.2f);
    serverSends("1i", tree()
                          .integer("revealPosition", 0)
                          .objects("phoms", {})
                          .boolean("sendCardTurn", true)
                          .text("sendCards", cards::wire("7s"))
                          .integer("pickPosition", 1));
    ASSERT_TRUE(deliver());
    ASSERT_TRUE(shown("btnSkipSend"));
    EXPECT_NEAR(screen->getSeat(0)->getTimeRemaining(), 12, 0.5f) << "a send after the reveal has the reveal's time";
    advance(0.3f);
    tapNamed("btnSkipSend");
    ASSERT_NE(lastSent("1e"), nullptr);
    EXPECT_EQ(*lastSent("1e")->body->getString("c"), "");
    advance(0.3f);
    EXPECT_FLOAT_EQ(card("7s")->getPositionY(), loweredY());

    // An answer with no sent cards must close the turn just like one that lays a card.
    serverSends("1j", tree().integer("sendPosition", 0).objects("sendCards", {}).integer("pickPosition", 1));
    ASSERT_TRUE(deliver());
    EXPECT_FALSE(shown("btnSend"));
    EXPECT_FALSE(shown("btnSkipSend"));
}

TEST_F(TalaScreenTest, TheFinishShowsRanksPointsAndLaysNoMeldTwice) {
    fourPlayers();
    deal("7s 8s 9s 2h 5d Jc Kd Qh 4c", 1);
    // Position 2 lays its jacks before the finish, and the finish lists the same meld again.
    // Position 0's spades appear for the first time in the finish.
    serverSends("1i", tree()
                          .integer("revealPosition", 2)
                          .objects("phoms", {meld(1, "Jh Jd Js")})
                          .boolean("sendCardTurn", false)
                          .text("sendCards", "")
                          .integer("pickPosition", 3));
    ASSERT_TRUE(deliver());
    // The ranks are 9, 4, 1 and 0 for positions 0 to 3. Points are shown for ranks 1 and 0, and
    // not for ranks 4 and 9.
    serverSends("1k", tree().objects("players", {finishSeat(0, 9, "2h 5d Jc Kd Qh 4c", {meld(4, "7s 8s 9s")}),
                                                 finishSeat(1, 4, "As 2s"), finishSeat(2, 1, "3h 3c", {meld(1, "Jh Jd Js")}),
                                                 finishSeat(3, 0, "Kh Kc Ks 10c")}));
    ASSERT_TRUE(deliver());
    EXPECT_FALSE(shown("optionLayer"));
    EXPECT_FALSE(shown("hintArrow"));
    EXPECT_EQ(cc->board().revealedPhoms[2].size(), 1u) << "the finish repeats a laid meld; it is laid once";
    EXPECT_EQ(cc->board().revealedPhoms[0].size(), 1u);
    const std::string point = " " + ConstString::getInstance()->getString("POINT");
    // Three kings at 13 each and a ten: 39 + 10 = 49.
    EXPECT_EQ(cc->getPointLabel(3)->getString(), "49" + point);
    EXPECT_TRUE(shown("pointBg3"));
    EXPECT_TRUE(shown("pointBg2"));
    EXPECT_FALSE(shown("pointBg1")) << "an u shows no points";
    EXPECT_FALSE(shown("pointBg0"));
    // The finish opens the other hands at a scale of 0.6, and the card back beside the avatar goes
    // away.
    EXPECT_TRUE(card("Ks")->isVisible());
    EXPECT_FLOAT_EQ(card("Ks")->getScale(), 0.6f);
    EXPECT_FALSE(screen->getPlayerAvatar(1)->isCardShown());
    // Searched below seat 3 only, so another seat's rank image can't satisfy the check.
    EXPECT_TRUE(table_kit::isShown(namedBelow(screen->getSeat(3), "rankImage")));
}

TEST_F(TalaScreenTest, ADealThatCarriesTheFinishOpensNoThrowControls) {
    fourPlayers();
    // Ten cards with me to begin would normally open the throw turn after the dealing. The finish
    // inside the same message must stop that.
    serverSends("1a", tree()
                          .text("cards", cards::wire("7s 8s 9s 2h 5d Jc Kd Qh 4c 3d"))
                          .integer("firstPosition", 0)
                          .object("finish", tree().objects("players", {finishSeat(0, 4, "")})));
    ASSERT_TRUE(deliver());
    // Longer than the 1.15 seconds after which an ordinary deal shows the throw button, so a late
    // opening would be seen here.
    advance(1.3f);
    EXPECT_FALSE(shown("btnThrow"));
    EXPECT_FALSE(cc->isThrowMode());
    EXPECT_FALSE(shown("hintArrow"));
}

TEST_F(TalaScreenTest, ReceiptsShowTheFirstAfterADelayAndSurviveASeatThatLeft) {
    fourPlayers();
    auto receipt = [](int userId, int64_t gold, int amount) {
        return tree().integer("userId", userId).longInt("gold", gold).integer("goldAmount", amount).integer("sequence", 0);
    };
    // User 1 is me at position 0 and user 3 sits at position 2. The gold of 6000000000 needs 64
    // bits on its whole way to the seat.
    serverSends("$", tree().objects("receipts", {receipt(1, 6000000000LL, 500), receipt(3, 900, -500)}));
    ASSERT_TRUE(deliver());
    // The amounts are stored at once, in my own data and on the seat. Only the floating "+500"
    // waits.
    EXPECT_EQ(user_info::gold, 6000000000LL);
    EXPECT_EQ(screen->getSeat(0)->getGold(), 6000000000LL);
    EXPECT_FALSE(showsTextContaining("+500"));
    // The player leaves while his receipt is still waiting, so the delayed step must cope with a
    // seat that no longer exists.
    serverSends("pe", tree().integer("position", 2));
    ASSERT_TRUE(deliver());
    advance(0.9f);
    EXPECT_TRUE(showsTextContaining("+500"));
    EXPECT_FALSE(showsTextContaining("-500")) << "the seat that left shows nothing";

    serverSends("$", tree().objects("receipts", {receipt(2, 700, 200)}));
    ASSERT_TRUE(deliver());
    EXPECT_TRUE(showsTextContaining("+200")) << "the second receipt shows at once";
}

TEST_F(TalaScreenTest, WatchingARunningMatchRebuildsTheBoard) {
    // Three players, none of them me: they sit on the right, the top and the left.
    runningRoom({seatCards(0, 5, "2c", "", {}, ""), seatCards(1, 2, "5h", "3h", {meld(2, "9c 9d 9h")}, ""),
                 seatCards(2, 3, "", "", {}, "")},
                1, 1);
    EXPECT_TRUE(statusShows("text_bandangchoi.png"));
    // While watching, the seats follow the order of arrival and not the turn order from my seat:
    // the three players get anchors 1, 2 and 3.
    EXPECT_EQ(screen->getSeat(0)->getPosition(), TalaConfig::__POSITION__[1]);
    EXPECT_EQ(screen->getSeat(1)->getPosition(), TalaConfig::__POSITION__[2]);
    EXPECT_EQ(screen->getSeat(2)->getPosition(), TalaConfig::__POSITION__[3]);
    EXPECT_TRUE(screen->getPlayerAvatar(1)->isCardShown());
    EXPECT_EQ(card("9d")->getCTL_State(), TalaCard::IN_MELD);
    EXPECT_EQ(card("3h")->getCTL_State(), TalaCard::TAKEN);
    EXPECT_EQ(card("5h")->getCTL_State(), TalaCard::THROWN);
    EXPECT_TRUE(card("3h")->getCTL_Hightlight());

    // My position listed with an empty hand string: I hold no cards, the status says the match runs.
    runningRoom({seatCards(0, 1, "2c", "", {}, ""), seatCards(1, 2, "5h", "", {}, "")}, 1, 1);
    EXPECT_TRUE(statusShows("text_bandangchoi.png"));
}

TEST_F(TalaScreenTest, APendingPlayerSeesTheBoardWithoutControls) {
    ownPlayer({});
    runningRoom({seatCards(1, 2, "5h", "", {}, ""), seatCards(2, 3, "", "", {}, ""),
                 seatCards(3, 4, "4h", "", {}, "")},
                0, 1, {table_kit::player(seated(0, 1))});
    EXPECT_TRUE(cc->isViewerOnly());
    EXPECT_TRUE(statusShows("text_bandangchoi.png"));
    // The turn passes to position 0, which for a playing user would bring the draw button and the
    // arrow.
    throws(3, "9s", 0);
    advance(1.0f);
    EXPECT_FALSE(shown("btnPick"));
    EXPECT_FALSE(shown("hintArrow"));
    EXPECT_FALSE(card("9s")->getCTL_Hightlight());
}

TEST_F(TalaScreenTest, BadCardsAndPositionsAreSkipped) {
    fourPlayers();
    // The characters that stand for no card are passed over and the three real cards keep their
    // order. Position 7 doesn't exist, so nobody gets the first turn.
    serverSends("1a", tree().text("cards", "#" + cards::wire("7s 8s") + "~\xff" + cards::wire("9s")).integer("firstPosition", 7));
    ASSERT_TRUE(deliver());
    EXPECT_EQ(hand(), "7s 8s 9s");
    // A throw from position 9 belongs to no pile, so its card must not land on any of the four.
    serverSends("1e", tree()
                          .text("throwCard", cards::wire("Ks"))
                          .integer("throwPosition", 9)
                          .boolean("revealTurn", false)
                          .boolean("sendCardTurn", false)
                          .text("sendCards", "")
                          .integer("pickPosition", 0));
    ASSERT_TRUE(deliver());
    for (int seat = 0; seat < 4; ++seat) EXPECT_TRUE(cc->board().thrownCards[seat].empty());
    // Two bad messages go out before a single deliver: one with positions and cards that don't
    // exist, one that sends to position 6. My hand must come through unchanged.
    serverSends("1g", tree().integer("takePosition", -3).text("takeCard", "!").integer("moveFrom", 8).integer("moveTo", 2)
                          .text("moveCard", "?"));
    serverSends("1j", tree().integer("sendPosition", 1).objects("sendCards", {tree().text("cards", "^").integer("toPlayer", 6)})
                          .integer("pickPosition", 2));
    ASSERT_TRUE(deliver());
    EXPECT_EQ(hand(), "7s 8s 9s");
}

TEST_F(TalaScreenTest, AWatchedTwoPlayerDealSendsNineBacksToEachSideSeat) {
    waitingTable({{1, 2}, {3, 4}});
    deal("", 1);
    // Nine backs for each of the two players, 18 in all. The deck then holds 52 - 18 - 1 = 33, as
    // the first player gets one card more.
    EXPECT_EQ(screen->getDistributeCard()->getChildrenCount(), 18u);
    EXPECT_TRUE(statusShows("text_bandangchoi.png"));
    // With two watched players the first goes to the right seat, 1, and the second to the left
    // seat, 3. Seat 2, opposite, stays empty.
    EXPECT_EQ(DistributeCard::dealSeat(2, 0, false), 1);
    EXPECT_EQ(DistributeCard::dealSeat(2, 1, false), 3);
    EXPECT_EQ(screen->getNocSize(), 33);
    // Fewer backs land sooner: 0.6 seconds are enough for 18, while the test with 27 allows 1.15.
    advance(0.6f);
    EXPECT_FALSE(screen->getDistributeCard()->isVisible());
}

TEST_F(TalaScreenTest, TheCardGlowsWithoutDimmingAndCarriesOneMark) {
    // No cards have been dealt here; the widget exists as soon as the screen is open.
    TalaCard* seven = card("7s");
    seven->setHighLight(true);
    EXPECT_TRUE(seven->getHighlightSprite()->isVisible());
    seven->setHighLight(false);
    EXPECT_FALSE(seven->getHighlightSprite()->isVisible());
    // The glow is a sprite of its own. The face must stay plain white after the glow is switched
    // on and off.
    EXPECT_EQ(seven->getFaceSprite()->getColor(), engine::Color3B(255, 255, 255));

    seven->setC_SELECT(true);
    // No time passes after this call: the selection, the scale of 0.7 and the THROWN state must
    // change at the start of the flight, not at its end.
    seven->setFighting(0.2f, engine::Vec2(10, 10), engine::Vec2(100, 100), 0);
    EXPECT_FALSE(seven->getC_SELECT());
    EXPECT_TRUE(seven->isVisible());
    EXPECT_FLOAT_EQ(seven->getScale(), 0.7f);
    EXPECT_EQ(seven->getCTL_State(), TalaCard::THROWN);

    // A second call changes the colour of the mark already there, from not red to red.
    seven->setSymbol(true, false);
    EXPECT_FALSE(seven->symbolIsRed());
    seven->setSymbol(true, true);
    EXPECT_TRUE(seven->symbolIsRed());
    EXPECT_TRUE(seven->hasSymbol());
}

TEST_F(TalaScreenTest, TheServersOwnMessagesReachTheTableThroughTheDispatcher) {
    // Uses the generated message classes instead of Trees, so the field names and numbers the
    // server uses are checked along the whole way.
    wire::PB_Phom_RoomState state;
    state.mutable_roomdata()->set_roomstakes(2000);
    state.set_state(3);
    state.set_nocsize(18);
    state.set_turntype(1);
    // Position 0 is also the default value of the field. Touching the countdown through
    // mutable_countdown marks it as present, so the screen can tell "my turn" from "no countdown".
    state.mutable_countdown()->set_position(0);
    state.mutable_countdown()->set_seconds(15);
    const char* hands[] = {"7s 8s 2h 5d 9c Jc Kd Qh 4c", "", "", ""};
    // Two piles have a card, but only position 3 plays just before me. Its 9s completes 7s 8s; the
    // 3d of position 1 is not mine to take.
    const char* piles[] = {"", "3d", "", "9s"};
    for (int position = 0; position < 4; ++position) {
        wire::PB_PhomPlayer* player = state.add_players();
        player->mutable_position()->set_position(position);
        player->mutable_position()->set_userid(position + 1);
        player->mutable_position()->set_username("p" + std::to_string(position + 1));
        player->set_throwncards(cards::wire(piles[position]));
        player->set_onhandcards(cards::wire(hands[position]));
    }
    serverSendsMessage("10", state);
    ASSERT_TRUE(deliver());
    ASSERT_NE(screen->getSeat(3), nullptr);
    EXPECT_EQ(screen->getNocSize(), 18);
    EXPECT_EQ(hand(), "7s 8s 2h 5d 9c Jc Kd Qh 4c");
    EXPECT_TRUE(card("9s")->getCTL_Hightlight()) << "the countdown on me reopens the take hint";

    // The move fields stay unset, so the screen must treat a take without them as one that moves
    // no other card.
    wire::PB_Phom_TakeCard take;
    take.set_takeposition(0);
    take.set_takecard(cards::wire("9s"));
    serverSendsMessage("1g", take);
    ASSERT_TRUE(deliver());
    advance(1.2f);
    EXPECT_EQ(hand().substr(0, 8), "7s 8s 9s");
    EXPECT_TRUE(shown("btnThrow"));
}

TEST_F(TalaScreenTest, TheArrangeButtonAlternatesSuitFirstAndNumberFirst) {
    fourPlayers();
    deal("Ks 2s 4s 9h 9d 3c Qs 10h 5d", 1);
    advance(1.2f);
    tapNamed("btnArrange");
    // The first press puts the four spades before the two nines, the second puts the nines first.
    // The loose 3c and 5d stay last both times. The order of the hand changes at once, so it is
    // read without waiting.
    EXPECT_EQ(hand(), "2s 4s Qs Ks 9d 9h 10h 3c 5d");
    tapNamed("btnArrange");
    EXPECT_EQ(hand(), "9d 9h 10h 2s 4s Qs Ks 3c 5d");
    // The widgets glide to their slots, so their positions are compared only after this delay.
    // Slots count from 0, which makes 8 the ninth card.
    advance(0.3f);
    EXPECT_FLOAT_EQ(card("9d")->getPositionX(), TalaConfig::handSlot(0).x);
    EXPECT_FLOAT_EQ(card("5d")->getPositionX(), TalaConfig::handSlot(8).x);
}

TEST_F(TalaScreenTest, AServerErrorShowsItsTextInADialog) {
    fourPlayers();
    serverSends("er", tree().integer("errorCode", 3).text("errorMessage", "Chưa đến lượt"));
    ASSERT_TRUE(deliver());
    EXPECT_TRUE(dialogShowing());
    // Looks for the text inside the dialog's whole text, so other words around it don't matter.
    // The accented letters check that the message isn't damaged on the way.
    EXPECT_NE(dialogText().find("Chưa đến lượt"), std::string::npos);
}

TEST_F(TalaScreenTest, OneTakenCardKeepsItsMeldWhenHintingTheNextTake) {
    // 7s was taken with 8s 9s: a 10s would need those two again, a Qh melds with 10h Jh.
    runningRoom({seatCards(0, 1, "", "7s", {}, cards::wire("7s 8s 9s 10h Jh Qd 2c 5d Kc")),
                 seatCards(1, 2, "", "", {}, ""), seatCards(2, 3, "", "", {}, ""), seatCards(3, 4, "", "", {}, "")},
                3, 2);
    advance(1.2f);
    // 8s and 9s are bound to the taken 7s, so no free spade is left for 10s and the arrow goes to
    // the draw button.
    throws(3, "10s", 0);
    EXPECT_FALSE(card("10s")->getCTL_Hightlight());
    ASSERT_TRUE(shown("hintArrow"));
    EXPECT_FLOAT_EQ(cc->getHintArrow()->getPositionX(), findAs<engine::ui::Button>("btnPick")->getPositionX());
    // 10h and Jh are free, so Qh makes a second meld without touching the first.
    throws(3, "Qh", 0);
    EXPECT_TRUE(card("Qh")->getCTL_Hightlight());
}

TEST_F(TalaScreenTest, ThreeTakenCardsNeverHintATake) {
    // Three melds hold one taken card each, and 2c 3c is left over. The 4c thrown below would fit
    // that pair, but after three takes no further one is hinted.
    runningRoom({seatCards(0, 1, "", "7s Kh 5c", {},
                           cards::wire("7s 8s 9s Kh Kd Kc 5c 5d 5h 2c 3c")),
                 seatCards(1, 2, "", "", {}, ""), seatCards(2, 3, "", "", {}, ""), seatCards(3, 4, "", "", {}, "")},
                3, 2);
    advance(1.2f);
    throws(3, "4c", 0);
    EXPECT_FALSE(card("4c")->getCTL_Hightlight());
    EXPECT_TRUE(shown("hintArrow"));
    EXPECT_EQ(cc->board().handCards.size(), 11u);
    // Slot 10 is the eleventh; the hand must not squeeze the extra card into an earlier slot.
    EXPECT_FLOAT_EQ(card("3c")->getPositionX(), TalaConfig::handSlot(10).x) << "an eleventh card gets its own slot";
}

TEST_F(TalaScreenTest, RandomServerMessagesNeverBreakTheTable) {
    // A fixed seed, so a failing round comes back when the test runs again with the same standard
    // library.
    std::mt19937 random(424242);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto codes = [&] {
        std::string text;
        const int length = pick(0, 12);
        for (int i = 0; i < length; ++i) {
            // About one character in four is a random byte, the rest are codes of real cards.
            // Mixed strings reach further into the game than pure noise would.
            text += pick(0, 3) == 0 ? static_cast<char>(pick(0, 255)) : encode_card::code(pick(0, 51))[0];
        }
        return text;
    };
    // Of the eight values from -2 to 5, four are real seats, so about half of the positions are
    // out of range.
    auto position = [&] { return pick(-2, 5); };
    auto melds = [&] {
        std::vector<Tree> out;
        for (int i = pick(0, 3); i > 0; --i) out.push_back(tree().integer("phomId", pick(0, 4)).text("cards", codes()));
        return out;
    };
    auto finish = [&] {
        std::vector<Tree> players;
        for (int i = pick(0, 5); i > 0; --i) {
            players.push_back(tree().integer("position", position()).integer("rank", pick(-1, 11)).text("onHandCards", codes())
                                  .objects("phoms", melds()));
        }
        return tree().objects("players", players);
    };
    for (int round = 0; round < 600; ++round) {
        Tree message = tree();
        std::string cmd;
        // Eleven equally likely values: 0 to 9 have a case each and 10 falls to the default, the
        // restart.
        switch (pick(0, 10)) {
            case 0: {
                std::vector<Tree> players, positions;
                for (int i = pick(0, 5); i > 0; --i) {
                    players.push_back(seatCards(position(), pick(1, 5), "", "", {}, codes()));
                    positions.push_back(table_kit::player(seated(position(), pick(1, 5))));
                }
                // Set after seatCards has run, because that helper would convert the piles from
                // readable names, and these are already raw codes.
                for (Tree& p : players) p.text("thrownCards", codes()).text("takenCards", codes()).objects("revealedPhoms", melds());
                message.object("roomData", tree().integer("roomStakes", 100)).integer("state", pick(0, 4))
                    .objects("players", players).objects("positions", positions).objects("pendingPositions", {})
                    .integer("nocSize", pick(-5, 60)).integer("turnType", pick(-1, 5))
                    .object("countdown", tree().integer("position", position()).integer("seconds", pick(0, 30)));
                cmd = "10";
                break;
            }
            case 1: cmd = "1a"; message.text("cards", codes()).integer("firstPosition", position()); break;
            case 2: cmd = "1d"; message.text("pickCard", codes()).integer("pickPosition", position()); break;
            case 3:
                cmd = "1e";
                message.text("throwCard", codes()).integer("throwPosition", position()).boolean("revealTurn", pick(0, 1))
                    .boolean("sendCardTurn", pick(0, 1)).text("sendCards", codes()).integer("pickPosition", position());
                break;
            case 4:
                cmd = "1g";
                message.integer("takePosition", position()).text("takeCard", codes()).integer("moveFrom", position())
                    .integer("moveTo", position()).text("moveCard", codes());
                break;
            case 5:
                cmd = "1i";
                message.integer("revealPosition", position()).objects("phoms", melds()).boolean("sendCardTurn", pick(0, 1))
                    .text("sendCards", codes()).integer("pickPosition", position());
                break;
            case 6:
                cmd = "1j";
                message.integer("sendPosition", position())
                    .objects("sendCards", {tree().text("cards", codes()).integer("toPlayer", position()).integer("toPhom", pick(0, 4))})
                    .integer("pickPosition", position());
                break;
            case 7: cmd = "1k"; message = finish(); break;
            case 8: cmd = "1"; message.object("position", table_kit::player(seated(position(), pick(1, 5)))); break;
            case 9: cmd = "pe"; message.integer("position", position()); break;
            default: cmd = "1l"; message.objects("positions", {table_kit::player(seated(position(), pick(1, 5)))}); break;
        }
        // One message in five also carries a finish, whatever its kind. "1k" is left out because
        // it is a finish itself, and "10" because it describes a whole room.
        if (pick(0, 4) == 0 && cmd != "1k" && cmd != "10") message.object("finish", finish());
        serverSends(cmd, message);
        ASSERT_TRUE(deliver()) << cmd;
        if (round % 7 == 0) {
            // Loops over a copy of the hand, since the taps reach the screen and may change the
            // original list.
            for (int id : std::vector<int>(cc->board().handCards)) tapNode(cc->cardWidget(id));
            if (engine::Node* button = find("btnThrow")) tapNode(button);
        }
        // Shorter than a deal or a take needs to settle, so later messages often arrive in the
        // middle of a flight.
        advance(0.2f);
        // Two rules must hold after each round: the piles contain only valid card ids, and no more
        // than four positions are occupied.
        for (int seat = 0; seat < 4; ++seat) {
            for (int id : cc->board().thrownCards[seat]) ASSERT_TRUE(card_id::valid(id));
        }
        ASSERT_LE(screen->getOccupiedPositions().size(), 4u);
    }
}

TEST_F(TalaScreenTest, ARestartClearsTheTableAndSeatsThePlayersAgain) {
    fourPlayers();
    deal("7s 8s 9s 2h 5d Jc Kd Qh 4c 3d", 0);
    // The finish arrives right after the deal, with no time in between, so the dealing and the
    // opening of my throw turn are still pending when the table is cleared.
    serverSends("1k", tree().objects("players", {finishSeat(0, 0, "2h 5d"), finishSeat(1, 3, "As Ks")}));
    ASSERT_TRUE(deliver());
    // Only position 0 is seated again. The other three seats must be gone, not just emptied.
    serverSends("1l", tree().objects("positions", {table_kit::player(seated(0, 1))}));
    ASSERT_TRUE(deliver());
    // Gives any step left over from the old match time to run; none of them may bring back cards,
    // points or the throw button.
    advance(1.2f);
    EXPECT_TRUE(visibleCards().empty());
    EXPECT_TRUE(cc->board().handCards.empty());
    EXPECT_EQ(screen->getOccupiedPositions(), std::vector<int>{0});
    EXPECT_EQ(screen->getSeat(1), nullptr);
    EXPECT_FALSE(shown("pointBg1"));
    EXPECT_FALSE(shown("btnThrow"));
    EXPECT_FALSE(cc->get_tl_is_finish_match());
    EXPECT_TRUE(statusShows("text_chonguoichoi.png"));
}

// ---- Holding and dragging my cards ----------------------------------------------------------------------

TEST_F(TalaScreenTest, DraggingACardReordersTheHandOnceItMovesMoreThanTenPoints) {
    struct Case {
        const char* name;
        const char* dragged;
        int toSlot;  // the move goes to this slot's x plus dx
        float dx;
        bool follows;
        const char* hand;
    };
    const char* const dealt = "2s 3s 4s 5h 6h 8d 9c Jc Kd";
    // The first three rows fix the limit: a move of exactly ten points is still a tap. In the last
    // two, one move to the right passes both cards on the way, while one move to the left passes a
    // single card, so 6h, dragged as far as slot 1, only changes places with 5h.
    const Case cases[] = {
        {"nine points stay put", "2s", 0, 9, false, dealt},
        {"ten points stay put", "2s", 0, 10, false, dealt},
        {"eleven points follow the finger", "2s", 0, 11, true, dealt},
        {"right past two slots in one move", "2s", 2, 1, true, "3s 4s 2s 5h 6h 8d 9c Jc Kd"},
        {"left one slot per move", "6h", 1, -1, true, "2s 3s 4s 6h 5h 8d 9c Jc Kd"},
    };
    fourPlayers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the order and the selection of the case before, so each case starts from the same
        // dealt hand.
        restartFour();
        // Position 1 begins, so the hand is sorted while it isn't my turn.
        deal(dealt, 1);
        advance(1.2f);
        TalaCard* dragged = card(c.dragged);
        const float startX = dragged->getPositionX();
        const engine::Vec2 from = engine::testing::centreOf(dragged);
        // Moves along x only, at the height of the touch, so sideways distance alone decides
        // whether the drag starts.
        const engine::Vec2 to(TalaConfig::handSlot(c.toSlot).x + c.dx, from.y);
        engine::testing::touch(from, engine::EventTouch::EventCode::BEGAN);
        engine::testing::touch(to, engine::EventTouch::EventCode::MOVED);
        EXPECT_FLOAT_EQ(dragged->getPositionX(), c.follows ? to.x : startX);
        engine::testing::touch(to, engine::EventTouch::EventCode::ENDED);
        // The order changes during the move; only the widget still has to glide to its slot
        // afterwards.
        EXPECT_EQ(hand(), c.hand);
        advance(0.3f);
        const auto& order = cc->board().handCards;
        const int index = static_cast<int>(std::find(order.begin(), order.end(), cards::id(c.dragged)) - order.begin());
        EXPECT_FLOAT_EQ(dragged->getPositionX(), TalaConfig::handSlot(index).x) << "it settles at its new slot";
        // This holds for the short moves as well: nine points and eleven both end with the card
        // selected.
        EXPECT_FLOAT_EQ(dragged->getPositionY(), raisedY()) << "and the release selects it";
    }
}

TEST_F(TalaScreenTest, ACardTheServerTakesFromUnderMyFingerLetsTheHandGo) {
    struct Case {
        const char* name;
        const char* cmd;
        Tree message;
    };
    // Three different ways for 7s to leave my hand. Each message goes through its own handler, and
    // each has to release a card that is being held.
    const Case cases[] = {
        {"thrown", "1e",
         tree().text("throwCard", cards::wire("7s")).integer("throwPosition", 0).boolean("revealTurn", false)
             .boolean("sendCardTurn", false).text("sendCards", "").integer("pickPosition", 1)},
        {"laid in a meld", "1i",
         tree().integer("revealPosition", 0).objects("phoms", {meld(2, "7s 8s 9s")}).boolean("sendCardTurn", false)
             .text("sendCards", "").integer("pickPosition", 1)},
        {"sent to a meld", "1j",
         tree().integer("sendPosition", 0)
             .objects("sendCards", {tree().text("cards", cards::wire("7s")).integer("toPlayer", 1).integer("toPhom", 5)})
             .integer("pickPosition", 1)},
    };
    ownPlayer({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runningRoom({seatCards(0, 1, "", "", {}, cards::wire("7s 8s 9s 2h 5d Jc Qh 4c 3d")),
                     seatCards(1, 2, "", "", {meld(5, "4s 5s 6s")}, ""), seatCards(2, 3, "", "", {}, ""),
                     seatCards(3, 4, "", "", {}, "")},
                    3, 1);
        advance(1.2f);
        const engine::Vec2 finger = engine::testing::centreOf(card("7s"));
        // The finger goes down and stays down while the message is delivered, so 7s is the held
        // card at the moment it leaves the hand.
        engine::testing::touch(finger, engine::EventTouch::EventCode::BEGAN, 1);
        serverSends(c.cmd, c.message);
        ASSERT_TRUE(deliver());
        ASSERT_EQ(hand().find("7s"), std::string::npos);
        // The release comes for a card that is no longer in my hand. It must still end the hold,
        // or the tap on 2h below would have no effect.
        engine::testing::touch(finger, engine::EventTouch::EventCode::ENDED, 1);
        advance(0.5f);
        tapNode(card("2h"));
        advance(0.3f);
        EXPECT_FLOAT_EQ(card("2h")->getPositionY(), raisedY()) << "another card can be picked";
    }
}

TEST_F(TalaScreenTest, TheArrangeButtonWorksAgainWhenATakenCardsFlightIsCut) {
    struct Case {
        const char* name;
        const char* cmd;
        Tree message;
    };
    const std::vector<Tree> everyone = fourSeated();
    const Case cases[] = {
        {"a restart", "1l", tree().objects("positions", everyone)},
        {"a room state", "10",
         tree().object("roomData", tree().integer("roomStakes", 1000)).integer("state", 1).objects("positions", everyone)
             .objects("players", {}).objects("pendingPositions", {}).integer("nocSize", 0)},
        // The finish lays the taken card in my meld, which stops its flight.
        {"the finish", "1k",
         tree().objects("players", {finishSeat(0, 0, "2h 5d Jc Qh 4c 3d", {meld(1, "7s 8s 9s")})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fourPlayers();
        // 8s and 9s wait for the 7s that position 3 throws, so the take is a normal one with a
        // meld to fly into.
        deal("8s 9s 2h 5d Jc Qh 4c 3d Kd", 3);
        advance(1.2f);
        throws(3, "7s", 0);
        serverSends("1g", tree().integer("takePosition", 0).text("takeCard", cards::wire("7s")).integer("moveFrom", 0)
                              .integer("moveTo", 0).text("moveCard", ""));
        ASSERT_TRUE(deliver());
        // No time passes after the take, so the card is still flying when this message stops it.
        // The step at the end of the flight can't be relied on to switch the button on again.
        serverSends(c.cmd, c.message);
        ASSERT_TRUE(deliver());
        advance(1.0f);
        auto* arrange = dynamic_cast<engine::ui::Button*>(findAny("btnArrange"));
        ASSERT_NE(arrange, nullptr);
        EXPECT_TRUE(arrange->isTouchEnabled());
    }
    // After the restart a new hand arranges at a tap.
    restartFour();
    deal("Ks 2s 4s 9h 9d 3c Qs 10h 5d", 1);
    advance(1.2f);
    // The count has run on through the cases above, so the press is measured as a difference.
    const int presses = cc->getArrangeCount();
    tapNamed("btnArrange");
    EXPECT_EQ(cc->getArrangeCount(), presses + 1);
    EXPECT_NE(hand(), "Ks 2s 4s 9h 9d 3c Qs 10h 5d");
}

}  // namespace
