#include "desktop/DesktopRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "artstubs/StandInArt.h"
#include "desktop/DesktopGLView.h"
#include "desktop/ScreenQuery.h"
#include "desktop/SessionHooks.h"
#include "desktop/window/WindowGLView.h"
#include "engine/base/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/node/Scene.h"
#include "engine/render/FrameCapture.h"
#include "engine/view/GLView.h"
#include "jni/DesktopJavaVM.h"

namespace platform {

namespace {

// Prints the frame count and tears the scene down the way the engine does on exit.
void finish(engine::Director& director, std::ostream& out) {
    out << "frames: " << director.getTotalFrames() << "\n";
    out.flush();
    director.startAnimation();
    director.end();
    director.mainLoop(0);
}

}  // namespace

int runDesktop(engine::Application& application, const DesktopOptions& options, std::ostream& out,
               ScriptedSession* session) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(options.resourceRoot.empty() ? TOLVAREK_DEFAULT_RESOURCE_ROOT
                                                                   : options.resourceRoot);
    if (!options.writablePath.empty()) files->setWritablePath(options.writablePath);
    // Placeholder sheets stand in for the art the repository does not carry; real files win.
    artstubs::useStandInArt();
    const bool scripted = !options.script.empty();
    if (!session && (scripted || !options.serverScenario.empty())) {
        out << "--script and --server need a scripted session, which this program does not have\n";
        return 2;
    }
    // A script is read before anything starts, so that a wrong one stops the run at once.
    std::string error;
    if (scripted && !session->loadScript(options.script, error)) {
        out << error << "\n";
        return 2;
    }
    std::optional<LocalServerPorts> server;
    if (!options.serverScenario.empty()) {
        server = session->startServer(options.serverScenario, error);
        if (!server) {
            out << error << "\n";
            return 2;
        }
        out << "local server: game port " << server->game << ", http port " << server->http << "\n";
    }
    // The Java side exists on the desktop only when a class path is configured.
    engine::startDesktopJavaVM(engine::configuredJavaClassPath());

    application.initGLContextAttrs();
    engine::Director* director = engine::Director::getInstance();
    WindowGLView* window = nullptr;
    if (!director->getGLView()) {
        const engine::Size frameSize(options.frameWidth, options.frameHeight);
        // Frames are drawn when someone will look at them; otherwise the view only knows its size.
        engine::GLView* view = nullptr;
        if (options.window) {
            view = window = WindowGLView::create("Tolvarek", frameSize, out, error);
            if (!window) {
                out << "no window: " << error << "\n";
                return 2;
            }
        } else if (!options.screenshots.empty() || (scripted && session->takesScreenshots())) {
            view = DesktopGLView::create("Tolvarek", frameSize);
        }
        if (!view) view = engine::GLView::createWithFrameSize("Tolvarek", frameSize);
        director->setGLView(view);
    }
    int exitCode = 0;
    if (options.trace) out << "launch\n";
    if (!application.applicationDidFinishLaunching()) {
        out << "launch failed\n";
        return 1;
    }
    if (server && !redirectAddresses("http://127.0.0.1:" + std::to_string(server->http))) {
        out << "the app does not let its addresses be redirected; the local server gets no HTTP requests\n";
    }
    if (scripted) {
        ScriptSettings settings;
        // A window is played by a person: frames at the display's pace, in real time.
        settings.fast = options.fast && !window;
        settings.trace = options.trace;
        settings.frameSeconds = window ? 1.0f / window->refreshRate() : director->getAnimationInterval();
        settings.maxFrames = options.frames.value_or(0);
        const int code = session->playScript(settings, out);
        finish(*director, out);
        return code;
    }

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto nextTick = start;
    engine::Scene* shownScene = nullptr;
    long ticksRun = 0;
    // A window runs until it is closed, unless the command line sets an end; a headless run lasts 3 s.
    std::optional<double> seconds = options.seconds;
    if (!seconds && !window) seconds = 3.0;
    const bool fast = options.fast && !window;
    // A window's frames follow the display, each as long as it really took (a stall counts as one frame).
    const float windowFrame = window ? 1.0f / window->refreshRate() : 0;
    auto lastFrame = start;
    for (long tick = 0;; ++tick) {
        // Seconds are real ones, or with --fast those of the virtual clock.
        const bool timeUp =
            seconds && (fast ? tick * director->getAnimationInterval() >= *seconds
                             : Clock::now() - start >= std::chrono::duration<double>(*seconds));
        if (options.frames ? tick >= *options.frames : timeUp) {
            break;
        }
        // A window's app goes away and comes back the one way its own hiding and showing take, which
        // closes and opens the input's gate too.
        if (options.backgroundAt == tick) {
            if (options.trace) out << "tick " << tick << ": background\n";
            if (window)
                window->enterBackground("--background-at");
            else
                application.applicationDidEnterBackground();
        }
        if (options.foregroundAt == tick) {
            if (options.trace) out << "tick " << tick << ": foreground\n";
            if (window)
                window->enterForeground("--foreground-at");
            else
                application.applicationWillEnterForeground();
        }
        float interval = director->getAnimationInterval();
        if (window) {
            const auto now = Clock::now();
            interval = tick == 0 ? windowFrame
                                 : std::min(std::chrono::duration<float>(now - lastFrame).count(), 0.25f);
            lastFrame = now;
        }
        director->mainLoop(interval);
        ticksRun = tick + 1;
        for (const Screenshot& shot : options.screenshots) {
            if (shot.tick != tick) continue;
            const bool saved = engine::saveFrameAsPng(shot.file);
            if (options.trace || !saved) out << "tick " << tick << ": screenshot " << shot.file
                                              << (saved ? "\n" : " not written\n");
            if (!saved) exitCode = 1;
        }
        if (director->getRunningScene() != shownScene) {
            shownScene = director->getRunningScene();
            if (options.trace) out << "tick " << tick << ": scene " << sceneName(shownScene) << "\n";
        }
        if (director->hasEnded()) break;
        const auto frame = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(window ? windowFrame : interval));
        if (fast) continue;
        nextTick += frame;
        if (nextTick < Clock::now() - frame) nextTick = Clock::now();  // fell behind: no burst of frames
        std::this_thread::sleep_until(nextTick);
    }
    for (const Screenshot& shot : options.screenshots) {
        if (shot.tick >= ticksRun) {
            out << "screenshot " << shot.file << " not written: the run ended before tick " << shot.tick << "\n";
            exitCode = 1;
        }
    }
    finish(*director, out);
    return exitCode;
}

}  // namespace platform
