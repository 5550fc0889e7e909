#pragma once

#include <GLES2/gl2.h>

namespace platform {

// Puts the frame the scene was drawn into on the window: one textured quad over the whole of the window's
// own framebuffer, pixel for pixel. Its program belongs to the context that is current when it starts.
class FramePresenter {
public:
    // False, with a log line, when the driver refuses the program.
    bool start();
    void present(GLuint frameTexture, int width, int height);
    void release();

private:
    GLuint program_ = 0;
    GLint frameLocation_ = -1;
};

}  // namespace platform
