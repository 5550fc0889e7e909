#include "desktop/DesktopRunner.h"

#include <cxxabi.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <typeinfo>

#include "artstubs/StandInArt.h"
#include "desktop/DesktopGLView.h"
#include "engine/base/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/node/Scene.h"
#include "engine/render/FrameCapture.h"
#include "engine/view/GLView.h"
#include "jni/DesktopJavaVM.h"

namespace platform {
namespace {

// The scene's name, or its class name when it has none.
std::string describe(engine::Scene* scene) {
    if (!scene) return "none";
    if (!scene->getName().empty()) return scene->getName();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(*scene).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : typeid(*scene).name();
}

}  // namespace

int runDesktop(engine::Application& application, const DesktopOptions& options, std::ostream& out) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(options.resourceRoot.empty() ? TOLVAREK_DEFAULT_RESOURCE_ROOT
                                                                   : options.resourceRoot);
    if (!options.writablePath.empty()) files->setWritablePath(options.writablePath);
    // Placeholder sheets stand in for the art the repository does not carry; real files win.
    artstubs::useStandInArt();
    // The Java side exists on the desktop only when a class path is configured.
    engine::startDesktopJavaVM(engine::configuredJavaClassPath());

    application.initGLContextAttrs();
    engine::Director* director = engine::Director::getInstance();
    if (!director->getGLView()) {
        const engine::Size frameSize(options.frameWidth, options.frameHeight);
        // Frames are drawn when someone will look at them; otherwise the view only knows its size.
        engine::GLView* view = nullptr;
        if (!options.screenshots.empty()) view = DesktopGLView::create("Tolvarek", frameSize);
        if (!view) view = engine::GLView::createWithFrameSize("Tolvarek", frameSize);
        director->setGLView(view);
    }
    int exitCode = 0;
    if (options.trace) out << "launch\n";
    if (!application.applicationDidFinishLaunching()) {
        out << "launch failed\n";
        return 1;
    }

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto nextTick = start;
    engine::Scene* shownScene = nullptr;
    long ticksRun = 0;
    for (long tick = 0;; ++tick) {
        if (options.frames ? tick >= *options.frames
                           : Clock::now() - start >= std::chrono::duration<double>(options.seconds)) {
            break;
        }
        if (options.backgroundAt == tick) {
            if (options.trace) out << "tick " << tick << ": background\n";
            application.applicationDidEnterBackground();
        }
        if (options.foregroundAt == tick) {
            if (options.trace) out << "tick " << tick << ": foreground\n";
            application.applicationWillEnterForeground();
        }
        const float interval = director->getAnimationInterval();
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
            if (options.trace) out << "tick " << tick << ": scene " << describe(shownScene) << "\n";
        }
        if (director->hasEnded()) break;
        const auto frame =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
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
    out << "frames: " << director->getTotalFrames() << "\n";
    out.flush();

    // Tear the scene down the way the engine does on exit.
    director->startAnimation();
    director->end();
    director->mainLoop(0);
    return exitCode;
}

}  // namespace platform
