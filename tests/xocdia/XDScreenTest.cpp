// The Xoc dia table as a player sees it: a room state restoring a match, bets on each door with the
// board, the shake and the result, the banker selling odd or even or covering all, and entering and
// leaving the banker's seat.
#include "2_games/xocdia/XDScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableKit.h"
#include "4_net/GameTransition.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "5_services/ConstString.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/Button.h"
#include "2_games/xocdia/ChipXD.h"
#include "2_games/xocdia/OECommon.h"
#include "2_games/xocdia/XDConfig.h"
#include "2_lobby/SelectScreen.h"
#include "6_state/game_timing_config.h"
#include "6_state/lobby_info.h"
#include "7_wire/connection_object.h"
#include "7_wire/wire_messages.h"
#include "3_table/seat/UserInfo.h"

namespace {

using table_kit::isShown;
using table_kit::showsFrame;
using table_kit::tree;
using Bytes = std::vector<uint8_t>;

constexpr int64_t kStake = 1000;
constexpr int64_t kGold = 5'000'000;

class XDScreenTest : public table_kit::TableTest {
protected:
    // The table with players at these positions (arrival order); the own user (id 1) sits at myPosition,
    // or watches with -1. The banker is at `banker` (-1: none).
    XDScreen* openTable(int myPosition, const std::vector<int>& positions, int state = 1, int banker = -1,
                        const std::string& bets = "", int64_t result = 0) {
        table_kit::Room table;
        table.roomId = 9;
        table.gameType = 9;
        table.stake = kStake;
        room(table);
        XDScreen* screen = open<XDScreen>();
        serverSendsMessage("50", roomState(myPosition, positions, state, banker, bets, result), "");
        EXPECT_TRUE(deliver());
        return screen;
    }

    static wire::PB_OE_RoomState roomState(int myPosition, const std::vector<int>& positions, int state, int banker,
                                           const std::string& bets, int64_t result) {
        wire::PB_OE_RoomState message;
        message.set_stakes(static_cast<int32_t>(kStake));
        message.set_state(state);
        message.set_countdown(10);
        message.set_players(bets);
        message.set_result(result);
        if (banker >= 0) message.set_masterposition(banker);
        for (int position : positions) {
            auto* player = message.add_positions();
            player->set_position(position);
            player->set_userid(position == myPosition ? 1 : 100 + position);
            player->set_username(position == myPosition ? "me" : "p" + std::to_string(position));
            player->set_gold(kGold);
        }
        return message;
    }

    void sendBytes(const std::string& cmd, const Bytes& bytes) {
        serverSendsParams(cmd, tree().bytes("", bytes).get());
        EXPECT_TRUE(deliver());
    }
    void sendByte(const std::string& cmd, uint8_t byte) {
        auto params = std::make_shared<connection_object>();
        params->putByte("", byte);
        serverSendsParams(cmd, params);
        EXPECT_TRUE(deliver());
    }
    // A restart with the players at these positions (the own user at myPosition).
    void restart(int myPosition, const std::vector<int>& positions) {
        std::vector<table_kit::Tree> players;
        for (int position : positions) {
            table_kit::Player p;
            p.position = position;
            p.userId = position == myPosition ? 1 : 100 + position;
            p.username = position == myPosition ? "me" : "p" + std::to_string(position);
            p.gold = kGold;
            players.push_back(table_kit::player(p));
        }
        serverSends("5k", tree().objects("positions", players).get());
        EXPECT_TRUE(deliver());
    }
    void signal(const std::string& cmd) {
        serverSendsParams(cmd, tree().get());
        EXPECT_TRUE(deliver());
    }

    OECommon* board() const { return findAs<OECommon>("xdBoard"); }
    UserInfo* seat(int position) const { return findAs<UserInfo>("seat" + std::to_string(position)); }
    std::size_t chipsShown() const { return all<ChipXD>().size(); }
    std::string bankerTitle() const {
        auto* button = findAs<engine::ui::Button>("btnMaster");
        return button ? button->getTitleText() : "";
    }
    int sentByte(std::size_t index) const {
        const auto bets = sentOf("5a");
        return index < bets.size() ? bets[index].body->getByte("") : -1;
    }
};

// ---- The room state -------------------------------------------------------------------------------------

TEST_F(XDScreenTest, RoomStateSeatsPlayersAndRestoresTheirBets) {
    // Position 5 has 3 units on chan and 1000 on four red; records of position 9 and of an empty seat 7
    // are ignored. History 13 = "001101": one white-only match, then a four-red one.
    const std::string bets = std::string("\x05\x02\x00\x1a\x1f\x44", 6) + std::string("\x09\x01\x00\x0a", 4) +
                             std::string("\x07\x01\x00\x0a", 4);
    XDScreen* screen = openTable(2, {5, 2}, 4, -1, bets, 13);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(seat(2)->getPosition(), XDConfig::__POSITION__[0]);
    EXPECT_EQ(seat(5)->getPosition(), XDConfig::__POSITION__[3]);
    EXPECT_EQ(XDConfig::__MY_INDEX__, 2);

    EXPECT_EQ(board()->getTotal(2), 3 * kStake);
    EXPECT_EQ(board()->getTotal(4), 1000 * kStake);
    EXPECT_EQ(textOf("doorTotal4"), "1.000.000");
    EXPECT_EQ(board()->getTotal(1) + board()->getTotal(3) + board()->getTotal(5) + board()->getTotal(6), 0);
    advance(0.5f);
    EXPECT_EQ(board()->chipCount(3, 2), 3u);
    EXPECT_EQ(board()->chipCount(3, 4), static_cast<std::size_t>(OECommon::kMaxRestoredChips));

    // Betting is open: the chip bar and the banker button for a seated player without a banker.
    EXPECT_TRUE(board()->isBetting());
    EXPECT_NE(find("chipBar"), nullptr);
    EXPECT_EQ(bankerTitle(), "LÀM CÁI");
    EXPECT_NE(find("historyPanel/historyMatch0"), nullptr);
    EXPECT_TRUE(showsFrame(find("historyPanel/historyMatch0"), "do.png"));
    EXPECT_TRUE(showsFrame(find("historyPanel/historyMatch1"), "trang.png"));
    EXPECT_EQ(find("historyPanel/historyMatch2"), nullptr);
}

TEST_F(XDScreenTest, AWaitingTableOfOnePlayerSaysSo) {
    openTable(0, {0}, 1);
    EXPECT_NE(find("xdRoomImage"), nullptr);
    EXPECT_EQ(find("historyPanel/historyMatch0"), nullptr);  // result 0: no history
}

TEST_F(XDScreenTest, ASecondRoomStateReplacesTheBoardAndItsDelayedChips) {
    openTable(2, {5, 2}, 4, -1, std::string("\x05\x01\x00\x52", 4));
    serverSendsMessage("50", roomState(2, {5, 2}, 4, -1, "", 0), "");
    ASSERT_TRUE(deliver());
    advance(0.5f);
    EXPECT_EQ(all<OECommon>(false).size(), 1u);
    EXPECT_EQ(chipsShown(), 0u);
    EXPECT_EQ(board()->getTotal(2), 0);
}

TEST_F(XDScreenTest, SeatingATakenPositionReplacesItsWidget) {
    openTable(2, {5, 2}, 1);
    table_kit::Player again;
    again.position = 5;
    again.userId = 300;
    again.username = "zed";
    serverSends("1", tree().object("position", table_kit::player(again)).get());
    ASSERT_TRUE(deliver());
    int found = 0;
    for (const auto& view : seats()) found += view.position == 5;
    EXPECT_EQ(found, 1);
    EXPECT_EQ(seat(5)->getUserId(), 300);
}

// ---- Bets -----------------------------------------------------------------------------------------------

TEST_F(XDScreenTest, TappingEachDoorBetsTheChosenChip) {
    openTable(2, {5, 2}, 1);
    signal("5b");
    tapNamed("chipBar/chip3");
    EXPECT_EQ(board()->getSelectedChip(), 3);
    tapNamed("door2");
    EXPECT_EQ(sentByte(0), 26);  // 3 * 8 + 2
    EXPECT_EQ(lastSent("5a")->roomId, 9);
    tapNamed("chipBar/chip1");
    for (int door = 1; door <= 6; ++door) tapNamed("door" + std::to_string(door));
    for (int door = 1; door <= 6; ++door) EXPECT_EQ(sentByte(static_cast<std::size_t>(door)), 8 + door);
    tapNamed("chipBar/btnResetBet");
    EXPECT_NE(lastSent("5b"), nullptr);

    // Closed betting: a door tap sends nothing.
    signal("5g");
    clearSent();
    tapNamed("door1");
    EXPECT_TRUE(sentOf("5a").empty());
}

TEST_F(XDScreenTest, BetEchoAndEventsMoveGoldAndChips) {
    XDScreen* screen = openTable(2, {5, 2}, 1);
    signal("5b");
    // The own echo of chip 3 on chan, with position 5's chip 4 on four white riding along.
    sendBytes("5c", {0x1a, 0x15, 0x23});
    EXPECT_EQ(screen->getSeatWidget(2)->getGold(), kGold - 10 * kStake);
    EXPECT_EQ(screen->getSeatWidget(5)->getGold(), kGold - 20 * kStake);
    EXPECT_EQ(board()->getAmount(0, 2), 10 * kStake);
    EXPECT_EQ(textOf("doorOwn2"), "10.000");
    EXPECT_EQ(board()->getTotal(3), 20 * kStake);
    // Position 5: chip 3 on chan, and a chip of kind 5, which counts and shows as the first chip. Position
    // 3 has nobody and door 7 is no door: nothing changes for those.
    sendBytes("5u", {0x15, 0x1a, 0x13, 0x1a, 0x15, 0x1f, 0x15, 0x2a});
    EXPECT_EQ(screen->getSeatWidget(5)->getGold(), kGold - 31 * kStake);
    EXPECT_EQ(board()->getTotal(2), 21 * kStake);
    EXPECT_EQ(textOf("doorTotal2"), "21.000");
    advance(1.0f);
    ASSERT_EQ(chipsShown(), 4u);
    EXPECT_EQ(all<ChipXD>().back()->getKind(), 1);
    EXPECT_EQ(all<ChipXD>().back()->getValue(), 1);

    // Position 5 takes back its bets: gold as it sat down, its chips fly home and go.
    sendBytes("5u", {0x45});
    EXPECT_EQ(screen->getSeatWidget(5)->getGold(), kGold);
    EXPECT_EQ(board()->getTotal(2), 10 * kStake);
    EXPECT_EQ(board()->getTotal(3), 0);
    advance(1.0f);
    EXPECT_EQ(chipsShown(), 1u);
    // The own reset.
    signal("5e");
    EXPECT_EQ(screen->getSeatWidget(2)->getGold(), kGold);
    EXPECT_EQ(board()->getTotal(2), 0);
}

// A busy table's bet echoes arrive together (the session hands over its whole backlog in one frame, as
// when the app comes back from the background), and the table takes one a frame: every one of them counts.
TEST_F(XDScreenTest, TwoHundredBetEchoesInOneFrameAreAllApplied) {
    GameTransition* hub = GameTransition::getInstance();
    engine::Director* director = engine::Director::getInstance();
    for (const float background : {0.0f, 60.0f}) {
        SCOPED_TRACE(background);
        XDScreen* screen = openTable(2, {5, 2}, 1);
        signal("5b");
        director->getScheduler()->scheduleUpdate(hub, 0, false);
        if (background > 0) director->stopAnimation();
        const int echoes = 200;
        for (int n = 0; n < echoes; ++n) serverSendsParams("5c", tree().bytes("", {0x1a}).get());  // chip 3 on chan
        if (background > 0) {
            advance(background);
            director->startAnimation();
        }
        EXPECT_TRUE(deliver(echoes + 10));
        advance(1.0f);
        director->getScheduler()->unscheduleUpdate(hub);
        EXPECT_EQ(screen->getSeatWidget(2)->getGold(), kGold - echoes * 10 * kStake);
        EXPECT_EQ(board()->getAmount(0, 2), echoes * 10 * kStake);
        EXPECT_EQ(board()->chipCount(0, 2), static_cast<std::size_t>(echoes));
        EXPECT_EQ(chipsShown(), static_cast<std::size_t>(echoes));
    }
}

// The server answers a join with the room's state and the table's goings-on, all at once. The lobby takes
// the join and opens the table 0.2 s later; until then the lobby passes over every table code, and the
// table, when it comes, takes every entry that came with the join.
TEST_F(XDScreenTest, ABurstSentWithTheJoinReachesTheTableThatOpensAfterIt) {
    GameTransition* hub = GameTransition::getInstance();
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(hub, 0, false);
    ASSERT_NE(open<SelectScreen>(), nullptr);
    serverSends("rj", tree().integer("gameType", 9).integer("roomId", 9).integer("roomNumber", 1).get());
    serverSendsMessage("50", roomState(2, {5, 2}, 1, -1, "", 0), "");
    serverSendsParams("5b", tree().get());
    const int echoes = 200;
    for (int n = 0; n < echoes; ++n) serverSendsParams("5c", tree().bytes("", {0x1a}).get());  // chip 3 on chan
    step(1);
    EXPECT_EQ(queuedCodes().size(), static_cast<std::size_t>(echoes + 2)) << "the lobby took the join";
    advance(0.3f);
    XDScreen* screen = scene() && !scene()->getChildren().empty()
                           ? dynamic_cast<XDScreen*>(scene()->getChildren().at(0))
                           : nullptr;
    ASSERT_NE(screen, nullptr) << "the table opened after its delay";
    EXPECT_TRUE(deliver(echoes + 10));
    advance(1.0f);
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(hub);
    EXPECT_EQ(screen->getSeatWidget(2)->getGold(), kGold - echoes * 10 * kStake);
    EXPECT_EQ(board()->getAmount(0, 2), echoes * 10 * kStake);
    EXPECT_EQ(chipsShown(), static_cast<std::size_t>(echoes));
}

TEST_F(XDScreenTest, AWatcherIgnoresTheOwnEchoAndReset) {
    XDScreen* screen = openTable(-1, {5, 2}, 1);
    signal("5b");
    EXPECT_EQ(find("chipBar"), nullptr);
    sendBytes("5c", {0x1a});
    signal("5e");
    EXPECT_EQ(screen->getSeatWidget(5)->getGold(), kGold);
    EXPECT_EQ(board()->getTotal(2), 0);
    EXPECT_EQ(chipsShown(), 0u);
}

TEST_F(XDScreenTest, RefundsTakeBackChipsAndAmounts) {
    openTable(2, {5, 2}, 1);
    signal("5b");
    sendBytes("5u", {0x15, 0x22, 0x15, 0x1a, 0x15, 0x0a});  // position 5: 20, 10 and 1 on chan
    advance(1.0f);
    // A refund of 21 units: the 20 and the 1 go back, the 10 stays.
    sendBytes("5x", {5, 1, 0x00, 21 * 8 + 2});
    EXPECT_EQ(board()->getTotal(2), 10 * kStake);
    EXPECT_EQ(board()->chipCount(3, 2), 1u);
    advance(1.0f);
    EXPECT_EQ(chipsShown(), 1u);
    // The end of the match sends every chip home.
    signal("5l");
    advance(1.0f);
    EXPECT_EQ(chipsShown(), 0u);
    EXPECT_EQ(board()->getTotal(2), 0);
}

// ---- Players leaving and server errors ------------------------------------------------------------------

TEST_F(XDScreenTest, APlayerWhoLeavesGoesAndTheOthersCloseUp) {
    struct Case {
        const char* name;
        int leaving;
        int seatOfFive;  // where position 5 sits afterwards
        bool ownSeatKept;
    };
    // Seated at 2 of three, I see 7 and then 5 after me: 5 on seat 7 (left); of two, the other on seat 3.
    const Case cases[] = {
        {"position 7 leaves: 5 moves to the top", 7, 3, true},
        {"position 12 is no seat: nothing changes", 12, 7, true},
        {"I leave: the others sit in arrival order", 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XDScreen* screen = openTable(2, {5, 2, 7}, 1);
        ASSERT_NE(seat(5), nullptr);
        EXPECT_EQ(seat(5)->getPosition(), XDConfig::__POSITION__[7]);
        serverSends("pe", tree().integer("position", c.leaving).get());
        ASSERT_TRUE(deliver());
        if (c.leaving != 12) {
            EXPECT_EQ(seat(c.leaving), nullptr);
            EXPECT_EQ(screen->getSeatWidget(c.leaving), nullptr);
        } else {
            EXPECT_TRUE(logged("leave of position 12 dropped"));
        }
        ASSERT_NE(seat(5), nullptr);
        EXPECT_EQ(seat(5)->getPosition(), XDConfig::__POSITION__[static_cast<std::size_t>(c.seatOfFive)]);
        EXPECT_EQ(XDConfig::__MY_INDEX__ == 2, c.ownSeatKept);
    }
}

TEST_F(XDScreenTest, AServerErrorShowsItsTextForASecondAndChangesNothing) {
    XDScreen* screen = openTable(2, {5, 2}, 1);
    signal("5b");
    sendBytes("5c", {0x1a});
    serverSends("er", tree().integer("errorCode", 4).text("errorMessage", "Không đủ tiền").get());
    ASSERT_TRUE(deliver());
    advance(0.5f);
    EXPECT_EQ(toastText(), "Không đủ tiền");
    EXPECT_EQ(board()->getAmount(0, 2), 10 * kStake);
    EXPECT_EQ(screen->getSeatWidget(2)->getGold(), kGold - 10 * kStake);
    advance(1.5f);
    EXPECT_EQ(toastText(), "") << "1 s after its fade-in the banner fades out";
    // An error without a text shows no banner.
    serverSends("er", tree().integer("errorCode", 4).text("errorMessage", "").get());
    ASSERT_TRUE(deliver());
    advance(0.5f);
    EXPECT_EQ(toastText(), "");
}

// ---- The shake and the result ---------------------------------------------------------------------------

TEST_F(XDScreenTest, TheBowlShakesThenOpensOnTheResult) {
    openTable(2, {5, 2}, 1);
    engine::Node* bowl = find("bowl");
    const engine::Vec2 home = bowl->getPosition();
    signal("5a");
    advance(0.3f);
    EXPECT_NE(bowl->getPosition(), home);
    advance(1.2f);
    EXPECT_NEAR(bowl->getPosition().x, home.x, 0.01f);
    EXPECT_NEAR(bowl->getPosition().y, home.y, 0.01f);

    signal("5b");
    signal("5g");
    sendByte("5j", 3);  // two red coins: chan wins
    EXPECT_EQ(XDConfig::__XD_FIRST_RESULT__, "011");
    EXPECT_TRUE(showsFrame(find("coin1"), "trang.png"));
    EXPECT_TRUE(showsFrame(find("coin3"), "do.png"));
    EXPECT_TRUE(showsFrame(find("coin4"), "do.png"));
    bool chanBlinked = false;
    bool leBlinked = false;
    for (int frame = 0; frame < 90; ++frame) {
        step();
        chanBlinked |= isShown(findAny("doorFrame2"));
        leBlinked |= isShown(findAny("doorFrame1"));
    }
    EXPECT_TRUE(chanBlinked);
    EXPECT_FALSE(leBlinked);
    advance(2.0f);
    EXPECT_EQ(find("bowl")->getOpacity(), 0);  // faded out of sight
    EXPECT_NE(find("historyPanel/historyMatch0"), nullptr);

    // A result byte of no outcome (a negative byte on the wire) keeps the coins and the history.
    sendByte("5j", 0xff);
    EXPECT_EQ(XDConfig::__XD_FIRST_RESULT__, "011");
    EXPECT_TRUE(showsFrame(find("coin3"), "do.png"));
}

TEST_F(XDScreenTest, ANewMatchStopsTheDelayedChipsOfARestoredBet) {
    openTable(2, {5, 2}, 4, -1, std::string("\x05\x01\x00\x52", 4));  // 10 units on chan
    signal("5a");
    advance(0.5f);
    EXPECT_EQ(chipsShown(), 0u);
    EXPECT_EQ(board()->getTotal(2), 0);
    // A restart clears the board too, chips on their way included.
    signal("5b");
    sendBytes("5u", {0x15, 0x1a});
    serverSends("5k", tree().objects("positions", {}).get());
    ASSERT_TRUE(deliver());
    EXPECT_EQ(all<ChipXD>(false).size(), 0u);
}

// ---- The banker -----------------------------------------------------------------------------------------

struct BankerCase {
    const char* name;
    int own, banker;
    const char* button;  // "" hidden
    bool chipBar;
    bool bankerLayer;
    const char* closingImage;  // "" none
};

void PrintTo(const BankerCase& c, std::ostream* os) { *os << c.name; }

class XDBankerControlsTest : public XDScreenTest, public ::testing::WithParamInterface<BankerCase> {};

TEST_P(XDBankerControlsTest, ShownByOwnSeatAndBanker) {
    const BankerCase& c = GetParam();
    openTable(c.own, {5, 2, 7}, 1, c.banker);
    signal("5b");
    EXPECT_EQ(bankerTitle(), c.button);
    EXPECT_EQ(find("chipBar") != nullptr, c.chipBar);
    signal("5g");
    EXPECT_EQ(find("bankerLayer") != nullptr, c.bankerLayer);
    engine::Node* action = find("bankerAction");
    if (*c.closingImage) {
        EXPECT_TRUE(action && showsFrame(action, c.closingImage));
    } else {
        EXPECT_EQ(action, nullptr);
    }
    EXPECT_EQ(find("btnMaster"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(OwnSeatAndBanker, XDBankerControlsTest,
                         ::testing::Values(BankerCase{"WatcherNoBanker", -1, -1, "", false, false, ""},
                                           BankerCase{"SeatedNoBanker", 2, -1, "LÀM CÁI", true, false, ""},
                                           BankerCase{"SeatedBanker", 2, 2, "HỦY LÀM CÁI", false, true, "can_cua.png"},
                                           BankerCase{"SeatedOtherBanker", 2, 5, "", true, false, "cho_cai.png"},
                                           BankerCase{"WatcherOtherBanker", -1, 5, "", false, false, "cho_cai.png"}),
                         [](const ::testing::TestParamInfo<BankerCase>& info) { return std::string(info.param.name); });

TEST_F(XDScreenTest, TheBankerSellsOddOrEvenOrCoversAll) {
    openTable(2, {5, 2}, 1, 2);
    signal("5b");
    sendBytes("5u", {0x15, 0x19, 0x15, 0x1a});  // position 5: chip 3 on le and on chan
    advance(1.0f);
    signal("5g");
    ASSERT_NE(find("bankerLayer"), nullptr);
    tapNamed("bankerLayer/btnSellOdd");
    EXPECT_NE(lastSent("5e"), nullptr);
    EXPECT_EQ(find("bankerLayer"), nullptr);

    signal("5h");  // sold odd: le empties
    EXPECT_EQ(board()->getTotal(1), 0);
    EXPECT_EQ(board()->getTotal(2), 10 * kStake);
    EXPECT_NE(find("sellImage1"), nullptr);
    EXPECT_EQ(chipsShown(), 1u);
    signal("5i");  // sold even: chan empties
    EXPECT_EQ(board()->getTotal(2), 0);
    EXPECT_NE(find("sellImage2"), nullptr);
    EXPECT_EQ(chipsShown(), 0u);
    signal("5v");  // covers all
    EXPECT_TRUE(showsFrame(find("bankerAction"), "cai_can.png"));

    // The other two choices send their requests.
    restart(2, {5, 2});
    signal("5b");
    signal("5g");
    tapNamed("bankerLayer/btnSellEven");
    EXPECT_NE(lastSent("5f"), nullptr);
    signal("5g");
    tapNamed("bankerLayer/btnCanAll");
    EXPECT_NE(lastSent("5g"), nullptr);
}

TEST_F(XDScreenTest, AWatcherNeverGetsTheBankerLayer) {
    openTable(-1, {5, 2}, 1, 5);
    signal("5b");
    signal("5g");
    signal("5h");
    EXPECT_EQ(find("bankerLayer"), nullptr);
}

TEST_F(XDScreenTest, EnteringAndLeavingTheBankersSeat) {
    XDScreen* screen = openTable(2, {5, 2}, 1);
    signal("5b");
    tapNamed("btnMaster");
    EXPECT_NE(lastSent("5h"), nullptr);
    signal("5r");
    EXPECT_EQ(find("btnMaster"), nullptr);
    ConstString* texts = ConstString::getInstance();
    EXPECT_EQ(toastText(), texts->getString(texts->MASTER_REQUEST));

    // The own seat becomes the banker; then position 5: the mark moves.
    sendByte("5q", 2);
    EXPECT_EQ(XDConfig::__MASTER_INDEX__, 2);
    EXPECT_NE(find("seat2/bankerIcon"), nullptr);
    signal("5b");
    EXPECT_EQ(bankerTitle(), "HỦY LÀM CÁI");
    tapNamed("btnMaster");
    EXPECT_NE(lastSent("5n"), nullptr);
    sendByte("5q", 5);
    EXPECT_EQ(find("seat2/bankerIcon"), nullptr);
    EXPECT_NE(find("seat5/bankerIcon"), nullptr);
    EXPECT_NE(toastText().find(screen->getSeatWidget(5)->getNameUser()), std::string::npos);
    // Position 9 is refused: the banker stays.
    sendByte("5q", 9);
    EXPECT_EQ(XDConfig::__MASTER_INDEX__, 5);
    EXPECT_NE(find("seat5/bankerIcon"), nullptr);
    // Nobody is banker any more.
    signal("5t");
    EXPECT_EQ(XDConfig::__MASTER_INDEX__, -1);
    EXPECT_EQ(find("seat5/bankerIcon"), nullptr);
}

// ---- Common codes ---------------------------------------------------------------------------------------

TEST_F(XDScreenTest, TheTableTakesTheJackpotAndReceipts) {
    XDScreen* screen = openTable(2, {5, 2}, 1);
    serverSendsParams("je", tree().integer("j", 7000).text("u", "p5").integer("+", 100).get());
    EXPECT_TRUE(deliver());
    EXPECT_EQ(lobby_info::__JAR__, 7000);

    wire::PBReceiptList receipts;
    auto* receipt = receipts.add_receipts();
    receipt->set_userid(1);
    receipt->set_gold(kGold + 30 * kStake);
    receipt->set_goldamount(static_cast<int32_t>(30 * kStake));
    serverSendsMessage("$", receipts);
    ASSERT_TRUE(deliver());
    EXPECT_EQ(screen->getSeatWidget(2)->getGold(), kGold + 30 * kStake);
}

}  // namespace
