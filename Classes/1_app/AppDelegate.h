#pragma once

#include "engine/app/Application.h"

// The application delegate: the one object through which the engine tells the app that it has launched,
// gone to the background or come back. The engine's start-up creates exactly one and keeps it for the life
// of the process.
class AppDelegate : public engine::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    // RGBA 8/8/8/8, depth 24, stencil 8.
    void initGLContextAttrs() override;
    // Prepares the view, the configuration, the text table, the response queue and its pump, the sound
    // settings and effects, the product addresses and the loading textures, then runs the loading scene.
    bool applicationDidFinishLaunching() override;
    // Drawing and scheduling stop (so the per-frame pump and every consumer wait) and the music pauses; the
    // server session and the queued responses are left as they are.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
