// The window's events as the app hears them: SDL events built by hand, handed to the window's input.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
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

// Feeds hand-built SDL events and background steps to a WindowInput and compares what the app
// hears with expected strings. The fixture's listeners write touches into heard and back key
// presses into keys, while an application like this one writes background trips into calls.
// Comparing whole strings catches an extra, missing or reordered event alike. The strings only
// grow, so a test that loops over cases clears them first. Steps and trips wrap the ways to the
// background, so that the same checks run over the window's events and over the run's own steps.
class RecordingApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls += "background "; }
    void applicationWillEnterForeground() override { calls += "foreground "; }
    std::string calls;
};

// The position is in window points, with y counted down from the top edge as SDL does, and it may
// lie outside the window.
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

// Neither press nor release is marked as a repeat; repeated() adds that mark to a press.
SDL_Event key(SDL_Keycode code, bool pressed) {
    SDL_Event event{};
    event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = code;
    return event;
}

// A key held down long enough for the keyboard to repeat it.
SDL_Event repeated(SDL_Event keyEvent) {
    keyEvent.key.repeat = 1;
    return keyEvent;
}

SDL_Event typed(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event holds the text in a fixed array. snprintf cuts a longer text at the end of the
    // array and still terminates it, so test texts should stay short enough to fit.
    std::snprintf(event.text.text, sizeof event.text.text, "%s", utf8);
    return event;
}

// The back key is the only key the app hears from the window.
std::string keyName(engine::EventKeyboard::KeyCode code) {
    // Another key would turn up as "another key" in the recorded string and fail the comparison,
    // so the tests also show that Backspace and Enter do not reach the listener.
    return code == engine::EventKeyboard::KeyCode::KEY_BACK ? "back" : "another key";
}

// Something that happens to the window's input: events it is given, or a step the run takes.
using Step = std::function<void()>;

class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 640 x 360 window showing the 1280 x 720 design: two design units a point.
        view = engine::GLView::createWithFrameSize("Tolvarek", engine::Size(640, 360));
        view->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_HEIGHT);
        engine::Director::getInstance()->setGLView(view);
        // Made after the design resolution is set, so the input starts with a view that can
        // already map points to the design.
        input = std::make_unique<platform::WindowInput>(*view, trace);
        listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            const engine::Vec2 at = touch->getLocation();
            // Shows the mapping in numbers: a press at the window's (100, 60) is heard as "began
            // 200,600", because x is 100 * 2 and y is (360 - 60) * 2, the design counting y up
            // from the bottom.
            heard += "began " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) + " ";
            // Claims the touch. A listener that returns false here is not told of the moves, the
            // end or the cancelling that follow.
            return true;
        };
        listener->onTouchMoved = [this](engine::Touch*, engine::Event*) { heard += "moved "; };
        listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { heard += "ended "; };
        listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) { heard += "cancelled "; };
        // A fixed priority ties the listener to no node, so nothing but TearDown takes it out
        // again.
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        keyboard = engine::EventListenerKeyboard::create();
        keyboard->onKeyPressed = [this](engine::EventKeyboard::KeyCode code, engine::Event*) {
            keys += keyName(code) + " down ";
        };
        keyboard->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event*) {
            keys += keyName(code) + " up ";
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keyboard, 1);
    }
    void TearDown() override {
        // Both listeners call lambdas that hold this fixture's address, so they have to leave the
        // shared dispatcher before the fixture is destroyed.
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(keyboard);
    }
    // The window as launched, or resized to `window` points.
    void feed(const std::vector<SDL_Event>& events, engine::Size window = engine::Size(640, 360)) {
        // The window's size goes along with each event, so a test can change the window's shape
        // without a resize event.
        for (const SDL_Event& event : events) input->handle(event, window);
    }
    Step events(std::vector<SDL_Event> given) {
        // The events are copied into the step, so it can be run later and more than once. It feeds
        // them at the launch size.
        return [this, given] { feed(given); };
    }

    // The run's --background-at and --foreground-at.
    Step runsBackgroundStep() {
        return [this] { input->enterBackground("--background-at"); };
    }
    Step runsForegroundStep() {
        return [this] { input->enterForeground("--foreground-at"); };
    }

    // The two ways to the background and back: the window minimised and restored, and the run's steps.
    struct Trip {
        const char* name;
        Step away, back;
    };
    // One event or one call each way, so a trip here is the plain case; the doubled and mixed ways
    // have a test of their own.
    std::vector<Trip> trips() {
        return {{"minimised and restored", events({window(SDL_WINDOWEVENT_MINIMIZED)}),
                 events({window(SDL_WINDOWEVENT_RESTORED)})},
                {"the run's steps", runsBackgroundStep(), runsForegroundStep()}};
    }

    engine::GLView* view = nullptr;
    engine::EventListenerTouchOneByOne* listener = nullptr;
    engine::EventListenerKeyboard* keyboard = nullptr;
    std::string heard;
    std::string keys;
    // The input writes to this stream, so it is declared first and outlives the input.
    std::ostringstream trace;
    std::unique_ptr<platform::WindowInput> input;
};

}  // namespace

// A release inside the window ends the touch; one at x = -5 cancels it. Losing the focus cancels
// at that moment, so the release that comes later has no finger to end. One input serves the cases
// in turn, and each leaves the button up for the next.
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

// In a 640 x 180 window the scale is the smaller of 640 / 640 and 180 / 360, so 0.5. The frame is
// then 320 x 180 with bars of (640 - 320) / 2 = 160, and a press at (210, 30) is the frame's ((210
// - 160) / 0.5, 30 / 0.5) = (100, 60).
TEST_F(WindowInputTest, AResizedWindowShowsTheLaunchFrameBetweenBarsAndTheMouseFollowsIt) {
    // The 640 x 360 frame keeps its size; the window around it changes shape. The frame's point (100, 60)
    // is the design's (200, 600) wherever the frame is shown.
    struct Case {
        const char* name;
        engine::Size window;
        std::vector<SDL_Event> events;
        const char* heard;
    };
    // The bar cases press close to the frame's edges: it spans 160 to 480 across in the wide
    // window and 90 to 270 down in the narrow one, so 150, 481, 80 and 271 all miss it. A finger
    // that began inside is still followed onto a bar, where a move is heard but the release
    // cancels.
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
        // The view stays as SetUp made it; the size passed here is all that tells the input about
        // the new shape.
        feed(c.events, c.window);
        EXPECT_EQ(heard, c.heard) << c.name;
    }
}

TEST_F(WindowInputTest, EveryWayToTheBackgroundIsOneTripThatCancelsTheFinger) {
    // The window's hiding and minimising, the run's steps, and the two at once.
    const Step shown = events({window(SDL_WINDOWEVENT_SHOWN)});
    const Step hidden = events({window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_HIDDEN)});
    const Step restored = events({window(SDL_WINDOWEVENT_SHOWN), window(SDL_WINDOWEVENT_RESTORED)});
    const Step runAway = runsBackgroundStep();
    const Step runBack = runsForegroundStep();
    struct Case {
        const char* name;
        std::vector<Step> away, back;
    };
    // The first case begins with a shown event in the foreground, which must not count as a
    // return. The mixed cases end the two kinds of background in both orders. The expected string
    // proves one trip, but not which of the steps back ended it.
    const Case cases[] = {
        {"hidden and minimised, shown and restored", {shown, hidden, hidden}, {restored, restored}},
        {"the run's steps", {runAway, runAway}, {runBack, runBack}},
        {"minimised in the run's background", {runAway, hidden}, {restored, runBack}},
        {"the run's step in a minimised window", {hidden, runAway}, {runBack, restored}},
    };
    for (const Case& c : cases) {
        // Not handed to the input: being constructed is enough for the calls to reach it. A new
        // one for each case starts with empty calls.
        RecordingApplication application;
        heard.clear();
        feed({button(SDL_MOUSEBUTTONDOWN, 10, 10)});
        for (const Step& step : c.away) step();
        // A whole click in the background. It must add nothing to heard, neither a new touch nor
        // an end for the finger already cancelled.
        feed({button(SDL_MOUSEBUTTONDOWN, 10, 10), button(SDL_MOUSEBUTTONUP, 10, 10)});
        for (const Step& step : c.back) step();
        // The words are joined without a count, so a second trip would show as a repeated word.
        EXPECT_EQ(application.calls, "background foreground ") << c.name;
        EXPECT_EQ(heard, "began 20,700 cancelled ") << c.name << ": the finger down is cancelled, no new one";
    }
}

TEST_F(WindowInputTest, NothingTheWindowIsGivenReachesTheAppInTheBackground) {
    engine::ui::TextField* field = engine::ui::TextField::create();
    // The field is added to no parent, so the test holds it with its own reference until the
    // release at the end.
    field->retain();
    // The order matters for the foreground pass. Backspace turns "Lưu" into "Lư" and the typed
    // letter makes it "Lưắ"; Enter comes last because it takes the keyboard from the field. Escape
    // and AC Back are each pressed and released in turn, which gives two full back presses.
    const std::vector<SDL_Event> everything = {key(SDLK_BACKSPACE, true),
                                               key(SDLK_BACKSPACE, false),
                                               typed("ắ"),
                                               key(SDLK_ESCAPE, true),
                                               key(SDLK_ESCAPE, false),
                                               key(SDLK_AC_BACK, true),
                                               key(SDLK_AC_BACK, false),
                                               button(SDL_MOUSEBUTTONDOWN, 10, 10),
                                               motion(20, 20),
                                               button(SDL_MOUSEBUTTONUP, 20, 20),
                                               key(SDLK_RETURN, true),
                                               key(SDLK_RETURN, false)};
    for (const Trip& trip : trips()) {
        RecordingApplication application;
        heard.clear();
        keys.clear();
        field->setString("Lưu");
        // Needed in each round, because the Enter of the round before has detached the field.
        field->attachWithIME();

        trip.away();
        feed(everything);
        EXPECT_EQ(field->getString(), "Lưu") << trip.name << ": no text, no Backspace";
        // The field keeps the keyboard through the background, so typing can go on after the
        // return without a new tap.
        EXPECT_TRUE(field->getAttachWithIME()) << trip.name << ": no Enter";
        EXPECT_EQ(keys, "") << trip.name << ": no back key";
        EXPECT_EQ(heard, "") << trip.name << ": no touch";

        trip.back();
        feed(everything);
        EXPECT_EQ(application.calls, "background foreground ") << trip.name;
        EXPECT_EQ(field->getString(), "Lưắ")
            << trip.name << ": in the foreground the same input is heard again";
        EXPECT_FALSE(field->getAttachWithIME()) << trip.name;
        EXPECT_EQ(keys, "back down back up back down back up ") << trip.name;
        EXPECT_EQ(heard, "began 20,700 moved ended ") << trip.name;
    }
    field->release();
}

// The app must not be left with a key that stays down, so leaving produces the release itself. The
// real one is fed twice, before and after the return, to show that neither place lets a second
// "up" through.
TEST_F(WindowInputTest, ABackKeyDownOnTheWayToTheBackgroundIsReleasedThen) {
    for (const Trip& trip : trips()) {
        keys.clear();
        feed({key(SDLK_ESCAPE, true)});
        trip.away();
        EXPECT_EQ(keys, "back down back up ") << trip.name << ": released on the way";
        feed({key(SDLK_ESCAPE, false)});
        trip.back();
        feed({key(SDLK_ESCAPE, false)});
        EXPECT_EQ(keys, "back down back up ")
            << trip.name << ": the real release, in the background or after, is not heard";
        // Checks that the key was truly let go on the way out: if it still counted as down, this
        // press would be taken for a second one and ignored.
        feed({key(SDLK_ESCAPE, true), key(SDLK_ESCAPE, false)});
        EXPECT_EQ(keys, "back down back up back down back up ")
            << trip.name << ": a new press after the return";
    }
}

TEST_F(WindowInputTest, TheKeyboardTypesIntoTheFieldThatHasIt) {
    engine::ui::TextField* field = engine::ui::TextField::create();
    field->retain();
    const SDL_Event text = typed("Lưu ắ");
    // Text that arrives while no field is attached is dropped, not kept for the field that
    // attaches next.
    feed({text});
    EXPECT_EQ(field->getString(), "") << "no field has the keyboard";
    field->attachWithIME();
    // One Backspace takes the whole accented letter, not a single byte of it, and leaves the space
    // before it.
    feed({text, key(SDLK_BACKSPACE, true), key(SDLK_BACKSPACE, false)});
    EXPECT_EQ(field->getString(), "Lưu ");
    // The press alone is fed, so the field is let go on Enter's way down.
    feed({key(SDLK_RETURN, true)});
    EXPECT_FALSE(field->getAttachWithIME()) << "Enter is the done key";

    // Escape and AC Back are one back key, pressed once and released once: no repeats, no second press.
    feed({key(SDLK_ESCAPE, true), repeated(key(SDLK_ESCAPE, true)), key(SDLK_AC_BACK, true),
          key(SDLK_ESCAPE, false), key(SDLK_AC_BACK, false)});
    // The string shows one release for the two keys, but not which of the two brought it.
    EXPECT_EQ(keys, "back down back up ");
    field->release();
}
