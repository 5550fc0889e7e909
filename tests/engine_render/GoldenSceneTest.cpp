/*
 * Draws one scene that mixes many node types and compares it, pixel by pixel, with a stored
 * picture. The fixture writes the scene's source pictures itself, so the result depends on little
 * beyond the engine, the system font and the graphics driver. When an environment variable is set,
 * the test writes the stored picture from the current frame and skips the comparison. Otherwise it
 * loads that picture, insists on equal dimensions and allows a small share of pixels to be clearly
 * different.
 */
#include <cstdlib>
#include <filesystem>

#include "RenderFixture.h"

namespace rendertest {
namespace {

using engine::Size;
using engine::Vec2;
namespace ui = engine::ui;

// Set to regenerate the golden picture from what is drawn now (then look at it before committing it).
constexpr const char* kRegenerate = "TOLVAREK_REGENERATE_GOLDEN";
constexpr int kGoldenWidth = 160;
constexpr int kGoldenHeight = 96;
// Pixels may differ by this much per channel (rounding of the driver), and this share of them by more.
constexpr int kChannelTolerance = 24;
// For 160 by 96, which is 15360 pixels, the limit is 30.72: 30 stray pixels pass and 31 fail.
constexpr double kStrayShare = 0.002;

class GoldenScene : public RenderFixture {
protected:
    // A little of everything: a gradient panel, a sliced frame, a stand-in card, text with an outline,
    // shapes, a radial timer and a clipped picture.
    void build() {
        // A border three pixels wide around a 3 by 3 centre, matching the cap insets set on the
        // sliced sprite below. A wrong slice would stretch border colour into the middle.
        writePicture("frame.png", 9, 9, [](int x, int y) {
            return x < 3 || x > 5 || y < 3 || y > 5 ? Color4B(230, 190, 60, 255) : Color4B(40, 90, 60, 255);
        });
        writePicture("dial.png", 24, 24, [](int x, int y) {
            // Red grows with x and blue with y, so a flipped or turned picture shows up in the
            // comparison. The largest value is 23 * 10 = 230, which still fits a byte.
            return Color4B(static_cast<std::uint8_t>(x * 10), 120, static_cast<std::uint8_t>(y * 10), 255);
        });
        writeFlat("stub.png", 32, 40, Color4B(0, 0, 255, 255));
        writeSheet("cards.plist", "stub.png", {{"card_49.png", "{{0,0},{26,34}}", false, "{0,0}", "{26,34}"}},
                   "<key>standin</key><true/>\n");
        // Has to come before the card sprite is created, since that looks its frame up by name.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("cards.plist");

        ui::Layout* panel = ui::Layout::create();
        panel->setContentSize(Size(kGoldenWidth, kGoldenHeight));
        panel->setBackGroundColorType(ui::Layout::BackGroundColorType::GRADIENT);
        panel->setBackGroundColor(engine::Color3B(20, 60, 120), engine::Color3B(10, 20, 40));
        scene_->addChild(panel);

        engine::Scale9Sprite* frame = engine::Scale9Sprite::create("frame.png");
        frame->setCapInsets(engine::Rect(3, 3, 3, 3));
        frame->setContentSize(Size(70, 40));
        frame->setPosition(Vec2(42, 70));
        panel->addChild(frame);

        engine::Label* title = engine::Label::createWithSystemFont("Tiến lên", "Arial", 14);
        title->enableOutline(Color4B(0, 0, 0, 255), 1);
        title->setPosition(Vec2(42, 70));
        panel->addChild(title);

        engine::Sprite* card = engine::Sprite::createWithSpriteFrameName("card_49.png");
        card->setPosition(Vec2(100, 70));
        card->setRotation(10);
        panel->addChild(card);

        engine::DrawNode* shapes = engine::DrawNode::create();
        shapes->drawDot(Vec2(20, 20), 10, engine::Color4F(0.9f, 0.2f, 0.2f, 1));
        shapes->drawSegment(Vec2(40, 10), Vec2(80, 30), 2, engine::Color4F(1, 1, 1, 0.6f));
        panel->addChild(shapes);

        engine::ProgressTimer* timer = engine::ProgressTimer::create(engine::Sprite::create("dial.png"));
        timer->setPercentage(60);
        timer->setPosition(Vec2(140, 70));
        panel->addChild(timer);

        engine::DrawNode* round = engine::DrawNode::create();
        // Drawn around (0, 0) because the clipping node itself is moved into place. The picture
        // inside is 24 * 1.5 = 36 wide, more than the circle's diameter of 28, so the circle is
        // filled completely.
        round->drawSolidCircle(Vec2(0, 0), 14, 0, 48, engine::Color4F::WHITE);
        engine::ClippingNode* clip = engine::ClippingNode::create(round);
        clip->setPosition(Vec2(130, 24));
        engine::Sprite* picture = engine::Sprite::create("dial.png");
        picture->setScale(1.5f);
        clip->addChild(picture);
        panel->addChild(clip);
    }
};

TEST_F(GoldenScene, ASmallSceneLooksAsItsGoldenPicture) {
    // The view is resized before anything is built or drawn, because the scene's coordinates are
    // laid out for this size.
    director_->getGLView()->setFrameSize(kGoldenWidth, kGoldenHeight);
    director_->getGLView()->setDesignResolutionSize(kGoldenWidth, kGoldenHeight,
                                                    engine::ResolutionPolicy::EXACT_FIT);
    build();
    draw();
    const std::string golden = std::string(TOLVAREK_GOLDEN_DIR) + "/small_scene.png";
    // The variable only has to exist; its value is not looked at. Skipping afterwards keeps a
    // regenerating run from being reported as a passed comparison.
    if (std::getenv(kRegenerate)) {
        std::filesystem::create_directories(TOLVAREK_GOLDEN_DIR);
        ASSERT_TRUE(frame_.saveToFile(golden, true));
        GTEST_SKIP() << "golden picture written to " << golden;
    }
    engine::Image expected;
    ASSERT_TRUE(expected.initWithImageFile(golden))
        << golden << " is missing; run this test once with " << kRegenerate << "=1 to make it";
    // These checks stop the test on a mismatch, because the loop below reads both pictures with
    // the same index.
    ASSERT_EQ(expected.getWidth(), frame_.getWidth());
    ASSERT_EQ(expected.getHeight(), frame_.getHeight());
    std::size_t stray = 0;
    int worst = 0;
    // Steps one pixel of four bytes at a time and compares the first three; the fourth is ignored.
    for (std::size_t i = 0; i < frame_.getDataLen(); i += 4) {
        int difference = 0;
        for (std::size_t c = 0; c < 3; ++c)
            difference = std::max(difference, std::abs(frame_.getData()[i + c] - expected.getData()[i + c]));
        worst = std::max(worst, difference);
        // A pixel is judged by its worst channel, not by a sum. Differences of 10, 24 and 3 give
        // 24, which is still within the tolerance; 25 would count as stray.
        if (difference > kChannelTolerance) ++stray;
    }
    const std::size_t pixels = frame_.getDataLen() / 4;
    EXPECT_LE(static_cast<double>(stray), kStrayShare * static_cast<double>(pixels))
        << stray << " of " << pixels << " pixels differ by more than " << kChannelTolerance
        << " (worst " << worst << ")";
}

}  // namespace
}  // namespace rendertest
