#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "engine/view/GLView.h"

namespace platform {

// The desktop's window: a resizable window titled with the view's name and an OpenGL ES 2 context of
// SDL's ES profile. The scene is drawn into a framebuffer of the window's size in pixels (screenshots read
// it) and shown on the window at each swap, which waits for the display. Resizing the window gives the
// view the new frame size, and the design resolution is fitted again with its policy. Its events are the
// phone's touches, keys and lifecycle (WindowInput).
class WindowGLView : public engine::GLView {
public:
    // Null, with `error` set, when there is no display to open a window on or no context can be made.
    static WindowGLView* create(const std::string& viewName, const engine::Size& windowSize, std::ostream& trace,
                                std::string& error);

    WindowGLView();
    ~WindowGLView() override;

    bool hasGLContext() const override;
    bool makeContextCurrent() override;
    void setFrameSize(float width, float height) override;
    void pollEvents() override;
    void swapBuffers() override;
    void end() override;

    // Frames per second of the display the window is on (60 when it does not say).
    int refreshRate() const;

private:
    struct Window;
    bool open(std::ostream& trace, std::string& error);
    void takeDrawableSize();

    std::unique_ptr<Window> window_;
};

}  // namespace platform
