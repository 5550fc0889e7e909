#include "desktop/DesktopGLView.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cmath>
#include <cstdlib>

#include "desktop/OffscreenFramebuffer.h"
#include "engine/base/Log.h"

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
// Mesa keeps a few small driver allocations for the life of the process; they are not ours to free.
#define IGNORE_DRIVER_ALLOCATIONS __lsan::ScopedDisabler driverAllocations
// The leak check at exit stops every thread; the software driver's rasteriser threads can crash it, so
// under the sanitizer the driver rasterises on the drawing thread.
#define UNDER_LEAK_CHECK true
#else
#define IGNORE_DRIVER_ALLOCATIONS
#define UNDER_LEAK_CHECK false
#endif

namespace platform {
namespace {

EGLDisplay openDisplay() {
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    const std::string clientExtensions = extensions ? extensions : "";
    if (clientExtensions.find("EGL_MESA_platform_surfaceless") != std::string::npos) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (display != EGL_NO_DISPLAY) return display;
        }
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

}  // namespace

struct DesktopGLView::Context {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;  // a 1 x 1 pbuffer where surfaceless contexts are not offered
    OffscreenFramebuffer framebuffer;
};

DesktopGLView* DesktopGLView::create(const std::string& viewName, const engine::Size& frameSize) {
    auto* view = new DesktopGLView();
    if (!view->init(viewName, frameSize) || !view->start()) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

DesktopGLView::DesktopGLView() = default;

DesktopGLView::~DesktopGLView() {
    end();
}

bool DesktopGLView::start() {
    IGNORE_DRIVER_ALLOCATIONS;
    // The software driver gives the same pixels on every machine; an explicit choice in the environment wins.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    if (UNDER_LEAK_CHECK) setenv("LP_NUM_THREADS", "0", 0);
    auto context = std::make_unique<Context>();
    context->display = openDisplay();
    EGLint major = 0, minor = 0;
    if (context->display == EGL_NO_DISPLAY || !eglInitialize(context->display, &major, &minor)) {
        engine::log("GL view: no EGL display (error 0x%x); nothing is drawn", eglGetError());
        return false;
    }
    const engine::GLContextAttrs attrs = getGLContextAttrs();
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT, EGL_RED_SIZE, attrs.redBits, EGL_GREEN_SIZE,
                                       attrs.greenBits, EGL_BLUE_SIZE, attrs.blueBits, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    eglChooseConfig(context->display, configAttributes, &config, 1, &configs);
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context->context = eglCreateContext(context->display, configs > 0 ? config : EGL_NO_CONFIG_KHR,
                                        EGL_NO_CONTEXT, contextAttributes);
    if (context->context == EGL_NO_CONTEXT) {
        engine::log("GL view: no OpenGL ES 2 context (error 0x%x); nothing is drawn", eglGetError());
        eglTerminate(context->display);
        return false;
    }
    const char* displayExtensions = eglQueryString(context->display, EGL_EXTENSIONS);
    const bool surfaceless =
        displayExtensions && std::string(displayExtensions).find("EGL_KHR_surfaceless_context") != std::string::npos;
    if (!surfaceless && configs > 0) {
        const EGLint pbuffer[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        context->surface = eglCreatePbufferSurface(context->display, config, pbuffer);
    }
    if (!eglMakeCurrent(context->display, context->surface, context->surface, context->context)) {
        engine::log("GL view: the context cannot be made current (error 0x%x); nothing is drawn", eglGetError());
        if (context->surface != EGL_NO_SURFACE) eglDestroySurface(context->display, context->surface);
        eglDestroyContext(context->display, context->context);
        eglTerminate(context->display);
        return false;
    }
    context_ = std::move(context);
    if (!makeFramebuffer()) {
        end();
        return false;
    }
    return true;
}

bool DesktopGLView::makeFramebuffer() {
    return context_->framebuffer.resize(static_cast<int>(std::lround(getFrameSize().width)),
                                        static_cast<int>(std::lround(getFrameSize().height)));
}

bool DesktopGLView::hasGLContext() const {
    return context_ != nullptr;
}

bool DesktopGLView::makeContextCurrent() {
    if (!context_) return false;
    if (eglGetCurrentContext() != context_->context &&
        !eglMakeCurrent(context_->display, context_->surface, context_->surface, context_->context))
        return false;
    context_->framebuffer.bind();
    return true;
}

void DesktopGLView::setFrameSize(float width, float height) {
    GLView::setFrameSize(width, height);
    if (context_ && makeContextCurrent() && !makeFramebuffer()) end();
}

void DesktopGLView::swapBuffers() {
    // Nothing is shown on screen; as a real swap would, this waits until the frame is complete. It stays
    // in the framebuffer until the next one is drawn.
    if (context_) glFinish();
}

std::string DesktopGLView::rendererName() const {
    if (!context_) return std::string();
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : std::string();
}

void DesktopGLView::end() {
    if (!context_) return;
    Context& c = *context_;
    if (eglGetCurrentContext() == c.context || eglMakeCurrent(c.display, c.surface, c.surface, c.context))
        c.framebuffer.release();
    eglMakeCurrent(c.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (c.surface != EGL_NO_SURFACE) eglDestroySurface(c.display, c.surface);
    eglDestroyContext(c.display, c.context);
    // The display stays initialised: the next view of the process reuses it, and the driver stays loaded.
    context_.reset();
}

}  // namespace platform
