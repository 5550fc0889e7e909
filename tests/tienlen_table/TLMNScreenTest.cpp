// The Tien len table as a player sees it: server messages through the real dispatcher, frames on the
// virtual clock, taps on the cards and buttons, and what reached the server.
#include <gtest/gtest.h>

#include <cmath>

#include "ProtoMessages/v2.game.tlmn.pb.h"
#include "ReadableCards.h"
#include "5_services/dialogs/Toast.h"
#include "6_state/game_config.h"
#include "engine/ui/Layout.h"
#include "TableKit.h"
#include "TienLenTableTest.h"
#include "engine/settings/UserDefault.h"
#include "engine/testing/Input.h"
#include "engine/ui/Button.h"
#include "2_games/tienlen/TLMNScreen.h"
#include "6_state/game_timing_config.h"
#include "6_state/room_info.h"
#include "3_table/cards/Card.h"
#include "3_table/cards/CardUp.h"
#include "3_table/seat/UserInfo.h"

namespace {

using namespace tienlen_table;
using cards::ids;
using TLMNScreenTest = TienLenTableTest<TLMNScreen>;

// A seat index is the place on the screen as the player sees it, so it can change when someone
// joins. Position 2 sits opposite at index 2 until position 3 arrives, then moves to index 1.
TEST_F(TLMNScreenTest, SeatsAroundThePlayer) {
    openWaiting(0, {2});
    EXPECT_EQ(screen->getMyPosition(), 0);
    EXPECT_EQ(screen->getIndexFromPosition(2), 2) << "two players face each other";
    screen->createPlayer(*table_kit::player(seated(3, 13, "p3")).get(), false);
    EXPECT_EQ(screen->getIndexFromPosition(2), 1);
    EXPECT_EQ(screen->getIndexFromPosition(3), 3) << "with three the top seat stays empty";
    EXPECT_EQ(screen->arrangePos(), (std::vector<int>{0, 2, 3}));
}

// The join message names a position that is already taken. The list of positions and the seats
// themselves are checked separately, since a second seat could be left behind while the list looks
// right.
TEST_F(TLMNScreenTest, RepeatedSeatingKeepsOneSeatPerPosition) {
    openWaiting(0, {1});
    serverSends("1", table_kit::tree().object("position", table_kit::player(seated(1, 11, "again"))));
    ASSERT_TRUE(deliver());
    EXPECT_EQ(screen->getPositionsInRoom(), (std::vector<int>{0, 1}));
    EXPECT_EQ(seats().size(), 2u);
    EXPECT_EQ(seatAt(1)->userId, 11);
}

// The hand is ordered by rank, with twos highest, and by suit within a rank, so 7c comes before 7d
// although it was dealt after it.
TEST_F(TLMNScreenTest, DealSortsTheHandAndGivesTheTurn) {
    openWaiting(0, {1});
    deal("2h Ks 3s 7d 7c 4h 9s 10d Jc Qh As 5c 6d", 0);
    EXPECT_EQ(cards::names(screen->getHand()), "3s 4h 5c 6d 7c 7d 9s 10d Jc Qh Ks As 2h");
    EXPECT_TRUE(screen->isMyTurn());
    EXPECT_TRUE(bright("btnPass"));
    EXPECT_EQ(screen->counterAt(screen->getIndexFromPosition(1))->getCardNumber(), 13);
    EXPECT_EQ(room_info::roomState, 3);
    EXPECT_NE(find("btnThrow"), nullptr);
}

// Sixteen cards are dealt; the hand must hold thirteen.
TEST_F(TLMNScreenTest, HandIsCappedAtThirteenCards) {
    openWaiting(0, {1});
    deal("3s 4s 5s 6s 7s 8s 9s 10s Js Qs Ks As 2s 3h 4h 5h", 1);
    EXPECT_EQ(screen->getHand().size(), 13u);
}

// The same button behaves in two ways. In turn, a selection that does not beat the table is
// stopped on the client; out of turn, it is sent as it is and the server decides.
TEST_F(TLMNScreenTest, RuleCheckRefusesDuringTheTurnAndSendsOutOfTurn) {
    openWaiting(0, {1});
    deal("3s 4h 5c 7d 7c 9s 10d Jc Qh Ks As 2h 2d", 1);
    throwFrom(1, "8s", 0);
    EXPECT_TRUE(screen->isMyTurn());
    tapCard("3s");
    tapNamed("btnThrow");
    advance(0.2f);
    // A three cannot beat the eight, so nothing may have reached the server.
    EXPECT_TRUE(sentOf("tc").empty());
    EXPECT_TRUE(Toast::labelToast && table_kit::isShown(Toast::labelToast)) << "the refusal toast";
    EXPECT_EQ(raised(), ids("3s")) << "the refused selection stays";

    // The refused three is still selected and has to be lowered first, or it would remain part of
    // the selection when the nine is tapped.
    tapNamed("btnTakeDown");
    advance(0.1f);
    tapCard("9s");
    tapNamed("btnThrow");
    ASSERT_NE(lastSent("tc"), nullptr);
    EXPECT_EQ(*lastSent("tc")->body->getString("c"), cards::wire("9s"));

    // Out of turn the selection goes to the server unchecked.
    throwFrom(0, "9s", 1);
    EXPECT_FALSE(screen->isMyTurn());
    // Forget the earlier throw, so that finding a sent message below proves that this tap sent
    // one.
    clearSent();
    tapCard("3s");
    tapNamed("btnThrow");
    ASSERT_NE(lastSent("tc"), nullptr);
    EXPECT_EQ(*lastSent("tc")->body->getString("c"), cards::wire("3s"));
}

// One tap on a six brings up the pairs on both sides of it, fives and sevens, because three
// consecutive pairs cut a single two. The arrow then sits over the throw button.
TEST_F(TLMNScreenTest, TapOnASingleTwoRaisesThreeConsecutivePairs) {
    openWaiting(0, {1});
    deal("5s 5h 6d 6c 7s 7h 9d Jc Qh Ks As 3c 4d", 1);
    throwFrom(1, "2s", 0);
    tapCard("6d");
    EXPECT_EQ(cards::names(raised()), "5s 5h 6c 6d 7s 7h");
    EXPECT_TRUE(bright("btnThrow"));
    ASSERT_NE(arrow(), nullptr);
    EXPECT_FLOAT_EQ(arrow()->getPositionX(), find("btnThrow")->getPositionX());
}

// The two of diamonds ranks below the two of hearts, and the hand has no pairs or four of a kind
// to cut it with. The arrow therefore points at the pass button as soon as the turn comes, and
// passing removes it.
TEST_F(TLMNScreenTest, PassArrowWhenNothingBeatsTheTable) {
    openWaiting(0, {1});
    deal("3s 4h 5c 6d 7c 8d 9s 10d Jc Qh Ks As 2d", 1);
    throwFrom(1, "2h", 0);
    ASSERT_NE(arrow(), nullptr);
    EXPECT_FLOAT_EQ(arrow()->getPositionX(), find("btnPass")->getPositionX());
    tapNamed("btnPass");
    EXPECT_NE(lastSent("gu"), nullptr);
    EXPECT_EQ(arrow(), nullptr);
}

// Three cards leave each side: the own hand shrinks to 13 - 3 = 10, and the opponent's counter
// does the same. Each throw replaces the table set and is not added to it.
TEST_F(TLMNScreenTest, OwnThrowLeavesTheHandAndOthersCountersDrop) {
    openWaiting(0, {1});
    deal("3s 4h 5c 6d 7c 8d 9s 10d Jc Qh Ks As 2d", 0);
    throwFrom(0, "3s 4h 5c", 1);
    EXPECT_EQ(screen->getHand().size(), 10u);
    EXPECT_EQ(cards::names(screen->getTableSet()), "3s 4h 5c");
    throwFrom(1, "6s 7s 8s", 0);
    EXPECT_EQ(screen->counterAt(screen->getIndexFromPosition(1))->getCardNumber(), 10);
    EXPECT_EQ(cards::names(screen->getTableSet()), "6s 7s 8s");
}

// The pass of the own player also opens a new round, so one message has to lower the tapped nine,
// empty the table and hand the turn to position 1.
TEST_F(TLMNScreenTest, PassDropsTheSelectionAndANewRoundEmptiesTheTable) {
    openWaiting(0, {1});
    deal("3s 4h 5c 6d 7c 8d 9s 10d Jc Qh Ks As 2d", 1);
    throwFrom(1, "6s", 0);
    tapCard("9s");
    pb::tlmn::PB_TLMN_GiveUp g;
    g.set_giveupposition(0);
    g.set_newround(true);
    g.set_nextposition(1);
    serverSendsMessage("0g", g);
    ASSERT_TRUE(deliver());
    advance(0.1f);
    EXPECT_TRUE(raised().empty());
    EXPECT_TRUE(screen->getTableSet().empty());
    EXPECT_EQ(screen->cardOf(cards::id("6s"))->isVisible(), false);
    EXPECT_FALSE(screen->isMyTurn());
}

// The table set and the pictures of its cards are cleared at different times. The set is emptied
// at once, so that the next throw is a lead, while the king can still be seen for a moment.
TEST_F(TLMNScreenTest, KeepingTheLeadClearsTheTableLaterUnlessANewerThrowCame) {
    openWaiting(0, {1});
    deal("3s 4h 5c 6d 7c 8d 9s 10d Jc Qh Ks As 2d", 1);
    throwFrom(1, "Kh", 1, true);
    EXPECT_TRUE(screen->getTableSet().empty()) << "the thrower leads the next round";
    EXPECT_TRUE(screen->cardOf(cards::id("Kh"))->isVisible());
    advance(0.6f);
    EXPECT_FALSE(screen->cardOf(cards::id("Kh"))->isVisible());

    // The clearing left over from the queen is still pending when the jack lands. It must not take
    // the newer card off the table, even after a full second.
    throwFrom(1, "Qc", 1, true);
    throwFrom(1, "Jh", 0);  // arrives before the delayed clearing of the last one
    advance(1);
    EXPECT_TRUE(screen->cardOf(cards::id("Jh"))->isVisible());
    EXPECT_EQ(cards::names(screen->getTableSet()), "Jh");
}

// The throw names position 0 as next but also carries the finish, and the finish must win: no turn
// and no buttons.
TEST_F(TLMNScreenTest, FinishInAThrowEndsTheTurnAndCountsTheMatchOnce) {
    openWaiting(0, {1});
    deal("3s 4h 5c 6d 7c 8d 9s 10d Jc Qh Ks As 2d", 1);
    pb::tlmn::PB_TLMN_ThrowCards t;
    t.set_throwcards(cards::wire("Kh"));
    t.set_throwposition(1);
    t.set_nextposition(0);
    // Both entries go into the same list. The pointer to the first one stays valid after the
    // second is added, because protobuf keeps the messages of a repeated field in place; it is
    // copied again further down.
    auto* hand = t.mutable_finish()->add_hands();
    hand->set_position(1);
    hand->set_rank(1);
    hand->set_cards("");
    auto* mine = t.mutable_finish()->add_hands();
    mine->set_position(0);
    mine->set_rank(4);
    mine->set_cards(cards::wire("3s 4h"));
    serverSendsMessage("0t", t);
    ASSERT_TRUE(deliver());
    EXPECT_FALSE(screen->isMyTurn());
    EXPECT_TRUE(screen->get_tl_is_finish_match());
    EXPECT_EQ(find("optionLayer"), nullptr);
    // The server also sends the finish on its own after the throw. The stored count must still be
    // 1, not 2.
    pb::tlmn::PB_TLMN_Finish f;
    *f.add_hands() = *hand;
    serverSendsMessage("0f", f);
    ASSERT_TRUE(deliver());
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("enable_count_match", 0), 1);
}

// The new hand's best card is the two of clubs, which cannot beat the two of hearts left from the
// last match. If the turn were given before the table was cleared, the suggestion would find
// nothing to throw and put up the pass arrow.
TEST_F(TLMNScreenTest, DealClearsTheLastTableBeforeTheTurn) {
    openWaiting(0, {1});
    deal("3s 4h 5c 6d 7c 8d 9s 10d Jc Qh Ks As 2d", 1);
    throwFrom(1, "2h", 1);
    deal("3c 4c 5d 6h 7h 8h 9h 10h Jd Qd Kd Ad 2c", 0);
    EXPECT_TRUE(screen->getTableSet().empty());
    EXPECT_EQ(arrow(), nullptr) << "leading: nothing selected, no pass arrow";
}

// Nobody sits at positions 3, 7 and 9. Throws from such positions must leave the table empty, and
// the "pe" message for one must leave the seating as it was.
TEST_F(TLMNScreenTest, MessagesForUnknownPositionsAreSkipped) {
    openWaiting(0, {1});
    deal("3s 4h 5c 6d 7c 8d 9s 10d Jc Qh Ks As 2d", 1);
    throwFrom(7, "Kh", 3);
    throwFrom(3, "Kh", 1);
    EXPECT_TRUE(screen->getTableSet().empty());
    serverSends("pe", table_kit::tree().integer("position", 9));
    ASSERT_TRUE(deliver());
    EXPECT_EQ(screen->getPositionsInRoom().size(), 2u);
    EXPECT_TRUE(logged("position 7"));

    // A room state and a restart without their lists seat nobody (and read no freed list).
    serverSends("0", table_kit::tree().integer("state", 3));
    ASSERT_TRUE(deliver());
    EXPECT_EQ(screen->getPositionsInRoom().size(), 2u);
    serverSends("2", table_kit::tree());
    ASSERT_TRUE(deliver());
    EXPECT_TRUE(screen->getPositionsInRoom().empty());
}

// The touch begins on the three and gets no end. Once that card is thrown, the screen must let go
// of the touch, or the following tap on the nine could be taken for part of it.
TEST_F(TLMNScreenTest, TouchReleasedWhenItsCardLeavesTheHand) {
    openWaiting(0, {1});
    deal("3s 4h 5c 6d 7c 8d 9s 10d Jc Qh Ks As 2d", 0);
    Card* three = screen->cardOf(cards::id("3s"));
    engine::testing::touch(engine::testing::centreOf(three), engine::EventTouch::EventCode::BEGAN);
    throwFrom(0, "3s", 1);  // the server throws it (an earlier request) before the touch ends
    tapCard("9s");
    EXPECT_EQ(raised(), ids("9s"));
}

// Position 0 is listed alone, so the players at 1 and 2 must go, along with the hand of the match
// that was running.
TEST_F(TLMNScreenTest, RestartSeatsTheListedPlayersAfresh) {
    openWaiting(0, {1, 2});
    deal("3s 4h 5c 6d 7c 8d 9s 10d Jc Qh Ks As 2d", 1);
    pb::common::PBRestartGame restart;
    *restart.add_positions() = playerAt(0, 1, "me");
    serverSendsMessage("2", restart);
    ASSERT_TRUE(deliver());
    EXPECT_TRUE(screen->getHand().empty());
    EXPECT_EQ(screen->getPositionsInRoom(), std::vector<int>{0});
    EXPECT_NE(find("statusText"), nullptr) << "waiting for players";
}

}  // namespace

namespace {

// Distances are measured in hand slots. Dragging the first card 2.5 slots to the right takes it
// past two neighbours, the 4h and the 5c, but not past the 6d.
TEST_F(TLMNScreenTest, DraggingACardReordersTheHand) {
    openWaiting(0, {1});
    deal("3s 4h 5c 6d 7c 8d 9s 10d Jc Qh Ks As 2d", 1);
    Card* three = screen->cardOf(cards::id("3s"));
    const engine::Vec2 start = engine::testing::centreOf(three);
    const float step = screen->handSlot(1).x - screen->handSlot(0).x;
    engine::testing::drag(three, {start + engine::Vec2(20, 0), start + engine::Vec2(step * 2.5f, 0)});
    advance(0.3f);
    EXPECT_EQ(cards::names(std::vector<int>(screen->getHand().begin(), screen->getHand().begin() + 4)),
              "4h 5c 3s 6d");
    // Dragged past the last card: it stops at the end of the hand.
    Card* two = screen->cardOf(cards::id("2d"));
    const engine::Vec2 last = engine::testing::centreOf(two);
    // Far more than a slot, to show that the target place is limited to the last index.
    engine::testing::drag(two, {last + engine::Vec2(20, 0), last + engine::Vec2(300, 0)});
    advance(0.3f);
    EXPECT_EQ(screen->getHand().back(), cards::id("2d"));
}

// A single card leaves no gap between cards. A slot formula that divided by the number of gaps
// would give a position that is not finite, which the first check catches before the comparison
// with slot 0.
TEST_F(TLMNScreenTest, ThrowingDownToOneCardKeepsItInPlace) {
    openWaiting(0, {1});
    deal("3s 4h", 0);
    throwFrom(0, "3s", 1);
    advance(0.3f);
    const float x = screen->cardOf(cards::id("4h"))->getPositionX();
    EXPECT_TRUE(std::isfinite(x));
    EXPECT_FLOAT_EQ(x, screen->handSlot(0).x);
}

// A player who comes back during a match gets everything from one message: hand, last throw,
// counters and turn. Hand and throw are sent unsorted, and both must come out in card order.
TEST_F(TLMNScreenTest, RoomStateRestoresTheHandAndTheTable) {
    screen = open<TLMNScreen>();
    pb::tlmn::PB_TLMN_RoomState state;
    state.set_state(3);
    state.mutable_roomdata()->set_roomstakes(5000);
    for (int p : {0, 1}) {
        auto* player = state.add_players();
        *player->mutable_position() = playerAt(p, p == 0 ? 1 : 11, p == 0 ? "me" : "p1");
        player->set_cardnum(p == 0 ? 3 : 9);
    }
    // The argument is the index in the list, which equals the position here because the players
    // were added as 0 and 1.
    state.mutable_players(1)->set_giveup(true);
    state.set_onhandcards(cards::wire("Ks 3c 9d"));
    state.set_lastthrowncards(cards::wire("8h 8s"));
    // There is no separate field for the turn: the countdown's position tells whose it is.
    state.mutable_countdown()->set_position(0);
    state.mutable_countdown()->set_seconds(12);
    serverSendsMessage("0", state);
    ASSERT_TRUE(deliver());
    advance(1);
    EXPECT_EQ(cards::names(screen->getHand()), "3c 9d Ks");
    EXPECT_EQ(cards::names(screen->getTableSet()), "8s 8h");
    EXPECT_TRUE(screen->cardOf(cards::id("8h"))->isVisible());
    EXPECT_TRUE(screen->isMyTurn());
    EXPECT_EQ(screen->counterAt(screen->getIndexFromPosition(1))->getCardNumber(), 9);
    EXPECT_EQ(room_info::roomState, 3);
    // A single nine cannot answer a pair, so the tap raises just that card and the arrow stays on
    // the pass button.
    tapCard("9d");
    EXPECT_EQ(cards::names(raised()), "9d") << "no pair of nines to beat the eights";
    ASSERT_NE(arrow(), nullptr);
    EXPECT_FLOAT_EQ(arrow()->getPositionX(), find("btnPass")->getPositionX());
}

// Neither player is the viewer, which gives an own position of -1 and no option buttons. The two
// players take the side seats, indices 1 and 3, and the bottom seat stays free.
TEST_F(TLMNScreenTest, AViewerSeesTheGameWithoutButtons) {
    screen = open<TLMNScreen>();
    pb::tlmn::PB_TLMN_RoomState state;
    state.set_state(3);
    for (int p : {0, 2}) {
        auto* player = state.add_players();
        *player->mutable_position() = playerAt(p, 20 + p, "p" + std::to_string(p));
        player->set_cardnum(13);
    }
    serverSendsMessage("0", state);
    ASSERT_TRUE(deliver());
    EXPECT_EQ(screen->getMyPosition(), -1);
    EXPECT_EQ(find("optionLayer"), nullptr);
    EXPECT_NE(find("statusText"), nullptr);
    EXPECT_EQ(screen->getIndexFromPosition(0), 1);
    EXPECT_EQ(screen->getIndexFromPosition(2), 3);
}

TEST_F(TLMNScreenTest, ReceiptsDelayTheGoldResultEveryOtherTime) {
    openWaiting(0, {1});
    deal("3s 4h 5c 6d 7c 8d 9s 10d Jc Qh Ks As 2d", 1);
    // Builds a receipt message with one entry, for the user seated at position 1.
    const auto receipts = [](int64_t gold) {
        return table_kit::tree().objects(
            "receipts", {table_kit::tree().integer("userId", 11).longInt("gold", gold).longInt("goldAmount", 500)});
    };
    // Seven billion does not fit into 32 bits, so the amount must stay 64 bits wide all the way to
    // the seat. The balance changes at once; the result picture is not there yet and appears
    // within 0.9 seconds.
    serverSends("$", receipts(7'000'000'000LL));
    ASSERT_TRUE(deliver());
    EXPECT_EQ(seatAt(1)->seat->getGold(), 7'000'000'000LL);
    EXPECT_EQ(find("seat1/goldResult"), nullptr);
    advance(0.9f);
    EXPECT_NE(find("seat1/goldResult"), nullptr);
}

// The message is in Vietnamese, so the search in the dialog's text also shows that its UTF-8 bytes
// arrive unchanged.
TEST_F(TLMNScreenTest, ServerErrorShowsADialog) {
    openWaiting(0, {1});
    serverSends("er", table_kit::tree().integer("errorCode", 3).text("errorMessage", "Không đủ tiền"));
    ASSERT_TRUE(deliver());
    EXPECT_TRUE(dialogShowing());
    EXPECT_NE(dialogText().find("Không đủ tiền"), std::string::npos);
}

}  // namespace

namespace {

// The seats are counted as well as the positions, because a player seated twice would leave the
// list of positions correct but add a fourth seat.
TEST_F(TLMNScreenTest, ARoomStateInStateFourSeatsEachPlayerOnce) {
    screen = open<TLMNScreen>();
    pb::tlmn::PB_TLMN_RoomState state;
    state.set_state(4);
    for (int p : {0, 1, 3}) {
        auto* player = state.add_players();
        *player->mutable_position() = playerAt(p, p == 0 ? 1 : 10 + p, "p" + std::to_string(p));
    }
    serverSendsMessage("0", state);
    ASSERT_TRUE(deliver());
    EXPECT_EQ(screen->getPositionsInRoom(), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(seats().size(), 3u);
    EXPECT_EQ(screen->getIndexFromPosition(1), 1);
    EXPECT_EQ(screen->getIndexFromPosition(3), 3);
}

// The number and the status text end separately: after 3.1 seconds the number is gone, but the
// text that asks to wait for the start remains.
TEST_F(TLMNScreenTest, StartCountdownAndItsEnd) {
    struct Case {
        int seconds;
        float after;
        const char* shown;  // the countdown's text then, or null when it is hidden
    };
    // Started at 0 it hides at once, on this table as on the others (tests/table/StartCountdownTest.cpp).
    const Case cases[] = {{3, 0.5f, "2"}, {3, 3.1f, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s, after " + std::to_string(c.after));
        // The length of the countdown is global, so it is set before the "3n" message that starts
        // it and put back to 0 after the loop for the tests that follow.
        game_config::STARTGAMECOUNTDOWNSECONDS = c.seconds;
        openWaiting(0, {1});
        serverSends("3n");
        ASSERT_TRUE(deliver());
        advance(c.after);
        EXPECT_TRUE(table_kit::showsFrame(find("statusText"), "text_doivanmoibatdau.png", "text.plist"));
        if (c.shown) {
            EXPECT_EQ(textOf("statusCountdown"), c.shown);
        } else {
            EXPECT_EQ(find("statusCountdown"), nullptr);
        }
    }
    game_config::STARTGAMECOUNTDOWNSECONDS = 0;
}

// What "3m" leaves on the screen depends on the room state and on whether anyone is seated; each
// case pairs one such situation with the status text expected.
TEST_F(TLMNScreenTest, StartCountdownStopsByTheRoomState) {
    struct Case {
        int roomState;
        bool seated;
        const char* status;  // the status text after "3m", or null when hidden
    };
    const Case cases[] = {
        {1, true, nullptr},                           // a known state: the countdown goes
        {-1, false, "text_chonguoichoi.png"},         // no game yet and nobody seated: waiting for players
        {-1, true, "text_doivanmoibatdau.png"},       // no game yet, players seated: it stays as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.roomState) + (c.seated ? " seated" : " empty"));
        game_config::STARTGAMECOUNTDOWNSECONDS = 5;
        if (c.seated) {
            openWaiting(0, {1});
        } else {
            screen = open<TLMNScreen>();
        }
        serverSends("3n");
        ASSERT_TRUE(deliver());
        // Written directly, and after "3n" has been handled, so that opening the table cannot
        // replace the value the case needs.
        room_info::roomState = c.roomState;
        serverSends("3m");
        ASSERT_TRUE(deliver());
        if (c.status) {
            EXPECT_TRUE(table_kit::showsFrame(find("statusText"), c.status, "text.plist"));
        } else {
            EXPECT_EQ(find("statusText"), nullptr);
            EXPECT_EQ(find("statusCountdown"), nullptr);
        }
    }
    game_config::STARTGAMECOUNTDOWNSECONDS = 0;
}

// Of the three thrown cards, two are in the own hand and are skipped. That leaves the ten on the
// table, and the opponent's counter falls by one, from 13 to 12, not by three.
TEST_F(TLMNScreenTest, AnotherPlayersThrowNeverTakesTheOwnCards) {
    openWaiting(0, {1});
    deal("3s 4h 5c 6d 7c 8d 9s 10d Jc Qh Ks As 2d", 1);
    throwFrom(1, "9s 10s Jc", 0);  // the nine and the jack are in the own hand
    EXPECT_EQ(screen->getHand().size(), 13u);
    EXPECT_EQ(screen->cardOf(cards::id("Jc"))->getC_State(), 1) << "still held";
    EXPECT_EQ(cards::names(screen->getTableSet()), "10s");
    EXPECT_EQ(screen->counterAt(screen->getIndexFromPosition(1))->getCardNumber(), 12);
    EXPECT_TRUE(logged("of the own hand in the throw of position 1 skipped"));
}

TEST_F(TLMNScreenTest, PassWatchingAndReadyMarksOnTheSeats) {
    // Gives the picture file of a seat's mark. A seat without the panel yields an empty string,
    // because a dynamic_cast of null is null, so "" means no mark in the checks below.
    const auto mark = [this](int position) {
        auto* panel = dynamic_cast<engine::ui::Layout*>(find("seat" + std::to_string(position) + "/statusPanel"));
        return panel ? panel->getBackGroundImageFile() : std::string();
    };
    screen = open<TLMNScreen>();
    pb::tlmn::PB_TLMN_RoomState state;
    state.set_state(3);
    for (int p : {0, 1, 3}) {
        auto* player = state.add_players();
        *player->mutable_position() = playerAt(p, p == 0 ? 1 : 10 + p, "p" + std::to_string(p));
        player->set_cardnum(13);
    }
    state.mutable_players(1)->set_giveup(true);
    *state.add_pendingpositions() = playerAt(2, 12, "p2");
    state.add_readyplayers(3);
    state.add_readyplayers(9);  // nobody sits there
    state.set_onhandcards(cards::wire("3s 4h 5c"));
    state.mutable_countdown()->set_position(3);
    state.mutable_countdown()->set_seconds(10);
    serverSendsMessage("0", state);
    ASSERT_TRUE(deliver());
    EXPECT_EQ(mark(0), "");
    EXPECT_EQ(mark(1), "bo_luot.png");
    EXPECT_EQ(mark(2), "dang_xem.png");
    EXPECT_FALSE(screen->seatOf(2)->getIsPlaying());
    EXPECT_EQ(mark(3), "san_sang.png");

    // The player at 3, marked ready until now, passes, and this pass also opens a new round. The
    // pass mark has to replace the ready mark first and be cleared only later.
    pb::tlmn::PB_TLMN_GiveUp g;
    g.set_giveupposition(3);
    g.set_newround(true);
    g.set_nextposition(0);
    serverSendsMessage("0g", g);
    ASSERT_TRUE(deliver());
    EXPECT_EQ(mark(3), "bo_luot.png");
    advance(0.7f);
    EXPECT_EQ(mark(3), "bo_luot.png") << "the pass mark stays a while into the new round";
    // That makes 0.9 seconds in all. Both pass marks are gone by then, the one from the room state
    // as well as the new one, and the ready mark at 3 does not come back.
    advance(0.2f);
    EXPECT_EQ(mark(1), "");
    EXPECT_EQ(mark(3), "");
    EXPECT_EQ(mark(2), "dang_xem.png") << "a watcher keeps the mark";
}

}  // namespace
