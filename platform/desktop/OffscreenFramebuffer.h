#pragma once

#include <GLES2/gl2.h>

namespace platform {

// A framebuffer of the view's own that the scene is drawn into and screenshots are read from: an RGBA
// colour texture and 8 bits of stencil. Its GL objects belong to the context that is current when it is
// made; `release` needs that context current again.
class OffscreenFramebuffer {
public:
    // (Re)makes it at this size; false, with a log line, when the driver cannot complete it.
    bool resize(int width, int height);
    void bind() const;
    void release();

    GLuint colourTexture() const { return colour_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint stencil_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace platform
