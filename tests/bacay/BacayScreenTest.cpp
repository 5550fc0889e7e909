/*
 * Plays the server for the table screen of a three-card game: messages go in, and the tests read
 * back seats, gold, buttons, cards and what the screen sends. A test calls openTable(), then fills
 * the seats, names a banker and starts the betting; bettingRound() does all of this at once. Most
 * helpers build one message and deliver it straight away. Positions are the server's seat numbers,
 * while places are slots on the screen with the own seat at place 0, and getIndexFromPosition()
 * turns one into the other. Much of the round's state is global in BaCayConfig.
 */
#include "2_games/bacay/BacayScreen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ReadableCards.h"
#include "TableKit.h"
#include "5_services/ConstString.h"
#include "5_services/dialogs/Toast.h"
#include "5_services/Utils.h"
#include "6_state/game_config.h"
#include "engine/base/Director.h"
#include "engine/testing/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"
#include "2_games/bacay/BCCard.h"
#include "2_games/bacay/BCCardCommon.h"
#include "2_games/bacay/BCPlayerAvatar.h"
#include "2_games/bacay/BaCayConfig.h"
#include "2_games/bacay/DistributeBCCard.h"
#include "6_state/game_timing_config.h"
#include "6_state/user_info.h"
#include "7_wire/wire_messages.h"
#include "3_table/seat/UserInfo.h"

namespace {

using table_kit::isShown;

constexpr int kOwnId = 1;
constexpr int kStake = 1000;
constexpr int64_t kGold = 1'000'000;

struct Seat {
    int position;
    int userId;
    std::string name;
};

// Expected texts go through the app's own formatter, so the tests check amounts and stay
// independent of how money is written.
std::string money(int64_t amount) { return Utils::checkDisplayMoney(amount); }
std::string pointText(int points) {
    return std::to_string(points) + " " + ConstString::getInstance()->getString("POINT");
}

class BacayScreenTest : public table_kit::TableTest {
protected:
    // The player and the room are set before the screen opens. A test may call this again to go on
    // with a new screen; the member pointer that the helpers use then moves to it.
    BacayScreen* openTable() {
        table_kit::OwnPlayer own;
        own.userId = kOwnId;
        own.gold = kGold;
        ownPlayer(own);
        table_kit::Room table;
        table.roomId = 30;
        table.gameType = 3;
        table.roomNumber = 7;
        table.stake = kStake;
        room(table);
        config_3cay::SELECTCHUONGSECONDS = 5;
        screen = open<BacayScreen>();
        return screen;
    }

    // Gives each seat the same gold, so an expected amount is kGold less whatever the round has
    // taken from that seat.
    static void fill(wire::PBPlayerPosition* out, const Seat& seat) {
        out->set_position(seat.position);
        out->set_userid(seat.userId);
        out->set_username(seat.name);
        out->set_gold(kGold);
    }

    // Describes a room between rounds, with bare positions and no bets or cards. A running round
    // is sent with the same command but lists players instead.
    void waitingRoom(const std::vector<Seat>& seats) {
        wire::PB_Bacay_RoomState state;
        state.mutable_roomdata()->set_roomstakes(kStake);
        state.set_state(1);
        for (const Seat& seat : seats) fill(state.add_positions(), seat);
        serverSendsMessage("30", state);
        deliver();
    }

    // A "3b" or "3p": one byte, as the server sends them.
    void byteMessage(const std::string& cmd, uint8_t value) {
        auto params = std::make_shared<connection_object>();
        params->putByte("", value);
        serverSendsParams(cmd, params);
        deliver();
    }

    void newBanker(int position) {
        wire::PB_Bacay_NewChuong message;
        message.set_position(position);
        serverSendsMessage("3d", message);
        deliver();
        advance(2.0f);  // the toast naming the banker dims the table for a second
    }

    // The amount is the whole bet of that seat so far and not the increase, so the same echo may
    // arrive twice without taking gold again.
    void betEcho(int position, int amount) {
        wire::PB_Bacay_Bet message;
        message.set_position(position);
        message.set_amount(amount);
        serverSendsMessage("3c", message);
        deliver();
    }

    // The text holds one character per card, so its length is the number of cards dealt.
    void dealOwn(const std::string& wireCards) {
        wire::PB_Bacay_DealCards message;
        message.set_onhandcards(wireCards);
        serverSendsMessage("3e", message);
        deliver();
    }

    // Serves two commands with one message type: the tests send "3g" for a whole hand and "3j" for
    // cards turned one at a time.
    void reveal(const std::string& cmd, int position, const std::string& wireCards) {
        wire::PB_Bacay_Reveal message;
        message.set_position(position);
        message.set_cards(wireCards);
        serverSendsMessage(cmd, message);
        deliver();
    }

    void sideBet(const std::string& cmd, int inviter, int invitee, int amount, bool accepted) {
        wire::PB_Bacay_BienGioi message;
        message.set_inviter(inviter);
        message.set_invitee(invitee);
        message.set_amount(amount);
        // The answer is a part of "3l" alone. For an invitation, "3k", the accepted argument is
        // ignored.
        if (cmd == "3l") message.set_accepted(accepted);
        serverSendsMessage(cmd, message);
        deliver();
    }

    // Seated at position 3 with "an" at 0 (the banker) and "binh" at 5, in the betting phase.
    void bettingRound() {
        openTable();
        waitingRoom({{0, 10, "an"}, {3, kOwnId, "me"}, {5, 15, "binh"}});
        newBanker(0);
        byteMessage("3b", 15);
    }

    BCPlayerAvatar* avatarOf(int position) const { return screen->avatarOf(position); }
    // Widgets are named after the place and not the position. Seen from position 3 in a room with
    // 0, 3 and 5, position 5 is at place 3, so its widget is bcPlace3.
    std::string placeName(int position) const {
        return "bcPlace" + std::to_string(screen->getIndexFromPosition(position));
    }
    BCCard* cardOf(const std::string& readable) const { return screen->cardLayer()->card(cards::id(readable)); }
    engine::Vec2 sliderPoint(int percent) const {
        auto* slider = screen->betSlider();
        const engine::Size size = slider->getContentSize();
        // Aims at the middle of a percent step: for 55 it is 55.5 percent of the width, so
        // rounding cannot turn it into 54. The result is in world coordinates, as tapAt() needs.
        return slider->convertToWorldSpace(engine::Vec2(size.width * (percent + 0.5f) / 100.0f, size.height / 2));
    }

    BacayScreen* screen = nullptr;
};

TEST_F(BacayScreenTest, WaitingRoomPlacesTheSeatsAroundTheOwnSeat) {
    openTable();
    waitingRoom({{0, 10, "an"}, {3, kOwnId, "me"}, {5, 15, "binh"}, {9, 19, "ghost"}});
    EXPECT_EQ(BaCayConfig::__MY_INDEX__, 3);
    EXPECT_EQ(BaCayConfig::__ROOM_STAKES__, kStake);
    EXPECT_EQ(screen->positions(), (std::vector<int>{0, 3, 5}));  // position 9 is not a seat
    EXPECT_TRUE(logged("position 9 dropped"));
    // Arranged 3, 5, 0: with three players the others sit at the top right and the top left.
    EXPECT_EQ(seatAt(3)->seat->getPosition(), BaCayConfig::__POSITION__[0]);
    EXPECT_EQ(seatAt(5)->seat->getPosition(), BaCayConfig::__POSITION__[3]);
    EXPECT_EQ(seatAt(0)->seat->getPosition(), BaCayConfig::__POSITION__[4]);
    EXPECT_FALSE(isShown(screen->betLayer()));

    // A second seat object for position 5 replaces the first widget.
    table_kit::Player p;
    p.position = 5;
    p.userId = 16;
    p.username = "chi";
    p.gold = 2000;
    // The newcomer has another user id than binh but the same position, so the old seat can be
    // found by its position alone. Without the replacement two widgets would stand on top of each
    // other.
    serverSends("1", table_kit::tree().object("position", table_kit::player(p)));
    deliver();
    int atFive = 0;
    for (const auto& seat : seats()) atFive += seat.position == 5;
    EXPECT_EQ(atFive, 1);
    EXPECT_EQ(seatAt(5)->name, "chi");
    EXPECT_EQ(screen->positions().size(), 3u);
}

TEST_F(BacayScreenTest, RoomStatusWaitsForPlayersThenCountsDownTheStart) {
    openTable();
    // Alone at the table, the player sees the text that waits for others, and no countdown exists
    // yet.
    waitingRoom({{3, kOwnId, "me"}});
    ASSERT_NE(find("statusText"), nullptr);
    EXPECT_TRUE(table_kit::showsFrame(find("statusText"), "text_chonguoichoi.png"));
    EXPECT_EQ(find("statusCountdown"), nullptr);
    // "3n" swaps the waiting text for the one with a countdown, and "3a" below removes the status
    // altogether.
    serverSends("3n");
    deliver();
    EXPECT_TRUE(table_kit::showsFrame(find("statusText"), "text_doivanmoibatdau.png"));
    ASSERT_NE(find("statusCountdown"), nullptr);
    serverSends("3a");
    deliver();
    EXPECT_EQ(find("statusText"), nullptr);
}

TEST_F(BacayScreenTest, BetStartStakesTheNonBankerSeatsAndTheEchoLowersGoldOnce) {
    bettingRound();
    // The start of betting takes one stake from the seats that play against the banker: 1,000,000
    // - 1,000 = 999,000.
    EXPECT_EQ(seatAt(3)->gold, money(kGold - kStake));
    EXPECT_EQ(seatAt(5)->gold, money(kGold - kStake));
    EXPECT_EQ(seatAt(0)->gold, money(kGold));  // the banker is not staked
    EXPECT_EQ(avatarOf(5)->stakeLabel()->getString(), money(kStake));
    ASSERT_TRUE(isShown(screen->betLayer()));
    EXPECT_EQ(textOf("betLayer/betAmount"), money(kStake));

    // The slider counts full tens of percent, each worth two stakes: 55 has five of them, so the
    // bet is 5 * 2 * 1000 = 10,000.
    tapAt(sliderPoint(55));
    EXPECT_EQ(screen->currentBet(), 10 * kStake);
    EXPECT_EQ(textOf("betLayer/betAmount"), money(10 * kStake));
    tapNamed("betLayer/btnBet");
    // The command is used both ways: from the server "3b" starts the betting, from the player it
    // carries the bet. No gold moves until the echo comes back.
    const auto* bet = lastSent("3b");
    ASSERT_NE(bet, nullptr);
    EXPECT_EQ(bet->body->getInt("$"), 10 * kStake);
    EXPECT_EQ(bet->roomId, 30);

    // The echo names the whole bet: the stake already taken is not taken again.
    betEcho(3, 10 * kStake);
    // The echo says 10,000 in all and 1,000 was taken at the start, so 9,000 more go and the seat
    // shows 990,000.
    EXPECT_EQ(seatAt(3)->gold, money(kGold - 10 * kStake));
    EXPECT_FALSE(isShown(screen->betLayer()));
    EXPECT_EQ(avatarOf(3)->stakeLabel()->getString(), money(10 * kStake));
    betEcho(3, 10 * kStake);  // repeated
    EXPECT_EQ(seatAt(3)->gold, money(kGold - 10 * kStake));
    // The same rule holds for other seats: a bet of 2,000 takes 1,000 on top of the stake.
    betEcho(5, 2 * kStake);
    EXPECT_EQ(seatAt(5)->gold, money(kGold - 2 * kStake));
}

TEST_F(BacayScreenTest, OwnBetOpensTheSideBetsOnTheOtherPlayers) {
    bettingRound();
    // It is the server's echo of the own bet that opens the side bets, without any tap.
    betEcho(3, 2 * kStake);
    EXPECT_TRUE(isShown(screen->dimOverlay()));
    EXPECT_TRUE(isShown(screen->boderButton()));
    // Only binh (neither the banker nor the player) can be invited, for 10 and 20 times the stake.
    EXPECT_TRUE(isShown(avatarOf(5)->inviteButton(10)));
    EXPECT_FALSE(isShown(avatarOf(0)->inviteButton(10)));
    EXPECT_FALSE(isShown(avatarOf(3)->inviteButton(10)));
    EXPECT_EQ(avatarOf(5)->inviteButton(10)->getTitleText(), money(10 * kStake));
    EXPECT_EQ(avatarOf(5)->inviteButton(20)->getTitleText(), money(20 * kStake));

    tapNamed(placeName(5) + "/btnInvite20");
    const auto* invite = lastSent("3k");
    ASSERT_NE(invite, nullptr);
    // The message names the server's position, 5, although the button belongs to place 3 on the
    // screen.
    EXPECT_EQ(invite->body->getByte("i"), 5);
    EXPECT_EQ(invite->body->getInt("$"), 20 * kStake);

    // The side-bet button closes the mode and opens it again.
    tapNamed("btnBoderBet");
    EXPECT_FALSE(isShown(screen->dimOverlay()));
    EXPECT_FALSE(isShown(avatarOf(5)->inviteButton(20)));
    tapNamed("btnBoderBet");
    EXPECT_TRUE(isShown(avatarOf(5)->inviteButton(20)));

    // binh accepts: the result badge stands at binh's seat and no invitation is offered any more.
    sideBet("3l", 3, 5, 20 * kStake, true);
    EXPECT_FALSE(isShown(screen->dimOverlay()));
    EXPECT_TRUE(isShown(avatarOf(5)->resultBadge()));
    EXPECT_EQ(avatarOf(5)->resultBadge()->getTitleText(), money(20 * kStake));
    EXPECT_FALSE(isShown(avatarOf(5)->inviteButton(20)));
    // Opening the mode once more must not bring the button back: binh was the sole candidate and
    // already has a side bet with the player.
    tapNamed("btnBoderBet");
    EXPECT_FALSE(isShown(avatarOf(5)->inviteButton(20)));
}

TEST_F(BacayScreenTest, NoSideBetsWithTwoPlayersOrForTheBanker) {
    openTable();
    // With two players the banker is the sole opponent and cannot be invited, so neither the
    // dimming nor the button appears.
    waitingRoom({{0, 10, "an"}, {3, kOwnId, "me"}});
    newBanker(0);
    byteMessage("3b", 15);
    betEcho(3, kStake);
    EXPECT_FALSE(isShown(screen->dimOverlay()));
    EXPECT_FALSE(isShown(screen->boderButton()));

    openTable();
    waitingRoom({{0, 10, "an"}, {3, kOwnId, "me"}, {5, 15, "binh"}});
    newBanker(3);
    byteMessage("3b", 15);
    EXPECT_FALSE(isShown(screen->betLayer()));  // the banker does not bet
    EXPECT_EQ(seatAt(3)->gold, money(kGold));
    // An echo for the own seat is what opens the side bets for other players; for the banker it
    // must have no effect.
    betEcho(3, kStake);
    EXPECT_FALSE(isShown(screen->dimOverlay()));
}

TEST_F(BacayScreenTest, AnInvitationIsAnsweredFromTheInvitersSeat) {
    bettingRound();
    // The first number is the inviter and the second the invited seat, which here is the player's
    // own.
    sideBet("3k", 5, 3, 10 * kStake, false);
    BCPlayerAvatar* binh = avatarOf(5);
    ASSERT_TRUE(isShown(binh->replyBadge()));
    EXPECT_EQ(binh->replyBadge()->getTitleText(), money(10 * kStake));
    tapNamed(placeName(5) + "/btnDeclineBoder");
    const auto* declined = lastSent("3l");
    ASSERT_NE(declined, nullptr);
    // The answer names the position of the inviter, so the server knows which invitation it
    // belongs to.
    EXPECT_EQ(declined->body->getByte("i"), 5);
    EXPECT_FALSE(declined->body->getBool("a"));
    // The server's "3l" settles the invitation: refused, it clears the reply badge and leaves no
    // result. A later invitation from the same seat can be shown again.
    sideBet("3l", 5, 3, 10 * kStake, false);
    EXPECT_FALSE(isShown(binh->replyBadge()));
    EXPECT_FALSE(isShown(binh->resultBadge()));

    sideBet("3k", 5, 3, 20 * kStake, false);
    tapNamed(placeName(5) + "/btnAcceptBoder");
    EXPECT_TRUE(lastSent("3l")->body->getBool("a"));
    sideBet("3l", 5, 3, 20 * kStake, true);
    EXPECT_FALSE(isShown(binh->replyBadge()));
    EXPECT_TRUE(isShown(binh->resultBadge()));

    // An invitation for somebody else, or from an empty seat, shows nothing here.
    sideBet("3k", 0, 5, 10 * kStake, false);
    // Position 6 is a valid seat number but empty in this room, so the message is logged and
    // dropped.
    sideBet("3k", 6, 3, 10 * kStake, false);
    EXPECT_FALSE(isShown(avatarOf(0)->replyBadge()));
    EXPECT_TRUE(logged("side bet from position 6"));
}

TEST_F(BacayScreenTest, ChickenPotCollectsFiveStakesAPaymentAndResetClearsTheCoins) {
    bettingRound();
    BCCardCommon* cards = screen->cardLayer();
    EXPECT_TRUE(isShown(cards->chickenPot()));
    EXPECT_EQ(textOf("chickenLabel"), "0");
    ASSERT_TRUE(isShown(cards->contributeButton()));
    tapNamed("btnGopGa");
    EXPECT_NE(lastSent("3m"), nullptr);

    // One payment is five stakes. The pot shows 5,000 and the seat, which had already put in its
    // stake, goes down to 1,000,000 - 1,000 - 5,000 = 994,000.
    byteMessage("3p", 3);
    EXPECT_FALSE(isShown(cards->contributeButton()));
    EXPECT_EQ(textOf("chickenLabel"), money(5 * kStake));
    EXPECT_EQ(seatAt(3)->gold, money(kGold - kStake - 5 * kStake));
    byteMessage("3p", 5);
    EXPECT_EQ(textOf("chickenLabel"), money(10 * kStake));
    EXPECT_EQ(seatAt(5)->gold, money(kGold - kStake - 5 * kStake));
    // A payment from an empty seat must not count, or the pot would show three payments when two
    // were made.
    byteMessage("3p", 6);  // nobody sits there
    EXPECT_EQ(cards->chickenCount(), 2);
    // A few frames let the coins appear; the reset below then has something to clear.
    step(5);
    EXPECT_GT(cards->coinLayer()->getChildrenCount(), 0u);

    wire::PBRestartGame restart;
    fill(restart.add_positions(), {0, 10, "an"});
    // The restart lists the players who stay. binh is not among them, so position 5 leaves the
    // table with the pot and its coins.
    fill(restart.add_positions(), {3, kOwnId, "me"});
    serverSendsMessage("3i", restart);
    deliver();
    EXPECT_EQ(cards->coinLayer()->getChildrenCount(), 0u);
    EXPECT_EQ(cards->chickenCount(), 0);
    EXPECT_FALSE(isShown(cards->chickenPot()));
    EXPECT_EQ(BaCayConfig::__MASTER_INDEX__, 0);  // the banker stays
    EXPECT_EQ(screen->positions(), (std::vector<int>{0, 3}));
}

TEST_F(BacayScreenTest, BankerDrawDealsOneCardEachAndNamesTheBanker) {
    openTable();
    waitingRoom({{0, 10, "an"}, {3, kOwnId, "me"}, {5, 15, "binh"}});
    wire::PB_Bacay_SelectChuong draw;
    // Position 8 is not a seat, so its card 2c must not turn up among the visible ones.
    const std::pair<int, const char*> hands[] = {{0, "As"}, {3, "Kh"}, {5, "9d"}, {8, "2c"}};
    for (const auto& [position, card] : hands) {
        auto* hand = draw.add_hands();
        hand->set_position(position);
        hand->set_card(cards::wire(card));
    }
    draw.set_chuongposition(5);
    serverSendsMessage("3f", draw);
    deliver();
    advance(0.3f);
    std::vector<int> shown = visibleCards();
    // The order in which visible cards are found does not matter here, so they are sorted. The
    // expected text lists its cards in rising order of id for the same reason.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, cards::ids("As 9d Kh"));
    EXPECT_EQ(cardOf("9d")->getPosition(), BaCayConfig::__POSITION_MASTER_CARD__[3]);
    // The draw already carries the winner, but the banker stays unset, at -1, until the cards have
    // been on show for a while.
    EXPECT_EQ(BaCayConfig::__MASTER_INDEX__, -1);
    advance(1.0f);
    EXPECT_EQ(BaCayConfig::__MASTER_INDEX__, 5);
    EXPECT_NE(toastText().find("binh"), std::string::npos);
    advance(2.0f);
    EXPECT_TRUE(visibleCards().empty());

    // "3d" names a banker without a draw, and here it takes effect on delivery and replaces the
    // one just drawn.
    serverSendsMessage("3d", [] { wire::PB_Bacay_NewChuong m; m.set_position(0); return m; }());
    deliver();
    EXPECT_EQ(BaCayConfig::__MASTER_INDEX__, 0);
    EXPECT_NE(toastText().find("an"), std::string::npos);
}

TEST_F(BacayScreenTest, DealThenEveryHandTurnedAllAtOnceOrOneByOne) {
    bettingRound();
    dealOwn(cards::wire("9s Kh 5d"));
    EXPECT_FALSE(isShown(screen->betLayer()));
    // Counts the cards still face down, by place: each of the three seats gets three, although the
    // deal carries the own cards alone.
    for (int position : {0, 3, 5})
        EXPECT_EQ(screen->dealLayer()->getCountCardUp(screen->getIndexFromPosition(position)), 3) << position;
    // The own hand takes touches once the dealing is over, so the test waits before it checks and
    // taps.
    advance(0.7f);
    ASSERT_TRUE(screen->ownHandArea()->isTouchEnabled());
    tapNamed("btnTurnAll");
    // The tap just sends the request. The cards turn when the server's "3g" for the own seat
    // arrives.
    EXPECT_NE(lastSent("3a"), nullptr);

    reveal("3g", 3, cards::wire("9s Kh 5d"));
    EXPECT_FALSE(screen->ownHandArea()->isTouchEnabled());
    EXPECT_FALSE(isShown(screen->cardLayer()->turnAllButton()));
    EXPECT_EQ(screen->dealLayer()->getCountCardUp(0), 0);
    advance(1.0f);
    EXPECT_EQ(visibleCards(), cards::ids("9s Kh 5d"));
    // 9 + 10 + 5 = 24, of which the last digit counts: 4 points.
    EXPECT_EQ(textOf("point0/pointLabel"), pointText(4));

    // binh turns his cards one by one: the points show with the third.
    const int binh = screen->getIndexFromPosition(5);
    reveal("3j", 5, cards::wire("As"));
    reveal("3j", 5, cards::wire("9h"));
    // Two of binh's three cards are turned, so one is left face down and no points are shown yet.
    EXPECT_EQ(screen->dealLayer()->getCountCardUp(binh), 1);
    EXPECT_FALSE(isShown(screen->cardLayer()->pointBadge(binh)));
    reveal("3j", 5, cards::wire("Td"));
    advance(1.0f);
    EXPECT_EQ(screen->cardLayer()->revealed(binh), cards::wire("As 9h Td"));
    // 1 + 9 + 10 = 20 ends in 0, which is shown as 10.
    EXPECT_EQ(textOf("point" + std::to_string(binh) + "/pointLabel"), pointText(10));
    // The cards lie from left to right in the order they were turned.
    EXPECT_LT(cardOf("As")->getPositionX(), cardOf("9h")->getPositionX());
    EXPECT_LT(cardOf("9h")->getPositionX(), cardOf("Td")->getPositionX());
    // A fourth card is not taken.
    reveal("3j", 5, cards::wire("2c"));
    EXPECT_EQ(screen->cardLayer()->revealed(binh).size(), 3u);
}

TEST_F(BacayScreenTest, OwnCardsTurnedOneByOneAreSentInTheirOrder) {
    bettingRound();
    dealOwn(cards::wire("Js Qh Kd"));
    advance(0.7f);
    // Empties the record, so the number of "3c" messages below equals the number of cards turned.
    clearSent();
    tapNode(screen->ownHandArea());
    // Opening the layer turns the first card and sends it at once. From the player "3c" carries
    // one card, while from the server the same command is the echo of a bet.
    ASSERT_EQ(sentOf("3c").size(), 1u);
    EXPECT_EQ(*lastSent("3c")->body->getString("c"), cards::wire("Js"));
    EXPECT_TRUE(screen->oneByOne());
    EXPECT_TRUE(isShown(find("oneByOneDim")));
    EXPECT_FALSE(screen->ownHandArea()->isTouchEnabled());

    // The second card peeks out to the left of the first: releasing it turns it and sends it.
    const float W = engine::Director::getInstance()->getWinSize().width;
    const float y = game_config::__CARD_SIZE__.height + 10;
    tapAt(engine::Vec2(W / 2 - 85, y));
    // The counter is the number of own cards turned so far: 1 when the layer opens, 2 after this
    // release and 3 after the last.
    EXPECT_EQ(screen->cardLayer()->oneByOneCounter(), 2);
    ASSERT_EQ(sentOf("3c").size(), 2u);
    EXPECT_EQ(*lastSent("3c")->body->getString("c"), cards::wire("Qh"));
    // The server's echo of the own card changes nothing while the player turns them.
    reveal("3j", 3, cards::wire("Js"));
    EXPECT_TRUE(screen->cardLayer()->revealed(0).empty());
    advance(0.3f);

    // Letting go of the first card, which still lies on the stack, uncovers the third one and
    // sends it.
    tapNode(cardOf("Js"));
    EXPECT_EQ(screen->cardLayer()->oneByOneCounter(), 3);
    ASSERT_EQ(sentOf("3c").size(), 3u);
    EXPECT_EQ(*lastSent("3c")->body->getString("c"), cards::wire("Kd"));
    advance(0.3f);
    EXPECT_EQ(textOf("point0/pointLabel"), pointText(10));
    // First on the right, second in the middle, third on the left.
    EXPECT_GT(cardOf("Js")->getPositionX(), cardOf("Qh")->getPositionX());
    EXPECT_GT(cardOf("Qh")->getPositionX(), cardOf("Kd")->getPositionX());
    // The turned cards take no more touches: another tap on one sends nothing and, landing on the
    // overlay, closes the layer.
    tapNode(cardOf("Js"));
    EXPECT_EQ(sentOf("3c").size(), 3u);
    EXPECT_EQ(screen->cardLayer()->oneByOneCounter(), 3);
    EXPECT_FALSE(isShown(findAny("oneByOneDim")));
    advance(0.3f);
    // Closing the layer has to bring the cards back to their normal size on the table.
    EXPECT_EQ(cardOf("Js")->getScale(), 1.0f);
}

TEST_F(BacayScreenTest, OnlyCardsBelowTheCounterFollowTheFinger) {
    using engine::testing::touch;
    using Code = engine::EventTouch::EventCode;
    bettingRound();
    dealOwn(cards::wire("As 2h 3d"));
    advance(0.7f);
    tapNode(screen->ownHandArea());
    const float W = engine::Director::getInstance()->getWinSize().width;
    const float y = game_config::__CARD_SIZE__.height + 10;

    // The second card, held while the counter is 1, stays where it peeks out.
    const engine::Vec2 peek = cardOf("2h")->getPosition();
    touch(engine::Vec2(W / 2 - 85, y), Code::BEGAN);
    touch(engine::Vec2(300, 420), Code::MOVED);
    // A frame passes before the check, so a card that did follow the finger would have moved by
    // now.
    step();
    EXPECT_EQ(cardOf("2h")->getPosition(), peek);
    // The release turns the card wherever the finger is, even after a move that the card did not
    // follow.
    touch(engine::Vec2(300, 420), Code::ENDED);
    EXPECT_EQ(screen->cardLayer()->oneByOneCounter(), 2);
    advance(0.3f);
    EXPECT_FALSE(cardOf("2h")->isTouchEnabled());

    // The first card, still on the stack, follows the finger.
    touch(cardOf("As")->getPosition(), Code::BEGAN);
    // With the counter at 2 the first card is below it, so this move is followed to the very point
    // of the finger.
    touch(engine::Vec2(900, 430), Code::MOVED);
    step();
    EXPECT_EQ(cardOf("As")->getPosition(), engine::Vec2(900, 430));
    touch(engine::Vec2(900, 430), Code::ENDED);
    EXPECT_EQ(screen->cardLayer()->oneByOneCounter(), 3);
    // One card was sent when the layer opened and one for each of the two releases.
    EXPECT_EQ(sentOf("3c").size(), 3u);
}

TEST_F(BacayScreenTest, FinishRevealsTheRemainingCardsAndReceiptsShowTheResults) {
    bettingRound();
    dealOwn(cards::wire("9s Kh 5d"));
    // binh has turned one card before the end, so the finish message brings two for him and the
    // screen must add them to the first. The other two seats get all three.
    reveal("3j", 5, cards::wire("As"));
    wire::PB_Bacay_Finish finish;
    auto* own = finish.add_hands();
    own->set_position(3);
    own->set_remaincards(cards::wire("9s Kh 5d"));
    auto* binh = finish.add_hands();
    binh->set_position(5);
    binh->set_remaincards(cards::wire("9h Td"));
    auto* an = finish.add_hands();
    an->set_position(0);
    an->set_remaincards(cards::wire("2s 3s 4s"));
    serverSendsMessage("3h", finish);
    deliver();
    advance(1.0f);
    EXPECT_EQ(textOf("point0/pointLabel"), pointText(4));
    EXPECT_EQ(screen->cardLayer()->revealed(screen->getIndexFromPosition(5)), cards::wire("As 9h Td"));
    // 2 + 3 + 4 = 9 for the banker's hand.
    EXPECT_EQ(textOf("point" + std::to_string(screen->getIndexFromPosition(0)) + "/pointLabel"), pointText(9));

    // Puts five stakes into the pot, so that there is something to pay out at the end of the test.
    byteMessage("3p", 5);
    wire::PBReceiptList receipts;
    auto add = [&receipts](int userId, int64_t gold, int64_t amount) {
        auto* r = receipts.add_receipts();
        r->set_userid(userId);
        r->set_gold(gold);
        r->set_goldamount(amount);
    };
    // The receipt carries the new total and the change. The screen had the own seat at 999,000
    // after the stake, so showing 997,000 means that the server's total is taken over and not
    // worked out here.
    add(kOwnId, 997'000, -2000);
    add(15, 1'004'000, 3000);
    serverSendsMessage("$", receipts);
    deliver();
    EXPECT_EQ(user_info::gold, 997'000);
    EXPECT_EQ(seatAt(3)->gold, money(997'000));
    EXPECT_EQ(seatAt(5)->gold, money(1'004'000));
    EXPECT_TRUE(showsText("-2000"));
    EXPECT_TRUE(showsText("+3000"));
    // The second receipt of a round with a gain pays the chicken pot out to that seat.
    advance(1.5f);
    ASSERT_EQ(screen->cardLayer()->coinLayer()->getChildrenCount(), 0u);
    receipts.Clear();
    add(15, 1'009'000, 5000);
    serverSendsMessage("$", receipts);
    deliver();
    EXPECT_EQ(screen->cardLayer()->coinLayer()->getChildrenCount(), 10u);
}

TEST_F(BacayScreenTest, BadCardsAndSeatsAreDropped) {
    bettingRound();
    // A deal with a character outside the code table keeps the valid cards and opens no own hand.
    dealOwn(cards::wire("9s") + "#" + cards::wire("5d"));
    // The "#" is dropped and two cards remain. That is not a full hand, so the own cards cannot be
    // turned.
    EXPECT_EQ(BaCayConfig::__MY_CARDS__, cards::wire("9s 5d"));
    advance(0.7f);
    EXPECT_FALSE(screen->ownHandArea()->isTouchEnabled());
    EXPECT_FALSE(isShown(screen->cardLayer()->turnAllButton()));
    // Reveals: bad characters dropped, at most three cards, empty seats and foreign positions ignored.
    const int binh = screen->getIndexFromPosition(5);
    reveal("3g", 5, "#" + cards::wire("As 2h 3d 4c"));
    // After the "#" four cards are left, and the fourth is cut off because a hand has room for
    // three.
    EXPECT_EQ(screen->cardLayer()->revealed(binh), cards::wire("As 2h 3d"));
    // Two kinds of wrong seat: position 6 exists but is empty, and 12 is no seat at all. Both
    // messages carry 5h, so that card would be visible if either were taken.
    reveal("3g", 6, cards::wire("5h 6h 7h"));
    reveal("3j", 12, cards::wire("5h"));
    betEcho(6, 5000);
    EXPECT_TRUE(logged("bet of position 6"));
    EXPECT_TRUE(logged("position 12 dropped"));
    EXPECT_FALSE(cardOf("5h")->isVisible());
}

TEST_F(BacayScreenTest, RunningRoundRebuildsBetsBankerAndRevealedCards) {
    openTable();
    wire::PB_Bacay_RoomState state;
    state.mutable_roomdata()->set_roomstakes(kStake);
    state.set_state(3);
    state.set_chuongposition(0);
    // Gives the six seconds left to turn cards. The test spends one second on the dealing and six
    // more, after which the own hand must be closed.
    state.set_dealcardtofinishcountdown(6);
    const struct {
        Seat seat;
        int bet;
        const char* hand;
        const char* shown;
    } players[] = {{{0, 10, "an"}, 0, "", ""}, {{3, kOwnId, "me"}, 4000, "4s 4h 2d", ""},
                   {{5, 15, "binh"}, 2000, "", "Ah Kc"}};
    for (const auto& p : players) {
        // A running round fills the list of players, with bets and cards, and not the bare
        // positions that waitingRoom() sends.
        auto* player = state.add_players();
        fill(player->mutable_position(), p.seat);
        player->set_betamount(p.bet);
        if (*p.hand) player->set_onhandcards(cards::wire(p.hand));
        if (*p.shown) player->set_revealedcards(cards::wire(p.shown));
    }
    serverSendsMessage("30", state);
    deliver();
    EXPECT_EQ(BaCayConfig::__MASTER_INDEX__, 0);
    EXPECT_EQ(BaCayConfig::__MY_CARDS__, cards::wire("4s 4h 2d"));
    EXPECT_EQ(avatarOf(5)->stakeLabel()->getString(), money(2000));
    EXPECT_FALSE(isShown(screen->betLayer()));  // the round is past its betting
    advance(1.0f);
    EXPECT_TRUE(screen->ownHandArea()->isTouchEnabled());
    EXPECT_EQ(screen->cardLayer()->revealed(screen->getIndexFromPosition(5)), cards::wire("Ah Kc"));
    // Two of binh's cards were turned before the player came in, so one card back remains in front
    // of him.
    EXPECT_EQ(screen->dealLayer()->getCountCardUp(screen->getIndexFromPosition(5)), 1);
    advance(6.0f);
    EXPECT_FALSE(screen->ownHandArea()->isTouchEnabled());
}

TEST_F(BacayScreenTest, OwnCardsReplacedByFewerWhileTurningOneByOneAreNotReadPast) {
    struct Case {
        const char* name;
        const char* replacement;
    };
    // The layer opened with three cards and the hand now has two. In the first case these are
    // cards already on show, in the second cards that the layer does not know, so cleaning up by
    // the new hand alone would leave the old cards behind.
    const Case cases[] = {{"the first two of the same hand", "Js Qh"}, {"two cards never shown", "2c 3d"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bettingRound();
        dealOwn(cards::wire("Js Qh Kd"));
        advance(0.7f);
        clearSent();
        tapNode(screen->ownHandArea());
        ASSERT_TRUE(isShown(find("oneByOneDim")));
        // A deal of two cards arrives while the layer is open.
        dealOwn(cards::wire(c.replacement));
        const float W = engine::Director::getInstance()->getWinSize().width;
        // First the second card is released, then the first, as in a normal turn. Both must be
        // dropped, even where the new hand still holds Qh, so the one message sent stays the one
        // from opening the layer.
        tapAt(engine::Vec2(W / 2 - 85, game_config::__CARD_SIZE__.height + 10));
        advance(0.3f);
        tapNode(cardOf("Js"));
        advance(0.3f);
        EXPECT_EQ(sentOf("3c").size(), 1u) << "no card sent that the hand does not hold";
        EXPECT_TRUE(logged("the release of a card was dropped"));
        // The end of the round still closes the layer, over a hand that is no longer the one it showed.
        serverSendsMessage("3h", wire::PB_Bacay_Finish());
        deliver();
        advance(0.5f);
        EXPECT_FALSE(isShown(findAny("oneByOneDim")));
        for (const char* old : {"Js", "Qh", "Kd"}) EXPECT_FALSE(isShown(cardOf(old))) << old << " left on the table";
        for (const char* never : {"2c", "3d"}) EXPECT_FALSE(isShown(cardOf(never))) << never << " turned face up";
        EXPECT_FALSE(isShown(screen->cardLayer()->pointBadge(0))) << "no points for two cards";
    }
}

// The top places' cards lie beside their seats, clear of the top edge: place 3 to the right, place 4 to the left.
TEST_F(BacayScreenTest, TopPlacesShowTheirCardsBesideTheSeat) {
    bettingRound();
    const float CW = game_config::__CARD_SIZE__.width;
    const float CH = game_config::__CARD_SIZE__.height;
    const float H = engine::Director::getInstance()->getWinSize().height;
    struct Case {
        int position;
        int place;
        // The direction from the seat: 1 puts the cards to its right, -1 to its left.
        float side;
        const char* hand;
        const char* middle;
    };
    const Case cases[] = {{5, 3, 1, "As 9h Td", "9h"}, {0, 4, -1, "2s 3s 4s", "3s"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        // The expected spot is worked out from the place, so a different seating must stop the
        // test here and not show up as wrong coordinates.
        ASSERT_EQ(screen->getIndexFromPosition(c.position), c.place);
        reveal("3g", c.position, cards::wire(c.hand));
        advance(1.0f);
        const engine::Vec2 seat = BaCayConfig::__POSITION__[static_cast<std::size_t>(c.place)];
        // The middle card of three stands 1.04 card widths from the centre of the seat, to the
        // side given by the case.
        EXPECT_FLOAT_EQ(cardOf(c.middle)->getPositionX(), seat.x + c.side * 1.04f * CW);
        EXPECT_FLOAT_EQ(cardOf(c.middle)->getPositionY(), H - 0.4f * CH - 10);
    }
}

TEST_F(BacayScreenTest, ServerErrorsNoticesAndALeavingPlayer) {
    openTable();
    waitingRoom({{0, 10, "an"}, {3, kOwnId, "me"}});
    // An error is shown as a passing banner and opens no dialog, while the notice "am" below opens
    // one that stays for the player to read.
    serverSends("er", table_kit::tree().integer("errorCode", 2).text("errorMessage", "Không đủ tiền"));
    deliver();
    EXPECT_EQ(toastText(), "Không đủ tiền");
    EXPECT_TRUE(isShown(Toast::_marquee)) << "the error dims the table";
    EXPECT_FALSE(dialogShowing());
    // Lets the banner and its dimming end before the notice arrives.
    advance(2.0f);

    serverSends("am", table_kit::tree().integer("errorCode", 0).text("errorMessage", "Bảo trì lúc 2 giờ"));
    deliver();
    ASSERT_TRUE(dialogShowing());
    EXPECT_NE(dialogText().find("Bảo trì lúc 2 giờ"), std::string::npos);

    // The seat is removed and, as one player is left, the status goes back to waiting for others.
    serverSends("pe", table_kit::tree().integer("position", 0));
    deliver();
    EXPECT_FALSE(seatAt(0).has_value());
    EXPECT_TRUE(table_kit::showsFrame(find("statusText"), "text_chonguoichoi.png", "text.plist"))
        << "alone again: waiting for players";
    // A leaving message for a position that is no seat must change nothing: the own seat keeps
    // place 0.
    serverSends("pe", table_kit::tree().integer("position", 9));
    deliver();
    EXPECT_EQ(screen->getIndexFromPosition(3), 0);
}

}  // namespace
