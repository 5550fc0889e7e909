// The face-down hand, the bent-quad turns, the orbits and the counting labels.
#include <gtest/gtest.h>

#include "TableKit.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "3_table/actions/FakeRotate.h"
#include "3_table/actions/LabelCounter.h"
#include "3_table/actions/OrbitActions.h"
#include "3_table/cards/CardUp.h"

namespace {

using ActionsTest = table_kit::TableTest;

// Runs the hand, the bent-quad turns, the orbits and the counting labels on a test scene and
// compares the state they leave behind. Actions do nothing until the scene's clock moves, so each
// action test attaches its node, starts the action, moves time with advance or step, and only then
// reads the quad, position or text. The hand tests need no clock, since the setters take effect at
// once.
TEST_F(ActionsTest, FaceDownHandCountsItsCards) {
    CardUp* hand = CardUp::initCardUp();
    scene()->addChild(hand);
    EXPECT_FLOAT_EQ(hand->getScale(), 0.7f);
    EXPECT_FALSE(hand->getBadge()->isVisible());

    hand->setCardNumber(13);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_TRUE(hand->getBadge()->isVisible());
    EXPECT_EQ(hand->getCountLabel()->getString(), "13");
    EXPECT_EQ(hand->getCardNumber(), 13);
    // Zero and negative counts take the same path: the hand hides and its text empties, while the
    // getter still answers 13, so it cannot be used to tell whether the hand is empty.
    for (int empty : {0, -3}) {
        hand->setCardNumber(empty);
        EXPECT_FALSE(hand->isVisible());
        EXPECT_EQ(hand->getCountLabel()->getString(), "");
        EXPECT_EQ(hand->getCardNumber(), 13) << "the last count stays";
    }
}

// With two cards left the hand shows but gives no count; at one card the badge and the "1" appear
// together.
TEST_F(ActionsTest, SamHandShowsTheCountOnlyForTheLastCard) {
    CardUp* hand = CardUp::initCardUp();
    scene()->addChild(hand);
    hand->setCardSamNumber(2);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_FALSE(hand->getBadge()->isVisible());
    EXPECT_FALSE(hand->getCountLabel()->isVisible());
    hand->setCardSamNumber(1);
    EXPECT_TRUE(hand->getBadge()->isVisible());
    EXPECT_TRUE(hand->getCountLabel()->isVisible());
    EXPECT_EQ(hand->getCountLabel()->getString(), "1");
}

TEST_F(ActionsTest, FakeRotateYEdgeOnAtMinusNinety) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("card_0.png");  // 120 x 148
    scene()->addChild(sprite);
    sprite->runAction(FakeRotateY::create(0.5f, 0, -90, 6));
    // The extra 0.1 s carries the clock past the 0.5 s duration, so the quad is read in its end
    // state.
    advance(0.6f);
    const engine::Quad& q = sprite->getQuad();
    const float h = 148;
    // Edge on, all four corners fall on the middle of the 120 wide sprite, x = 60. The depth shows
    // only in y: the left edge grows by 10 at both ends, to 158 and -10, and the right edge
    // shrinks by 10, to 138 and 10.
    EXPECT_NEAR(q.topLeft.position.x, 60, 1e-3);
    EXPECT_NEAR(q.bottomLeft.position.x, 60, 1e-3);
    EXPECT_NEAR(q.topRight.position.x, 60, 1e-3);
    EXPECT_NEAR(q.bottomRight.position.x, 60, 1e-3);
    EXPECT_NEAR(q.topLeft.position.y, h + 10, 1e-3);
    EXPECT_NEAR(q.bottomLeft.position.y, -10, 1e-3);
    EXPECT_NEAR(q.topRight.position.y, h - 10, 1e-3);
    EXPECT_NEAR(q.bottomRight.position.y, 10, 1e-3);
    EXPECT_FLOAT_EQ(sprite->getRotation(), 0) << "the node itself is not rotated";
}

TEST_F(ActionsTest, FakeRotateXAtZeroLeavesTheSpriteFlat) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("card_0.png");
    scene()->addChild(sprite);
    sprite->runAction(FakeRotateX::create(0.2f, 0, 0, 6));
    step();
    const engine::Quad& q = sprite->getQuad();
    EXPECT_NEAR(q.topLeft.position.y, 148, 1e-3);
    EXPECT_NEAR(q.bottomLeft.position.y, 0, 1e-3);
    EXPECT_NEAR(q.topRight.position.x, 120, 1e-3);
    EXPECT_NEAR(q.bottomLeft.position.x, 0, 1e-3);
}

TEST_F(ActionsTest, OrbitsTurnAboutTheCentre) {
    engine::Node* turning = engine::Node::create();
    turning->setPosition(10, 0);
    scene()->addChild(turning);
    turning->runAction(RotateAroundBy::create(0.5f, 90, engine::Vec2(0, 0)));
    engine::Node* moving = engine::Node::create();
    moving->setPosition(10, 0);
    scene()->addChild(moving);
    moving->runAction(MoveAroundTo::create(0.5f, 90, engine::Vec2(0, 0)));
    advance(0.6f);
    for (engine::Node* node : {turning, moving}) {
        // A quarter turn takes (10, 0) to (0, -10), which is clockwise with y pointing up. Both
        // actions share this path; only RotateAroundBy also turns the node itself.
        EXPECT_NEAR(node->getPositionX(), 0, 1e-4);
        EXPECT_NEAR(node->getPositionY(), -10, 1e-4);
    }
    EXPECT_FLOAT_EQ(turning->getRotation(), 90);
    EXPECT_FLOAT_EQ(moving->getRotation(), 0);
}

TEST_F(ActionsTest, LabelCounterCountsBetweenItsTexts) {
    engine::Label* label = engine::Label::create();
    scene()->addChild(label);
    LabelCounter* counter = LabelCounter::create(1.0f, 100, 0);
    counter->setBeforeText("x");
    label->runAction(counter);
    // A frame of zero length starts the action without using up time, so the start value 0 can be
    // read. The create call takes the end value 100 before the start value 0.
    step(1, 0);
    EXPECT_EQ(label->getString(), "x0");
    step(1, 0.5f);
    EXPECT_EQ(label->getString(), "x50");
    step(1, 0.5f);
    EXPECT_EQ(label->getString(), "x100");
}

TEST_F(ActionsTest, LabelTimeCounterPrintsHoursMinutesSeconds) {
    engine::Label* label = engine::Label::create();
    scene()->addChild(label);
    // Start and end are equal, so the text does not depend on the time passed: 3725 = 1 * 3600 + 2
    // * 60 + 5.
    LabelTimeCounter* counter = LabelTimeCounter::create(1.0f, 3725, 3725);
    counter->setBeforeText("[");
    counter->setAfterText("]");
    label->runAction(counter);
    step();
    EXPECT_EQ(label->getString(), "[01:02:05]");
}

}  // namespace
