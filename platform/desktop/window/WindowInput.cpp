#include "desktop/window/WindowInput.h"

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

engine::Vec2 WindowInput::toScene(int x, int y, int windowWidth, int windowHeight) const {
    // Points to frame pixels (more of them on a high-density screen), then pixels to design units with
    // the origin at the bottom left.
    const engine::Size& frame = view_.getFrameSize();
    const float pixelX = windowWidth > 0 ? x * frame.width / windowWidth : 0;
    const float pixelY = windowHeight > 0 ? y * frame.height / windowHeight : 0;
    return engine::Vec2(pixelX / view_.getScaleX(), (frame.height - pixelY) / view_.getScaleY());
}

void WindowInput::finger(int x, int y, int windowWidth, int windowHeight, EventTouch::EventCode phase) {
    lastPoint_ = toScene(x, y, windowWidth, windowHeight);
    engine::reportTouch(kFinger, lastPoint_, phase);
}

void WindowInput::cancelFinger() {
    if (!fingerDown_) return;
    fingerDown_ = false;
    engine::reportTouch(kFinger, lastPoint_, EventTouch::EventCode::CANCELLED);
}

void WindowInput::handle(const SDL_Event& event, int windowWidth, int windowHeight) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || fingerDown_ || background_) return;
            fingerDown_ = true;
            finger(event.button.x, event.button.y, windowWidth, windowHeight, EventTouch::EventCode::BEGAN);
            return;
        case SDL_MOUSEMOTION:
            if (!fingerDown_) return;
            finger(event.motion.x, event.motion.y, windowWidth, windowHeight, EventTouch::EventCode::MOVED);
            return;
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT || !fingerDown_) return;
            fingerDown_ = false;
            const bool inside = event.button.x >= 0 && event.button.y >= 0 && event.button.x < windowWidth &&
                                event.button.y < windowHeight;
            finger(event.button.x, event.button.y, windowWidth, windowHeight,
                   inside ? EventTouch::EventCode::ENDED : EventTouch::EventCode::CANCELLED);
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
            if (!event.repeat) pressKey(engine::EventKeyboard::KeyCode::KEY_BACK, pressed);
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

void WindowInput::windowEvent(const SDL_WindowEvent& event) {
    engine::Application* application = engine::Application::getInstance();
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            cancelFinger();
            return;
        // An X window manager minimises a window by unmapping it: hidden or minimised, the app is in the
        // background either way, once.
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            if (background_) return;
            cancelFinger();
            background_ = true;
            trace_ << "window: minimised, the app goes to the background\n" << std::flush;
            if (application) application->applicationDidEnterBackground();
            return;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            if (!background_) return;
            background_ = false;
            trace_ << "window: restored, the app comes back to the foreground\n" << std::flush;
            if (application) application->applicationWillEnterForeground();
            return;
        default:
            return;
    }
}

}  // namespace platform
