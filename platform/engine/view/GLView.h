#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/view/GLContextAttrs.h"

namespace engine {

// How the design resolution is fitted to the frame.
enum class ResolutionPolicy {
    // Stretch both axes independently; the design size is kept.
    EXACT_FIT,
    // The visible height is the design height; the visible width follows the frame's aspect ratio.
    FIXED_HEIGHT,
    // The visible width is the design width; the visible height follows the frame's aspect ratio.
    FIXED_WIDTH,
};

// The window the scene is shown in. It knows the frame (the surface in pixels) and fits a design resolution
// to it; the director reads the window and visible sizes from here. A platform subclasses it to own a real
// surface; this base draws nothing.
class GLView : public Ref {
public:
    static constexpr float kDefaultFrameWidth = 1280;
    static constexpr float kDefaultFrameHeight = 720;

    // A view of the default frame size.
    static GLView* create(const std::string& viewName);
    static GLView* createWithFrameSize(const std::string& viewName, const Size& frameSize);
    // Frame size and design resolution with its policy at once.
    static GLView* createWithDesign(const std::string& viewName, const Size& frameSize,
                                    const Size& designSize, ResolutionPolicy policy);

    GLView() = default;
    bool init(const std::string& viewName, const Size& frameSize);

    // Context attributes used when a platform view creates its surface; set before the view exists.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getViewName() const { return viewName_; }
    const Size& getFrameSize() const { return frameSize_; }
    // A new frame size (a rotated or resized window) refits the design resolution.
    virtual void setFrameSize(float width, float height);

    // Width and height are the design size asked for; with a fixed policy one of them is then adapted to the
    // frame's aspect ratio. Non-positive sizes are refused with a log line.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size after fitting: the director's window size.
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    // Frame pixels per design unit.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Platform hooks: the surface is ready, pending window events, show the frame, close the window.
    // A view that draws has a GL context: the director draws every frame into it once it is current.
    // This base has none, so nothing is drawn.
    virtual bool hasGLContext() const { return false; }
    // Makes the view's context and framebuffer current on this thread; false without a context.
    virtual bool makeContextCurrent() { return false; }
    virtual bool isOpenGLReady() { return true; }
    virtual void pollEvents() {}
    virtual void swapBuffers() {}
    virtual void end() {}

private:
    void fitDesignResolution();

    std::string viewName_;
    Size frameSize_;
    Size requestedDesignSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::EXACT_FIT;
    float scaleX_ = 1;
    float scaleY_ = 1;
};

}  // namespace engine
