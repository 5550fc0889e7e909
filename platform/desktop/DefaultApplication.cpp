// The delegate the desktop start-up runs until the app's own one is linked in: an empty scene.

#include "engine/app/ApplicationDelegate.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/node/Scene.h"
#include "engine/view/GLView.h"

namespace {

// Runs under whichever host calls createApplicationDelegate, and keeps no state of its own: each
// method goes straight to the director or audio singleton.
class DefaultApplication : public engine::Application {
public:
    void initGLContextAttrs() override { engine::GLView::setGLContextAttrs(engine::GLContextAttrs()); }

    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        // runDesktop gives the director a view before launching, and that one is kept here; a view
        // is created only when there is none. The next line uses the view without a null check.
        if (!director->getGLView()) director->setGLView(engine::GLView::create("Tolvarek"));
        director->getGLView()->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_HEIGHT);
        // The headless loop takes its tick length from this interval, so 60 ticks in real time
        // last about one second.
        director->setAnimationInterval(1.0f / 60);
        engine::Scene* scene = engine::Scene::create();
        scene->setName("EmptyScene");
        director->runWithScene(scene);
        // runDesktop treats false as a failed launch and exits with code 1.
        return true;
    }

    void applicationDidEnterBackground() override {
        engine::Director::getInstance()->stopAnimation();
        engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    }

    void applicationWillEnterForeground() override {
        engine::Director::getInstance()->startAnimation();
        engine::AudioEngine::getInstance()->resumeBackgroundMusic();
    }
};

}  // namespace

engine::Application* engine::createApplicationDelegate() {
    return new DefaultApplication();
}
