#pragma once

namespace engine {

// The app's delegate: the one object through which the platform tells the app that it has launched, gone
// to the background or come back. The app creates exactly one and hands it to the platform's start-up, which
// calls these on the GL thread, in this order: initGLContextAttrs before the GL view exists, then
// applicationDidFinishLaunching once, then any number of background/foreground pairs.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The delegate that exists now, or null.
    static Application* getInstance();

    // Hands the app's context attributes to the GL view class (GLView::setGLContextAttrs).
    virtual void initGLContextAttrs() {}
    // The GL surface is ready: build the first scene. False makes the platform quit.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
