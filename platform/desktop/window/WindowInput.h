#pragma once

#include <SDL.h>

#include <ostream>

#include "engine/input/Event.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {
class GLView;
}

namespace platform {

// What the window's events are on the phone. The frame keeps its launch size and is shown fitted into the
// window (FrameFit), so the mouse is read through the same fit. The left mouse button is one finger:
// pressed on the frame, moved and released it is a touch that begins, moves and ends; a press on a bar
// beside the frame is outside the screen and begins nothing; released off the frame, or when the window
// loses the focus while it is down, the touch is cancelled. Typed text goes to the text field that has
// the keyboard (as UTF-8, so Vietnamese letters arrive as they were typed), Backspace deletes its last
// character and Enter closes the keyboard as the phone's done key does; Escape (or AC Back) is the back
// key, which the app hears pressed once and released once, with no repeats between. Hiding or minimising
// the window sends the app to the background, showing or restoring it brings it back, and closing it ends
// the app; the run's own background and foreground steps take the same way (enterBackground,
// enterForeground). On the way to the background a finger that is down is cancelled and a back key that
// is down is released, so nothing stays down after the return; in the background no touch, text or key
// reaches the app, and the back key's real release, let go there, is not heard after the return either.
// GL thread only.
class WindowInput {
public:
    // The view whose frame and design resolution turn window positions into scene coordinates.
    // Lifecycle steps are reported on `trace`.
    WindowInput(const engine::GLView& view, std::ostream& trace) : view_(view), trace_(trace) {}

    // `window` is the window's size in points, as mouse positions are given.
    void handle(const SDL_Event& event, const engine::Size& window);

    // The app goes to the background, or comes back from it, once however many times it is asked;
    // `cause` says in the trace what sent it ("minimised", or the run's step).
    void enterBackground(const char* cause);
    void enterForeground(const char* cause);

private:
    // Frame pixels of a window position, beyond the frame's edges too (a finger dragged onto a bar).
    engine::Vec2 toFrame(int x, int y, const engine::Size& window) const;
    bool onFrame(const engine::Vec2& framePixel) const;
    engine::Vec2 toScene(const engine::Vec2& framePixel) const;
    void finger(const engine::Vec2& framePixel, engine::EventTouch::EventCode phase);
    void cancelFinger();
    void windowEvent(const SDL_WindowEvent& event);
    void key(const SDL_KeyboardEvent& event);
    void backKey(bool down);

    const engine::GLView& view_;
    std::ostream& trace_;
    bool fingerDown_ = false;
    engine::Vec2 lastPoint_;
    bool backDown_ = false;
    bool background_ = false;
};

}  // namespace platform
