#pragma once

#include <memory>
#include <string>

#include "engine/view/GLView.h"

namespace platform {

// The desktop's GL view: an OpenGL ES 2 context of EGL without a window (Mesa's surfaceless platform, a
// pbuffer where that is missing), drawing into a framebuffer of the frame size with 8 bits of stencil. It
// runs headless on any machine with Mesa, CI included; Mesa's software driver is chosen unless the
// environment asks for another. Screenshots read this framebuffer.
class DesktopGLView : public engine::GLView {
public:
    // Null, with a log line saying why, when no EGL display or context can be made.
    static DesktopGLView* create(const std::string& viewName, const engine::Size& frameSize);

    DesktopGLView();
    ~DesktopGLView() override;

    bool hasGLContext() const override;
    bool makeContextCurrent() override;
    void setFrameSize(float width, float height) override;
    void swapBuffers() override;
    void end() override;

    // The GL renderer's name (for example "llvmpipe ..."), for logs.
    std::string rendererName() const;

private:
    struct Context;
    bool start();
    bool makeFramebuffer();

    std::unique_ptr<Context> context_;
};

}  // namespace platform
