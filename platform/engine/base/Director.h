#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Scene;
class Scheduler;
class SceneRenderer;
class TextureCache;

// Owns the frame: the GL view, the running scene, the scheduler and the action manager. One call of
// `mainLoop(dt)` is one frame, in this order (first of all the view handles its pending window events,
// even while the animation is stopped):
//   1. the functions posted to the GL thread run, in posting order;
//   2. a pending scene change is applied (the old scene exits and is cleaned up, the new one enters);
//   3. the scheduler runs the per-frame updates and keyed callbacks, then every action is stepped;
//   4. when the view has a GL context, the running scene is drawn into it and the frame is shown;
//   5. the autorelease pool is drained.
// While the animation is stopped no frame runs at all. Without a GL context (the base view, as in tests)
// nothing is drawn and a frame costs only its updates. GL thread only.
class Director {
public:
    static Director* getInstance();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    // Touches, keys and custom events of the running scene.
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    TextureCache* getTextureCache() const { return textureCache_.get(); }

    GLView* getGLView() const { return glView_; }
    // Retains the view and releases the previous one (and the renderer of its context).
    void setGLView(GLView* view);
    // The design size after fitting (zero without a view).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // Frame length used by the real-time loop.
    void setAnimationInterval(float seconds);
    float getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }

    // The first scene; like replaceScene it takes over at the start of the next frame.
    void runWithScene(Scene* scene);
    // The scene takes over at the start of the next frame; a later call before then wins.
    void replaceScene(Scene* scene);
    // The scene that is on screen now (null until the first scene has taken over).
    Scene* getRunningScene() const { return runningScene_; }

    // At the next frame: the running scene exits and is cleaned up, every schedule and action is removed,
    // the pool is drained and the view is released. A new runWithScene starts over.
    void end();
    // True once an `end` has been carried out.
    bool hasEnded() const { return ended_; }

    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // One frame of dt seconds; without an argument, of the animation interval.
    void mainLoop(float dt);
    void mainLoop();
    // Frames run so far.
    uint64_t getTotalFrames() const { return totalFrames_; }
    // The dt of the last frame.
    float getDeltaTime() const { return deltaTime_; }

private:
    Director();
    ~Director();

    void applyPendingScene();
    void drawScene();
    void releaseRenderer();
    void exitRunningScene();
    void purge();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<TextureCache> textureCache_;
    GLView* glView_ = nullptr;
    std::unique_ptr<SceneRenderer> renderer_;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    float animationInterval_ = 1.0f / 60;
    float deltaTime_ = 0;
    uint64_t totalFrames_ = 0;
    bool displayStats_ = false;
    bool animating_ = true;
    bool endRequested_ = false;
    bool ended_ = false;
};

}  // namespace engine
