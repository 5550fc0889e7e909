#pragma once

#include <new>

#include "engine/node/Scene.h"

// The way every screen is made: allocated without throwing, initialised, handed to reference counting; and
// its scene, named after the screen, holding it as its only child.
namespace screen_factory {

// A new autoreleased screen whose init succeeded, or null (the failed one is deleted).
template <class Screen>
Screen* create() {
    Screen* screen = new (std::nothrow) Screen();
    if (screen && screen->init()) {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

// A new scene named Screen::kSceneName holding Screen::create(); null when the scene cannot be made. A
// screen that fails to build leaves the scene empty.
template <class Screen>
engine::Scene* createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    scene->setName(Screen::kSceneName);
    if (Screen* screen = Screen::create()) scene->addChild(screen);
    return scene;
}

}  // namespace screen_factory
