// The dice game as a player sees it: the floating button over a table and over the lobby, the layer it
// opens, a match from "j" to "f" through the response queue, and what reaches the server.
#include <gtest/gtest.h>

#include <string>

#include "../table/TestTable.h"
#include "TableKit.h"
#include "5_services/ConstString.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/settings/UserDefault.h"
#include "engine/testing/Input.h"
#include "3_table/taixiu/ButtonMiniTaiXiu.h"
#include "3_table/taixiu/TaiXiuBets.h"
#include "3_table/taixiu/TaiXiuLayer.h"
#include "2_lobby/SelectScreen.h"
#include "6_state/lobby_info.h"
#include "6_state/user_info.h"
#include "7_wire/connection_object.h"
#include "7_wire/wire_messages.h"

namespace {

using table_kit::tree;

// Packs each die into three bits, the first die lowest: 6, 6, 5 gives 6 + 48 + 320 = 374. Nothing
// is range-checked, so a 7 still fits its field, which the bad dice test uses; a value of 8 or
// more would spill into the next die.
int dices(int a, int b, int c) {
    return a | (b << 3) | (c << 6);
}

// Plays the server for the dice layer: join(), betResult(), finish() and newMatch() each build one
// message, put it in the queue and deliver it before they return, so a test can check labels right
// after the call. An ASSERT in such a helper leaves only the helper; the calling test runs on.
class TaiXiuLayerTest : public table_kit::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        table_kit::OwnPlayer me;
        me.gold = 50'000;
        ownPlayer(me);
        // The flag is static, so it must be set before a scene opens and the button is tapped; the
        // logged-out test clears it again first.
        lobby_info::__LOGINED__ = true;
    }
    void TearDown() override {
        // Without this reset the static flag would carry the login into the next test of the
        // program.
        lobby_info::__LOGINED__ = false;
        TableTest::TearDown();
    }

    // The table with the dice layer opened from its floating button.
    TaiXiuLayer* openOnTable() {
        // Kept in table_ because a test later reads what the table took from the queue. If the tap
        // opens nothing, layer() returns null, so the caller has to check.
        table_ = open<TestTable>();
        tapNamed("btnMiniTaiXiu");
        step();
        return layer();
    }
    // The cast gives null both when no node has the name and when the node is of another class;
    // the logged-out test relies on null to show that no layer was made.
    ButtonMiniTaiXiu* button() const { return dynamic_cast<ButtonMiniTaiXiu*>(findAny("btnMiniTaiXiu")); }
    TaiXiuLayer* layer() const { return dynamic_cast<TaiXiuLayer*>(findAny("taiXiuLayer")); }

    // Totals and player counts are fixed so tests can expect literal texts. histories is a bit
    // mask with bit 0 first in the strip, and own is a stake on tài only, left unset when it is 0.
    void join(int id, int remain, int histories, int own = 0) {
        wire::PB_TX_State state;
        state.set_id(id);
        state.set_remainseconds(remain);
        state.set_totaltai(120'000);
        state.set_taiusercount(3);
        state.set_totalxiu(80'000);
        state.set_xiuusercount(2);
        state.set_histories(histories);
        if (own) state.set_tai(own);
        serverSendsMessage("j", state, "");
        ASSERT_TRUE(deliver());
    }
    // The plus amounts are what this bet added, while balance is the whole gold afterwards. The
    // xỉu player count is left unset on purpose: it reads as 0, and the match test expects the old
    // label to stay.
    void betResult(int plusTai, int plusXiu, int64_t balance) {
        wire::PB_TX_BetResult result;
        result.set_plustai(plusTai);
        result.set_plusxiu(plusXiu);
        result.set_balance(balance);
        result.set_taiusercount(4);
        result.set_totaltai(122'000);
        result.set_totalxiu(80'500);
        serverSendsMessage("b", result, "");
        ASSERT_TRUE(deliver());
    }
    // All money fields are sent even when 0, and balance is the absolute gold after the payout;
    // nothing here checks that the amounts add up, so the caller must keep them consistent.
    void finish(int dice, int winTai, int winXiu, int returnTai, int returnXiu, int64_t balance) {
        wire::PB_TX_Finish f;
        f.set_dices(dice);
        f.set_wintai(winTai);
        f.set_winxiu(winXiu);
        f.set_returntai(returnTai);
        f.set_returnxiu(returnXiu);
        f.set_balance(balance);
        serverSendsMessage("f", f, "");
        ASSERT_TRUE(deliver());
    }
    // Carries only the id and the time, so totals, counts and history read as their defaults on
    // the receiving side.
    void newMatch(int id, int remain) {
        wire::PB_TX_State state;
        state.set_id(id);
        state.set_remainseconds(remain);
        serverSendsMessage("n", state, "");
        ASSERT_TRUE(deliver());
    }
    // Slots 0 to 17 hold the past results and slot 18 the roll just finished, so 18 means no new
    // result is shown and 19 means one is. Each comparison adds 0 or 1.
    int stripIcons() const {
        int count = 0;
        for (int i = 0; i < 19; ++i) count += find("txStrip/txStrip" + std::to_string(i)) != nullptr;
        return count;
    }
    static std::string text(const char* key) { return ConstString::getInstance()->getString(key); }

    // Set only by openOnTable(); it stays null in tests that open the table or the lobby
    // themselves.
    TestTable* table_ = nullptr;
};

TEST_F(TaiXiuLayerTest, AMatchFromJoinToFinishWithBetsOnBothSides) {
    TaiXiuLayer* dice = openOnTable();
    ASSERT_NE(dice, nullptr);
    ASSERT_NE(lastSent("j"), nullptr);
    EXPECT_TRUE(lastSent("j")->toZone());
    EXPECT_TRUE(table_kit::isShown(dice));

    // History 1 has only bit 0 set, so the first icon is xỉu and the other 17 are tài.
    join(77, 30, 1);
    EXPECT_EQ(textOf("lbTxMatch"), "#77");
    EXPECT_EQ(textOf("lbTxTotalTai"), "120.000");
    EXPECT_EQ(textOf("lbTxPlayersXiu"), "2");
    EXPECT_EQ(stripIcons(), 18);
    EXPECT_TRUE(table_kit::showsFrame(find("txStrip/txStrip0"), "xiu_icon.png"));
    EXPECT_TRUE(table_kit::showsFrame(find("txStrip/txStrip17"), "tai_icon.png"));
    EXPECT_EQ(textOf("lbTxCountdown"), "30");

    // "u" refreshes only the totals and counts.
    wire::PB_TX_State update;
    // No id is set in this message, which is why the match label below must still read #77.
    update.set_totaltai(130'000);
    update.set_taiusercount(5);
    update.set_totalxiu(90'000);
    update.set_xiuusercount(2);
    serverSendsMessage("u", update, "");
    ASSERT_TRUE(deliver());
    EXPECT_EQ(textOf("lbTxTotalTai"), "130.000");
    EXPECT_EQ(textOf("lbTxPlayersTai"), "5");
    EXPECT_EQ(textOf("lbTxMatch"), "#77");

    // Tài: a chip of 1,000 (gold below 100,000), doubled, confirmed.
    tapNamed("btnTxTai");
    EXPECT_EQ(dynamic_cast<engine::ui::Button*>(find("btnTxChip2"))->getTitleText(), "+1K");
    tapNamed("btnTxChip2");
    tapNamed("btnTxX2");
    // The chip of 1,000 doubled by the x2 button is still pending; nothing is sent before the
    // confirm tap.
    EXPECT_EQ(textOf("lbTxPendingTai"), "2.000");
    tapNamed("btnTxConfirm");
    const auto* tai = lastSent("t");
    ASSERT_NE(tai, nullptr);
    EXPECT_TRUE(tai->toZone());
    // The match id travels inside the same long as the amount, so a bet is tied to match 77.
    EXPECT_EQ(tai->body->getLong(""), tx_bets::encodeBet(77, 2000));
    // 50,000 less the 2,000 staked leaves 48,000.
    betResult(2000, 0, 48'000);
    EXPECT_EQ(user_info::gold, 48'000);
    EXPECT_EQ(textOf("lbTxOwnTai"), "2.000");
    EXPECT_EQ(textOf("lbTxPlayersTai"), "4");
    EXPECT_EQ(textOf("lbTxPlayersXiu"), "2");  // a count of 0 leaves the label
    ASSERT_FALSE(table_->taken.empty());
    EXPECT_EQ(table_->taken.back(), "ombrupdate");  // the table redrew its gold

    // Xỉu by the keypad: 5, 0, 0.
    tapNamed("btnTxXiu");
    tapNamed("btnTxOther");
    tapNamed("txKeypad/btnTxKey5");
    tapNamed("txKeypad/btnTxKey0");
    tapNamed("txKeypad/btnTxKey0");
    EXPECT_EQ(textOf("lbTxPendingXiu"), "500");
    tapNamed("txKeypad/btnTxKeypadConfirm");
    ASSERT_NE(lastSent("x"), nullptr);
    EXPECT_EQ(lastSent("x")->body->getLong(""), tx_bets::encodeBet(77, 500));
    // The second bet takes 500 from 48,000. The plus for tài is 0 because that side gained nothing
    // this time.
    betResult(0, 500, 47'500);

    // The roll: 6 6 5 is 17, tài; tài won 3,800, xỉu lost 500.
    finish(dices(6, 6, 5), 3800, 0, 0, 0, 51'300);
    // 47,500 plus the 3,800 won. The gold is already updated here, before the bowl opens.
    EXPECT_EQ(user_info::gold, 51'300);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("enable_count_match", 0), 1);
    // Together with the 0.3 s below this brackets the moment the dice appear: later than 4.8 s and
    // no later than 5.1 s after the finish.
    advance(4.8f);
    EXPECT_EQ(find("txDie0"), nullptr);  // the bowl still shakes
    advance(0.3f);
    EXPECT_NE(find("txDie0"), nullptr);
    EXPECT_EQ(textOf("btnTxResult/lbTxResult"), "17");
    // The 19th icon appears with the dice. It is tài because 17 is at least 11.
    EXPECT_EQ(stripIcons(), 19);
    EXPECT_TRUE(table_kit::showsFrame(find("txStrip/txStrip18"), "tai_icon.png"));
    step(2);
    EXPECT_TRUE(table_kit::showsFrame(find("btnMiniTaiXiu/txIcon"), "ve_tai.png"));
    EXPECT_EQ(textOf("txPayout/lbTxWin"), text("WIN") + ": 3.800");
    // Both return amounts were 0, so the payout has no refund line.
    EXPECT_EQ(find("txPayout/lbTxRefund"), nullptr);
    // The tài picture on the floating button is only a flash; after about two seconds the normal
    // picture is back.
    advance(2.1f);
    EXPECT_TRUE(table_kit::showsFrame(find("btnMiniTaiXiu/txIcon"), "tx.png"));

    // Close: "l" to the zone, the layer hides and the button counts the rest down.
    tapNamed("btnTxClose");
    ASSERT_NE(lastSent("l"), nullptr);
    EXPECT_TRUE(lastSent("l")->toZone());
    // A new match arriving after the close must not bring the layer back.
    newMatch(78, 25);
    EXPECT_FALSE(table_kit::isShown(dice));
}

TEST_F(TaiXiuLayerTest, ClosingShowsTheCountdownOnTheButton) {
    openOnTable();
    join(5, 10, 0);
    step(40);  // 10 s less two thirds of a second
    tapNamed("btnTxClose");
    ASSERT_TRUE(deliver());
    EXPECT_FALSE(table_kit::isShown(layer()));
    // 40 frames at 60 a second are 0.67 s, and 10 - 0.67 = 9.33. The button takes over the time
    // left in the layer instead of starting again.
    EXPECT_NEAR(button()->remainingSeconds(), 9.33f, 0.05f);
    step();
    // Seconds are cut, not rounded: a little over 9.3 shows as 09.
    EXPECT_EQ(textOf("btnMiniTaiXiu/lbTxButtonCountdown"), "00 : 09");

    // Open again: "j" is sent once more and the layer shows.
    clearSent();
    tapNamed("btnMiniTaiXiu");
    EXPECT_EQ(sentOf("j").size(), 1u);
    EXPECT_TRUE(table_kit::isShown(layer()));
    tapNamed("btnMiniTaiXiu");  // covered by the open layer: nothing more
    EXPECT_EQ(sentOf("j").size(), 1u);

    serverSends("tai_xiu_leave_room", [] {
        auto obj = std::make_shared<connection_object>();
        // The server's own remaining time replaces the button's count: 10.2 s less one frame is
        // still shown as 10.
        obj->put<float>("time_remain", 10.2f, connection_data_wrapper::TYPE_FLOAT);
        return obj;
    }());
    ASSERT_TRUE(deliver());
    step();
    EXPECT_EQ(textOf("btnMiniTaiXiu/lbTxButtonCountdown"), "00 : 10");
    // Eleven seconds outlast the 10.2, and at zero the label is removed instead of showing 00 :
    // 00.
    advance(11);
    EXPECT_EQ(find("btnMiniTaiXiu/lbTxButtonCountdown"), nullptr);
}

TEST_F(TaiXiuLayerTest, RefusedBetsAreNotSent) {
    openOnTable();
    join(9, 30, 0);
    struct Case {
        const char* what;
        std::vector<std::string> taps;
        const char* toast;
    } cases[] = {
        {"keypad below the minimum", {"btnTxOther", "txKeypad/btnTxKey1", "txKeypad/btnTxKey9",
                                      "txKeypad/btnTxKeypadConfirm"},
         "Số tiền cược mỗi lần không được nhỏ hơn 20"},
        {"above the gold", {"btnTxOther", "txKeypad/btnTxKey6", "txKeypad/btnTxKey0", "txKeypad/btnTxKey000",
                            "txKeypad/btnTxKeypadConfirm"},
         "Số tiền cược không được lớn hơn số vàng đang có"},
        {"nothing composed", {"btnTxConfirm"}, ""},
    };
    // All cases run in the same match, so each starts with an empty record of sent messages. The
    // amounts typed are 19, just under the minimum of 20, and 60,000, above the 50,000 gold.
    for (const Case& c : cases) {
        clearSent();
        tapNamed("btnTxTai");
        for (const std::string& tap : c.taps) tapNamed(tap);
        step();
        EXPECT_TRUE(sentOf("t").empty()) << c.what;
        // An empty toast text means the case makes no claim about a toast.
        if (*c.toast) {
            EXPECT_EQ(toastText(), c.toast) << c.what;
        }
        // A refusal also deselects the side, so the next case has to tap tài again.
        EXPECT_EQ(layer()->side(), TaiXiuLayer::kNone) << c.what;
        step(200);
    }
    // Exactly the gold is sent.
    user_info::gold = 6000;
    tapNamed("btnTxTai");
    tapNamed("btnTxOther");
    for (const char* key : {"txKeypad/btnTxKey6", "txKeypad/btnTxKey000", "txKeypad/btnTxKeypadConfirm"}) tapNamed(key);
    ASSERT_NE(lastSent("t"), nullptr);
    EXPECT_EQ(lastSent("t")->body->getLong(""), tx_bets::encodeBet(9, 6000));

    // Once the countdown ran out the sides take no bet.
    advance(31);
    tapNamed("btnTxXiu");
    EXPECT_EQ(layer()->side(), TaiXiuLayer::kClosed);
    EXPECT_EQ(find("btnTxChip0"), nullptr);
}

TEST_F(TaiXiuLayerTest, ANewMatchCancelsTheRollAndThePayout) {
    openOnTable();
    join(3, 20, 0, 1000);
    // 1 1 1 is 3, xỉu, so the 1,000 on tài is lost and 50,000 becomes 49,000. Without the new
    // match this would show a loss line.
    finish(dices(1, 1, 1), 0, 0, 0, 0, 49'000);
    // The new match comes 1 s into the roll, well before the dice would appear at about 5 s.
    advance(1.0f);
    newMatch(4, 30);
    clearSent();
    // Long enough for every step of the old roll to have run if one had survived the new match.
    advance(6.0f);
    // Neither the dice, nor a 19th icon, nor the flash of the old roll; no payout over the new match.
    EXPECT_EQ(find("txDie0"), nullptr);
    EXPECT_EQ(stripIcons(), 18);
    EXPECT_TRUE(table_kit::showsFrame(find("btnMiniTaiXiu/txIcon"), "tx.png"));
    EXPECT_EQ(find("txPayout"), nullptr);
    EXPECT_EQ(textOf("lbTxMatch"), "#4");
}

TEST_F(TaiXiuLayerTest, ANewMatchAtAnyPointOfTheRollLeavesNoShakingPicture) {
    // The roll swaps the balancing picture for the shaking one 1.5 s after the finish and hides it again
    // when the shaking animation ends, 2.6 s + 39 frames after the finish.
    openOnTable();
    int match = 3;
    // The times fall on both sides of each change: three before the swap at 1.5 s, one while the
    // shaking runs, one after it ends at about 3.25 s, and one after the dice are out.
    for (float seconds : {0.2f, 1.0f, 1.45f, 2.0f, 4.0f, 6.0f}) {
        SCOPED_TRACE(seconds);
        // The id grows only at the new match, so the next pass joins the match that the last one
        // started, as in 3 to 4, then 4 to 5.
        join(match, 20, 0);
        finish(dices(3, 4, 5), 0, 0, 0, 0, 50'000);
        advance(seconds);
        newMatch(++match, 30);
        advance(6.0f);
        EXPECT_EQ(find("txShaking"), nullptr);
        EXPECT_EQ(find("txBalancing"), nullptr);
        EXPECT_EQ(find("txDie0"), nullptr);
        // The bowl must be back as well; checking only that pictures are gone would pass on an
        // empty table.
        EXPECT_TRUE(table_kit::isShown(find("txBowl")));
    }
}

TEST_F(TaiXiuLayerTest, ALossShowsTheLossLineAndBadDiceShowNothing) {
    openOnTable();
    join(3, 20, 0, 2000);
    // 2 2 2 is 6, xỉu, against 2,000 on tài. With nothing won or returned, the loss line takes its
    // amount from the player's own stake given at the join.
    finish(dices(2, 2, 2), 0, 0, 0, 0, 48'000);
    advance(6.0f);
    EXPECT_EQ(textOf("txPayout/lbTxWin"), "Thua: -2000");

    join(4, 0, 0);
    wire::PB_TX_Finish bad;
    // The first die is 7, which no die can show. The whole roll is dropped: no dice, no result
    // button, no 19th icon, only a log line that counts dice from 1.
    bad.set_dices(dices(7, 1, 1));
    serverSendsMessage("f", bad, "");
    ASSERT_TRUE(deliver());
    advance(6.0f);
    EXPECT_EQ(find("txDie0"), nullptr);
    EXPECT_EQ(find("btnTxResult"), nullptr);
    EXPECT_EQ(stripIcons(), 18);
    EXPECT_TRUE(logged("die 1 is 7"));
}

TEST_F(TaiXiuLayerTest, TrendLogAndRules) {
    openOnTable();
    join(3, 20, 0);

    tapNamed("btnTxTrend");
    ASSERT_NE(lastSent("s"), nullptr);
    EXPECT_TRUE(lastSent("s")->toZone());
    // 12 and 4 in two bytes: 01100 00100 + zero padding (a third group of 0 is dropped).
    serverSendsParams("s", tree().bytes("", {0x61, 0x00}));
    ASSERT_TRUE(deliver());
    ASSERT_NE(find("txTrendPanel"), nullptr);
    EXPECT_TRUE(table_kit::showsFrame(find("txTrendBoard"), "bang_sc.png"));  // the board keeps its picture
    EXPECT_FLOAT_EQ(engine::testing::centreOf(find("txTrendBoard")).y, 360 + 50) << "50 points above the middle";
    EXPECT_NE(find("txTrendBoard/txTrendCells/txCell0"), nullptr);
    EXPECT_NE(find("txTrendBoard/txTrendCells/txCell1"), nullptr);
    EXPECT_EQ(find("txTrendBoard/txTrendCells/txCell2"), nullptr);
    // 12 is at least 11 and counts as tài, 4 counts as xỉu, so each side has one.
    EXPECT_EQ(textOf("lbTxTrendTai"), text("T") + ": 1");
    EXPECT_EQ(textOf("lbTxTrendXiu"), text("X") + ": 1");
    tapAt(engine::Vec2(10, 10));  // the dimmer, beside the panel
    EXPECT_EQ(find("txTrendPanel"), nullptr);

    tapNamed("btnTxLogs");
    ASSERT_NE(lastSent("o"), nullptr);
    // The panel is there before the server has answered; the rows come with the message below.
    EXPECT_NE(find("txLogsPanel"), nullptr);
    wire::PB_TX_Logs logs;
    auto* older = logs.add_logs();
    older->set_id(10);
    older->set_date(INT64_MAX);  // far out of range: still a row
    older->set_result(true);
    older->set_xiu(500);
    older->set_lose(500);
    auto* newer = logs.add_logs();
    newer->set_id(11);
    newer->set_date(1'700'000'000'000LL);
    newer->set_tai(2000);
    newer->set_win(1900);
    serverSendsMessage("o", logs, "");
    ASSERT_TRUE(deliver());
    EXPECT_TRUE(showsText("#11"));
    EXPECT_TRUE(showsText("+1900"));
    EXPECT_TRUE(showsText(text("T") + ": 2000"));
    EXPECT_TRUE(showsText("-500"));
    EXPECT_TRUE(showsText("--"));
    EXPECT_LT(find("txLogRow0")->getPositionY(), find("txLogsList")->getContentSize().height);
    // The y axis points up, so row 0 stands above row 1, and the line before it checks that the
    // top row lies inside the list.
    EXPECT_GT(find("txLogRow0")->getPositionY(), find("txLogRow1")->getPositionY());
    tapNamed("btnTxLogsClose");
    EXPECT_EQ(find("txLogsPanel"), nullptr);

    tapNamed("btnTxRules");
    EXPECT_NE(find("txRulesPanel"), nullptr);
    tapNamed("btnTxRulesClose");
    // Closing must take the dimmer away too, or it would keep covering the layer.
    EXPECT_EQ(find("txDimmer"), nullptr);
}

TEST_F(TaiXiuLayerTest, ADragMovesTheButtonToAnEdgeWithoutOpening) {
    open<TestTable>();
    ButtonMiniTaiXiu* floating = button();
    ASSERT_NE(floating, nullptr);
    const engine::Vec2 start = engine::testing::centreOf(floating);
    // Ten points or less is still a tap.
    engine::testing::drag(floating, {start, start + engine::Vec2(-6, -8)});
    EXPECT_EQ(sentOf("j").size(), 1u);
    tapNamed("btnTxClose");
    ASSERT_TRUE(deliver());
    clearSent();

    // Released at (700, 650), the button is in the upper right quarter, 580 from the right edge
    // and 70 from the top, so it goes to the top and keeps x = 700.
    engine::testing::drag(floating, {start, start + engine::Vec2(-100, 0), engine::Vec2(700, 650)});
    // Gives the button time to reach the edge before its position is read.
    advance(0.5f);
    EXPECT_TRUE(sentOf("j").empty());
    EXPECT_FLOAT_EQ(floating->getPositionX(), 700);
    EXPECT_FLOAT_EQ(floating->getPositionY(), 720 - floating->getContentSize().width / 2);
}

TEST_F(TaiXiuLayerTest, LoggedOutTheLobbyShowsItsLoginChoice) {
    lobby_info::__LOGINED__ = false;
    openScene(&SelectScreen::createScene, [](engine::Node* node) { return dynamic_cast<SelectScreen*>(node); });
    ASSERT_NE(button(), nullptr);
    clearSent();
    tapNamed("btnMiniTaiXiu");
    // The tap only queues a code; the login form comes once it is delivered, and nothing goes to
    // the server.
    EXPECT_EQ(queuedCodes(), std::vector<std::string>{"tx_not_login"});
    ASSERT_TRUE(deliver());
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(layer(), nullptr);
    EXPECT_NE(find("btnLogin"), nullptr);  // the login form
}

TEST_F(TaiXiuLayerTest, OverTheLobbyTheGoldFollowsAndALostConnectionHidesTheLayer) {
    openScene(&SelectScreen::createScene, [](engine::Node* node) { return dynamic_cast<SelectScreen*>(node); });
    tapNamed("btnMiniTaiXiu");
    ASSERT_NE(layer(), nullptr);
    join(12, 30, 0);
    tapNamed("btnTxTai");
    tapNamed("btnTxChip4");
    tapNamed("btnTxConfirm");
    ASSERT_NE(lastSent("t"), nullptr);
    // Bets go to the zone from the lobby too, where no table is open.
    EXPECT_TRUE(lastSent("t")->toZone());
    betResult(5000, 0, 45'000);
    EXPECT_TRUE(showsText("45.000"));  // the lobby's gold label

    serverSends("connection_lost");
    ASSERT_TRUE(deliver());
    EXPECT_FALSE(table_kit::isShown(layer()));
    EXPECT_TRUE(dialogShowing());
}

}  // namespace
