/*
 * Draws small scenes with clipping nodes, progress timers and draw nodes, then samples single
 * pixels of the resulting frame. Samples are often taken just inside and just outside an expected
 * edge, so a shape that is shifted or has the wrong size fails. Each test adds its nodes to the
 * fixture's scene, calls draw() and reads the colours back; some change a node and draw again, as
 * the samples reflect the last draw. Coordinates start at the bottom left, with y going up.
 */
#include "RenderFixture.h"

namespace rendertest {
namespace {

using engine::ClippingNode;
using engine::DrawNode;
using engine::ProgressTimer;
using engine::Sprite;
using engine::Vec2;

class ClipAndProgressRender : public RenderFixture {
protected:
    // A red sprite covering the whole frame inside a clipping node whose stencil is a square 16..32.
    ClippingNode* clipFrame(bool inverted) {
        writeFlat("red.png", kWidth, kHeight, kRed);
        DrawNode* square = DrawNode::create();
        square->drawSolidRect(Vec2(16, 16), Vec2(32, 32), engine::Color4F::WHITE);
        ClippingNode* clip = ClippingNode::create(square);
        clip->setInverted(inverted);
        Sprite* content = Sprite::create("red.png");
        // Puts the sprite's lower left corner at the clip's origin, so that the picture covers the
        // frame and the stencil alone decides what shows.
        content->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        clip->addChild(content);
        scene_->addChild(clip);
        return clip;
    }
};

TEST_F(ClipAndProgressRender, AClippedChildIsCutAtTheStencil) {
    clipFrame(false);
    draw();
    EXPECT_TRUE(near(at(16, 16), kRed));
    // The square's upper edge is exclusive: with corners at 16 and 32, pixel 31 is the last one
    // filled and 32 is already outside.
    EXPECT_TRUE(near(at(31, 31), kRed));
    EXPECT_TRUE(near(at(15, 20), kBlack));
    EXPECT_TRUE(near(at(32, 20), kBlack));
    EXPECT_TRUE(near(at(20, 33), kBlack));
    EXPECT_TRUE(near(at(50, 40), kBlack));
}

TEST_F(ClipAndProgressRender, AnInvertedClipShowsEverythingButTheStencil) {
    clipFrame(true);
    draw();
    EXPECT_TRUE(near(at(20, 20), kBlack));
    EXPECT_TRUE(near(at(15, 20), kRed));
    EXPECT_TRUE(near(at(50, 40), kRed));
}

TEST_F(ClipAndProgressRender, NestedClipsShowOnlyWhereBothLetThrough) {
    ClippingNode* outer = clipFrame(false);  // 16..32 square
    DrawNode* band = DrawNode::create();
    band->drawSolidRect(Vec2(24, 0), Vec2(64, 48), engine::Color4F::WHITE);
    ClippingNode* inner = ClippingNode::create(band);
    Sprite* content = Sprite::create("red.png");
    content->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    inner->addChild(content);
    // Takes out the sprite that clipFrame() added. Left in place, it would fill the whole outer
    // square, and the check at (20, 20) would find red.
    outer->removeAllChildren();
    outer->addChild(inner);
    draw();
    // The stencils overlap only for x from 24 to 32 and y from 16 to 32, and this point lies
    // inside that.
    EXPECT_TRUE(near(at(28, 20), kRed));
    EXPECT_TRUE(near(at(20, 20), kBlack));  // inside the outer clip only
    EXPECT_TRUE(near(at(40, 20), kBlack));  // inside the inner clip only
    // After the clipping node, drawing is whole again.
    Sprite* after = Sprite::create("red.png");
    after->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // Shrinks the sprite into the bottom left corner, outside both stencils, so red at (2, 2)
    // shows that no clipping carries over to later siblings.
    after->setScale(0.1f);
    scene_->addChild(after);
    draw();
    EXPECT_TRUE(near(at(2, 2), kRed));
}

TEST_F(ClipAndProgressRender, AnAlphaThresholdLetsOnlyTheOpaquePartOfAPictureStencilThrough) {
    writeFlat("red.png", kWidth, kHeight, kRed);
    // Opaque on the left half, transparent on the right.
    writePicture("mask.png", 32, 16, [](int x, int) { return x < 16 ? kWhite : Color4B(255, 255, 255, 0); });
    Sprite* mask = Sprite::create("mask.png");
    mask->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    ClippingNode* clip = ClippingNode::create(mask);
    // Puts the limit between the mask's two alpha values: the half with full alpha passes and the
    // half with none is dropped, leaving x from 0 to 16.
    clip->setAlphaThreshold(0.5f);
    Sprite* content = Sprite::create("red.png");
    content->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    clip->addChild(content);
    scene_->addChild(clip);
    draw();
    EXPECT_TRUE(near(at(8, 8), kRed));
    EXPECT_TRUE(near(at(24, 8), kBlack));
    // Without a threshold the whole rectangle of the picture clips.
    clip->setAlphaThreshold(1);
    draw();
    EXPECT_TRUE(near(at(24, 8), kRed));
    // Beyond the mask's width of 32, so it stays black even when the full rectangle clips.
    EXPECT_TRUE(near(at(40, 8), kBlack));
}

TEST_F(ClipAndProgressRender, RadialProgressAtAQuarterFillsTheTopRightQuadrant) {
    writeFlat("green.png", 32, 32, kGreen);
    ProgressTimer* timer = ProgressTimer::create(Sprite::create("green.png"));
    timer->setType(ProgressTimer::Type::RADIAL);
    // A quarter turn clockwise from twelve o'clock, which fills x from 32 and y from 24 upwards.
    // The samples at (33, 38) and (46, 25) sit close to the two straight edges of that sector.
    timer->setPercentage(25);
    timer->setPosition(32, 24);  // covers 16..47 by 8..39, centre (32, 24)
    scene_->addChild(timer);
    draw();
    EXPECT_TRUE(near(at(40, 32), kGreen));
    EXPECT_TRUE(near(at(46, 38), kGreen));
    EXPECT_TRUE(near(at(33, 38), kGreen));
    EXPECT_TRUE(near(at(46, 25), kGreen));
    EXPECT_TRUE(near(at(24, 32), kBlack));
    EXPECT_TRUE(near(at(40, 16), kBlack));
    EXPECT_TRUE(near(at(24, 16), kBlack));
    // Reversed, the quarter sweeps to the left of twelve o'clock instead.
    timer->setReverseDirection(true);
    draw();
    EXPECT_TRUE(near(at(24, 32), kGreen));
    EXPECT_TRUE(near(at(40, 32), kBlack));
}

TEST_F(ClipAndProgressRender, ABarShowsItsFilledPartOnly) {
    writeFlat("green.png", 40, 8, kGreen);
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("green.png"));
    bar->setType(ProgressTimer::Type::BAR);
    // The bar grows from its left end, and the change rate below lets only the width vary. At 50
    // percent, 20 of the 40 pixels show, from x 10 to 30, so 29 is green and 31 black.
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(50);
    bar->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    bar->setPosition(10, 10);
    scene_->addChild(bar);
    draw();
    EXPECT_TRUE(near(at(11, 12), kGreen));
    EXPECT_TRUE(near(at(29, 12), kGreen));
    EXPECT_TRUE(near(at(31, 12), kBlack));
}

TEST_F(ClipAndProgressRender, ShapesOfADrawNodeAreFilledInTheirColours) {
    DrawNode* shapes = DrawNode::create();
    shapes->drawSolidRect(Vec2(2, 2), Vec2(12, 12), engine::Color4F(1, 0, 0, 1));
    // Centred at y 8 with radius 5, the dot ends at y 13, so the sample at 15 misses it. The
    // segment below reaches y 10 at most, which leaves 12 black.
    shapes->drawDot(Vec2(30, 8), 5, engine::Color4F(0, 1, 0, 1));
    shapes->drawSegment(Vec2(40, 8), Vec2(60, 8), 2, engine::Color4F(0, 0, 1, 1));
    scene_->addChild(shapes);
    draw();
    EXPECT_TRUE(near(at(7, 7), kRed));
    EXPECT_TRUE(near(at(13, 7), kBlack));
    EXPECT_TRUE(near(at(30, 8), kGreen));
    EXPECT_TRUE(near(at(30, 15), kBlack));
    EXPECT_TRUE(near(at(50, 8), kBlue));
    EXPECT_TRUE(near(at(50, 12), kBlack));
}

}  // namespace
}  // namespace rendertest
