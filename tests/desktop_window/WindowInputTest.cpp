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
    // The window as launched, or resized to `window` points.
    void feed(const std::vector<SDL_Event>& events, engine::Size window = engine::Size(640, 360)) {
        for (const SDL_Event& event : events) input->handle(event, window);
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
        {"press, move, release",
         {button(SDL_MOUSEBUTTONDOWN, 100, 60), motion(110, 70), button(SDL_MOUSEBUTTONUP, 110, 70)},
         "began 200,600 moved ended "},
        {"released outside",
         {button(SDL_MOUSEBUTTONDOWN, 100, 60), button(SDL_MOUSEBUTTONUP, -5, 60)},
         "began 200,600 cancelled "},
        {"focus lost while down",
         {button(SDL_MOUSEBUTTONDOWN, 100, 60), window(SDL_WINDOWEVENT_FOCUS_LOST),
          button(SDL_MOUSEBUTTONUP, 100, 60)},
         "began 200,600 cancelled "},
        {"a move without a press", {motion(10, 10), button(SDL_MOUSEBUTTONUP, 10, 10)}, ""},
    };
    for (const Case& c : cases) {
        heard.clear();
        feed(c.events);
        EXPECT_EQ(heard, c.heard) << c.name;
    }
}

TEST_F(WindowInputTest, AResizedWindowShowsTheLaunchFrameBetweenBarsAndTheMouseFollowsIt) {
    // The 640 x 360 frame keeps its size; the window around it changes shape. The frame's point (100, 60)
    // is the design's (200, 600) wherever the frame is shown.
    struct Case {
        const char* name;
        engine::Size window;
        std::vector<SDL_Event> events;
        const char* heard;
    };
    const Case cases[] = {
        {"wider: half size, centred between bars left and right (160 points each)",
         engine::Size(640, 180),
         {button(SDL_MOUSEBUTTONDOWN, 160 + 50, 30), button(SDL_MOUSEBUTTONUP, 160 + 50, 30)},
         "began 200,600 ended "},
        {"narrower: half size, centred between bars above and below (90 points each)",
         engine::Size(320, 360),
         {button(SDL_MOUSEBUTTONDOWN, 50, 90 + 30), button(SDL_MOUSEBUTTONUP, 50, 90 + 30)},
         "began 200,600 ended "},
        {"larger with the same aspect: twice the size, no bars",
         engine::Size(1280, 720),
         {button(SDL_MOUSEBUTTONDOWN, 200, 120), button(SDL_MOUSEBUTTONUP, 200, 120)},
         "began 200,600 ended "},
        {"a press on the left bar",
         engine::Size(640, 180),
         {button(SDL_MOUSEBUTTONDOWN, 150, 30), button(SDL_MOUSEBUTTONUP, 150, 30)},
         ""},
        {"a press on the right bar",
         engine::Size(640, 180),
         {button(SDL_MOUSEBUTTONDOWN, 481, 30), button(SDL_MOUSEBUTTONUP, 481, 30)},
         ""},
        {"a press on the top bar",
         engine::Size(320, 360),
         {button(SDL_MOUSEBUTTONDOWN, 50, 80), button(SDL_MOUSEBUTTONUP, 50, 80)},
         ""},
        {"a press on the bottom bar",
         engine::Size(320, 360),
         {button(SDL_MOUSEBUTTONDOWN, 50, 271), button(SDL_MOUSEBUTTONUP, 50, 271)},
         ""},
        {"released on a bar",
         engine::Size(640, 180),
         {button(SDL_MOUSEBUTTONDOWN, 160 + 50, 30), motion(100, 30), button(SDL_MOUSEBUTTONUP, 100, 30)},
         "began 200,600 moved cancelled "},
        {"a window shrunk to nothing shows no frame to press",
         engine::Size(0, 0),
         {button(SDL_MOUSEBUTTONDOWN, 0, 0), button(SDL_MOUSEBUTTONUP, 0, 0)},
         ""},
    };
    for (const Case& c : cases) {
        heard.clear();
        feed(c.events, c.window);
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

TEST_F(WindowInputTest, NothingTheWindowIsGivenReachesTheAppInTheBackground) {
    RecordingApplication application;
    engine::ui::TextField* field = engine::ui::TextField::create();
    field->retain();
    field->attachWithIME();
    std::string keys;
    auto* keyboard = engine::EventListenerKeyboard::create();
    keyboard->onKeyPressed = [&keys](engine::EventKeyboard::KeyCode, engine::Event*) { keys += "down "; };
    keyboard->onKeyReleased = [&keys](engine::EventKeyboard::KeyCode, engine::Event*) { keys += "up "; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keyboard, 1);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "ắ");
    const std::vector<SDL_Event> everything = {key(SDLK_BACKSPACE, true),
                                               key(SDLK_BACKSPACE, false),
                                               text,
                                               key(SDLK_ESCAPE, true),
                                               key(SDLK_ESCAPE, false),
                                               key(SDLK_AC_BACK, true),
                                               key(SDLK_AC_BACK, false),
                                               button(SDL_MOUSEBUTTONDOWN, 10, 10),
                                               motion(20, 20),
                                               button(SDL_MOUSEBUTTONUP, 20, 20),
                                               key(SDLK_RETURN, true),
                                               key(SDLK_RETURN, false)};
    field->insertText("Lưu");

    feed({window(SDL_WINDOWEVENT_MINIMIZED)});
    feed(everything);
    EXPECT_EQ(field->getString(), "Lưu") << "no text, no Backspace";
    EXPECT_TRUE(field->getAttachWithIME()) << "no Enter";
    EXPECT_EQ(keys, "") << "no back key";
    EXPECT_EQ(heard, "") << "no touch";

    feed({window(SDL_WINDOWEVENT_RESTORED)});
    feed(everything);
    EXPECT_EQ(application.calls, "background foreground ");
    EXPECT_EQ(field->getString(), "Lưắ") << "in the foreground the same input is heard again";
    EXPECT_FALSE(field->getAttachWithIME());
    EXPECT_EQ(keys, "down up down up ");
    EXPECT_EQ(heard, "began 20,700 moved ended ");
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(keyboard);
    field->release();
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
