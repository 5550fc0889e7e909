#include "2_games/lieng/LiengScreen.h"

#include <gtest/gtest.h>

#include "LiengTableKit.h"
#include "ReadableCards.h"
#include "5_services/ConstString.h"
#include "5_services/SoundName.h"
#include "engine/audio/AudioEngine.h"
#include "6_state/lobby_info.h"
#include "6_state/game_config.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/testing/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "2_games/lieng/DistributeLiengCard.h"
#include "2_games/lieng/LiengCardCommon.h"
#include "2_games/lieng/LiengConfig.h"
#include "2_games/lieng/LiengPlayerAvatar.h"
#include "6_state/user_info.h"
#include "3_table/seat/UserInfo.h"

namespace {

using lieng_kit::Playing;
using lieng_kit::Seat;
using table_kit::showsFrame;

class LiengScreenTest : public lieng_kit::LiengTableTest {
protected:
    // Seated at position 2 with players at 0 and 4; the deal gives the own cards and passes the turn.
    void seatedDeal(const std::string& own, int next) {
        waitingRoom({{0, 10, "an"}, {2, kOwnId, "me"}, {4, 14, "binh"}});
        deal(own, next);
        advance(1.0f);
    }
    std::string pointWord() const { return ConstString::getInstance()->getString("POINT"); }
    // The slider's point at a percent, in the scene.
    engine::Vec2 sliderPoint(int percent) const {
        auto* slider = findAs<engine::ui::Slider>("betSlider");
        const engine::Size size = slider->getContentSize();
        return slider->convertToWorldSpace(engine::Vec2(size.width * (percent + 0.5f) / 100.0f, size.height / 2));
    }
};

TEST_F(LiengScreenTest, WatcherSeesTheSeatsInTheirArrivalOrder) {
    openTable();
    waitingRoom({{3, 10, "an"}, {1, 11, "binh"}});
    EXPECT_EQ(LiengConfig::__MY_INDEX__, -1);
    EXPECT_EQ(screen->getIndexFromPosition(3), 1);
    EXPECT_EQ(screen->getIndexFromPosition(1), 4);
    EXPECT_EQ(seatAt(1)->seat->getPosition(), LiengConfig::__POSITION__[4]);
}

TEST_F(LiengScreenTest, WatcherOfARunningMatchSeesEveryHandFaceDown) {
    openTable();
    // The pot is the bets' sum (a bet of 0 counts as the stakes); nobody gets the option menu.
    runningMatch({{{0, 10, "an"}, "", 3000, 1}, {{1, 11, "binh"}, "", 0, 2}, {{4, 12, "chi"}, "", 2000, 4}},
                 1);
    for (int position : {0, 1, 4}) {
        auto* backs = screen->dealLayer()->placeLayer(screen->getIndexFromPosition(position));
        ASSERT_NE(backs, nullptr);
        EXPECT_TRUE(table_kit::isShown(backs)) << position;
        EXPECT_EQ(backs->getChildrenCount(), 3u) << position;
    }
    EXPECT_EQ(screen->bets().pot(), 6000);
    EXPECT_EQ(textOf("potLabel"), "6K");
    EXPECT_TRUE(showsFrame(placeOf(0)->decisionImage(), "to.png"));
    EXPECT_TRUE(showsFrame(placeOf(1)->decisionImage(), "theo.png"));
    EXPECT_TRUE(showsFrame(placeOf(4)->decisionImage(), "up_bo.png"));
    EXPECT_EQ(placeOf(1)->betLabel()->getString(), "1K");
    EXPECT_FALSE(table_kit::isShown(screen->optionLayer()));
    EXPECT_GT(seatAt(1)->seat->getTimeRemaining(), 0);
    EXPECT_TRUE(visibleCards().empty());
}

TEST_F(LiengScreenTest, SeatedPlayerSeesTheOthersAroundTheOwnSeat) {
    openTable();
    waitingRoom({{4, 10, "an"}, {0, 11, "binh"}, {2, kOwnId, "me"}});
    EXPECT_EQ(screen->getIndexFromPosition(2), 0);
    EXPECT_EQ(screen->getIndexFromPosition(4), 1);
    EXPECT_EQ(screen->getIndexFromPosition(0), 4);
    EXPECT_EQ(seatAt(4)->seat->getPosition(), LiengConfig::__POSITION__[1]);
    EXPECT_FLOAT_EQ(seatAt(4)->seat->getScale(), 0.9f);
    EXPECT_FLOAT_EQ(seatAt(2)->seat->getScale(), 1.0f);

    // Alone at the table: the "waiting for players" sign.
    serverSends("pe", table_kit::tree().integer("position", 4));
    serverSends("pe", table_kit::tree().integer("position", 0));
    deliver();
    EXPECT_TRUE(showsFrame(screen->roomSprite(), "text_chonguoichoi.png", "text.plist"));
    EXPECT_EQ(screen->arrivalOrder(), std::vector<int>{2});
}

TEST_F(LiengScreenTest, ReturningToARunningMatchShowsTheOwnHandInTheReturnOrder) {
    openTable();
    // Only the own entry's cards are the player's: another seat's cards stay face down.
    runningMatch({{{0, 10, "an"}, "2s 3s 4s", 2000, 1}, {{3, kOwnId, "me"}, "Js Jh Jd", 2000, 2}}, 3);
    EXPECT_EQ(screen->getIndexFromPosition(3), 0);
    // Jack-jack-jack is Sáp on a return.
    EXPECT_TRUE(showsFrame(screen->placeLayer(0)->categoryImage(), "sap.png"));
    EXPECT_TRUE(table_kit::isShown(screen->placeLayer(0)->categoryImage()));
    EXPECT_EQ(screen->ownCards(), cards::ids("Js Jh Jd"));
    advance(1.0f);
    EXPECT_EQ(visibleCards().size(), 3u);
    // The other player's cards lie face down; the own turn opens the option menu.
    EXPECT_TRUE(table_kit::isShown(screen->dealLayer()->placeLayer(2)));
    EXPECT_FALSE(table_kit::isShown(screen->dealLayer()->placeLayer(0)));
    EXPECT_TRUE(screen->isMyTurn());
    EXPECT_NE(find("btnRaise"), nullptr);
    EXPECT_EQ(textOf("potLabel"), "4K");
}

TEST_F(LiengScreenTest, DealFliesBacksThenShowsTheOwnHandThePotAndTheTurn) {
    openTable();
    waitingRoom({{0, 10, "an"}, {2, kOwnId, "me"}, {4, 14, "binh"}});
    deal("Js Jh Jd", 2);
    // Three passes to three places: nine backs on their way.
    int backs = 0;
    for (int place : {0, 1, 4}) backs += static_cast<int>(screen->dealLayer()->placeLayer(place)->getChildrenCount());
    EXPECT_EQ(backs, 9);
    EXPECT_EQ(screen->bets().pot(), 3000);
    EXPECT_FALSE(table_kit::isShown(screen->optionLayer()));  // the turn comes 0.9 s after the deal

    advance(0.65f);
    EXPECT_FALSE(table_kit::isShown(screen->dealLayer()->placeLayer(0)));  // own backs gone
    EXPECT_TRUE(table_kit::isShown(screen->dealLayer()->placeLayer(1)));
    advance(0.4f);
    EXPECT_EQ(visibleCards().size(), 3u);
    EXPECT_EQ(textOf("potLabel"), "3K");
    EXPECT_TRUE(table_kit::isShown(screen->optionLayer()));
    EXPECT_TRUE(screen->isMyTurn());
    // Jack-jack-jack is Ảnh after a deal.
    EXPECT_TRUE(showsFrame(screen->placeLayer(0)->categoryImage(), "sanh.png"));
    EXPECT_EQ(placeOf(4)->betLabel()->getString(), "1K");
}

TEST_F(LiengScreenTest, DealsDelayedTurnIsSkippedAfterAnActionOrARestart) {
    openTable();
    waitingRoom({{0, 10, "an"}, {2, kOwnId, "me"}, {4, 14, "binh"}});
    deal("2s 3h Ad", 2);
    // The server moved on before the deal's turn step: position 2 raised and position 4 plays.
    action("4b", 2, 3000, 4);
    advance(1.0f);
    EXPECT_FALSE(table_kit::isShown(screen->optionLayer()));
    EXPECT_FALSE(screen->isMyTurn());
    EXPECT_GT(seatAt(4)->seat->getTimeRemaining(), 0);
    EXPECT_EQ(textOf("potLabel"), "5K");  // the pot as it stands, not the deal's

    deal("2s 3h Ad", 2);
    serverSends("4z", table_kit::tree().objects("positions", {lieng_kit::playerAt(2, kOwnId)}));
    deliver();
    advance(1.0f);
    EXPECT_FALSE(table_kit::isShown(screen->optionLayer()));
    EXPECT_FALSE(table_kit::isShown(screen->cardLayer()->potCoin()));
    EXPECT_FALSE(table_kit::isShown(screen->placeLayer(0)->categoryImage()));
}

TEST_F(LiengScreenTest, RaiseIsCutToTheGoldAndComesToACallWhenNothingIsLeft) {
    openTable();
    runningMatch({{{0, 10, "an"}, "", 0, 0}, {{2, kOwnId, "me"}, "4s 5h 9d", 0, 0}}, 0, 20, 200);
    action("4b", 0, 1000, 2);  // the bet to go over is 1000; the player's turn
    struct Case {
        int64_t gold;
        const char* sent;
        int32_t raise;
    };
    const Case cases[] = {
        {1000 + 1200, "4a", 1200},               // enough gold: the chosen raise
        {1000 + 500, "4a", 500},                 // cut to the gold over the current bet
        {1000, "4b", 0},                         // no gold over the current bet: a call
        {(int64_t{1} << 32) + 100, "4a", 1200},  // 64-bit gold, not its low 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        user_info::gold = c.gold;
        clearSent();
        tapNamed("btnRaise");
        EXPECT_EQ(textOf("betLayer/betAmount"), "200");
        tapAt(sliderPoint(30));  // 30 %: 6 x the stakes
        EXPECT_EQ(textOf("betLayer/betAmount"), "1200");
        tapNamed("btnConfirmRaise");
        ASSERT_EQ(sent().size(), 1u);
        EXPECT_EQ(sent()[0].cmd, c.sent);
        EXPECT_EQ(sent()[0].roomId, 40);
        if (c.raise > 0) {
            EXPECT_EQ(sent()[0].body->getInt("b"), c.raise);
        }
        EXPECT_FALSE(table_kit::isShown(screen->betLayer()));
    }
}

TEST_F(LiengScreenTest, SliderSteps) {
    openTable();
    runningMatch({{{0, 10, "an"}, "", 0, 0}, {{2, kOwnId, "me"}, "4s 5h 9d", 0, 0}}, 2, 20, 100);
    // The floating dice button stands over the raise layer, on the upper half of the slider: the player
    // drags it to the left edge first.
    engine::testing::drag(find("btnMiniTaiXiu"), {engine::Vec2(100, 600)});
    advance(1.0f);
    tapNamed("btnRaise");
    // The raise layer stands just above the option layer (z 100), under the floating dice button.
    EXPECT_EQ(screen->betLayer()->getLocalZOrder(), 101);
    EXPECT_EQ(screen->optionLayer()->getLocalZOrder(), 100);
    const std::pair<int, const char*> steps[] = {{9, "100"}, {10, "200"}, {55, "1000"}, {99, "1800"}};
    for (const auto& [percent, text] : steps) {
        tapAt(sliderPoint(percent));
        EXPECT_EQ(textOf("betLayer/betAmount"), text) << percent;
    }
    // A touch on the dim left of the slider closes the layer without sending.
    clearSent();
    tapAt(engine::Vec2(300, 360));
    EXPECT_FALSE(table_kit::isShown(screen->betLayer()));
    EXPECT_TRUE(sent().empty());
}

TEST_F(LiengScreenTest, CallAndFoldButtonsSendTheirRequests) {
    openTable();
    runningMatch({{{0, 10, "an"}, "", 0, 0}, {{2, kOwnId, "me"}, "4s 5h 9d", 0, 0}}, 2);
    clearSent();
    tapNamed("btnCall");
    tapNamed("btnFold");
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent()[0].cmd, "4b");
    EXPECT_EQ(sent()[1].cmd, "4c");
    for (const auto& request : sent()) {
        EXPECT_TRUE(request.body->entries->empty());
        EXPECT_EQ(request.roomId, 40);
    }
}

TEST_F(LiengScreenTest, RaiseCallAndFoldFromTheServerMoveThePotAndTheTurn) {
    openTable();
    seatedDeal("4s 5h 9d", 0);
    action("4b", 0, 3000, 2);  // "an" raises to 3000; the player's turn
    EXPECT_TRUE(showsFrame(placeOf(0)->decisionImage(), "to.png"));
    EXPECT_EQ(placeOf(0)->betLabel()->getString(), "3K");
    EXPECT_EQ(textOf("potLabel"), "5K");
    EXPECT_TRUE(screen->isMyTurn());
    EXPECT_NE(find("btnRaise"), nullptr);

    action("4c", 2, 3000, 4, true);  // the player calls; "binh" may not raise
    EXPECT_TRUE(showsFrame(screen->placeLayer(0)->decisionImage(), "theo.png"));
    EXPECT_EQ(textOf("potLabel"), "7K");
    EXPECT_FALSE(screen->isMyTurn());
    EXPECT_FALSE(table_kit::isShown(screen->optionLayer()));

    action("4d", 4, 1000, 2, true);  // "binh" folds; the player's turn without the raise button
    EXPECT_TRUE(showsFrame(placeOf(4)->decisionImage(), "up_bo.png"));
    EXPECT_EQ(textOf("potLabel"), "7K");  // a fold leaves the pot
    EXPECT_EQ(screen->bets().currentBet(), 3000);
    EXPECT_TRUE(table_kit::isShown(screen->optionLayer()));
    EXPECT_EQ(find("btnRaise"), nullptr);
    EXPECT_NE(find("btnCall"), nullptr);
}

TEST_F(LiengScreenTest, ShowdownRevealsAndLabelsEveryHand) {
    openTable();
    seatedDeal("9s 9h 2d", 0);
    callAndFinish(0, 1000, {{4, ""},                    // an empty hand is skipped
                            {0, "Qs Ks As"},           // Liêng
                            {2, "9s 9h 2d"},           // the own hand, already face up: 0 points
                            {4, "Jc Jd Jh"}});         // Ảnh at the end of a match
    advance(1.5f);
    EXPECT_EQ(visibleCards().size(), 9u);
    EXPECT_TRUE(showsFrame(placeOf(0)->categoryImage(), "lieng_text.png"));
    EXPECT_TRUE(showsFrame(placeOf(4)->categoryImage(), "sanh.png"));
    EXPECT_FALSE(table_kit::isShown(placeOf(2)->categoryImage()));
    EXPECT_EQ(placeOf(2)->pointsLabel()->getString(), "0 " + pointWord());
    for (int place : {1, 4}) EXPECT_FALSE(table_kit::isShown(screen->dealLayer()->placeLayer(place)));
    EXPECT_FALSE(table_kit::isShown(screen->optionLayer()));
    for (int position : {0, 2, 4}) EXPECT_LE(seatAt(position)->seat->getTimeRemaining(), 0) << position;
}

TEST_F(LiengScreenTest, ServerRefusalIsToasted) {
    openTable();
    waitingRoom({{2, kOwnId, "me"}});
    serverSendsMessage("er", [] {
        wire::PB_Error error;
        error.set_errorcode(3);
        error.set_errormessage("Không đủ vàng");
        return error;
    }());
    EXPECT_TRUE(deliver());
    step();
    EXPECT_EQ(toastText(), "Không đủ vàng");
}

TEST_F(LiengScreenTest, BadPositionsAndCardsFromTheServerAreDropped) {
    openTable();
    seatedDeal("4s 5h 9d", 2);
    const int32_t pot = screen->bets().pot();
    action("4b", 7, 90000, 9);   // neither seat exists
    action("4c", 1, 90000, 2);   // an empty seat of the table
    EXPECT_EQ(screen->bets().pot(), pot);
    EXPECT_TRUE(table_kit::isShown(screen->optionLayer()));
    serverSends("1", table_kit::tree().object("position", lieng_kit::playerAt(5, 30)));
    serverSends("pe", table_kit::tree().integer("position", -1));
    deliver();
    EXPECT_EQ(seats().size(), 3u);
    EXPECT_TRUE(logged("position 7"));

    // A finish whose hands carry characters outside the code table shows only the real cards, never more.
    auto finish = table_kit::tree().objects(
        "hands", {table_kit::tree().integer("position", 0).text("cards", cards::wire("Qs Ks") + "~!"),
                  table_kit::tree().integer("position", 4).text("cards", cards::wire("Jc Jd Jh") + "#")});
    serverSends("4c", table_kit::tree().integer("position", 4).integer("betAmount", 1000).integer("nextPosition", -1).object("finish", finish));
    deliver();
    advance(1.5f);
    EXPECT_EQ(visibleCards().size(), 6u);
    EXPECT_TRUE(table_kit::isShown(screen->dealLayer()->placeLayer(screen->getIndexFromPosition(0))));

    // A finish and a receipt list without their lists change nothing (and read no freed list).
    serverSends("4d", table_kit::tree().integer("position", 4).integer("nextPosition", -1)
                          .object("finish", table_kit::tree()));
    serverSends("$", table_kit::tree());
    deliver();
    deliver();
    EXPECT_EQ(visibleCards().size(), 6u);
}

TEST_F(LiengScreenTest, ReceiptsUpdateGoldAndShowResults) {
    openTable();
    seatedDeal("4s 5h 9d", 2);
    wire::PBReceiptList receipts;
    auto* own = receipts.add_receipts();
    own->set_userid(kOwnId);
    own->set_gold(1'005'000);
    own->set_goldamount(5000);
    auto* other = receipts.add_receipts();
    other->set_userid(14);
    other->set_gold(995'000);
    other->set_goldamount(-5000);
    auto* stranger = receipts.add_receipts();  // nobody at the table
    stranger->set_userid(99);
    stranger->set_gold(7);
    stranger->set_goldamount(7);
    serverSendsMessage("$", receipts);
    deliver();
    EXPECT_EQ(user_info::gold, 1'005'000);
    EXPECT_EQ(seatAt(2)->seat->getGold(), 1'005'000);
    EXPECT_EQ(seatAt(4)->seat->getGold(), 995'000);
    EXPECT_EQ(screen->placeLayer(0)->plusLabel()->getString(), "+5000");
    EXPECT_EQ(placeOf(4)->minusLabel()->getString(), "-5000");
    advance(4.0f);
    EXPECT_FALSE(table_kit::isShown(placeOf(4)->minusLabel()));
}

TEST_F(LiengScreenTest, ReceiptForAWatcherUpdatesTheGoldAndPlaysTheSounds) {
    lobby_info::__MUSIC__ = true;
    openTable();
    waitingRoom({{0, 10, "an"}, {4, 14, "binh"}});
    engine::AudioEngine::getInstance()->reset();
    wire::PBReceiptList receipts;
    auto* own = receipts.add_receipts();  // the player has no seat at this table
    own->set_userid(kOwnId);
    own->set_gold(990'000);
    own->set_goldamount(-10'000);
    serverSendsMessage("$", receipts);
    deliver();
    EXPECT_EQ(user_info::gold, 990'000);
    std::vector<std::string> played;
    for (const auto& call : engine::AudioEngine::getInstance()->getCalls())
        if (call.operation == engine::AudioEngine::Operation::PLAY_EFFECT) played.push_back(call.path);
    EXPECT_EQ(played, (std::vector<std::string>{SoundName::WIN.getPath(), SoundName::THUA_FINISH.getPath()}));
    for (int position : {0, 4}) EXPECT_EQ(seatAt(position)->seat->getGold(), 1'000'000) << position;
}

TEST_F(LiengScreenTest, RestartClearsTheTableAndSeatsThePlayersAgain) {
    openTable();
    seatedDeal("4s 5h 9d", 2);
    serverSends("4z", table_kit::tree().objects("positions", {lieng_kit::playerAt(2, kOwnId),
                                                              lieng_kit::playerAt(0, 10)}));
    deliver();
    advance(1.0f);
    EXPECT_TRUE(visibleCards().empty());
    EXPECT_EQ(screen->bets().pot(), 0);
    EXPECT_EQ(seats().size(), 2u);
    EXPECT_EQ(screen->getIndexFromPosition(0), 2);
    for (int place = 0; place < 5; ++place) EXPECT_FALSE(table_kit::isShown(screen->placeLayer(place)));
    game_config::STARTGAMECOUNTDOWNSECONDS = 5;
    serverSends("3n");
    serverSends("3m");
    EXPECT_TRUE(deliver());
    EXPECT_TRUE(showsFrame(screen->roomSprite(), "text_doivanmoibatdau.png", "text.plist"));
    EXPECT_EQ(textOf("roomCountdown"), "4");
    advance(2.0f);
    EXPECT_EQ(textOf("roomCountdown"), "2");
    advance(3.0f);
    EXPECT_EQ(find("roomCountdown"), nullptr);
}

TEST_F(LiengScreenTest, JackpotWinOverlayOnlyForTheWinner) {
    openTable();
    waitingRoom({{0, 10, "an"}, {2, kOwnId, "me"}});
    serverSendsParams("je", table_kit::tree().integer("j", 500000).text("u", "an").integer("+", 90000));
    deliver();
    EXPECT_EQ(find("jackpotOverlay"), nullptr);
    serverSendsParams("je", table_kit::tree().integer("j", 400000).text("u", "me").integer("+", 100000));
    deliver();
    EXPECT_NE(find("jackpotOverlay"), nullptr);
}

}  // namespace
