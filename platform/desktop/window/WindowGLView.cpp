/*
 * Opens an SDL window with an OpenGL ES 2 context and shows the scene in it. Opening ends by
 * taking the drawable's size for the frame; from then on the scene is drawn into an offscreen
 * framebuffer, `pollEvents` passes events to the input, and `swapBuffers` copies the frame to the
 * window. `window_` is set only while the window is open, and the methods test it before they
 * touch SDL's window or GL.
 */
#include "desktop/window/WindowGLView.h"

#include <SDL.h>

#include <cmath>

#include "desktop/OffscreenFramebuffer.h"
#include "desktop/window/FramePresenter.h"
#include "desktop/window/KeyboardLocale.h"
#include "desktop/window/WindowInput.h"
#include "engine/base/Log.h"

namespace platform {
namespace {

// The input method opens with the video subsystem; the window itself is made in the process's own locale.
bool initVideoWithUtf8InputMethod() {
    // Destroyed only after SDL has returned, so the UTF-8 locale holds for the whole of the
    // initialisation.
    KeyboardLocale keyboardLocale;
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace

// What exists only while the window is open. The SDL handles are raw, so destroying this struct
// closes neither the window nor the context; `end` does that before it resets `window_`.
struct WindowGLView::Window {
    Window(const engine::GLView& view, std::ostream& trace) : input(view, trace) {}

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    OffscreenFramebuffer frame;
    FramePresenter presenter;
    WindowInput input;
};

WindowGLView* WindowGLView::create(const std::string& viewName, const engine::Size& windowSize,
                                   std::ostream& trace, std::string& error) {
    auto* view = new WindowGLView();
    if (!view->init(viewName, windowSize) || !view->open(trace, error)) {
        // `open` sets an error on each of its failures, so when the caller passed in an empty one
        // and it is still empty, it was `init` that refused.
        if (error.empty()) error = "the window size is not positive";
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

WindowGLView::WindowGLView() = default;

WindowGLView::~WindowGLView() {
    end();
}

bool WindowGLView::open(std::ostream& trace, std::string& error) {
    if (!initVideoWithUtf8InputMethod()) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return false;
    }
    // Without a display SDL falls back to drawing off screen, where nobody could play.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver.empty() || driver == "offscreen" || driver == "dummy") {
        error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
        // Until `window_` is set, `end` returns at once, so the failures up to there undo their
        // steps by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    auto window = std::make_unique<Window>(*this, trace);
    const engine::GLContextAttrs attrs = getGLContextAttrs();
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The scene is drawn with its stencil into a framebuffer of its own; the window's needs neither
    // stencil nor depth.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    const int width = static_cast<int>(std::lround(getFrameSize().width));
    const int height = static_cast<int>(std::lround(getFrameSize().height));
    window->window = SDL_CreateWindow(getViewName().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->window) {
        error = std::string("no window (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    window->context = SDL_GL_CreateContext(window->window);
    if (!window->context || SDL_GL_MakeCurrent(window->window, window->context) != 0) {
        // The message is fetched before the clean-up, whose own SDL calls could replace it.
        error = std::string("no OpenGL ES 2 context for the window (") + SDL_GetError() + ")";
        if (window->context) SDL_GL_DeleteContext(window->context);
        SDL_DestroyWindow(window->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Each swap waits for the display where the driver can; the loop keeps the display's pace anyway.
    SDL_GL_SetSwapInterval(1);
    // Typed text arrives as text events from the start, as the keyboard gives it.
    SDL_StartTextInput();
    // From here on `end` does the cleaning up. `takeLaunchSize` needs this too, as `setFrameSize`
    // makes the framebuffer only when `window_` is set.
    window_ = std::move(window);
    if (!window_->presenter.start()) {
        error = "the window's frame program cannot be made";
        end();
        return false;
    }
    const GLubyte* renderer = glGetString(GL_RENDERER);
    engine::log("window: %dx%d, OpenGL ES on %s", width, height,
                renderer ? reinterpret_cast<const char*>(renderer) : "an unnamed renderer");
    takeLaunchSize();
    // `takeLaunchSize` returns nothing, so its outcome is read from the framebuffer, whose width
    // is 0 when it could not be made.
    if (!window_->frame.width()) {
        error = "the window's framebuffer cannot be made";
        end();
        return false;
    }
    return true;
}

void WindowGLView::takeLaunchSize() {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_->window, &width, &height);
    // The frame is the window's drawable at launch, in pixels (more than its points on a high-density
    // screen); a window that opens with none keeps the size asked for.
    if (width <= 0 || height <= 0) {
        // Setting the same size again is not idle: with the window now open, this call makes the
        // framebuffer.
        setFrameSize(getFrameSize().width, getFrameSize().height);
        return;
    }
    setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

bool WindowGLView::hasGLContext() const {
    return window_ != nullptr;
}

// Also binds the offscreen framebuffer, so what is drawn next lands in the frame and not in the
// window. The switch is skipped when the context is already current.
bool WindowGLView::makeContextCurrent() {
    if (!window_) return false;
    if (SDL_GL_GetCurrentContext() != window_->context &&
        SDL_GL_MakeCurrent(window_->window, window_->context) != 0)
        return false;
    window_->frame.bind();
    return true;
}

void WindowGLView::setFrameSize(float width, float height) {
    GLView::setFrameSize(width, height);
    if (!window_ || !makeContextCurrent()) return;
    const int pixelsWide = static_cast<int>(std::lround(getFrameSize().width));
    const int pixelsHigh = static_cast<int>(std::lround(getFrameSize().height));
    // Compared in whole pixels, so a change from 800 to 800.3 keeps the framebuffer and what is
    // drawn in it.
    if (window_->frame.width() == pixelsWide && window_->frame.height() == pixelsHigh) return;
    // Releasing after a failure drops the half-made objects; `swapBuffers` then sees a width of 0
    // and shows nothing.
    if (!window_->frame.resize(pixelsWide, pixelsHigh)) window_->frame.release();
}

void WindowGLView::pollEvents() {
    if (!window_) return;
    SDL_Event event;
    // `window_` is tested on every turn, so the loop stops if handling an event closes the window.
    while (window_ && SDL_PollEvent(&event)) {
        int width = 0, height = 0;
        // This is the size in window coordinates, the units of SDL's mouse events, and not in the
        // drawable's pixels. It is asked for again with each event, as the window may have been
        // resized in between.
        SDL_GetWindowSize(window_->window, &width, &height);
        window_->input.handle(event, engine::Size(static_cast<float>(width), static_cast<float>(height)));
    }
}

void WindowGLView::swapBuffers() {
    if (!window_ || !window_->frame.width()) return;
    int width = 0, height = 0;
    // Asked for on every swap, so the picture follows a resized window while the frame keeps its
    // own size.
    SDL_GL_GetDrawableSize(window_->window, &width, &height);
    window_->presenter.present(
        window_->frame.colourTexture(),
        engine::Size(static_cast<float>(window_->frame.width()), static_cast<float>(window_->frame.height())),
        engine::Size(static_cast<float>(width), static_cast<float>(height)));
    SDL_GL_SwapWindow(window_->window);
    // `present` leaves the window's framebuffer bound; without this the next frame would be drawn
    // straight into the window.
    window_->frame.bind();
}

void WindowGLView::enterBackground(const char* cause) {
    if (window_) window_->input.enterBackground(cause);
}

void WindowGLView::enterForeground(const char* cause) {
    if (window_) window_->input.enterForeground(cause);
}

int WindowGLView::refreshRate() const {
    SDL_DisplayMode mode;
    // Without a window the first display is asked. A negative index, a failed query or a rate of
    // 0, which is SDL's way of saying it is unknown, all lead to 60.
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_->window) : 0;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

void WindowGLView::end() {
    if (!window_) return;
    // GL objects can be deleted only while their context is current. When it cannot be made
    // current, these calls are skipped and the objects go with the context.
    if (SDL_GL_MakeCurrent(window_->window, window_->context) == 0) {
        window_->frame.release();
        window_->presenter.release();
    }
    // The context goes before the window it was made for, and the video subsystem last, since both
    // depend on it. With `window_` reset, a second call does nothing.
    SDL_GL_DeleteContext(window_->context);
    SDL_DestroyWindow(window_->window);
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace platform
