// The Mau binh table as a player sees it: the deal, arranging by drag and by the chi swap, the warnings,
// submitting by the button and by itself, the result revealed chi by chi, players leaving and a new
// match arriving while it runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReadableCards.h"
#include "TableKit.h"
#include "5_services/ConstString.h"
#include "5_services/images/atlas_cache.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/testing/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "2_games/maubinh/DistributeMBCard.h"
#include "2_games/maubinh/MBCard.h"
#include "2_games/maubinh/MBCardCommon.h"
#include "2_games/maubinh/MBConfig.h"
#include "2_games/maubinh/MBScreen.h"
#include "6_state/user_info.h"
#include "3_table/card_code.h"
#include "3_table/cards/CardUp.h"
#include "3_table/seat/UserInfo.h"

namespace {

using table_kit::isShown;
using table_kit::tree;
using table_kit::Tree;

// Valid: three of a kind, a pair, high card.
const char* const kValid = "9s 9h 9d 2c 4s 5s 5h Kd Qc 7s Ah 3d 8c";
// Binh lung: chi 1 (a pair of fives) is weaker than chi 2 (two pairs).
const char* const kBroken = "5s 5h Kd Qc 7s 9s 9h 2d 2c 4s Ah 3d 8c";
// Binh lung with the three of a kind in chi 2; the chi swap mends it.
const char* const kSwapped = "5s 5h Kd Qc 7s 9s 9h 9d 2c 4s Ah 3d 8c";
// A dragon (one card of every value), out of order: never binh lung.
const char* const kDragon = "2h 3d 4c 5s 6h 7s 8h 9d 10c Js Kc As Qd";

// The same picture can come from the global frame cache or from the named sheet in atlas_cache, so
// a match with either counts. A null node or one that is not a sprite gives false.
bool showsFrame(engine::Node* node, const char* sheet, const std::string& frame) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!sprite) return false;
    return sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)) ||
           sprite->isFrameDisplayed(atlas_cache::getSpriteFrame(sheet, frame));
}

// Drives a whole table through server messages, touches and simulated time. The usual order is
// openTable, then deal, then input or further messages; hand(), card() and arrangement() look the
// screen up afresh on each call, so they need an open table.
class MBScreenTest : public table_kit::TableTest {
protected:
    // The table with the players at these positions (in arrival order); the own user sits at
    // `myPosition`, or only watches with -1.
    MBScreen* openTable(int myPosition, const std::vector<int>& positions, int state = 1, int countdown = 0,
                        const std::string& hand = "") {
        // The own user is set before the screen opens, and its id 1 matches the one player() gives
        // the own seat. The stake of 1000 is what the gold amounts in the result tests are
        // multiplied by.
        table_kit::OwnPlayer me;
        me.userId = 1;
        me.username = "me";
        ownPlayer(me);
        table_kit::Room table;
        table.roomId = 5;
        table.gameType = 11;
        table.roomNumber = 7;
        table.stake = 1000;
        room(table);
        MBScreen* screen = open<MBScreen>();
        std::vector<Tree> players;
        // The positions are not negative, so with a myPosition of -1 no entry is marked as the own
        // player and the user merely watches.
        for (int position : positions) players.push_back(player(position, position == myPosition));
        serverSends("60", tree()
                              .object("roomData", tree().integer("ownerPosition", 0).integer("roomStakes", 1000))
                              .integer("state", state)
                              .objects("positions", players)
                              .text("onHandCards", hand.empty() ? "" : cards::wire(hand))
                              .integer("countdown", countdown));
        // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in
        // a function that returns a pointer.
        EXPECT_TRUE(deliver());
        return screen;
    }

    static Tree player(int position, bool own) {
        table_kit::Player seated;
        seated.position = position;
        // Other users get 100 plus their position, so the player at position 1 has id 101.
        // Messages that address players by user id rely on this.
        seated.userId = own ? 1 : 100 + position;
        seated.username = own ? "me" : "p" + std::to_string(position);
        seated.gold = 5'000'000;
        return table_kit::player(seated);
    }

    static std::shared_ptr<connection_object> positionByte(int position) {
        auto obj = std::make_shared<connection_object>();
        obj->putByte("", static_cast<uint8_t>(position));
        return obj;
    }

    // The 0.6 s spent here counts against the arranging time, so later waits in a test add to it.
    // A failed ASSERT leaves this helper only; the calling test goes on.
    void deal(const char* hand) {
        serverSends("6a", tree().text("", cards::wire(hand)));
        ASSERT_TRUE(deliver());
        advance(0.6f);  // the cards reach their rows
    }

    MBCardCommon* hand() { return screen()->getCardCommon(); }
    MBScreen* screen() { return dynamic_cast<MBScreen*>(scene()->getChildren().at(0)); }
    MBCard* card(const char* name) { return hand()->getCard(cards::id(name)); }
    // Lists the own cards by hand position, chi 1 first, so comparing the text checks the order as
    // well as the cards.
    std::string arrangement() { return cards::names(hand()->getMyCards()); }

    // Drags one own card onto another, as a finger does.
    void dragOnto(const char* dragged, const char* target) {
        // The wait lets the moved cards settle and also outlasts the short time after a release in
        // which the buttons are blocked, so a test may tap a button directly afterwards.
        engine::testing::drag(card(dragged), {engine::testing::centreOf(card(target))});
        advance(0.2f);
    }

    // The hands of every "6a" sent, as readable cards; each must be exactly 13 card characters.
    std::vector<std::string> sentHands() {
        // Decoding the sent characters back to names lets a test compare the request with the
        // arrangement on screen. Comparing the whole vector also checks how many hands were sent.
        std::vector<std::string> hands;
        for (const auto& request : sentOf("6a")) {
            const std::string text = *request.body->getString("");
            EXPECT_EQ(text.size(), 13u);
            std::vector<int> ids;
            for (char c : text) ids.push_back(decode_card::code(c));
            hands.push_back(cards::names(ids));
        }
        return hands;
    }
};

}  // namespace

namespace {

// Goes through card ids, so the expected text gets the same spelling and spacing as arrangement()
// and sentHands().
std::string readable(const char* hand) { return cards::names(cards::ids(hand)); }

TEST_F(MBScreenTest, SeatedAtTwoOfAFullTableTheOthersSitRoundFromTheRight) {
    MBScreen* table = openTable(2, {0, 1, 2, 3});
    const auto& positions = MBConfig::__POSITION__;
    // At a full table the screen seat is (position - own position + 4) % 4. Seen from position 2,
    // position 3 gives 1, position 0 gives 2 and position 1 gives 3; the own seat comes out as 0.
    EXPECT_EQ(table->getSeatWidget(2)->getPosition(), positions[0]);
    EXPECT_EQ(table->getSeatWidget(3)->getPosition(), positions[1]);
    EXPECT_EQ(table->getSeatWidget(0)->getPosition(), positions[2]);
    EXPECT_EQ(table->getSeatWidget(1)->getPosition(), positions[3]);
    EXPECT_EQ(table->getSeatWidget(2)->getScale(), 1.0f);
    EXPECT_EQ(table->getSeatWidget(3)->getScale(), 0.9f);
    EXPECT_EQ(find("marquee"), nullptr) << "the room state lifts the base's overlay";
}

TEST_F(MBScreenTest, ADealShowsTheOwnRowsAndFaceDownCardsAtTheOtherSeats) {
    MBScreen* table = openTable(2, {0, 1, 2, 3});
    deal(kValid);
    EXPECT_EQ(arrangement(), readable(kValid));
    for (int id : cards::ids(kValid)) EXPECT_TRUE(isShown(hand()->getCard(id))) << cards::name(id);
    EXPECT_NE(find("mbOverlay"), nullptr);
    EXPECT_NE(find("btnArrangeDone"), nullptr);
    EXPECT_NE(find("btnSwapChi"), nullptr);
    EXPECT_NE(find("mbCountdown"), nullptr);
    EXPECT_EQ(textOf("mbCountdownLabel"), "49");
    // Chi 1 on the bottom row, chi 3 on the top row in the three left slots.
    EXPECT_LT(card("9s")->getPositionY(), card("5s")->getPositionY());
    EXPECT_LT(card("5s")->getPositionY(), card("Ah")->getPositionY());
    // Ah is position 10, the first card of chi 3, and 9s is position 0. Equal x shows that the
    // short row starts at the left column and is not centred by itself.
    EXPECT_EQ(card("Ah")->getPositionX(), card("9s")->getPositionX());
    EXPECT_EQ(textOf("mbChiLabel1").substr(0, 3), "1. ");
    EXPECT_EQ(find("mbBinhLung"), nullptr);

    DistributeMBCard* dealt = table->getDistribute();
    EXPECT_FALSE(isShown(dealt->getSeatLayer(0))) << "the own cards are real, not face down";
    for (int seat = 1; seat < 4; ++seat) {
        // The size must be checked with ASSERT first, since back() on an empty list is undefined.
        ASSERT_EQ(dealt->getSeatCards(seat).size(), 13u) << seat;
        EXPECT_TRUE(isShown(dealt->getSeatCards(seat).back()));
    }
    EXPECT_TRUE(table->getG_INAMATCH());
}

TEST_F(MBScreenTest, AWatcherSeesTheFaceDownDealAndTheCountdownOnly) {
    MBScreen* table = openTable(-1, {3, 1});
    // With no own position the bottom seat stays free: the first to arrive, position 3, sits at
    // screen seat 1 and the other at screen seat 3.
    EXPECT_EQ(table->getSeatWidget(3)->getPosition(), MBConfig::__POSITION__[1]);
    EXPECT_EQ(table->getSeatWidget(1)->getPosition(), MBConfig::__POSITION__[3]);
    // The message carries no cards, so the deal must start the countdown and the face-down cards
    // without an own hand.
    serverSends("6a", tree());
    ASSERT_TRUE(deliver());
    advance(2);
    EXPECT_TRUE(hand()->getMyCards().empty());
    EXPECT_TRUE(visibleCards().empty());
    EXPECT_EQ(find("mbOverlay"), nullptr);
    EXPECT_EQ(find("btnArrangeDone"), nullptr);
    EXPECT_NE(find("mbCountdown"), nullptr);
    EXPECT_EQ(table->getDistribute()->getSeatCards(1).size(), 13u);
    EXPECT_EQ(table->getDistribute()->getSeatCards(3).size(), 13u);
    EXPECT_TRUE(showsFrame(table->getRoomImage(), "text.plist", "text_bandangchoi.png"));
    // Together with the 2 s above this passes the moment of the automatic submit, which must send
    // nothing for a watcher.
    advance(49);
    EXPECT_TRUE(sentOf("6a").empty());
}

TEST_F(MBScreenTest, DroppingACardOnAnotherSwapsThemAndReevaluatesTheWarning) {
    openTable(0, {0, 1});
    deal(kBroken);
    EXPECT_NE(find("mbBinhLung"), nullptr);
    // The slots are noted before the drag, because afterwards each card must stand exactly where
    // the other one was.
    const engine::Vec2 slotOf7s = card("7s")->getPosition();
    const engine::Vec2 slotOf9s = card("9s")->getPosition();
    dragOnto("9s", "7s");  // chi 2's nine onto chi 1's seven
    EXPECT_EQ(arrangement(), readable("5s 5h Kd Qc 9s 7s 9h 2d 2c 4s Ah 3d 8c"));
    EXPECT_EQ(find("mbBinhLung"), nullptr) << "a pair of fives over a pair of twos holds";
    EXPECT_EQ(card("9s")->getPosition(), slotOf7s);
    EXPECT_EQ(card("7s")->getPosition(), slotOf9s);
    // The state follows the row the card now lies in: 9s moved from position 5 to 4 and so to chi
    // 1, while 7s went the other way into chi 2.
    EXPECT_EQ(card("9s")->getCMB_State(), 1);
    EXPECT_EQ(card("7s")->getCMB_State(), 2);
    EXPECT_FALSE(card("7s")->getC_BE_TARGET());
}

TEST_F(MBScreenTest, ShortMovesAndDropsOnNothingLeaveTheHandAsItWas) {
    openTable(0, {0, 1});
    deal(kBroken);
    const engine::Vec2 start = card("Kd")->getPosition();
    // A move of 6 by 6 is about 8.5 units long, too short to carry the card to another slot, so it
    // must end where it began.
    engine::testing::drag(card("Kd"), {engine::testing::centreOf(card("Kd")) + engine::Vec2(6, 6)});
    advance(0.2f);
    EXPECT_EQ(card("Kd")->getPosition(), start);
    // At full size the three rows end at 3 * 147.8 = 443.4, so a drop at y 600 is above them and
    // hits no card.
    engine::testing::drag(card("Kd"), {engine::Vec2(640, 600)});
    advance(0.2f);
    EXPECT_EQ(card("Kd")->getPosition(), start) << "back to where it started";
    EXPECT_EQ(arrangement(), readable(kBroken));
}

TEST_F(MBScreenTest, TheChiSwapMendsTheOrderAndWaitsBeforeItCanBeUsedAgain) {
    openTable(0, {0, 1});
    deal(kSwapped);
    EXPECT_NE(find("mbBinhLung"), nullptr);
    const engine::Vec2 firstSlot = card("5s")->getPosition();
    tapNamed("btnSwapChi");
    // The swap exchanges positions 0-4 with 5-9 in order and leaves chi 3 alone. The three nines
    // land in chi 1 and the pair of fives in chi 2, which removes the warning.
    EXPECT_EQ(arrangement(), readable("9s 9h 9d 2c 4s 5s 5h Kd Qc 7s Ah 3d 8c"));
    EXPECT_EQ(find("mbBinhLung"), nullptr);
    // A tap within the wait is discarded, not kept for later: after the half second the nine still
    // lies in the first slot.
    tapNamed("btnSwapChi");
    EXPECT_EQ(arrangement(), readable("9s 9h 9d 2c 4s 5s 5h Kd Qc 7s Ah 3d 8c")) << "not again within 0.5 s";
    advance(0.5f);
    EXPECT_EQ(card("9s")->getPosition(), firstSlot);
    // The swap is its own inverse, so a second accepted tap brings back the dealt order.
    tapNamed("btnSwapChi");
    EXPECT_EQ(arrangement(), readable(kSwapped));
}

TEST_F(MBScreenTest, ButtonsDoNothingWhileACardIsDraggedOrJustReleased) {
    openTable(0, {0, 1});
    deal(kSwapped);
    const engine::Vec2 finger = engine::testing::centreOf(card("Kd"));
    // The touch begins and is not yet ended, so both taps below happen with a card held. Neither
    // may change the hand or submit it.
    engine::testing::touch(finger, engine::EventTouch::EventCode::BEGAN, 1);
    tapNamed("btnSwapChi");
    tapNamed("btnArrangeDone");
    EXPECT_EQ(arrangement(), readable(kSwapped));
    EXPECT_NE(find("mbOverlay"), nullptr);
    engine::testing::touch(finger, engine::EventTouch::EventCode::ENDED, 1);
    step(3);  // 0.05 s after the release
    tapNamed("btnSwapChi");
    EXPECT_EQ(arrangement(), readable(kSwapped));
    // This makes 0.15 s since the release. The block is still on after 0.05 s and must be gone by
    // now.
    advance(0.1f);
    tapNamed("btnSwapChi");
    EXPECT_EQ(arrangement(), readable("9s 9h 9d 2c 4s 5s 5h Kd Qc 7s Ah 3d 8c"));
    EXPECT_TRUE(sentOf("6a").empty());
}

TEST_F(MBScreenTest, ASpecialHandIsNeverBinhLungAndGlows) {
    openTable(0, {0, 1});
    deal(kDragon);
    // Judged by rows alone this would be binh lung: chi 1 is a straight from 2 to 6 and chi 2 a
    // higher one from 7 to jack. The special hand has to be recognised before the rows are
    // compared.
    EXPECT_EQ(find("mbBinhLung"), nullptr);
    EXPECT_NE(find("mbGlow0"), nullptr);
    // The hand is evaluated on the client for the own seat 0; 8 is the value for a dragon, while a
    // hand without a special rank gives 0.
    EXPECT_EQ(hand()->getMBToiTrang(0), 8);
}

TEST_F(MBScreenTest, SubmitSendsTheArrangementOnceAndReopeningSendsUndone) {
    openTable(0, {0, 1});
    deal(kBroken);
    dragOnto("9s", "7s");
    tapNamed("btnArrangeDone");
    ASSERT_EQ(sentHands(), std::vector<std::string>{readable("5s 5h Kd Qc 9s 7s 9h 2d 2c 4s Ah 3d 8c")});
    EXPECT_EQ(lastSent("6a")->roomId, 5);
    // Submitting closes the overlay and the swap button, but the done button stays with a new
    // title and now takes the submission back.
    EXPECT_EQ(find("mbOverlay"), nullptr);
    EXPECT_EQ(find("btnSwapChi"), nullptr);
    EXPECT_NE(find("btnArrangeDone"), nullptr);
    const std::string rearrange = ConstString::getInstance()->getString(ConstString::getInstance()->REARRANGE);
    EXPECT_EQ(findAs<engine::ui::Button>("btnArrangeDone")->getTitleText(), rearrange);
    advance(0.3f);
    // The hand has moved from the arranging rows to the seat; the wait before this lets the
    // movement finish.
    EXPECT_NEAR(card("5s")->getPositionY(), 147.8f * 0.5f, 0.5f) << "chi 1 lies by the own seat";
    EXPECT_GT(card("5s")->getPositionX(), MBConfig::__POSITION__[0].x);
    serverSends("6c", positionByte(0));
    ASSERT_TRUE(deliver());
    EXPECT_NE(find("mbStatus0"), nullptr);
    // The message names table position 1, while the status node is numbered by screen seat. With
    // two players the opponent is placed at seat 2, not at seat 1.
    serverSends("6c", positionByte(1));
    serverSends("6c", positionByte(9));  // not a seat: dropped
    ASSERT_TRUE(deliver());
    EXPECT_NE(find("mbStatus2"), nullptr) << "the opponent sits at the top";

    tapNamed("btnArrangeDone");  // re-open
    // Re-opening sends its own request and brings the overlay back. The next tap is again a
    // submission, so the count of sent hands becomes two.
    ASSERT_EQ(sentOf("6b").size(), 1u);
    EXPECT_NE(find("mbOverlay"), nullptr);
    EXPECT_NE(find("btnSwapChi"), nullptr);
    tapNamed("btnArrangeDone");
    EXPECT_EQ(sentOf("6a").size(), 2u);
}

TEST_F(MBScreenTest, TheAutomaticSubmitSendsOnceAndFreezesTheHand) {
    openTable(0, {0, 1});
    deal(kValid);
    // With the 0.6 s from the deal this is 47.6 s, just short of the automatic submit; the next
    // second takes it to 48.6 s and past it.
    advance(47.0f);
    EXPECT_TRUE(sentOf("6a").empty());
    advance(1.0f);  // two seconds left
    ASSERT_EQ(sentHands(), std::vector<std::string>{readable(kValid)});
    EXPECT_EQ(find("mbOverlay"), nullptr);
    EXPECT_EQ(find("btnSwapChi"), nullptr);
    // Unlike a manual submit, the automatic one removes the done button too, so the hand cannot be
    // opened again.
    EXPECT_EQ(find("btnArrangeDone"), nullptr);
    const engine::Vec2 where = card("9s")->getPosition();
    dragOnto("9s", "5s");
    EXPECT_EQ(arrangement(), readable(kValid)) << "the submitted hand can no longer change";
    EXPECT_EQ(card("9s")->getPosition(), where);
    // Runs the countdown past its end to show that the remaining seconds do not send the hand a
    // second time.
    advance(3);
    EXPECT_EQ(sentOf("6a").size(), 1u);
}

TEST_F(MBScreenTest, TheAutomaticSubmitDoesNotRepeatAManualOne) {
    openTable(0, {0, 1});
    deal(kValid);
    tapNamed("btnArrangeDone");
    // This passes the automatic submit. The hand already sent is not repeated, but the button for
    // re-opening it still goes away.
    advance(50);
    EXPECT_EQ(sentOf("6a").size(), 1u);
    EXPECT_EQ(find("btnArrangeDone"), nullptr);
}

TEST_F(MBScreenTest, JoiningWithTwoSecondsLeftSubmitsOnTheNextFrame) {
    // The hand comes with the room state, not with a deal, and the countdown of 2 is already at
    // the submitting mark. One frame is therefore enough to send it.
    openTable(0, {0, 1}, 2, 2, kValid);
    step();
    EXPECT_EQ(sentHands(), std::vector<std::string>{readable(kValid)});
}

TEST_F(MBScreenTest, AHandOfFewerThanThirteenCardsIsNeverSent) {
    openTable(0, {0, 1});
    // Seven cards, a repeated one and bytes that are no card: seven cards to arrange, never a hand to send.
    serverSends("6a", tree().text("", cards::wire("9s 9h 9d 2c 4s 5s 5h 9h 9s") + "~~"));
    ASSERT_TRUE(deliver());
    advance(0.6f);
    // Chi 1 holds five cards here and chi 2 only two, so the tap meets a row that is partly
    // filled.
    tapNamed("btnSwapChi");
    tapNamed("btnArrangeDone");
    // The manual tap and the automatic submit are both covered: each must refuse the short hand,
    // and a log line has to say so.
    advance(50);
    EXPECT_TRUE(sentOf("6a").empty());
    EXPECT_TRUE(logged("not sent"));
}

}  // namespace

namespace {

// A result at a full table seated at position 0 (so each position is its own seat): the own hand
// kValid, a dragon at position 3, the rest of the deck dealt round to positions 1 and 2. Position 2 is
// binh lung; the server lists position 3 and also position 1 as special hands, and the client sees no
// special hand at position 1.
class MBResultTest : public MBScreenTest {
protected:
    void SetUp() override {
        MBScreenTest::SetUp();
        // The two fixed hands share no card, so together they take 26 of the 52 and leave exactly
        // 26 for the other positions.
        hands[0] = cards::ids(kValid);
        hands[3] = cards::ids("2s 3s 4h 5d 6s 7h 8s 9c 10s Js Qs Ks As");
        int next = 1;
        for (int id = 0; id < 52; ++id) {
            bool dealt = false;
            for (int seat : {0, 3})
                for (int taken : hands[seat]) dealt = dealt || taken == id;
            if (dealt) continue;
            hands[next].push_back(id);
            // Switches between 1 and 2, since 3 - 1 = 2 and 3 - 2 = 1. The 26 remaining cards thus
            // split into 13 each, in a fixed order of ids.
            next = 3 - next;
        }
    }

    static Tree chiWin(int winner, int loser, int count) {
        return tree().integer("winnerPosition", winner).integer("loserPosition", loser).integer("chiCount", count);
    }
    static Tree chiCount(int position, int count) {
        return tree().integer("position", position).integer("chiCount", count);
    }

    Tree result() {
        std::vector<Tree> players;
        // Positions and hands share one index, so the cards shown at a seat can be compared with
        // hands[position] in the tests.
        for (int position = 0; position < 4; ++position)
            players.push_back(tree().integer("position", position).text("onHandCards", encode_card::codes(hands[position])));
        return tree()
            .objects("players", players)
            .objects("binhlung", {chiCount(2, -6)})
            .objects("maubinh", {chiCount(3, 6), chiCount(1, 2)})
            .objects("chi1", {chiWin(0, 1, 1), chiWin(0, 3, 1)})
            .objects("chi2", {chiWin(1, 0, 1), chiWin(1, 3, 1)})
            .objects("chi3", {chiWin(0, 1, 2)})
            .objects("sapHo", {chiWin(0, 1, 3)})
            .object("sapLang", chiCount(0, 0));
    }

    // The result arrives right after the deal, before any submit. Time zero of the reveals is this
    // delivery, and the waits in the tests below count from it.
    MBScreen* playUntilResult() {
        MBScreen* table = openTable(0, {0, 1, 2, 3});
        deal(kValid);
        serverSends("6d", result());
        EXPECT_TRUE(deliver());
        return table;
    }

    bool plateShown(int seat) { return find("mbPlate" + std::to_string(seat)) != nullptr; }
    // A hidden title may keep its last picture, so both visibility and frame must match.
    bool chiTitleShows(const char* frame) {
        return isShown(screen()->getChiTitle()) && showsFrame(screen()->getChiTitle(), "mau_binh.plist", frame);
    }

    std::vector<int> hands[4];
};

TEST_F(MBResultTest, ChisAreRevealedAtTwoSixAndTenSecondsAndTheEndAtFourteen) {
    MBScreen* table = playUntilResult();
    // Position 2 is out as binh lung and 3 as a special hand. Position 1 stays in although the
    // server lists it as special, because the client's own evaluation finds nothing there.
    EXPECT_EQ(table->getResultList(), (std::vector<int>{0, 1}));
    EXPECT_EQ(find("mbOverlay"), nullptr);
    EXPECT_EQ(find("btnArrangeDone"), nullptr);
    // Binh lung and the dragon show their pictures with every card; the server's special hand that the
    // client cannot see shows none (not the binh lung picture).
    EXPECT_TRUE(isShown(hand()->getResultImage(2)));
    EXPECT_TRUE(showsFrame(hand()->getResultImage(2), "mau_binh.plist", "binhlung.png"));
    EXPECT_TRUE(isShown(hand()->getResultImage(3)));
    EXPECT_TRUE(showsFrame(hand()->getResultImage(3), "mau_binh.plist", "sanhrong.png"));
    EXPECT_TRUE(isShown(hand()->getGlow(3)));
    EXPECT_EQ(hand()->getMBToiTrang(1), 0);
    EXPECT_FALSE(isShown(hand()->getResultImage(1)));
    for (int id : hands[2]) EXPECT_TRUE(isShown(hand()->getCard(id)));
    for (int id : hands[3]) EXPECT_TRUE(isShown(hand()->getCard(id)));

    // The waits add up from the result: nothing at 1.9 s, chi 1 at 2.1, still chi 1 at 5.9, chi 2
    // at 6.1, chi 3 at 10.1, and the end between 13.9 and 14.1.
    advance(1.9f);
    EXPECT_FALSE(isShown(table->getChiTitle()));
    advance(0.2f);
    EXPECT_TRUE(chiTitleShows("text_sochi1.png"));
    EXPECT_TRUE(plateShown(0));
    EXPECT_TRUE(plateShown(1));
    EXPECT_FALSE(plateShown(2)) << "binh lung takes no part in the reveals";
    EXPECT_FALSE(plateShown(3)) << "nor does a special hand";
    // Position 0 wins chi 1 from positions 1 and 3, one chi each, so its plate shows 2 * 1000 at
    // the room's stake.
    EXPECT_TRUE(showsText(UserInfo::goldResultText(2000)));
    // Face-down cards are indexed by hand position like the real ones: index 0 belongs to chi 1
    // and is hidden now, while index 5 belongs to chi 2 and stays covered until its reveal.
    EXPECT_FALSE(isShown(table->getDistribute()->getSeatCards(1)[0])) << "chi 1 is face up now";
    EXPECT_TRUE(isShown(table->getDistribute()->getSeatCards(1)[5]));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(isShown(hand()->getCard(hands[1][static_cast<std::size_t>(i)])));

    advance(3.8f);
    EXPECT_TRUE(chiTitleShows("text_sochi1.png"));
    advance(0.2f);
    EXPECT_TRUE(chiTitleShows("text_sochi2.png"));
    advance(4.0f);
    EXPECT_TRUE(chiTitleShows("text_sochi3.png"));
    advance(3.8f);
    EXPECT_FALSE(chiTitleShows("ket_thuc.png"));
    advance(0.2f);
    EXPECT_TRUE(chiTitleShows("ket_thuc.png"));
    EXPECT_TRUE(showsFrame(hand()->getResultImage(1), "mau_binh.plist", "text_sap3chi.png"));
    EXPECT_NE(find("mbResult1"), nullptr) << "the loser of the sap ham";

    // This message ends the result display: title and plates go, and the ring for the next start
    // appears.
    serverSends("6e");
    ASSERT_TRUE(deliver());
    EXPECT_FALSE(isShown(table->getChiTitle()));
    EXPECT_FALSE(plateShown(0));
    EXPECT_NE(find("turnRing"), nullptr);
}

TEST_F(MBResultTest, APlayerLeavingDuringTheRevealsLeavesTheResultList) {
    MBScreen* table = playUntilResult();
    // Three seconds in, chi 1 is on show and two more reveals are pending. They must go on without
    // the player who leaves now.
    advance(3);
    serverSends("pe", tree().integer("position", 1));
    ASSERT_TRUE(deliver());
    EXPECT_EQ(table->getResultList(), (std::vector<int>{0}));
    EXPECT_EQ(table->getSeatWidget(1), nullptr);
    // At 15 s in all, the end title is due, so the sequence has run to its end with one player
    // left in the list.
    advance(12);
    EXPECT_TRUE(chiTitleShows("ket_thuc.png"));
    EXPECT_EQ(table->getResultList(), (std::vector<int>{0}));
    EXPECT_EQ(seats().size(), 3u);
}

TEST_F(MBResultTest, ANewMatchDuringTheRevealsCancelsWhatIsLeftOfThem) {
    MBScreen* table = playUntilResult();
    advance(3);
    std::vector<Tree> players;
    for (int position = 0; position < 4; ++position) players.push_back(player(position, position == 0));
    serverSends("6f", tree().objects("positions", players));
    ASSERT_TRUE(deliver());
    EXPECT_TRUE(table->getResultList().empty());
    EXPECT_FALSE(isShown(table->getChiTitle()));
    deal(kBroken);
    // About 18.6 s after the result, the pending steps at 6, 10 and 14 s would all have come. Only
    // about 15.6 s of the new hand have passed, so no automatic submit is due either.
    advance(15);
    EXPECT_FALSE(isShown(table->getChiTitle()));
    for (int seat = 0; seat < 4; ++seat) EXPECT_FALSE(plateShown(seat)) << seat;
    EXPECT_EQ(find("mbResult2"), nullptr);
    EXPECT_EQ(arrangement(), readable(kBroken)) << "the new hand is as dealt";
    EXPECT_TRUE(sentOf("6a").empty());
}

TEST_F(MBResultTest, ADealDuringTheRevealsCancelsThemToo) {
    MBScreen* table = playUntilResult();
    advance(3);
    // Here no new match message comes first, so the deal alone has to stop the old sequence and
    // open the overlay for the new hand.
    deal(kBroken);
    // Adding the 3 s and the 0.6 s of the deal gives 15.6 s since the result, later than the end
    // step at 14 s.
    advance(12);
    EXPECT_FALSE(isShown(table->getChiTitle()));
    for (int seat = 0; seat < 4; ++seat) EXPECT_FALSE(plateShown(seat)) << seat;
    EXPECT_EQ(arrangement(), readable(kBroken));
    EXPECT_NE(find("mbOverlay"), nullptr);
}

TEST_F(MBScreenTest, BadPositionsFromTheServerAreDroppedWithALogLine) {
    MBScreen* table = openTable(0, {0, 1});
    serverSends("1", tree().object("position", player(7, false)));
    serverSends("pe", tree().integer("position", 200));
    serverSends("6c", positionByte(250));
    // The list mixes a good position with two bad ones; the bad entries must not add anyone to the
    // table.
    serverSends("ry", tree().integers("positions", {1, 9, -3}));
    ASSERT_TRUE(deliver());
    EXPECT_EQ(table->getPlayers(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(logged("position 7"));
    EXPECT_TRUE(logged("position 200"));
    // The result has no players list and a win between two positions off the table. Running 15 s
    // takes it through all the reveals, and the result list still holds the two seated players.
    serverSends("6d", tree().objects("chi1", {tree().integer("winnerPosition", 5).integer("loserPosition", -1)}));
    ASSERT_TRUE(deliver());
    advance(15);
    EXPECT_EQ(table->getResultList(), (std::vector<int>{0, 1}));
}

TEST_F(MBScreenTest, ReceiptsPayThePlayersAndErrorsOpenADialog) {
    MBScreen* table = openTable(0, {0, 1});
    // The gold field is the new balance and replaces the old 5,000,000; goldAmount is the change
    // shown at the seat. Six billion does not fit in 32 bits, so it also checks that the balance
    // keeps its full width.
    const Tree mine = tree().integer("userId", 1).longInt("gold", 6'000'000'000LL).integer("goldAmount", 4000);
    const Tree theirs = tree().integer("userId", 101).longInt("gold", 10).integer("goldAmount", -4000);
    serverSends("$", tree().objects("receipts", {mine, theirs}));
    ASSERT_TRUE(deliver());
    // The own receipt updates the global user state as well as the seat widget, and the two must
    // agree.
    EXPECT_EQ(user_info::gold, 6'000'000'000LL);
    EXPECT_EQ(table->getSeatWidget(0)->getGold(), 6'000'000'000LL);
    EXPECT_EQ(table->getSeatWidget(1)->getGold(), 10);
    EXPECT_TRUE(showsText(UserInfo::goldResultText(-4000)));
    serverSends("er", tree().text("errorMessage", "Bàn đã đầy").integer("errorCode", 3));
    ASSERT_TRUE(deliver());
    EXPECT_TRUE(dialogShowing());
    EXPECT_NE(dialogText().find("Bàn đã đầy"), std::string::npos);
}

TEST_F(MBScreenTest, ReadyPlayersShowTheReadyMarkUntilTheDeal) {
    struct Case {
        const char* name;
        Tree ready;
        std::vector<bool> marked;  // positions 0, 1, 2
    };
    const Case cases[] = {
        {"one position", tree().integer("position", 1), {false, true, false}},
        {"a list", tree().integers("positions", {0, 2}), {true, false, true}},
        {"both, with a seat nobody holds", tree().integer("position", 2).integers("positions", {1, 3}),
         {false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens its own table, so ready marks from the case before cannot leak into the
        // next.
        MBScreen* table = openTable(0, {0, 1, 2});
        serverSends("ry", c.ready);
        ASSERT_TRUE(deliver());
        for (int position = 0; position < 3; ++position) {
            auto* mark = dynamic_cast<engine::ui::Layout*>(table->getSeatWidget(position)->getChildByName("statusPanel"));
            // The panel exists for players who are not ready too, so finding it proves nothing
            // about the mark; visibility and picture are checked next.
            ASSERT_NE(mark, nullptr);
            // The qualified name is needed: this helper takes an image and a frame name, while the
            // one defined above also wants a sheet.
            const bool shown = isShown(mark) && table_kit::showsFrame(mark->getBackGroundImage(), "san_sang.png");
            EXPECT_EQ(shown, c.marked[static_cast<std::size_t>(position)]) << "position " << position;
        }
        deal(kValid);
        for (int position = 0; position < 3; ++position) {
            EXPECT_FALSE(isShown(table->getSeatWidget(position)->getChildByName("statusPanel"))) << "the deal hides it";
        }
    }
}

TEST_F(MBScreenTest, TheStartCountdownShowsTheReadyButtonWhichSendsReady) {
    MBScreen* table = openTable(0, {0, 1});
    serverSends("3n");
    ASSERT_TRUE(deliver());
    EXPECT_TRUE(showsFrame(table->getRoomImage(), "text.plist", "text_doivanmoibatdau.png"));
    tapNamed("btnReady");
    ASSERT_EQ(sentOf("ry").size(), 1u);
    // The request carries no position or other field, and the button disappears at once without
    // waiting for an answer.
    EXPECT_TRUE(lastSent("ry")->body->entries->empty());
    EXPECT_EQ(find("btnReady"), nullptr);
    serverSends("pe", tree().integer("position", 1));
    ASSERT_TRUE(deliver());
    // With one player left the start is off, so the picture changes from waiting for the start to
    // waiting for players.
    EXPECT_TRUE(showsFrame(table->getRoomImage(), "text.plist", "text_chonguoichoi.png"));
}

}  // namespace
