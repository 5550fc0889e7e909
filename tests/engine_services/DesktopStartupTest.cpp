#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>

#include "desktop/DesktopOptions.h"
#include "desktop/DesktopRunner.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/files/FileUtils.h"
#include "engine/node/Scene.h"
#include "engine/view/GLView.h"
#include "support/TempDir.h"

namespace {

using platform::DesktopOptions;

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
        viewExistedAtAttrs = engine::Director::getInstance()->getGLView() != nullptr;
    }
    bool applicationDidFinishLaunching() override {
        calls += "launch ";
        engine::Director* director = engine::Director::getInstance();
        frameAtLaunch = director->getGLView()->getFrameSize();
        auto* first = engine::Scene::create();
        first->setName("First");
        director->runWithScene(first);
        director->getScheduler()->schedule(
            [](float) {
                auto* second = engine::Scene::create();
                second->setName("Second");
                engine::Director::getInstance()->replaceScene(second);
            },
            this, 0, 0, 3.0f / 60, false, "next scene");
        return true;
    }
    void applicationDidEnterBackground() override {
        calls += "background ";
        engine::Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        calls += "foreground ";
        engine::Director::getInstance()->startAnimation();
    }

    std::string calls;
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
    EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), folder.file("data/"));
    EXPECT_EQ(out.str(),
              "launch\n"
              "tick 0: scene First\n"
              "tick 3: scene Second\n"
              "tick 6: background\n"
              "tick 9: foreground\n"
              "frames: 9\n");
}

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
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(output, "launch\ntick 0: scene LoadingGame\nframes: 5\n");

    const std::string badCommand = std::string(TOLVAREK_EXECUTABLE) + " --frames 2>/dev/null";
    EXPECT_EQ(WEXITSTATUS(::pclose(::popen(badCommand.c_str(), "r"))), 2);
}

}  // namespace
