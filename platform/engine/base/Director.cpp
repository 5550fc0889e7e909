/*
 * Drives the engine frame by frame: mainLoop polls the window, runs posted work, switches scenes,
 * advances timers and actions, draws, and drains the autorelease pool. Requests made in between
 * are only noted: replaceScene fills nextScene_ and end sets a flag, and the next mainLoop acts on
 * them. The director holds one reference each to the view, the running scene and the pending
 * scene.
 */
#include "engine/base/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/draw/TextureCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Scene.h"
#include "engine/render/SceneRenderer.h"
#include "engine/view/GLView.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes still alive at exit may reach it from their destructors.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      textureCache_(std::make_unique<TextureCache>()) {}

Director::~Director() = default;

void Director::setGLView(GLView* view) {
    if (view == glView_) {
        return;
    }
    if (view) {
        view->retain();
    }
    // Has to run while glView_ is still the old view, whose context must be current when the
    // renderer's GL objects go. The next drawScene builds a new renderer.
    releaseRenderer();
    if (glView_) {
        glView_->release();
    }
    glView_ = view;
}

Size Director::getWinSize() const {
    return glView_ ? glView_->getDesignResolutionSize() : Size::ZERO;
}

Size Director::getVisibleSize() const {
    return glView_ ? glView_->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const {
    return glView_ ? glView_->getVisibleOrigin() : Vec2::ZERO;
}

void Director::setAnimationInterval(float seconds) {
    if (seconds <= 0) {
        log("Director: animation interval %g is not positive, kept %g", seconds, animationInterval_);
        return;
    }
    animationInterval_ = seconds;
}

void Director::runWithScene(Scene* scene) {
    if (runningScene_) {
        log("Director: runWithScene while a scene runs; replacing it");
    }
    ended_ = false;
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director: replaceScene with a null scene ignored");
        return;
    }
    // Already pending and already retained once; a second retain would never be balanced.
    if (scene == nextScene_) {
        return;
    }
    scene->retain();
    if (nextScene_) {
        nextScene_->release();
    }
    // The running scene stays until applyPendingScene, so a scene can ask for its replacement from
    // its own callbacks. If several are requested before then, the last one wins.
    nextScene_ = scene;
}

void Director::applyPendingScene() {
    if (!nextScene_) {
        return;
    }
    Scene* incoming = nextScene_;
    // Cleared before the scene callbacks run, so a replaceScene made inside them is kept for the
    // next frame. The reference taken in replaceScene passes on to runningScene_.
    nextScene_ = nullptr;
    if (incoming == runningScene_) {
        incoming->release();
        return;
    }
    exitRunningScene();
    runningScene_ = incoming;
    incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
}

void Director::exitRunningScene() {
    if (Scene* outgoing = runningScene_) {
        // Cleared first, so a nested call from the callbacks cannot exit the same scene twice. The
        // release comes last because the callbacks still need the object.
        runningScene_ = nullptr;
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        outgoing->cleanup();
        outgoing->release();
    }
}

void Director::drawScene() {
    if (!glView_ || !glView_->hasGLContext() || !glView_->makeContextCurrent()) return;
    // Created only here, where a context is known to be current. A renderer that is not ready is
    // kept, so the message is logged once and not every frame.
    if (!renderer_) {
        renderer_ = std::make_unique<SceneRenderer>();
        if (!renderer_->isReady()) log("Director: the renderer cannot start; frames stay black");
    }
    renderer_->render(runningScene_, *glView_);
    glView_->swapBuffers();
}

void Director::releaseRenderer() {
    if (!renderer_) return;
    // Its GL objects belong to the current view's context.
    if (glView_) glView_->makeContextCurrent();
    renderer_.reset();
}

void Director::end() {
    // Only sets the flag, so it can be called from a scene or action without destroying it in
    // mid-call.
    endRequested_ = true;
}

void Director::purge() {
    endRequested_ = false;
    // A pending scene was never entered, so it gets no exit callbacks, only its release.
    if (nextScene_) {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    exitRunningScene();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    scheduler_->discardPostedFunctions();
    // Drained while the view and its context still exist, since the last release of an object can
    // run its destructor.
    AutoreleasePool::getInstance()->clear();
    releaseRenderer();
    if (GLView* view = glView_) {
        glView_ = nullptr;
        view->end();
        view->release();
    }
    ended_ = true;
}

void Director::mainLoop() {
    mainLoop(animationInterval_);
}

void Director::mainLoop(float dt) {
    // The window's events come first, also while the animation is stopped: that is how a window that
    // went to the background comes back.
    if (glView_ && !endRequested_) glView_->pollEvents();
    // Checked after polling, so an end requested by a window event takes effect now, without
    // another frame.
    if (endRequested_) {
        purge();
        return;
    }
    if (!animating_) {
        return;
    }
    // Written as a negation so that NaN is caught along with negative times.
    if (!(dt >= 0)) {
        log("Director: frame time %g is not a time, treated as 0", dt);
        dt = 0;
    }
    deltaTime_ = dt;
    // Posted functions run before the scene switch, so a scene they request is entered in this
    // same frame; one requested by a timer or action waits for the next. Drawing follows both
    // updates and shows their results.
    scheduler_->performFunctionsInGLThread();
    applyPendingScene();
    scheduler_->update(dt);
    actionManager_->update(dt);
    drawScene();
    AutoreleasePool::getInstance()->clear();
    ++totalFrames_;
}

}  // namespace engine
