#include <algorithm>
#include <cmath>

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
            if (c.r < 40 && c.g < 40) continue;
            EXPECT_LT(c.b, 40) << "ink keeps the text colour";
            const bool within = x >= std::floor(box.origin.x) && x < std::ceil(box.getMaxX()) &&
                                y >= std::floor(box.origin.y) && y < std::ceil(box.getMaxY());
            (within ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 30);
    EXPECT_EQ(outside, 0);

    // A longer text inks further right; an outline puts its colour around the letters.
    const int rightmost = [&] {
        int last = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (at(x, y).r > 40) last = std::max(last, x);
        return last;
    }();
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    label->setPosition(2, 24);
    label->setString("Tài");
    draw();
    int shortInk = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (at(x, y).r > 40) shortInk = std::max(shortInk, x);
    EXPECT_LT(shortInk, rightmost);
    label->enableOutline(Color4B(0, 0, 255, 255), 2);
    draw();
    int outline = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) outline += at(x, y).b > 150 ? 1 : 0;
    EXPECT_GT(outline, 10);
}

}  // namespace
}  // namespace rendertest
