#pragma once

#include <SDL.h>

#include <ostream>

#include "engine/input/Event.h"
#include "engine/math/Vec2.h"

namespace engine {
class GLView;
}

namespace platform {

// What the window's events are on the phone. The left mouse button is one finger: pressed, moved and
// released it is a touch that begins, moves and ends; released outside the window, or when the window
// loses the focus while it is down, the touch is cancelled. Typed text goes to the text field that has
// the keyboard (as UTF-8, so Vietnamese letters arrive as they were typed), Backspace deletes its last
// character and Enter closes the keyboard as the phone's done key does; Escape is the back key. Hiding
// or minimising the window sends the app to the background, showing or restoring it brings it back, and
// closing it ends the app. GL thread only.
class WindowInput {
public:
    // The window in points (mouse positions are in points) and the view whose frame and design
    // resolution turn them into scene coordinates. Lifecycle steps are reported on `trace`.
    WindowInput(const engine::GLView& view, std::ostream& trace) : view_(view), trace_(trace) {}

    void handle(const SDL_Event& event, int windowWidth, int windowHeight);

private:
    engine::Vec2 toScene(int x, int y, int windowWidth, int windowHeight) const;
    void finger(int x, int y, int windowWidth, int windowHeight, engine::EventTouch::EventCode phase);
    void cancelFinger();
    void windowEvent(const SDL_WindowEvent& event);
    void key(const SDL_KeyboardEvent& event);

    const engine::GLView& view_;
    std::ostream& trace_;
    bool fingerDown_ = false;
    engine::Vec2 lastPoint_;
    bool background_ = false;
};

}  // namespace platform
