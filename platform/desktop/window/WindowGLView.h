#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "engine/view/GLView.h"

namespace platform {

// The desktop's window: a resizable window titled with the view's name and an OpenGL ES 2 context of
// SDL's ES profile. The scene is drawn into a framebuffer of the window's size in pixels at launch
// (screenshots read it) and shown on the window at each swap, which waits for the display. As a phone's
// screen never changes size, resizing the window changes neither the frame nor the design resolution nor
// any layout: the frame is shown scaled into the window with its aspect kept, centred, with bars beside
// it (FramePresenter). Its events are the phone's touches, keys and lifecycle (WindowInput).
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

    // The run's own background and foreground steps, taken as the window's hiding and showing take them;
    // `cause` names the step in the trace.
    void enterBackground(const char* cause);
    void enterForeground(const char* cause);

    // Frames per second of the display the window is on (60 when it does not say).
    int refreshRate() const;

private:
    struct Window;
    bool open(std::ostream& trace, std::string& error);
    void takeLaunchSize();

    std::unique_ptr<Window> window_;
};

}  // namespace platform
