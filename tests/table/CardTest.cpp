// The card sprite on a running scene with the stand-in art.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "ReadableCards.h"
#include "TableKit.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrameCache.h"
#include "3_table/cards/Card.h"

namespace {

// Puts single cards on a running scene and checks their face, selection, reset, throw and deal.
// Tests name a card in readable form, and the fixture turns that into an id, builds the card and
// adds it to the scene, which its actions need in order to run. Throws and deals are then followed
// by moving the clock and reading the card, or its face sprite, which carries the turn of the
// deal.
class CardTest : public table_kit::TableTest {
protected:
    Card* placed(const std::string& readable) {
        Card* card = Card::initCard(cards::id(readable));
        scene()->addChild(card);
        return card;
    }
};

TEST_F(CardTest, ShowsItsFaceCentredAtCardSize) {
    Card* card = placed("Qh");
    EXPECT_EQ(card->getC_CARD_ID(), cards::id("Qh"));
    EXPECT_EQ(card->getPropertyCard(), 3);
    EXPECT_EQ(card->getValueCard(), 11);
    EXPECT_EQ(card->getC_State(), 0);
    EXPECT_FALSE(card->getC_SELECT());
    EXPECT_TRUE(card->isTouchEnabled());
    EXPECT_TRUE(card->isCascadeOpacityEnabled());
    EXPECT_FLOAT_EQ(card->getContentSize().width, 120);
    EXPECT_NEAR(card->getContentSize().height, 147.8, 1e-3);
    EXPECT_EQ(card->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // The frame number agrees with the two getters above: 3 * 13 + 11 = 50.
    EXPECT_TRUE(table_kit::showsFrame(card->getFaceSprite(), "card_50.png"));
    EXPECT_FLOAT_EQ(card->getFaceSprite()->getPositionX(), 60);
    card->setScale(0.5f);
    // The width follows the scale, 120 * 0.5 = 60, while the content size is unscaled.
    EXPECT_FLOAT_EQ(card->cWidth(), 60);
}

TEST_F(CardTest, SelectionFlipsAndStopsActions) {
    Card* card = placed("3s");
    // The throw is here to give the card running actions, so that the zero count after selecting
    // means they were stopped.
    card->setFighting(0.5f, {0, 0}, {100, 100}, 0);
    card->setSelected();
    EXPECT_TRUE(card->getC_SELECT());
    EXPECT_EQ(card->getNumberOfRunningActions(), 0u);
    card->setSelected();
    EXPECT_FALSE(card->getC_SELECT());
}

TEST_F(CardTest, ResetRestoresBrightHiddenUprightCard) {
    Card* card = placed("7d");
    // Each property is moved off its default first, so that the reset has something to restore.
    card->setHighLight(false);
    EXPECT_EQ(card->getFaceSprite()->getColor(), engine::Color3B(150, 150, 150));
    card->setRotation(12);
    card->setScale(0.3f);
    card->setC_State(5);
    card->setSelected();
    card->resetCard();
    EXPECT_EQ(card->getFaceSprite()->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_FALSE(card->isVisible());
    EXPECT_FLOAT_EQ(card->getRotation(), 0);
    EXPECT_FLOAT_EQ(card->getScale(), 1);
    EXPECT_EQ(card->getC_State(), 0);
    EXPECT_FALSE(card->getC_SELECT());
}

TEST_F(CardTest, ThrowShowsTheCardMovingFromScaleEightTenthsToNineTenths) {
    Card* card = placed("As");
    card->setFighting(0.5f, {10, 20}, {300, 400}, 7);
    // The reset inside the throw leaves the base card's state at 0.
    EXPECT_EQ(card->getC_State(), 0);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->getPosition(), engine::Vec2(10, 20));
    EXPECT_FLOAT_EQ(card->getScale(), 0.8f);
    advance(0.6f);
    EXPECT_NEAR(card->getPositionX(), 300, 1e-3);
    EXPECT_NEAR(card->getPositionY(), 400, 1e-3);
    EXPECT_NEAR(card->getScale(), 0.9f, 1e-4);
    const std::set<float> tilts = {6, -4, -3, 5, -5};
    EXPECT_TRUE(tilts.count(card->getRotation())) << card->getRotation();
}

// The samples cover both ends of the range and values beside the steps at 0.2 and 0.8. The lowest
// gives 6 and the highest -5, so -6 is not reached by any of them.
TEST_F(CardTest, ThrowTiltIsNeverTheSixthEntry) {
    for (double r : {0.0, 0.19, 0.2, 0.5, 0.79, 0.8, 0.999999}) EXPECT_NE(Card::throwTilt(r), -6) << r;
    EXPECT_EQ(Card::throwTilt(0.0), 6);
    EXPECT_EQ(Card::throwTilt(0.999999), -5);
    // A fixed seed makes the draws repeatable, so a hundred throws give the same set of tilts on
    // each run.
    srand48(7);
    Card* card = placed("2c");
    std::set<float> drawn;
    for (int i = 0; i < 100; ++i) {
        card->setFighting(0.05f, {}, {}, 0);
        // Each throw lasts 0.05 s, so 0.1 s lets it finish before the tilt is read.
        advance(0.1f);
        drawn.insert(card->getRotation());
    }
    EXPECT_EQ(drawn, (std::set<float>{6, -4, -3, 5, -5}));
}

TEST_F(CardTest, DealStartsFaceDownAndEndsFaceUp) {
    Card* card = placed("Kc");
    card->actionDealCard(0.2f, {0, 0}, {500, 300}, 0.1f);
    engine::Sprite* face = card->getFaceSprite();
    EXPECT_TRUE(table_kit::showsFrame(face, Card::kBackFrame));
    EXPECT_TRUE(face->isFlippedX());
    // Half-way through the turn the card is edge on and shows its face from then on.
    advance(0.1f + 0.1f + 0.3f + 0.02f);
    EXPECT_TRUE(table_kit::showsFrame(face, "card_25.png"));
    advance(0.5f);
    EXPECT_NEAR(card->getPositionX(), 500, 1e-3);
    EXPECT_EQ(face->getNumberOfRunningActions(), 0u);
    // Mirrored sprite, quad turned by half a turn: the left corners sit on the right.
    EXPECT_NEAR(face->getQuad().topLeft.position.x, face->getContentSize().width, 1e-3);
}

TEST_F(CardTest, AnIdOutsideTheTableShowsNoFace) {
    // Ids run from 0 to 51, so 52 is the first one outside. The card is still created, and only
    // its face stays empty.
    Card* card = Card::initCard(52);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->getFaceSprite()->isEmpty());
}

}  // namespace
