/*
 * Tests the desktop start-up from the command line to the exit code, on three levels. Option
 * parsing is checked alone. Then runDesktop is driven inside the test process with a recording
 * application and a recording session, whose strings of calls show what was called and in which
 * order. Last, the real executable is run through the shell and its whole output compared. The
 * traces count ticks from 0, and the expected text depends on the order of launch, scene changes
 * and pauses.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>

#include "desktop/DesktopOptions.h"
#include "desktop/DesktopRunner.h"
#include "desktop/SessionHooks.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/files/FileUtils.h"
#include "engine/node/Scene.h"
#include "engine/view/GLView.h"
#include "support/TempDir.h"

namespace {

using platform::DesktopOptions;

// Puts a program name in front, as argv[0], so that callers list only the options. The error text
// is dropped unless the caller passes a string for it.
std::optional<DesktopOptions> parse(std::vector<const char*> args, std::string* error = nullptr) {
    args.insert(args.begin(), "tolvarek");
    std::string ignored;
    return platform::parseDesktopOptions(static_cast<int>(args.size()), args.data(),
                                         error ? *error : ignored);
}

TEST(DesktopOptions, ParsesEveryOption) {
    const auto options = parse({"--resources", "/r", "--writable", "/w", "--frame-size", "1024x768",
                                "--frames", "12", "--background-at", "4", "--foreground-at", "8", "--trace",
                                "--window", "--seconds", "2.5"});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->resourceRoot, "/r");
    EXPECT_EQ(options->writablePath, "/w");
    EXPECT_EQ(options->frameWidth, 1024);
    EXPECT_EQ(options->frameHeight, 768);
    EXPECT_EQ(options->frames, 12);
    EXPECT_EQ(options->backgroundAt, 4);
    EXPECT_EQ(options->foregroundAt, 8);
    EXPECT_TRUE(options->trace);
    EXPECT_TRUE(options->window);
    EXPECT_EQ(options->seconds, 2.5);

    const auto defaults = parse({});
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->frames);
    EXPECT_FALSE(defaults->seconds);
    EXPECT_FALSE(defaults->trace);
    EXPECT_FALSE(defaults->window);

    // In order: a missing value, a negative count, trailing letters, a size without a height, a
    // zero width, a value that is no number, an unknown option and a word that is no option. Each
    // must be refused with a message.
    for (std::vector<const char*> bad : std::vector<std::vector<const char*>>{{"--frames"},
                                                                              {"--frames", "-1"},
                                                                              {"--frames", "3x"},
                                                                              {"--frame-size", "1280"},
                                                                              {"--frame-size", "0x720"},
                                                                              {"--seconds", "abc"},
                                                                              {"--colour", "red"},
                                                                              {"stray"}}) {
        std::string error;
        EXPECT_FALSE(parse(bad, &error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

// Records what the platform asked of it; its first scene hands over to a second one after three frames.
class RecordingApplication : public engine::Application {
public:
    void initGLContextAttrs() override {
        calls += "attrs ";
        // Notes whether the GL view was there already; the attributes have to be set before it is
        // created.
        viewExistedAtAttrs = engine::Director::getInstance()->getGLView() != nullptr;
    }
    bool applicationDidFinishLaunching() override {
        calls += "launch ";
        engine::Director* director = engine::Director::getInstance();
        frameAtLaunch = director->getGLView()->getFrameSize();
        auto* first = engine::Scene::create();
        first->setName("First");
        director->runWithScene(first);
        // Fires once, after a delay of 3/60 s, which is three frames at 60 per second. The trace
        // therefore shows the second scene at tick 3.
        director->getScheduler()->schedule(
            [](float) {
                auto* second = engine::Scene::create();
                second->setName("Second");
                engine::Director::getInstance()->replaceScene(second);
            },
            this, 0, 0, 3.0f / 60, false, "next scene");
        return true;
    }
    // Stopping the animation is what keeps the ticks in the background from being drawn, and the
    // foreground call below must start it again. The frame total at the end of the trace depends
    // on this pair.
    void applicationDidEnterBackground() override {
        calls += "background ";
        engine::Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        calls += "foreground ";
        engine::Director::getInstance()->startAnimation();
    }

    std::string calls;
    // Starts as true so that the test's check for false passes only if initGLContextAttrs really
    // ran.
    bool viewExistedAtAttrs = true;
    engine::Size frameAtLaunch;
};

TEST(DesktopStartup, RunsTheLifecycleAndTracesSceneChanges) {
    testsupport::TempDir folder;
    auto options =
        parse({"--frames", "12", "--background-at", "6", "--foreground-at", "9", "--trace", "--frame-size",
               "1024x768", "--resources", folder.path().c_str(), "--writable", folder.file("data").c_str()});
    ASSERT_TRUE(options);
    RecordingApplication app;
    std::ostringstream out;
    EXPECT_EQ(platform::runDesktop(app, *options, out), 0);

    EXPECT_EQ(app.calls, "attrs launch background foreground ");
    EXPECT_FALSE(app.viewExistedAtAttrs);
    EXPECT_EQ(app.frameAtLaunch.width, 1024);
    EXPECT_EQ(app.frameAtLaunch.height, 768);
    EXPECT_EQ(engine::FileUtils::getInstance()->getDefaultResourceRootPath(), folder.path());
    // The path was given without a closing slash and comes back with one.
    EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), folder.file("data/"));
    // Of the 12 ticks, 6, 7 and 8 pass in the background and draw nothing, which leaves 12 - 3 = 9
    // frames.
    EXPECT_EQ(out.str(),
              "launch\n"
              "tick 0: scene First\n"
              "tick 3: scene Second\n"
              "tick 6: background\n"
              "tick 9: foreground\n"
              "frames: 9\n");
}

// A scripted session that records what the start-up asks of it and answers as a case says: its script
// plays to a failed step (exit code 1), its server listens on 4001 and 4002.
class RecordingSession : public platform::ScriptedSession {
public:
    // Records the call before answering, so a refused script shows up in the calls as well. The
    // error text is what the start-up is expected to print.
    bool loadScript(const std::string& file, std::string& error) override {
        calls += "load " + file + " ";
        if (!scriptLoads) error = file + ":1: unknown step tapp";
        return scriptLoads;
    }
    bool takesScreenshots() const override { return false; }
    std::optional<platform::LocalServerPorts> startServer(const std::string& scenarioFile,
                                                          std::string& error) override {
        calls += "server " + scenarioFile + " ";
        if (!serverStarts) {
            error = scenarioFile + ": the local server cannot start";
            return std::nullopt;
        }
        // Two different ports, so that the test can tell which of them the app's addresses are
        // sent to.
        return platform::LocalServerPorts{4001, 4002};
    }
    int playScript(const platform::ScriptSettings& settings, std::ostream&) override {
        // Writes down the settings that came through from the command line, such as "play fast
        // trace frames=40 ". The trailing space keeps entries apart when the calls are compared as
        // one string.
        calls += std::string("play") + (settings.fast ? " fast" : "") + (settings.trace ? " trace" : "") +
                 " frames=" + std::to_string(settings.maxFrames) + " ";
        return 1;
    }

    bool scriptLoads = true;
    bool serverStarts = true;
    std::string calls;
};

// The start-up hands --script and --server to the session it was given: a wrong script or a server that
// cannot start stops the run before the app launches (exit code 2), the app's addresses go to the
// server after the launch, and a script's exit code is the run's.
TEST(DesktopStartup, HandsTheScriptAndTheServerToTheSession) {
    // One run: the arguments, how the session answers, and what must follow. printed is only the
    // beginning of the output, while the two call strings and the address must match completely.
    // An empty appCalls means that the app was never launched.
    struct Case {
        std::vector<const char*> args;
        bool withSession;
        bool scriptLoads;
        bool serverStarts;
        int exitCode;
        const char* sessionCalls;
        const char* appCalls;
        const char* printed;
        const char* redirectedTo;
    };
    // The second and third cases put --server first, yet the script is loaded before the server
    // starts. In the third, exit code 1 comes from playScript. The fourth has no script, so the
    // app simply runs its two frames and returns 0. The last passes no session at all, and the run
    // is refused before the app or any session is touched.
    const Case cases[] = {
        {{"--script", "road.script"}, true, false, true, 2, "load road.script ", "",
         "road.script:1: unknown step tapp\n", ""},
        {{"--server", "road.scn", "--script", "road.script"}, true, true, false, 2,
         "load road.script server road.scn ", "", "road.scn: the local server cannot start\n", ""},
        {{"--server", "road.scn", "--script", "road.script", "--fast", "--frames", "40"}, true, true, true, 1,
         "load road.script server road.scn play fast trace frames=40 ", "attrs launch ",
         "local server: game port 4001, http port 4002\nlaunch\n", "http://127.0.0.1:4002"},
        {{"--server", "road.scn", "--frames", "2"}, true, true, true, 0, "server road.scn ", "attrs launch ",
         "local server: game port 4001, http port 4002\nframes: ", "http://127.0.0.1:4002"},
        {{"--script", "road.script"}, false, true, true, 2, "", "",
         "--script and --server need a scripted session, which this program does not have\n", ""},
    };
    for (const Case& test : cases) {
        // Each case needs at least two arguments, because the first two make up its name in
        // failure messages.
        const std::string name =
            std::string(test.args[0]) + " " + test.args[1] + (test.withSession ? "" : ", no session");
        testsupport::TempDir folder;
        std::vector<const char*> args = test.args;
        args.insert(args.end(), {"--resources", folder.path().c_str(), "--writable", folder.path().c_str()});
        const auto options = parse(args);
        ASSERT_TRUE(options) << name;
        std::string redirectedTo;
        // The redirect outlives runDesktop and refers to a local string, so it has to be removed
        // again before this round of the loop ends.
        platform::setAddressRedirect([&](const std::string& origin) { redirectedTo = origin; });
        RecordingApplication app;
        RecordingSession session;
        session.scriptLoads = test.scriptLoads;
        session.serverStarts = test.serverStarts;
        std::ostringstream out;
        EXPECT_EQ(platform::runDesktop(app, *options, out, test.withSession ? &session : nullptr), test.exitCode)
            << name;
        platform::setAddressRedirect(nullptr);
        EXPECT_EQ(session.calls, test.sessionCalls) << name;
        EXPECT_EQ(app.calls, test.appCalls) << name;
        // rfind with start position 0 can match only at the very beginning, so this tests for a
        // prefix. In the fourth case that leaves the number after "frames: " open.
        EXPECT_EQ(out.str().rfind(test.printed, 0), 0u) << name << "\n" << out.str();
        // The address carries the http port, 4002, and not the game port. It stays empty where the
        // run stopped before launch.
        EXPECT_EQ(redirectedTo, test.redirectedTo) << name;
    }
}

// Compares the complete standard output, so one extra line printed there by the client fails the
// test. Standard error is not captured in this first run.
TEST(DesktopStartup, ExecutableRunsTheAppDelegate) {
    testsupport::TempDir folder;
    const std::string command =
        std::string(TOLVAREK_EXECUTABLE) + " --frames 5 --trace --writable " + folder.path();
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = ::pclose(pipe);
    // The exit code below has a meaning only if the process ended by itself and not through a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(output, "launch\ntick 0: scene LoadingGame\nframes: 5\n");

    // The shell takes "2>" as a redirection of standard error, so --frames is left without its
    // value and the program must answer with exit code 2.
    const std::string badCommand = std::string(TOLVAREK_EXECUTABLE) + " --frames 2>/dev/null";
    EXPECT_EQ(WEXITSTATUS(::pclose(::popen(badCommand.c_str(), "r"))), 2);
}

}  // namespace
