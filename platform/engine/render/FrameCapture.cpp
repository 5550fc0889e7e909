/*
 * Reads the current framebuffer back into an Image and can write it out as a PNG. saveFrameAsPng()
 * relies on captureFrame() for the pixels, which makes the view's context current before it reads.
 */
#include "engine/render/FrameCapture.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/view/GLView.h"

namespace engine {

bool captureFrame(Image& out) {
    GLView* view = Director::getInstance()->getGLView();
    if (!view || !view->makeContextCurrent()) {
        log("screenshot: no GL context, nothing was drawn");
        return false;
    }
    const int width = static_cast<int>(std::lround(view->getFrameSize().width));
    const int height = static_cast<int>(std::lround(view->getFrameSize().height));
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> pixels(row * static_cast<std::size_t>(height));
    // Rows are read without padding, matching the stride in `row`.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom row first; images are stored top row first.
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < height; ++y) {
        // With a height of 3, target rows 0, 1, 2 come from source rows 2, 1, 0.
        std::memcpy(&flipped[static_cast<std::size_t>(y) * row],
                    &pixels[static_cast<std::size_t>(height - 1 - y) * row], row);
    }
    return out.initWithRGBAData(std::move(flipped), width, height, false);
}

bool saveFrameAsPng(const std::string& path) {
    Image* image = new Image();
    // A failed capture short-circuits, so no file is written from an empty image.
    bool saved = captureFrame(*image) && image->saveToFile(path, true);
    if (saved) {
        log("screenshot: %s", path.c_str());
    } else {
        log("screenshot: %s not written", path.c_str());
    }
    // Gives up the reference that came with new, whether or not saving worked.
    image->release();
    return saved;
}

}  // namespace engine
