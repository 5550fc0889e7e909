/*
 * Checks rectangles, affine transforms, colour conversion and the fitting of a design size into a
 * frame, mostly on plain values with results worked out by hand. No engine fixture is used and no
 * frame runs, so views are retained and released by the tests themselves.
 */
#include <gtest/gtest.h>

#include "engine/base/Color.h"
#include "engine/base/Director.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Rect.h"
#include "engine/view/GLView.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

TEST(Geometry, RectContainmentIntersectionAndUnion) {
    const Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.containsPoint(Vec2(10, 20)));
    // The far edges count as inside: 10 + 30 = 40 and 20 + 40 = 60.
    EXPECT_TRUE(r.containsPoint(Vec2(40, 60)));
    EXPECT_FALSE(r.containsPoint(Vec2(40.5f, 30)));
    EXPECT_TRUE(r.intersectsRect(Rect(40, 60, 5, 5)));  // touching corner
    EXPECT_FALSE(r.intersectsRect(Rect(41, 20, 5, 5)));
    // The union spans the smallest and largest edges of both: from (0, 0) to (40, 60).
    EXPECT_EQ(r.unionWithRect(Rect(0, 0, 5, 5)), Rect(0, 0, 40, 60));
    EXPECT_FLOAT_EQ(r.getMidX(), 25);
    EXPECT_FLOAT_EQ(r.getMaxY(), 60);
}

TEST(Geometry, TransformInverseUndoesIt) {
    engine::AffineTransform t;
    // The determinant a * d - b * c is 0 - (-2 * 2) = 4, so this mix of turn, scale and shift can
    // be inverted.
    t.a = 0;
    t.b = -2;
    t.c = 2;
    t.d = 0;
    t.tx = 5;
    t.ty = -3;
    const Vec2 p(7, 11);
    EXPECT_TRUE(t.inverse().apply(t.apply(p)).fuzzyEquals(p, 1e-5f));
    EXPECT_TRUE((t * t.inverse()).apply(p).fuzzyEquals(p, 1e-5f));
    engine::AffineTransform flat;
    flat.a = flat.d = 0;  // not invertible
    // Instead of dividing by a zero determinant, inverse() gives a transform that leaves points
    // where they are.
    EXPECT_EQ(flat.inverse().apply(p), p);
}

TEST(Geometry, ColoursConvertBetweenBytesAndFloats) {
    // Scaling rounds to the nearest byte: 0.5 * 255 = 127.5 becomes 128, where cutting off would
    // give 127.
    EXPECT_EQ(engine::Color4B(engine::Color4F(1, 0.5f, 0, 1)), engine::Color4B(255, 128, 0, 255));
    EXPECT_EQ(engine::Color3B(engine::Color4B(1, 2, 3, 4)), engine::Color3B(1, 2, 3));
    // 51 / 255 = 0.2; the alpha is passed separately because a Color3B has none.
    EXPECT_FLOAT_EQ(engine::Color4F(engine::Color3B(51, 0, 255), 0.5f).r, 0.2f);
}

struct FixedHeightCase {
    Size frame;
    float visibleWidth;
};

class FixedHeightPolicy : public ::testing::TestWithParam<FixedHeightCase> {};

// The expected width is 720 times the frame's aspect ratio: a 2160 x 1080 frame gives 720 * 2 =
// 1440. Equal scales on both axes mean that the picture is not distorted.
TEST_P(FixedHeightPolicy, VisibleHeightIsDesignHeightAndWidthFollowsAspect) {
    auto* view = engine::GLView::createWithDesign("t", GetParam().frame, Size(1280, 720),
                                                  engine::ResolutionPolicy::FIXED_HEIGHT);
    // Must be an ASSERT: it leaves the test on null, before the calls below would use the pointer.
    ASSERT_NE(view, nullptr);
    view->retain();
    EXPECT_FLOAT_EQ(view->getVisibleSize().height, 720);
    EXPECT_FLOAT_EQ(view->getVisibleSize().width, GetParam().visibleWidth);
    EXPECT_FLOAT_EQ(view->getScaleX(), view->getScaleY());
    EXPECT_EQ(view->getVisibleOrigin(), Vec2::ZERO);
    view->release();
}

INSTANTIATE_TEST_SUITE_P(Frames, FixedHeightPolicy,
                         ::testing::Values(FixedHeightCase{Size(1920, 1080), 1280},  // 16:9
                                           FixedHeightCase{Size(1024, 768), 960},    // 4:3
                                           FixedHeightCase{Size(2160, 1080), 1440},  // 2:1
                                           FixedHeightCase{Size(640, 360), 1280}));

TEST(Geometry, GLViewRefusesNonPositiveSizes) {
    EXPECT_EQ(engine::GLView::createWithFrameSize("t", Size(0, 720)), nullptr);
    auto* view = engine::GLView::createWithDesign("t", Size(1280, 720), Size(1280, 720),
                                                  engine::ResolutionPolicy::FIXED_HEIGHT);
    view->retain();
    // A refused size must leave the policy alone as well, so the call also passes a different
    // policy that must not stick.
    view->setDesignResolutionSize(-1, 720, engine::ResolutionPolicy::EXACT_FIT);
    view->setFrameSize(0, 0);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(1280, 720));
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::FIXED_HEIGHT);
    // A rotated frame refits the same design height.
    view->setFrameSize(720, 1280);
    // 720 * 720 / 1280 = 405: the fit is computed afresh from the design height, not from the
    // earlier width.
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, 405);
    view->release();
}

TEST(Geometry, ContextAttributesAreKeptForTheViewToCome) {
    engine::GLContextAttrs attrs{8, 8, 8, 8, 24, 8};
    // Changing one field while checking another as well shows that the whole set is stored. It is
    // static, so it can be set before a view exists.
    attrs.depthBits = 16;
    engine::GLView::setGLContextAttrs(attrs);
    EXPECT_EQ(engine::GLView::getGLContextAttrs().depthBits, 16);
    EXPECT_EQ(engine::GLView::getGLContextAttrs().stencilBits, 8);
}

}  // namespace
