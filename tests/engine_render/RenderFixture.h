#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UiFixture.h"
#include "desktop/DesktopGLView.h"
#include "engine/render/FrameCapture.h"

namespace rendertest {

using engine::Color4B;

// A small frame drawn by the desktop's EGL view: the design resolution is the frame, one point one pixel.
// Tests that need it skip, saying why, only when this machine can make no EGL context at all.
class RenderFixture : public uitest::UiFixture {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override {
        UiFixture::SetUp();
        platform::DesktopGLView* view =
            platform::DesktopGLView::create("render", engine::Size(kWidth, kHeight));
        if (!view) GTEST_SKIP() << "no EGL device can be created on this machine, so nothing can be drawn";
        director_->setGLView(view);
        view->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::EXACT_FIT);
    }

    // Runs one frame and reads it back.
    void draw() {
        engine::testing::stepFrames(1);
        ASSERT_TRUE(engine::captureFrame(frame_));
    }

    // The pixel at (x, y) of the scene, y upwards from the bottom as nodes are placed.
    Color4B at(int x, int y) const {
        const unsigned char* p = frame_.getData() + (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    }

    // How many pixels of the rectangle [x0, x1) x [y0, y1) (the whole frame by default) pass the test.
    int count(const std::function<bool(const Color4B&)>& test, int x0 = 0, int y0 = 0, int x1 = kWidth,
              int y1 = kHeight) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(at(x, y)) ? 1 : 0;
        return n;
    }
    // The rightmost column with a pixel that passes the test, or -1.
    int rightmost(const std::function<bool(const Color4B&)>& test) const {
        for (int x = kWidth - 1; x >= 0; --x)
            if (count(test, x, 0, x + 1, kHeight) > 0) return x;
        return -1;
    }

    // A PNG whose pixel (x, y from the top row) is given by the function.
    void writePicture(const std::string& name, int width, int height,
                      const std::function<Color4B(int, int)>& pixel) const {
        engine::Image image;
        std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Color4B c = pixel(x, y);
                unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        }
        ASSERT_TRUE(image.initWithRGBAData(std::move(rgba), width, height, true));
        ASSERT_TRUE(image.saveToFile(path(name), false));
    }
    void writeFlat(const std::string& name, int width, int height, const Color4B& colour) const {
        writePicture(name, width, height, [&](int, int) { return colour; });
    }

    engine::Image frame_;
};

// Colours compared channel by channel within a tolerance (blending rounds).
inline ::testing::AssertionResult near(const Color4B& actual, const Color4B& expected, int tolerance = 3) {
    const auto off = [&](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
        return ::testing::AssertionFailure()
               << "pixel (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ") is not ("
               << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ")";
    return ::testing::AssertionSuccess();
}

const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kWhite(255, 255, 255, 255);

}  // namespace rendertest
