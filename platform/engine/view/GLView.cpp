/*
 * Keeps the sizes of a view and derives the scale between frame pixels and design units. The
 * create functions chain down to one construction that takes a name and a frame size, and init
 * starts with the design size equal to the frame, so both scales stay 1. Later changes of frame or
 * design size store their input and then refit.
 */
#include "engine/view/GLView.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

// Built on first use, so the attributes can be set before a view exists; one instance serves the
// whole process.
GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}

}  // namespace

GLView* GLView::create(const std::string& viewName) {
    return createWithFrameSize(viewName, Size(kDefaultFrameWidth, kDefaultFrameHeight));
}

GLView* GLView::createWithFrameSize(const std::string& viewName, const Size& frameSize) {
    return createAutoreleased<GLView>(viewName, frameSize);
}

GLView* GLView::createWithDesign(const std::string& viewName, const Size& frameSize, const Size& designSize,
                                 ResolutionPolicy policy) {
    GLView* view = createWithFrameSize(viewName, frameSize);
    // A design size that is refused still yields the view, with its design size equal to the
    // frame.
    if (view) {
        view->setDesignResolutionSize(designSize.width, designSize.height, policy);
    }
    return view;
}

bool GLView::init(const std::string& viewName, const Size& frameSize) {
    if (frameSize.width <= 0 || frameSize.height <= 0) {
        log("GLView: frame size %gx%g is not positive", frameSize.width, frameSize.height);
        return false;
    }
    viewName_ = viewName;
    frameSize_ = frameSize;
    requestedDesignSize_ = frameSize;
    designSize_ = frameSize;
    return true;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs() = attrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
    return contextAttrs();
}

void GLView::setFrameSize(float width, float height) {
    if (width <= 0 || height <= 0) {
        log("GLView: frame size %gx%g is not positive, kept %gx%g", width, height, frameSize_.width,
            frameSize_.height);
        return;
    }
    // The refit starts from the requested design size, not the last fitted one, so repeated
    // resizes do not drift.
    frameSize_ = Size(width, height);
    fitDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        log("GLView: design resolution %gx%g is not positive, ignored", width, height);
        return;
    }
    requestedDesignSize_ = Size(width, height);
    policy_ = policy;
    fitDesignResolution();
}

// Needs positive sizes in both members, since it divides by them; the setters check before
// storing.
void GLView::fitDesignResolution() {
    designSize_ = requestedDesignSize_;
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    switch (policy_) {
        case ResolutionPolicy::EXACT_FIT:
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            scaleX_ = scaleY_;
            // Frame 1200x600 with design 400x300 gives scale 600/300 = 2 on both axes and a
            // visible width of 1200*300/600 = 600.
            designSize_.width = frameSize_.width * designSize_.height / frameSize_.height;
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            scaleY_ = scaleX_;
            // The same sizes give scale 1200/400 = 3 here and a visible height of 600*400/1200 =
            // 200.
            designSize_.height = frameSize_.height * designSize_.width / frameSize_.width;
            break;
    }
}

}  // namespace engine
