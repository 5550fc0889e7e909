/*
 * Drives the seat decorations, the hand layer and the deal layer directly through their own
 * methods and checks what they show as time advances. Each test starts with an open table and
 * three seated players. The times passed to advance() add up within a test, so a check depends on
 * the steps before it.
 */
#include <gtest/gtest.h>

#include "LiengTableKit.h"
#include "ReadableCards.h"
#include "5_services/ConstString.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "2_games/lieng/DistributeLiengCard.h"
#include "2_games/lieng/LiengCard.h"
#include "2_games/lieng/LiengCardCommon.h"
#include "2_games/lieng/LiengConfig.h"
#include "2_games/lieng/LiengPlayerAvatar.h"
#include "2_games/lieng/LiengScreen.h"

namespace {

using table_kit::showsFrame;
using table_kit::isShown;

class LiengWidgetsTest : public lieng_kit::LiengTableTest {
protected:
    // The base set-up runs before the table opens. With the own seat at 2, position 2 is at place
    // 0, position 4 at place 1 and position 0 at place 4, so the places used below have a player.
    void SetUp() override {
        LiengTableTest::SetUp();
        openTable();
        waitingRoom({{0, 10, "an"}, {2, kOwnId, "me"}, {4, 14, "binh"}});
    }
};

TEST_F(LiengWidgetsTest, SeatDecorations) {
    LiengPlayerAvatar* place = screen->placeLayer(1);
    place->showUserDecision(LiengPlayerAvatar::RAISE);
    EXPECT_TRUE(isShown(place->decisionImage()));
    // The raise picture is still up when the loop starts, so the first value shows that one
    // without a picture hides the old one.
    for (int d : {0, -1, 3}) {
        place->showUserDecision(d);
        EXPECT_FALSE(isShown(place->decisionImage())) << d;
    }

    // A category of -1 selects the points; a real category replaces them with its picture.
    place->showSuite(-1, 7);
    EXPECT_TRUE(isShown(place->pointPanel()));
    EXPECT_FALSE(isShown(place->categoryImage()));
    EXPECT_EQ(place->pointsLabel()->getString(), "7 " + ConstString::getInstance()->getString("POINT"));
    place->showSuite(3, -1);
    EXPECT_TRUE(showsFrame(place->categoryImage(), "sap.png"));
    EXPECT_TRUE(isShown(place->categoryImage()));
    EXPECT_FALSE(isShown(place->pointsLabel()));

    place->showUserMoney(15000);
    EXPECT_TRUE(isShown(place->betCoin()));
    EXPECT_EQ(place->betLabel()->getString(), "15K");
    place->showUserMoney(-1);  // no coin, but the chips still fly
    EXPECT_FALSE(isShown(place->betCoin()));
    // At 0.65 s at least one chip must still be shown; by 1.35 s all of them must be hidden.
    advance(0.65f);
    int flying = 0;
    for (engine::Sprite* chip : place->chips()) flying += isShown(chip) ? 1 : 0;
    EXPECT_GT(flying, 0);
    advance(0.7f);
    for (engine::Sprite* chip : place->chips()) EXPECT_FALSE(isShown(chip));

    place->reset();
    EXPECT_FALSE(place->isVisible());
    EXPECT_EQ(place->betLabel()->getString(), "");
    EXPECT_EQ(place->pointsLabel()->getString(), "");
}

TEST_F(LiengWidgetsTest, GoldResultRisesAndGoes) {
    LiengPlayerAvatar* place = screen->placeLayer(4);
    place->showGoldRs(2'500'000'000);  // past 32 bits
    EXPECT_EQ(place->plusLabel()->getString(), "+2500000000");
    EXPECT_FLOAT_EQ(place->plusLabel()->getPositionY(), -15);
    // The label climbs 50 units, from -15 to 35, is still shown at 2.5 s and is gone by 3.6 s.
    advance(2.5f);
    EXPECT_NEAR(place->plusLabel()->getPositionY(), 35, 0.5);
    EXPECT_TRUE(isShown(place->plusLabel()));
    advance(1.1f);
    EXPECT_FALSE(isShown(place->plusLabel()));
    EXPECT_FALSE(isShown(place->minusLabel()));
}

TEST_F(LiengWidgetsTest, HandLayerResetHidesEveryCardAtFullSize) {
    LiengCardCommon* hands = screen->cardLayer();
    hands->showReconnect(cards::wire("Qs Ks As"), 2);
    advance(1.5f);
    EXPECT_EQ(visibleCards().size(), 3u);
    EXPECT_FLOAT_EQ(hands->card(cards::id("Ks"))->getScale(), 0.8f);
    hands->reset();
    EXPECT_TRUE(visibleCards().empty());
    // All 52 cards are checked, not just the three shown, whose scale has to return from 0.8 to 1.
    for (int id = 0; id < 52; ++id) {
        EXPECT_FLOAT_EQ(hands->card(id)->getScale(), 1.0f) << id;
        EXPECT_EQ(hands->card(id)->getCL_State(), LiengCard::HIDDEN) << id;
    }
    EXPECT_FALSE(isShown(hands->potCoin()));
}

TEST_F(LiengWidgetsTest, DealToThreePlacesAndTheOwnCardsFadingIn) {
    // Both animations start at the same moment, so one clock covers them.
    screen->dealLayer()->start({0, 1, 4});
    screen->cardLayer()->showAnimationCardInHand(cards::wire("4s 5h 9d"));
    int backs = 0;
    for (int place : {0, 1, 4}) backs += static_cast<int>(screen->dealLayer()->placeLayer(place)->getChildrenCount());
    EXPECT_EQ(backs, 9);
    const auto ids = cards::ids("4s 5h 9d");
    auto opacity = [&](int i) { return screen->cardLayer()->card(ids[static_cast<std::size_t>(i)])->getOpacity(); };
    // The i-th own card starts fading in at 0.2 + 0.2 i s.
    advance(0.3f);
    // At 0.3 s only the first card has passed its start of 0.2 s. The second starts at 0.4 s and
    // the third at 0.6 s, so at 0.5 s only the third is still clear.
    EXPECT_GT(opacity(0), 0);
    EXPECT_EQ(opacity(1), 0);
    advance(0.2f);
    EXPECT_GT(opacity(1), 0);
    EXPECT_EQ(opacity(2), 0);
    EXPECT_TRUE(isShown(screen->dealLayer()->placeLayer(0)));
    advance(0.15f);
    EXPECT_FALSE(isShown(screen->dealLayer()->placeLayer(0)));  // the own backs go after 0.6 s
    EXPECT_TRUE(isShown(screen->dealLayer()->placeLayer(4)));
    advance(0.2f);
    EXPECT_EQ(opacity(2), 255);
    EXPECT_TRUE(isShown(screen->cardLayer()->potCoin()));
    // The backs of the other places reach their card points.
    auto* last = screen->dealLayer()->placeLayer(4)->getChildren().back();
    const engine::Vec2 middle = LiengConfig::__POSITION_MIDDLE_DEALCARD__[4];
    // 120 * 0.8 * 0.6 = 57.6, so the last back ends 57.6 units right of the middle point, at the
    // same height.
    EXPECT_NEAR(last->getPositionX(), middle.x + 120 * 0.8f * 0.6f, 0.5);
    EXPECT_NEAR(last->getPositionY(), middle.y, 0.5);
}

}  // namespace
