#pragma once

#include <GLES2/gl2.h>

#include "engine/math/Size.h"

namespace platform {

// Puts the frame the scene was drawn into on the window: one textured quad in the frame's place in the
// window's own framebuffer (FrameFit: scaled with its aspect kept, centred), black bars beside it. Its
// program belongs to the context that is current when it starts.
class FramePresenter {
public:
    // False, with a log line, when the driver refuses the program.
    bool start();
    // The frame and the window's framebuffer in pixels.
    void present(GLuint frameTexture, const engine::Size& frame, const engine::Size& window);
    void release();

private:
    GLuint program_ = 0;
    GLint frameLocation_ = -1;
};

}  // namespace platform
