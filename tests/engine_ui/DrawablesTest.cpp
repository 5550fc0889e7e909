/*
 * Tests the engine's drawable classes through their public state: texture and frame caches,
 * sprites, progress bars, drawn shapes and nine-slice boxes. Pictures and sheets are written as
 * small files by the fixture, loaded through the engine, and the resulting sizes, rectangles and
 * quads are compared with values worked out by hand. Failed loads are checked twice, by what the
 * call leaves behind and by the log line naming the culprit. Time-based behaviour is driven by
 * stepping the engine's clock.
 */
#include "UiFixture.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Texture2D;
using engine::Vec2;

class DrawablesTest : public uitest::UiFixture {};

TEST_F(DrawablesTest, TexturesTakeTheirSizeFromTheFileAndAreSharedByFile) {
    writePng("bg_loading.png", 64, 32);
    engine::TextureCache* cache = director_->getTextureCache();
    Texture2D* texture = cache->addImage("bg_loading.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), Size(64, 32));
    // The same pointer is expected, not merely an equal picture. The next line finds it by full
    // path too, so the relative name and the full path must lead to one entry.
    EXPECT_EQ(cache->addImage("bg_loading.png"), texture);
    EXPECT_EQ(cache->getTextureForKey(path("bg_loading.png")), texture);

    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    EXPECT_TRUE(logged("missing.png"));
    // The file exists and has the right extension, so this reaches the decoder, unlike the missing
    // file above.
    writeFile("not_an_image.png", "plain text");
    EXPECT_EQ(cache->addImage("not_an_image.png"), nullptr);

    // Only textures that nothing else holds are dropped as unused.
    writePng("bg.png", 4, 4);
    cache->addImage("bg.png");
    // Created before the purge: the sprite's hold is what separates this texture from bg.png,
    // which nobody uses.
    Sprite* shown = Sprite::create("bg_loading.png");
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("bg.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("bg_loading.png"), shown->getTexture());

    cache->removeTextureForKey("bg_loading.png");
    EXPECT_EQ(cache->getTextureForKey("bg_loading.png"), nullptr);
    EXPECT_EQ(shown->getTexture()->getPixelsWide(), 64);  // the sprite keeps what it shows
}

// Writes two sheets that both contain a frame named button1.png, with different geometry: 60 by
// 40, rotated and trimmed in one, 100 by 30 and plain in the other. Tests tell by the rectangle
// which sheet a frame came from. The row fields are name, rectangle in the texture, rotated flag,
// offset and original size.
class SheetTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        // The base set-up runs before the fixture's file helpers are used.
        UiFixture::SetUp();
        writePng("sheets/play.png", 256, 256);
        writeSheet("sheets/play.plist", "play.png",
                   {{"bai_up.png", "{{2,2},{120,148}}", false, "{0,0}", "{120,148}"},
                    {"button1.png", "{{130,2},{60,40}}", true, "{1,-2}", "{64,48}"}});
        writePng("sheets/text.png", 128, 128);
        writeSheet("sheets/text.plist", "text.png",
                   {{"button1.png", "{{0,0},{100,30}}", false, "{0,0}", "{100,30}"}});
    }
};

TEST_F(SheetTest, FramesOfASheetAreFoundWithTheirGeometry) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("sheets/play.plist");
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("sheets/play.plist"));

    SpriteFrame* back = cache->getSpriteFrameByName("bai_up.png");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getRect(), Rect(2, 2, 120, 148));
    // The sheet names its texture just "play.png", so it must be looked up next to the sheet, and
    // the texture must be the one shared through the director's cache.
    EXPECT_EQ(back->getTexture(), director_->getTextureCache()->getTextureForKey("sheets/play.png"));

    SpriteFrame* trimmed = cache->getSpriteFrameByName("button1.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_TRUE(trimmed->isRotated());
    EXPECT_EQ(trimmed->getOffset(), Vec2(1, -2));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(64, 48));

    EXPECT_EQ(cache->getSpriteFrameByName("no_such_frame.png"), nullptr);
}

TEST_F(SheetTest, SameFrameNameInTwoSheetsStaysApartInTheirOwnCaches) {
    // A cache per sheet, as the screens keep them; the subclass shows the cache is meant to be derived.
    struct SheetCache : SpriteFrameCache {
        explicit SheetCache(const std::string& sheet) {
            init();
            addSpriteFramesWithFile(sheet);
        }
    };
    // Made with new, so the test owns both caches and gives them up with release at the end.
    auto* play = new SheetCache("sheets/play.plist");
    auto* text = new SheetCache("sheets/text.plist");
    ASSERT_NE(play->getSpriteFrameByName("button1.png"), nullptr);
    ASSERT_NE(text->getSpriteFrameByName("button1.png"), nullptr);
    EXPECT_EQ(play->getSpriteFrameByName("button1.png")->getRect(), Rect(130, 2, 60, 40));
    EXPECT_EQ(text->getSpriteFrameByName("button1.png")->getRect(), Rect(0, 0, 100, 30));
    EXPECT_EQ(text->getSpriteFrameByName("bai_up.png"), nullptr);
    // Frames loaded into a private cache must not leak into the shared instance. This also relies
    // on that instance holding no frames from an earlier test.
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("button1.png"), nullptr);
    play->release();
    text->release();
}

TEST_F(SheetTest, BrokenSheetsAddNothingAndSayWhy) {
    // A private cache starts empty, so the count at the end covers just the sheets loaded here.
    SpriteFrameCache cacheOwner;
    SpriteFrameCache* cache = &cacheOwner;
    cache->init();

    cache->addSpriteFramesWithFile("sheets/absent.plist");
    EXPECT_TRUE(logged("sheets/absent.plist: file not found"));

    // The XML breaks off inside the dictionary, so the parser has to reject it.
    writeFile("sheets/garbage.plist", "<plist><dict><key>frames</key>");
    cache->addSpriteFramesWithFile("sheets/garbage.plist");
    EXPECT_TRUE(logged("sheets/garbage.plist"));

    writeSheet("sheets/notexture.plist", "gone.png", {{"x.png", "{{0,0},{1,1}}", false, "{0,0}", "{1,1}"}});
    cache->addSpriteFramesWithFile("sheets/notexture.plist");
    EXPECT_TRUE(logged("gone.png"));

    // The texture is a valid one from SetUp, so loading gets as far as the single frames. One is
    // good; the others have a size that is not a number, negative or lacking its height.
    writeSheet("sheets/bad_frames.plist", "play.png",
               {{"good.png", "{{0,0},{10,10}}", false, "{0,0}", "{10,10}"},
                {"nan.png", "{{0,0},{nan,10}}", false, "{0,0}", "{10,10}"},
                {"negative.png", "{{0,0},{-5,10}}", false, "{0,0}", "{10,10}"},
                {"short.png", "{{0,0},{10}}", false, "{0,0}", "{10,10}"}});
    cache->addSpriteFramesWithFile("sheets/bad_frames.plist");
    // Bad frames are dropped one by one without losing the good one, and the three broken sheets
    // before added nothing.
    EXPECT_EQ(cache->getSpriteFrameCount(), 1u);
    EXPECT_NE(cache->getSpriteFrameByName("good.png"), nullptr);
    EXPECT_TRUE(logged("frame short.png is malformed"));
}

TEST_F(SheetTest, SpritesFromFramesFilesAndNothing) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/play.plist");

    Sprite* card = Sprite::createWithSpriteFrameName("bai_up.png");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getContentSize(), Size(120, 148));
    EXPECT_EQ(card->getAnchorPoint(), Vec2(0.5f, 0.5f));

    // A trimmed frame: the content is the original size, the quad the trimmed rectangle at its offset.
    Sprite* button = Sprite::createWithSpriteFrameName("button1.png");
    EXPECT_EQ(button->getContentSize(), Size(64, 48));
    // The trimmed rectangle is centred in the original size and then moved by the offset: (64 -
    // 60) / 2 = 2 and (48 - 40) / 2 = 4, plus (1, -2), puts the corner at (3, 2). Although the
    // frame is stored rotated, the quad is still 60 wide and 40 high.
    EXPECT_EQ(button->getQuad().bottomLeft.position, Vec2(1 + 2, -2 + 4));
    EXPECT_EQ(button->getQuad().topRight.position, Vec2(1 + 2 + 60, -2 + 4 + 40));
    button->setFlippedX(true);
    // Flipping mirrors the offset as well, so x becomes 2 - 1 = 1 instead of 3.
    EXPECT_EQ(button->getQuad().bottomLeft.position.x, -1 + 2);

    writePng("light_loading.png", 30, 40);
    Sprite* light = Sprite::create("light_loading.png");
    EXPECT_EQ(light->getContentSize(), Size(30, 40));
    // A sprite made from a file can change to a sheet frame, and its size follows the new picture.
    light->setSpriteFrame("bai_up.png");
    EXPECT_EQ(light->getContentSize(), Size(120, 148));

    // Cleared so that the matches below can only come from the lookups that follow.
    logLines_.clear();
    Sprite* missingFrame = Sprite::createWithSpriteFrameName("nope.png");
    // A failed lookup gives an empty sprite, not null, so callers can go on using the result.
    ASSERT_NE(missingFrame, nullptr);
    EXPECT_TRUE(missingFrame->isEmpty());
    EXPECT_EQ(missingFrame->getContentSize(), Size::ZERO);
    EXPECT_TRUE(logged("nope.png"));

    Sprite* missingFile = Sprite::create("absent.png");
    ASSERT_NE(missingFile, nullptr);
    EXPECT_EQ(missingFile->getContentSize(), Size::ZERO);
    EXPECT_TRUE(logged("absent.png"));

    // A shown sprite asked for a missing frame empties rather than keeping a stale picture.
    card->setSpriteFrame("nope.png");
    EXPECT_TRUE(card->isEmpty());
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr)->getContentSize(), Size::ZERO);
    // An empty sprite in a running scene must get through a frame without trouble.
    scene_->addChild(missingFrame);
    engine::testing::stepFrames(1);
}

TEST_F(SheetTest, FrameAnimationShowsTheSheetFramesOnASprite) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("sheets/play.plist");
    std::vector<SpriteFrame*> frames{cache->getSpriteFrameByName("bai_up.png"),
                                     cache->getSpriteFrameByName("button1.png")};
    auto* animation = engine::Animation::createWithSpriteFrames(frames, 0.1f);
    Sprite* spinner = Sprite::createWithSpriteFrameName("bai_up.png");
    scene_->addChild(spinner);
    spinner->runAction(engine::Animate::create(animation));
    // With 0.1 seconds a frame, the second one shows from 0.1 to 0.2; 0.15 lies in the middle,
    // away from rounding at the edges.
    engine::testing::advance(0.15f);
    EXPECT_EQ(spinner->getSpriteFrame(), frames[1]);
    // The size follows the trimmed frame's original size, not its 60 by 40 rectangle.
    EXPECT_EQ(spinner->getContentSize(), Size(64, 48));
}

TEST_F(DrawablesTest, SpriteQuadIsWritableForBendingAnimations) {
    writePng("card.png", 120, 148);
    Sprite* card = Sprite::create("card.png");
    // This is a copy, so edits take effect only through setQuad. The origin is at the bottom left,
    // which puts the top corners at y = 148.
    engine::Quad quad = card->getQuad();
    EXPECT_EQ(quad.topLeft.position, Vec2(0, 148));
    EXPECT_EQ(quad.bottomRight.position, Vec2(120, 0));
    // Moves the left edge to the middle of the card and lengthens it by 10 at both ends, as a
    // bending card would look.
    quad.topLeft.position = Vec2(60, 158);
    quad.bottomLeft.position = Vec2(60, -10);
    card->setQuad(quad);
    EXPECT_EQ(card->getQuad().topLeft.position, Vec2(60, 158));
    EXPECT_EQ(card->getQuad().bottomLeft.position, Vec2(60, -10));
    card->setOpacity(80);
    // Opacity has to reach the vertex colours even after the quad was replaced by hand.
    EXPECT_EQ(card->getQuad().topRight.color.a, 80);
}

TEST_F(DrawablesTest, ProgressTimerBarFillsFromItsMidpoint) {
    writePng("thanh_loading.png", 877, 20);
    auto* bar = engine::ProgressTimer::create(Sprite::create("thanh_loading.png"));
    bar->setType(engine::ProgressTimer::Type::BAR);
    // Midpoint x = 0 anchors the fill at the left edge, and a change rate of (1, 0) lets only the
    // width vary, so the height stays 20 even at 0 percent.
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    EXPECT_EQ(bar->getContentSize(), Size(877, 20));

    struct Case {
        float percent;
        float shownWidth;
    } cases[] = {{0, 0}, {10, 87.7f}, {100, 877}, {150, 877}, {-5, 0}};
    for (const Case& c : cases) {
        bar->setPercentage(c.percent);
        const Rect filled = bar->getFilledRect();
        EXPECT_FLOAT_EQ(filled.origin.x, 0) << c.percent;
        EXPECT_NEAR(filled.size.width, c.shownWidth, 0.01f) << c.percent;
        EXPECT_FLOAT_EQ(filled.size.height, 20) << c.percent;
    }
    bar->setPercentage(25);
    bar->setReverseDirection(true);
    // Reversed, the fill grows from the right: a quarter covers the last 219.25 units and starts
    // at 657.75.
    EXPECT_NEAR(bar->getFilledRect().origin.x, 877 * 0.75f, 0.01f);

    // No type is set, so this uses the default, a radial sweep: 25 percent of 360 degrees is 90,
    // and reversing flips the sign.
    auto* ring = engine::ProgressTimer::create(Sprite::create("thanh_loading.png"));
    ring->setPercentage(25);
    EXPECT_FLOAT_EQ(ring->getSweepDegrees(), 90);
    ring->setReverseDirection(true);
    EXPECT_FLOAT_EQ(ring->getSweepDegrees(), -90);
}

TEST_F(DrawablesTest, DrawNodeKeepsItsPrimitives) {
    auto* shapes = engine::DrawNode::create();
    shapes->drawSolidCircle(Vec2(50, 50), 45, 0, 200, engine::Color4F::WHITE);
    shapes->drawSegment(Vec2(0, 0), Vec2(100, 0), 2, engine::Color4F::RED);
    shapes->drawRect(Vec2(10, 10), Vec2(20, 30), engine::Color4F::GREEN);
    ASSERT_EQ(shapes->getPrimitives().size(), 3u);
    EXPECT_EQ(shapes->getPrimitives()[0].segments, 200u);
    // The circle spans 5 to 95 both ways, and the segment of radius 2 spans -2 to 102 across and
    // -2 to 2 upwards. Together that is -2 to 102 by -2 to 95, so 104 by 97; the rectangle lies
    // inside.
    EXPECT_EQ(shapes->getDrawnBounds(), Rect(-2, -2, 104, 97));
    // 40 above the centre is within the radius of 45, while (90, 90) is about 56.6 away.
    EXPECT_TRUE(shapes->containsPoint(Vec2(50, 90)));
    EXPECT_FALSE(shapes->containsPoint(Vec2(90, 90)));  // outside the circle, inside its box
    shapes->clear();
    EXPECT_TRUE(shapes->getPrimitives().empty());
}

TEST_F(DrawablesTest, ScaleNineKeepsCornersWhileStretching) {
    writePng("bg_masage.png", 30, 30);
    auto* box = engine::Scale9Sprite::create("bg_masage.png");
    EXPECT_EQ(box->getContentSize(), Size(30, 30));
    // Insets of 10 at (10, 10) in a 30 by 30 picture leave a border 10 wide on each side.
    box->setCapInsets(Rect(10, 10, 10, 10));
    box->setPreferredSize(Size(300, 60));
    Rect slices[9];
    box->getSlices(slices);
    EXPECT_EQ(slices[0], Rect(0, 0, 10, 10));
    // Only the middle stretches: 300 - 20 = 280 wide and 60 - 20 = 40 high. The slices run row by
    // row, so 4 is the centre and 8 the corner opposite slice 0.
    EXPECT_EQ(slices[4], Rect(10, 10, 280, 40));
    EXPECT_EQ(slices[8], Rect(290, 50, 10, 10));
}

}  // namespace
