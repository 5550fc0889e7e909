// The window's events as the app hears them: SDL events built by hand, handed to the window's input.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/window/WindowInput.h"
#include "engine/app/Application.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/ui/TextField.h"
#include "engine/view/GLView.h"

namespace {

class RecordingApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls += "background "; }
    void applicationWillEnterForeground() override { calls += "foreground "; }
    std::string calls;
};

SDL_Event button(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event window(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return event;
}

SDL_Event key(SDL_Keycode code, bool pressed) {
    SDL_Event event{};
    event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = code;
    return event;
}

class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 640 x 360 window showing the 1280 x 720 design: two design units a point.
        view = engine::GLView::createWithFrameSize("Tolvarek", engine::Size(640, 360));
        view->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_HEIGHT);
        engine::Director::getInstance()->setGLView(view);
        input = std::make_unique<platform::WindowInput>(*view, trace);
        listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            const engine::Vec2 at = touch->getLocation();
            heard += "began " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) + " ";
            return true;
        };
        listener->onTouchMoved = [this](engine::Touch*, engine::Event*) { heard += "moved "; };
        listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { heard += "ended "; };
        listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) { heard += "cancelled "; };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }
    void TearDown() override {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    }
    void feed(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& event : events) input->handle(event, 640, 360);
    }

    engine::GLView* view = nullptr;
    engine::EventListenerTouchOneByOne* listener = nullptr;
    std::string heard;
    std::ostringstream trace;
    std::unique_ptr<platform::WindowInput> input;
};

}  // namespace

TEST_F(WindowInputTest, TheLeftButtonIsOneFingerThatIsCancelledOutsideOrWithoutFocus) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        const char* heard;
    };
    const Case cases[] = {
        {"press, move, release", {button(SDL_MOUSEBUTTONDOWN, 100, 60), motion(110, 70), button(SDL_MOUSEBUTTONUP, 110, 70)},
         "began 200,600 moved ended "},
        {"released outside", {button(SDL_MOUSEBUTTONDOWN, 100, 60), button(SDL_MOUSEBUTTONUP, -5, 60)},
         "began 200,600 cancelled "},
        {"focus lost while down",
         {button(SDL_MOUSEBUTTONDOWN, 100, 60), window(SDL_WINDOWEVENT_FOCUS_LOST), button(SDL_MOUSEBUTTONUP, 100, 60)},
         "began 200,600 cancelled "},
        {"a move without a press", {motion(10, 10), button(SDL_MOUSEBUTTONUP, 10, 10)}, ""},
    };
    for (const Case& c : cases) {
        heard.clear();
        feed(c.events);
        EXPECT_EQ(heard, c.heard) << c.name;
    }
}

TEST_F(WindowInputTest, HiddenOrMinimisedIsOneTripToTheBackground) {
    RecordingApplication application;
    feed({window(SDL_WINDOWEVENT_SHOWN), window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_HIDDEN),
          button(SDL_MOUSEBUTTONDOWN, 10, 10), window(SDL_WINDOWEVENT_SHOWN), window(SDL_WINDOWEVENT_RESTORED)});
    EXPECT_EQ(application.calls, "background foreground ");
    EXPECT_EQ(heard, "") << "no touch while in the background";
}

TEST_F(WindowInputTest, TheKeyboardTypesIntoTheFieldThatHasIt) {
    engine::ui::TextField* field = engine::ui::TextField::create();
    field->retain();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Lưu ắ");
    feed({text});
    EXPECT_EQ(field->getString(), "") << "no field has the keyboard";
    field->attachWithIME();
    feed({text, key(SDLK_BACKSPACE, true), key(SDLK_BACKSPACE, false)});
    EXPECT_EQ(field->getString(), "Lưu ");
    feed({key(SDLK_RETURN, true)});
    EXPECT_FALSE(field->getAttachWithIME()) << "Enter is the done key";

    std::string keys;
    auto* back = engine::EventListenerKeyboard::create();
    back->onKeyPressed = [&keys](engine::EventKeyboard::KeyCode code, engine::Event*) {
        if (code == engine::EventKeyboard::KeyCode::KEY_BACK) keys += "back down ";
    };
    back->onKeyReleased = [&keys](engine::EventKeyboard::KeyCode code, engine::Event*) {
        if (code == engine::EventKeyboard::KeyCode::KEY_BACK) keys += "back up ";
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(back, 1);
    feed({key(SDLK_ESCAPE, true), key(SDLK_ESCAPE, false)});
    EXPECT_EQ(keys, "back down back up ");
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(back);
    field->release();
}
