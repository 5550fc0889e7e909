/*
 * Builds the colour texture, stencil buffer and framebuffer a frame is drawn into, and deletes
 * them again. The size is recorded only once the driver reports the set complete, so a width of 0
 * tells callers that there is no frame to show.
 */
#include "desktop/OffscreenFramebuffer.h"

#include "engine/base/Log.h"

namespace platform {

bool OffscreenFramebuffer::resize(int width, int height) {
    // The old objects go first, so repeated calls do not pile them up and the size reads 0 until
    // the new set is complete.
    release();
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    // The default minifying filter expects mipmaps, which this texture lacks, and ES 2 wants
    // clamped edges for sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glGenRenderbuffers(1, &stencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        engine::log("GL view: the %dx%d framebuffer is incomplete (0x%x); nothing is drawn", width, height,
                    status);
        // The new objects are still held here; `release` or the next `resize` deletes them.
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void OffscreenFramebuffer::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void OffscreenFramebuffer::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (stencil_) glDeleteRenderbuffers(1, &stencil_);
    framebuffer_ = colour_ = stencil_ = 0;
    width_ = height_ = 0;
}

}  // namespace platform
