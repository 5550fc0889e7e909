/*
 * Renders text labels and examines the pixels they leave. The system font test compares the ink
 * with the label's own measured box, then changes the text and outline and draws again. The bitmap
 * font test pairs a font description from disk with a page painted in two colours, so a glyph cut
 * from the wrong place shows in red.
 */
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "RenderFixture.h"

namespace rendertest {
namespace {

using engine::Label;
using engine::Vec2;

class LabelRender : public RenderFixture {};

TEST_F(LabelRender, ALabelsInkLiesInsideItsMeasuredBox) {
    Label* label = Label::createWithSystemFont("Xóc đĩa", "Arial", 14);
    label->setPosition(32, 24);
    label->setTextColor(Color4B(255, 255, 0, 255));
    scene_->addChild(label);
    draw();
    const engine::Rect box = label->getBoundingBox();
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Color4B c = at(x, y);
            // Skips background and very faint edge pixels. Yellow text fades towards black in red
            // and green together, so blue should stay low in all that remains.
            if (c.r < 40 && c.g < 40) continue;
            EXPECT_LT(c.b, 40) << "ink keeps the text colour";
            // The box is widened to whole pixels, so a partly covered pixel at its edge counts as
            // inside.
            const bool within = x >= std::floor(box.origin.x) && x < std::ceil(box.getMaxX()) &&
                                y >= std::floor(box.origin.y) && y < std::ceil(box.getMaxY());
            (within ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 30);
    EXPECT_EQ(outside, 0);

    // A longer text inks further right; an outline puts its colour around the letters.
    const auto ink = [](const Color4B& c) { return c.r > 40; };
    // Taken before the string changes, as the next draw replaces the frame being measured.
    const int longInk = rightmost(ink);
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    label->setPosition(2, 24);
    label->setString("Tài");
    draw();
    EXPECT_LT(rightmost(ink), longInk);
    label->enableOutline(Color4B(0, 0, 255, 255), 2);
    draw();
    EXPECT_GT(count([](const Color4B& c) { return c.b > 150; }), 10);
}

TEST_F(LabelRender, ABitmapFontLabelIsCutFromItsPage) {
    // A relative path, so the test has to run from a directory next to engine_ui.
    std::ifstream in("../engine_ui/data/digits.fnt", std::ios::binary);
    std::stringstream fnt;
    fnt << in.rdbuf();
    writeFile("fonts/digits.fnt", fnt.str());
    // The page: the glyph of "1" (20, 0, 10 x 30) green, everything else red.
    writePicture("fonts/digits.png", 256, 256,
                 [](int x, int y) { return x >= 20 && x < 30 && y < 30 ? kGreen : kRed; });
    Label* label = Label::createWithBMFont("fonts/digits.fnt", "11");
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(10, 4);
    scene_->addChild(label);
    draw();
    // Two glyphs of 10 x 30, at x offset 2 and 12 + 2, from 2 below the line's top (at 4 + 40) down.
    EXPECT_TRUE(near(at(13, 20), kGreen));
    EXPECT_TRUE(near(at(25, 20), kGreen));
    // The label starts at x 10, so the glyphs cover 12 to 21 and 24 to 33, and 23 falls in the
    // gap. Vertically they run from 42 down to 12, which makes 41 and 12 the outermost inked rows.
    EXPECT_TRUE(near(at(23, 20), kBlack));
    EXPECT_TRUE(near(at(13, 41), kGreen));
    EXPECT_TRUE(near(at(13, 12), kGreen));
    EXPECT_TRUE(near(at(13, 42), kBlack));
    EXPECT_TRUE(near(at(13, 11), kBlack));
    // Any red would mean that part of the page outside the glyph's rectangle was drawn.
    EXPECT_EQ(count([](const Color4B& c) { return c.r > 100; }), 0);
}

}  // namespace
}  // namespace rendertest
