/*
 * Draws sprites into the fixture's 64 by 48 frame and checks single pixels of the result. Each
 * test writes small flat or two-coloured PNG files, builds nodes from them under the scene, calls
 * draw() and then reads colours with at(). The frame holds only what the latest draw() captured,
 * so a change to a node shows in the checks after another draw(). Coordinates are whole pixels
 * counted from the bottom left, and a sprite of width w placed at x covers x to x + w - 1. Where
 * nothing is drawn the frame is black.
 */
#include "RenderFixture.h"

namespace rendertest {
namespace {

using engine::Node;
using engine::Sprite;
using engine::Vec2;

class SpriteRender : public RenderFixture {
protected:
    // Anchors the sprite at its bottom left, so the position given is its first covered pixel and
    // the expected ranges need no halving of sizes. Without a parent it goes into the scene; with
    // one, the position is relative to that parent. The sprite is returned so that a test can
    // change it before the next draw().
    Sprite* place(const std::string& file, const Vec2& bottomLeft, int z = 0, Node* parent = nullptr) {
        Sprite* sprite = Sprite::create(file);
        sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        sprite->setPosition(bottomLeft);
        (parent ? parent : scene_)->addChild(sprite, z);
        return sprite;
    }
    // Left half red, right half blue.
    void writeHalves(const std::string& name) const {
        writePicture(name, 8, 4, [](int x, int) { return x < 4 ? kRed : kBlue; });
    }
};

TEST_F(SpriteRender, ASpriteShowsItsColourAtItsPositionAndNowhereElse) {
    writeFlat("red.png", 10, 8, kRed);
    Sprite* sprite = Sprite::create("red.png");
    sprite->setPosition(20, 30);  // anchored in the middle: pixels 15..24 by 26..33
    scene_->addChild(sprite);
    draw();
    // The first two points are opposite corners of the covered area, so a sprite shifted by a
    // single pixel in any direction fails here.
    for (const auto& inside : {Vec2(15, 26), Vec2(24, 33), Vec2(20, 30)})
        EXPECT_TRUE(near(at(int(inside.x), int(inside.y)), kRed)) << inside.x << "," << inside.y;
    // The first four points lie one pixel beyond the left, right, bottom and top edges; the last
    // is far away from the sprite.
    for (const auto& outside : {Vec2(14, 30), Vec2(25, 30), Vec2(20, 25), Vec2(20, 34), Vec2(50, 5)})
        EXPECT_TRUE(near(at(int(outside.x), int(outside.y)), kBlack)) << outside.x << "," << outside.y;

    // A parent's transform carries over: twice the size, moved with it.
    Node* parent = Node::create();
    parent->setPosition(40, 4);
    // The 10 by 8 picture doubles to 20 by 16 and starts at the parent's position, so it covers
    // 40..59 by 4..19. Pixel (59, 19) is its last corner and (60, 10) is just outside.
    parent->setScale(2);
    scene_->addChild(parent);
    sprite->removeFromParent();
    place("red.png", Vec2(0, 0), 0, parent);
    draw();
    EXPECT_TRUE(near(at(40, 4), kRed));
    EXPECT_TRUE(near(at(59, 19), kRed));
    EXPECT_TRUE(near(at(60, 10), kBlack));
    // The sprite taken out of the scene must leave no trace in the new frame.
    EXPECT_TRUE(near(at(20, 30), kBlack));
}

TEST_F(SpriteRender, FlipsTextureRectanglesAndSheetFramesShowTheRightPixels) {
    writeHalves("halves.png");
    // Covers 10..17 by 10..13, with the colour changing between columns 13 and 14.
    Sprite* sprite = place("halves.png", Vec2(10, 10));
    draw();
    EXPECT_TRUE(near(at(11, 11), kRed));
    EXPECT_TRUE(near(at(16, 11), kBlue));
    // The flip mirrors the picture inside the same rectangle: the two probes stay where they are
    // and swap their colours.
    sprite->setFlippedX(true);
    draw();
    EXPECT_TRUE(near(at(11, 11), kBlue));
    EXPECT_TRUE(near(at(16, 11), kRed));

    // The rectangle picks columns 4..7 of the texture, the blue half. The sprite takes the
    // rectangle's size, so it covers 30..33 by 10..13 and column 34 is already black.
    Sprite* right = Sprite::create("halves.png", engine::Rect(4, 0, 4, 4));
    right->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    right->setPosition(30, 10);
    scene_->addChild(right);
    // A sheet: the second frame is the green half of its texture.
    writePicture("sheet.png", 16, 4, [](int x, int) { return x < 8 ? kRed : kGreen; });
    writeSheet("sheet.plist", "sheet.png",
               {{"a.png", "{{0,0},{8,4}}", false, "{0,0}", "{8,4}"},
                {"b.png", "{{8,0},{8,4}}", false, "{0,0}", "{8,4}"}});
    // The sheet has to be in the cache before a sprite can be created from one of its frame names.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
    Sprite* framed = Sprite::createWithSpriteFrameName("b.png");
    framed->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    framed->setPosition(40, 30);
    scene_->addChild(framed);
    draw();
    EXPECT_TRUE(near(at(30, 10), kBlue));
    EXPECT_TRUE(near(at(33, 13), kBlue));
    EXPECT_TRUE(near(at(34, 10), kBlack));
    // Frame b.png is 8 by 4 and placed at (40, 30), so this pixel and (47, 33) are its opposite
    // corners. Red here would mean that the frame's offset of 8 in the sheet was lost.
    EXPECT_TRUE(near(at(40, 30), kGreen));
    EXPECT_TRUE(near(at(47, 33), kGreen));
    // The texture was uploaded once and is shared by the sprites that show it, frame after frame.
    EXPECT_EQ(right->getTexture(), sprite->getTexture());
    // OpenGL uses the name 0 for no texture, so a nonzero name shows that the upload took place.
    // The name staying the same after another draw() shows that the texture was not created anew.
    const unsigned int uploaded = sprite->getTexture()->getGLName();
    EXPECT_NE(uploaded, 0u);
    draw();
    EXPECT_EQ(sprite->getTexture()->getGLName(), uploaded);
}

TEST_F(SpriteRender, ARotatedSheetFrameIsShownUpright) {
    // The 8 x 4 picture (left half red, right half blue) stored turned a quarter clockwise: 4 x 8, its
    // left half on top.
    writePicture("turned.png", 4, 8, [](int, int y) { return y < 4 ? kRed : kBlue; });
    // For a turned frame the rectangle gives the upright size, 8 by 4, although the picture takes
    // 4 by 8 pixels in the texture.
    writeSheet("turned.plist", "turned.png", {{"halves.png", "{{0,0},{8,4}}", true, "{0,0}", "{8,4}"}});
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("turned.plist");
    Sprite* sprite = Sprite::createWithSpriteFrameName("halves.png");
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    sprite->setPosition(10, 10);
    scene_->addChild(sprite);
    draw();
    EXPECT_EQ(sprite->getContentSize(), engine::Size(8, 4));
    EXPECT_TRUE(near(at(11, 11), kRed));
    // Column 16 is covered only if the sprite is 8 wide, and row 14, checked next, stays black
    // only if it is 4 high. Together they rule out a frame drawn as it is stored, 4 by 8.
    EXPECT_TRUE(near(at(16, 12), kBlue));
    EXPECT_TRUE(near(at(10, 14), kBlack));
}

TEST_F(SpriteRender, ZOrderOpacityColourAndBlendAreDrawnAsTheNodesSay) {
    writeFlat("red.png", 8, 8, kRed);
    writeFlat("green.png", 8, 8, kGreen);
    writeFlat("blue.png", 8, 8, kBlue);
    writeFlat("white.png", 8, 8, kWhite);
    // A higher z-order is on top whatever the order of arrival; equal ones stack in order of arrival.
    place("red.png", Vec2(0, 0), 1);
    // Arrives after the red sprite but with a lower z-order, so red must stay on top at (4, 4).
    place("green.png", Vec2(0, 0), 0);
    place("blue.png", Vec2(10, 0), 0);
    place("green.png", Vec2(10, 0), 0);
    // A child of negative z-order is drawn beneath its parent.
    Sprite* parent = place("red.png", Vec2(20, 0));
    // The child sits at its parent's bottom left and has the same size, so the parent hides it
    // completely when the order is right.
    place("green.png", Vec2(0, 0), -1, parent);
    // Half opacity over black, a tint, and an additive sprite over red.
    place("white.png", Vec2(30, 0))->setOpacity(128);
    // The tint multiplies the texture's colour channel by channel: white times (0, 0, 255) leaves
    // pure blue.
    place("white.png", Vec2(40, 0))->setColor(engine::Color3B(0, 0, 255));
    place("red.png", Vec2(50, 0));
    // Adding green (0, 255, 0) to the red beneath gives yellow (255, 255, 0); ordinary blending
    // would leave plain green.
    place("green.png", Vec2(50, 0))->setBlendFunc(engine::BlendFunc::ADDITIVE);
    draw();
    EXPECT_TRUE(near(at(4, 4), kRed));
    EXPECT_TRUE(near(at(14, 4), kGreen));
    EXPECT_TRUE(near(at(24, 4), kRed));
    // White at opacity 128 over black gives 255 * 128 / 255 = 128 in each colour channel. near()
    // does not compare alpha.
    EXPECT_TRUE(near(at(34, 4), Color4B(128, 128, 128, 255)));
    EXPECT_TRUE(near(at(44, 4), kBlue));
    EXPECT_TRUE(near(at(54, 4), Color4B(255, 255, 0, 255)));
}

TEST_F(SpriteRender, OpacityCascadesOnlyWhereTheParentSaysSo) {
    writeFlat("white.png", 8, 8, kWhite);
    Node* cascading = Node::create();
    cascading->setCascadeOpacityEnabled(true);
    cascading->setOpacity(64);
    // The cascade flag is left at its default here, which the white pixel expected at (14, 4)
    // shows to be off.
    Node* plain = Node::create();
    plain->setOpacity(64);
    scene_->addChild(cascading);
    scene_->addChild(plain);
    place("white.png", Vec2(0, 0), 0, cascading);
    place("white.png", Vec2(10, 0), 0, plain);
    draw();
    // The child itself is fully opaque; the parent's 64 alone brings white down to 255 * 64 / 255
    // = 64.
    EXPECT_TRUE(near(at(4, 4), Color4B(64, 64, 64, 255)));
    EXPECT_TRUE(near(at(14, 4), kWhite));
}

TEST_F(SpriteRender, StandInFramesDrawAsLabelledRectanglesNotTheirPixels) {
    // The texture is blue throughout, so a frame drawn from its pixels would show up in the blue
    // count at the end.
    writeFlat("stub.png", 64, 32, kBlue);
    writeSheet("play.plist", "stub.png",
               {{"card_0.png", "{{0,0},{24,32}}", false, "{0,0}", "{24,32}"},
                {"card_39.png", "{{24,0},{24,32}}", false, "{0,0}", "{24,32}"}},
               "<key>standin</key><true/>\n");
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("play.plist");
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("card_0.png")->isStandIn());
    Sprite* spades = Sprite::createWithSpriteFrameName("card_0.png");
    spades->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    Sprite* hearts = Sprite::createWithSpriteFrameName("card_39.png");
    hearts->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    hearts->setPosition(32, 0);
    scene_->addChild(spades);
    scene_->addChild(hearts);
    draw();
    // The card face is light, its ace of spades in dark ink, its ace of hearts in red; no blue anywhere.
    const auto light = [](const Color4B& c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    const auto dark = [](const Color4B& c) { return c.r < 90 && c.g < 90 && c.b < 90; };
    // The limits on green and blue keep the light card face out of this count, as the limit on red
    // does for the blue test below.
    const auto red = [](const Color4B& c) { return c.r > 150 && c.g < 90 && c.b < 90; };
    const auto blue = [](const Color4B& c) { return c.b > 150 && c.r < 90; };
    // The card covers 24 * 32 = 768 pixels, so more than 384 of them must be light. The background
    // is black and cannot add to the count.
    EXPECT_GT(count(light, 0, 0, 24, 32), 24 * 32 / 2);
    EXPECT_GT(count(dark, 4, 0, 28, 32), 20);
    EXPECT_GT(count(red, 32, 0, 56, 32), 10);
    EXPECT_EQ(count(blue), 0);
}

}  // namespace
}  // namespace rendertest
