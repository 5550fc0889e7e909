// The dem la table: what differs from the Tien len table, as a player sees it.
#include <gtest/gtest.h>

#include "TienLenTableTest.h"
#include "2_games/tienlen/TLDLScreen.h"
#include "3_table/cards/CardUp.h"
#include "3_table/seat/UserInfo.h"

namespace {

using namespace tienlen_table;
using cards::ids;
using TLDLScreenTest = TienLenTableTest<TLDLScreen>;
using TLMNScreenTest = TienLenTableTest<TLMNScreen>;

// Position 1 throws and is also next. Even after 1.5 seconds the king remains both in the table
// set and on the screen; the following throw, a lower card, replaces it in both.
TEST_F(TLDLScreenTest, KeepingTheLeadKeepsTheSetUntilTheNextRound) {
    openWaiting(0, {1});
    deal("3s 4h 5c 6d 7c 8d 9s 10d Jc Qh Ks As 2d", 1);
    throwFrom(1, "Kh", 1);
    advance(1.5f);
    EXPECT_EQ(cards::names(screen->getTableSet()), "Kh");
    EXPECT_TRUE(screen->cardOf(cards::id("Kh"))->isVisible());
    throwFrom(1, "3c", 0, true);
    EXPECT_EQ(cards::names(screen->getTableSet()), "3c");
    EXPECT_FALSE(screen->cardOf(cards::id("Kh"))->isVisible());
}

// The user ids are 20 and 21, so the screen watches without a hand of its own, and the deal is
// empty. The throw by position 1 carries the finished hand of position 0, whose cards must be
// visible with no time advanced, at scale 0.4.
TEST_F(TLDLScreenTest, APlayerWhoGoesOutShowsTheRemainingCardsAtOnce) {
    screen = open<TLDLScreen>();
    pb::tlmn::PB_TLMN_RoomState state;
    state.set_state(1);
    for (int p : {0, 1}) *state.add_positions() = playerAt(p, 20 + p, "p" + std::to_string(p));
    serverSendsMessage("0", state);
    ASSERT_TRUE(deliver());
    deal("", 1);
    pb::tlmn::PB_TLMN_ThrowCards t;
    t.set_throwcards(cards::wire("Kh"));
    t.set_throwposition(1);
    t.set_nextposition(0);
    auto* hand = t.add_finishedhands();
    hand->set_position(0);
    hand->set_rank(4);
    hand->set_cards(cards::wire("3s 4h"));
    serverSendsMessage("0t", t);
    ASSERT_TRUE(deliver());
    EXPECT_TRUE(screen->cardOf(cards::id("3s"))->isVisible());
    EXPECT_FLOAT_EQ(screen->cardOf(cards::id("3s"))->getScale(), 0.4f);
    EXPECT_TRUE(screen->seatOf(0)->getU_FINISH_MATCH());
}

// Position 1 throws the two and stays next, so the tap happens out of turn. One tap on a four
// raises all eight cards from the threes to the sixes, and the throw button then sends exactly
// that set.
TEST_F(TLDLScreenTest, OutOfTurnFourConsecutivePairsCutASingleTwo) {
    openWaiting(0, {1});
    deal("3s 3h 4d 4c 5s 5h 6d 6c 9s Jc Qh Ks As", 1);
    throwFrom(1, "2h", 1);
    EXPECT_FALSE(screen->isMyTurn());
    tapCard("4d");
    EXPECT_EQ(cards::names(raised()), "3s 3h 4c 4d 5s 5h 6c 6d");
    EXPECT_TRUE(bright("btnThrow"));
    ASSERT_NE(arrow(), nullptr);
    EXPECT_FLOAT_EQ(arrow()->getPositionX(), find("btnThrow")->getPositionX());
    tapNamed("btnThrow");
    ASSERT_NE(lastSent("tc"), nullptr);
    EXPECT_EQ(*lastSent("tc")->body->getString("c"), cards::wire("3s 3h 4c 4d 5s 5h 6c 6d"));
}

// In turn on a single two, the tapped five belongs to four of a kind and to three consecutive pairs.
constexpr const char* kFivesAndPairs = "5s 5h 5d 5c 6d 6c 7s 7h 9s Jc Qh Ks As";

// Same hand, throw and tap as in the next test, so the difference in result comes from the screen
// alone. The expected names follow the hand's order within a rank (s, c, d, h), not the order
// dealt.
TEST_F(TLDLScreenTest, FourOfAKindBeforeThreeConsecutivePairsOnATwo) {
    openWaiting(0, {1});
    deal(kFivesAndPairs, 1);
    throwFrom(1, "2h", 0);
    tapCard("5s");
    EXPECT_EQ(cards::names(raised()), "5s 5c 5d 5h");
}

// Here the run of pairs wins: two fives go up with the sixes and sevens, and the other two fives
// stay down.
TEST_F(TLMNScreenTest, ThreeConsecutivePairsBeforeFourOfAKindOnATwo) {
    openWaiting(0, {1});
    deal(kFivesAndPairs, 1);
    throwFrom(1, "2h", 0);
    tapCard("5s");
    EXPECT_EQ(cards::names(raised()), "5s 5h 6c 6d 7s 7h");
}

// The finish has no hands and leaves the turn as it was, so taps still go through the suggestion
// against the eight. After three taps the nine is up: raised, lowered, raised again.
TEST_F(TLDLScreenTest, TapsStillSuggestAfterTheFinish) {
    openWaiting(0, {1});
    deal("3s 4h 5c 6d 7c 8d 9s 10d Jc Qh Ks As 2d", 1);
    throwFrom(1, "8s", 0);
    pb::tlmn::PB_TLMN_Finish finish;
    serverSendsMessage("0f", finish);
    ASSERT_TRUE(deliver());
    EXPECT_TRUE(screen->isMyTurn()) << "the finish does not clear the turn here";
    tapCard("9s");
    tapCard("9s");
    tapCard("9s");
    EXPECT_EQ(cards::names(raised()), "9s");
}

// Six seconds is past the five at which the spinner of the other table has stopped.
TEST_F(TLDLScreenTest, TheSpinnerHasNoTimeout) {
    openWaiting(0, {1});
    screen->setRotating(true);
    advance(6);
    EXPECT_NE(find("spinner"), nullptr) << "it turns until the screen stops it";
}

// Checked on both sides of the limit: still there at 4.5 seconds, gone at 5.5.
TEST_F(TLMNScreenTest, TheSpinnerStopsAfterFiveSeconds) {
    openWaiting(0, {1});
    screen->setRotating(true);
    advance(4.5f);
    EXPECT_NE(find("spinner"), nullptr);
    advance(1);
    EXPECT_EQ(find("spinner"), nullptr);
}

// The message is sent directly so that the counter can be read before any time passes. It still
// says 13 then, and 13 - 3 = 10 once 0.3 seconds have gone by.
TEST_F(TLDLScreenTest, ACounterDropsOnceTheThrownCardsHaveLanded) {
    openWaiting(0, {1});
    deal("3s 4h 5c 6d 7c 8d 9s 10d Jc Qh Ks As 2d", 1);
    CardUp* counter = screen->counterAt(screen->getIndexFromPosition(1));
    ASSERT_EQ(counter->getCardNumber(), 13);
    pb::tlmn::PB_TLMN_ThrowCards t;
    t.set_throwcards(cards::wire("6s 7s 8s"));
    t.set_throwposition(1);
    t.set_nextposition(0);
    serverSendsMessage("0t", t);
    ASSERT_TRUE(deliver());
    EXPECT_EQ(counter->getCardNumber(), 13);
    advance(0.3f);
    EXPECT_EQ(counter->getCardNumber(), 10);
}

}  // namespace
