#include "desktop/window/WindowInput.h"

#include "desktop/window/FrameFit.h"

#include "engine/app/Application.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchReport.h"
#include "engine/ui/TextField.h"
#include "engine/view/GLView.h"

namespace platform {
namespace {

using engine::EventTouch;

// The mouse is the only finger.
constexpr int kFinger = 0;

void pressKey(engine::EventKeyboard::KeyCode code, bool pressed) {
    engine::EventKeyboard event(code, pressed);
    engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

}  // namespace

engine::Vec2 WindowInput::toFrame(int x, int y, const engine::Size& window) const {
    // Points to frame pixels (more of them on a high-density screen) through the frame's place in the
    // window; a window shrunk to nothing shows no frame.
    const engine::Size& frame = view_.getFrameSize();
    const engine::Rect shown = fitFrame(frame, window);
    if (shown.size.width <= 0 || shown.size.height <= 0) return engine::Vec2(-1, -1);
    return engine::Vec2((x - shown.origin.x) * frame.width / shown.size.width,
                        (y - shown.origin.y) * frame.height / shown.size.height);
}

bool WindowInput::onFrame(const engine::Vec2& framePixel) const {
    const engine::Size& frame = view_.getFrameSize();
    return framePixel.x >= 0 && framePixel.y >= 0 && framePixel.x < frame.width &&
           framePixel.y < frame.height;
}

engine::Vec2 WindowInput::toScene(const engine::Vec2& framePixel) const {
    // Frame pixels to design units, with the origin at the bottom left.
    const engine::Size& frame = view_.getFrameSize();
    return engine::Vec2(framePixel.x / view_.getScaleX(), (frame.height - framePixel.y) / view_.getScaleY());
}

void WindowInput::finger(const engine::Vec2& framePixel, EventTouch::EventCode phase) {
    lastPoint_ = toScene(framePixel);
    engine::reportTouch(kFinger, lastPoint_, phase);
}

void WindowInput::cancelFinger() {
    if (!fingerDown_) return;
    fingerDown_ = false;
    engine::reportTouch(kFinger, lastPoint_, EventTouch::EventCode::CANCELLED);
}

void WindowInput::handle(const SDL_Event& event, const engine::Size& window) {
    // From the background step to the foreground step the app hears nothing but its window: the mouse
    // cannot press while the window is away, and keys and text are held back too.
    if (background_ && event.type != SDL_WINDOWEVENT && event.type != SDL_QUIT) return;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            if (event.button.button != SDL_BUTTON_LEFT || fingerDown_) return;
            const engine::Vec2 at = toFrame(event.button.x, event.button.y, window);
            if (!onFrame(at)) return;
            fingerDown_ = true;
            finger(at, EventTouch::EventCode::BEGAN);
            return;
        }
        case SDL_MOUSEMOTION:
            if (!fingerDown_) return;
            finger(toFrame(event.motion.x, event.motion.y, window), EventTouch::EventCode::MOVED);
            return;
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT || !fingerDown_) return;
            fingerDown_ = false;
            const engine::Vec2 at = toFrame(event.button.x, event.button.y, window);
            finger(at, onFrame(at) ? EventTouch::EventCode::ENDED : EventTouch::EventCode::CANCELLED);
            return;
        }
        case SDL_TEXTINPUT:
            if (engine::ui::TextField* field = engine::ui::TextField::getAttachedField())
                field->insertText(event.text.text);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(event.key);
            return;
        case SDL_WINDOWEVENT:
            windowEvent(event.window);
            return;
        case SDL_QUIT:
            trace_ << "window: closed, the app ends\n" << std::flush;
            engine::Director::getInstance()->end();
            return;
        default:
            return;
    }
}

void WindowInput::key(const SDL_KeyboardEvent& event) {
    const bool pressed = event.type == SDL_KEYDOWN;
    switch (event.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            backKey(pressed);
            return;
        case SDLK_BACKSPACE:
            if (!pressed) return;
            if (engine::ui::TextField* field = engine::ui::TextField::getAttachedField()) field->deleteBackward();
            return;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (!pressed || event.repeat) return;
            if (engine::ui::TextField* field = engine::ui::TextField::getAttachedField()) field->detachWithIME();
            return;
        default:
            return;
    }
}

void WindowInput::backKey(bool down) {
    // One back key to the app: a second press while it is down (a repeat, or the other key) and a
    // release of a key it never heard pressed say nothing new.
    if (down == backDown_) return;
    backDown_ = down;
    pressKey(engine::EventKeyboard::KeyCode::KEY_BACK, down);
}

void WindowInput::enterBackground(const char* cause) {
    if (background_) return;
    cancelFinger();
    backKey(false);
    background_ = true;
    trace_ << "window: " << cause << ", the app goes to the background\n" << std::flush;
    if (engine::Application* application = engine::Application::getInstance())
        application->applicationDidEnterBackground();
}

void WindowInput::enterForeground(const char* cause) {
    if (!background_) return;
    background_ = false;
    trace_ << "window: " << cause << ", the app comes back to the foreground\n" << std::flush;
    if (engine::Application* application = engine::Application::getInstance())
        application->applicationWillEnterForeground();
}

void WindowInput::windowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            cancelFinger();
            return;
        // An X window manager minimises a window by unmapping it: hidden or minimised, the app is in the
        // background either way, once.
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            enterBackground("minimised");
            return;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            enterForeground("restored");
            return;
        default:
            return;
    }
}

}  // namespace platform
