// The table screen base on a minimal table: furniture, leaving, the common responses, the centre ring.
#include <gtest/gtest.h>

#include "TableKit.h"
#include "TestTable.h"
#include "5_services/ConstString.h"
#include "6_state/game_config.h"
#include "engine/settings/UserDefault.h"
#include "engine/testing/Input.h"
#include "2_lobby/SelectScreen.h"
#include "6_state/lobby_info.h"
#include "6_state/user_info.h"

namespace {

// Exercises what tables share, using a minimal one: the overlay, leaving, the common server codes,
// the turn ring, titles and the jackpot button. Each test opens a table with the own player at
// position 0 and a second player at 1, then either taps and reads the requests sent, or queues a
// server code and steps frames until the table has handled it. A new table starts under the
// marquee overlay, so tests that tap its buttons take that away first. Some results land in global
// state such as the lobby flags, not on the screen.
class GameBaseScreenTest : public table_kit::TableTest {
protected:
    TestTable* openTable() {
        TestTable* table = open<TestTable>();
        table->seat(0, user_info::userId, user_info::username, user_info::gold, "Chủ bàn");
        table->seat(1, 77, "binh", 2'000'000, "Bình");
        return table;
    }
};

TEST_F(GameBaseScreenTest, OverlayBlocksTheTableUntilTheRoomState) {
    TestTable* table = openTable();
    EXPECT_TRUE(find("marquee") != nullptr);
    EXPECT_FALSE(table->getG_INAMATCH());
    tapNamed("btnChat");
    EXPECT_EQ(find("chatLayer"), nullptr) << "the overlay swallows the tap";
    // The room info is followed by both switches here, after which the same tap gets through.
    table->setRoomInfo(2, 5000, 12);
    table->setRotating(false);
    table->setMarquee(false);
    tapNamed("btnChat");
    EXPECT_NE(find("chatLayer"), nullptr);
}

TEST_F(GameBaseScreenTest, BackButtonSendsLeaveEachTime) {
    TestTable* table = openTable();
    table->setMarquee(false);
    tapNamed("btnBack");
    // The spinner from the first press is still up here, and the second tap sends its request all
    // the same.
    advance(3);
    tapNamed("btnBack");
    ASSERT_EQ(sentOf("lr").size(), 2u);
    EXPECT_EQ(lastSent("lr")->roomId, 1);
    EXPECT_TRUE(lastSent("lr")->body->entries->empty());
    EXPECT_NE(find("spinner"), nullptr);
    // This is 7.5 s after the first press but 4.5 s after the second, so the spinner can only be
    // there because the time was restarted. One more second passes the limit.
    advance(4.5f);
    EXPECT_NE(find("spinner"), nullptr) << "the second press restarted the 5 s";
    advance(1);
    EXPECT_EQ(find("spinner"), nullptr);
}

TEST_F(GameBaseScreenTest, OnlyTheBackKeyLeaves) {
    TestTable* table = openTable();
    table->setMarquee(false);
    // The handler is called directly, to show that a key which is not the back key is ignored.
    table->onKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACKSPACE, nullptr);
    EXPECT_TRUE(sentOf("lr").empty());
    pressBack();
    EXPECT_EQ(sentOf("lr").size(), 1u);
    EXPECT_NE(find("marquee"), nullptr);
    EXPECT_NE(find("spinner"), nullptr);
}

TEST_F(GameBaseScreenTest, LobbyJoinAndLostConnectionGoToTheLobby) {
    struct Case {
        std::string code;
        bool selectGame;
        int dialog;
        bool loggedIn;
    };
    // Both codes lead to the lobby but leave different flags. "lj" keeps the login and asks for
    // the game selection; "connection_lost" clears the login and asks for dialog 2. The selection
    // flag is still true from the first case, so the second also proves that it is written back to
    // false.
    for (const Case& c : {Case{"lj", true, 0, true}, Case{"connection_lost", false, 2, false}}) {
        // These flags are global, so they are set again for each case; otherwise the first case
        // could decide the second.
        lobby_info::__LOGINED__ = true;
        lobby_info::__SHOW_DIALOG_DISCONNECT__ = 0;
        openTable();
        serverSends(c.code);
        step(2);
        EXPECT_TRUE(runningScreenIs<SelectScreen>()) << c.code;
        EXPECT_EQ(game_config::__SELECT_GAME__, c.selectGame) << c.code;
        EXPECT_EQ(lobby_info::__SHOW_DIALOG_DISCONNECT__, c.dialog) << c.code;
        EXPECT_EQ(lobby_info::__LOGINED__, c.loggedIn) << c.code;
    }
}

TEST_F(GameBaseScreenTest, LeaveRegisteredOrCancelledKeepsThePlayerWithAToast) {
    ConstString* strings = ConstString::getInstance();
    for (const auto& [code, key] : {std::pair{"rlo", strings->RLO}, std::pair{"rlc", strings->RLC}}) {
        TestTable* table = openTable();
        // Turns the spinner on, so that its absence later is the work of the response.
        table->setRotating(true);
        serverSends(code);
        step(2);
        EXPECT_EQ(table->taken.back(), code);
        EXPECT_EQ(find("marquee"), nullptr);
        EXPECT_EQ(find("spinner"), nullptr);
        EXPECT_EQ(toastText(), strings->getString(key));
        EXPECT_TRUE(runningScreenIs<TestTable>());
    }
}

TEST_F(GameBaseScreenTest, MoneyUpdateShowsTheOwnGold) {
    openTable();
    // The message carries no amount: the table reads the own gold from here and writes it to seat
    // 0, leaving the other seat alone. The value is also beyond the range of a 32-bit integer.
    user_info::gold = 7'500'000'000LL;
    serverSends("ombrupdate");
    deliver();
    EXPECT_EQ(seatAt(0)->gold, "7.5B");
    EXPECT_EQ(seatAt(1)->gold, "2M");
}

TEST_F(GameBaseScreenTest, OtherCodesStayQueued) {
    TestTable* table = openTable();
    // Queued behind a code that the table does not take, to show that such a code stays put
    // without holding up the next one.
    serverSends("0t");
    serverSends("rlo");
    step(3);
    EXPECT_EQ(queuedCodes(), std::vector<std::string>{"0t"});
    EXPECT_EQ(table->onUpdateResponseQueue("pm", nullptr), true);
    // The qualified call goes past the override in TestTable: the base alone answers false for
    // "pm", so taking it is up to the table built on it.
    EXPECT_FALSE(static_cast<GameBaseScreen*>(table)->GameBaseScreen::onUpdateResponseQueue("pm", nullptr));
}

TEST_F(GameBaseScreenTest, TurnRingCountsDownAndHides) {
    TestTable* table = openTable();
    table->setTimeRound(10, "Lượt", true);
    EXPECT_EQ(textOf("turnCount"), "10");
    EXPECT_EQ(textOf("turnTitle"), "Lượt");
    advance(5);
    EXPECT_EQ(textOf("turnCount"), "5");
    // At 9.3 s the ring is already hidden with its count at 0. The label is fetched with findAny
    // from here on because find does not return it inside a hidden ring.
    advance(4.3f);
    EXPECT_EQ(find("turnRing"), nullptr);
    EXPECT_EQ(dynamic_cast<engine::Label*>(findAny("turnCount"))->getString(), "0");

    table->setTimeRound(8, "x", true);
    advance(1);
    // The last argument false stops the countdown and hides the ring. The 8 is not written either:
    // the label keeps the 7 it had reached.
    table->setTimeRound(8, "y", false);
    EXPECT_EQ(find("turnRing"), nullptr);
    advance(2);
    EXPECT_EQ(dynamic_cast<engine::Label*>(findAny("turnCount"))->getString(), "7") << "stopped, untouched";

    // A negative time is shown as 0, and the ring goes away on the next frame.
    table->setTimeRound(-3, "z", true);
    EXPECT_EQ(textOf("turnCount"), "0");
    step();
    EXPECT_EQ(find("turnRing"), nullptr);
}

TEST_F(GameBaseScreenTest, RoomInfoTitles) {
    ConstString* strings = ConstString::getInstance();
    // Types 6 and -4 have no title of their own and fall back to "--".
    const std::pair<int, std::string> cases[] = {
        {1, "TÁ LẢ | "}, {2, "TLMN | "}, {3, "BA CÂY | "}, {4, strings->getString(strings->SAM) + " | "},
        {5, "TLDL | "}, {8, strings->getString(strings->LIENG) + " | "}, {9, "XĐ | "},
        {11, "MẬU BINH | "}, {6, "-- | "}, {-4, "-- | "},
    };
    for (const auto& [type, title] : cases) {
        TestTable* table = openTable();
        table->setRoomInfo(type, 15000, 7);
        EXPECT_EQ(textOf("titleLabel"), title) << type;
        EXPECT_EQ(textOf("stakeLabel"), "15K");
        EXPECT_EQ(textOf("tableLabel"), "| 7");
    }
}

TEST_F(GameBaseScreenTest, JackpotButtonPlacement) {
    table_kit::Room jarRoom;
    jarRoom.enableJar = true;
    jarRoom.jar = 1'000'000;
    // The room has to be set before the table is opened, as the jackpot button depends on it.
    room(jarRoom);
    TestTable* table = openTable();
    engine::Node* jar = find("btnJar");
    ASSERT_NE(jar, nullptr);
    const float chatY = find("btnChat")->getPositionY();
    EXPECT_LT(chatY, find("btnBack")->getPositionY()) << "the chat button moves below the jackpot";
    // Setting the type rearranges the buttons: the chat button returns to the height of the back
    // button, with the jackpot to its left. Type 9 then hides the jackpot.
    table->setRoomInfo(2, 100, 1);
    EXPECT_FLOAT_EQ(find("btnChat")->getPositionY(), find("btnBack")->getPositionY());
    EXPECT_LT(jar->getPositionX(), find("btnChat")->getPositionX());
    table->setRoomInfo(9, 100, 1);
    EXPECT_EQ(find("btnJar"), nullptr);

    room(table_kit::Room());
    openTable();
    EXPECT_EQ(find("btnJar"), nullptr);
    // Here findAny finds nothing either, so without a jackpot the node is missing and not just
    // hidden.
    EXPECT_EQ(findAny("jar"), nullptr);
}

TEST_F(GameBaseScreenTest, MatchCounter) {
    TestTable* table = openTable();
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    // The default -1 coming back means that the key has not been stored yet. The first update then
    // stores 1.
    EXPECT_EQ(settings->getIntegerForKey("enable_count_match", -1), -1);
    table->updateCountMatch();
    EXPECT_EQ(settings->getIntegerForKey("enable_count_match", -1), 1);
    table->updateCountMatch();
    EXPECT_EQ(settings->getIntegerForKey("enable_count_match", -1), 2);
}

}  // namespace

namespace {

TEST_F(GameBaseScreenTest, ButtonsShrinkWhenPressedAndActOnRelease) {
    TestTable* table = openTable();
    table->setMarquee(false);
    engine::Node* back = find("btnBack");
    // Taken before the press, while the button still has its full size.
    const engine::Vec2 at = engine::testing::centreOf(back);
    engine::testing::touch(at, engine::EventTouch::EventCode::BEGAN);
    EXPECT_FLOAT_EQ(back->getScale(), 0.8f);
    EXPECT_TRUE(sentOf("lr").empty());
    // Slid off the button: a cancelled touch does nothing.
    engine::testing::touch(engine::Vec2(640, 360), engine::EventTouch::EventCode::MOVED);
    engine::testing::touch(engine::Vec2(640, 360), engine::EventTouch::EventCode::ENDED);
    // Gives the button time to grow back to full size after the cancelled touch.
    advance(2.1f);
    EXPECT_NEAR(back->getScale(), 1.0f, 1e-3);
    EXPECT_TRUE(sentOf("lr").empty());
}

}  // namespace
