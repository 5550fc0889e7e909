#pragma once

#include <memory>

#include "5_services/GameTransition.h"
#include "5_services/ScreenFactory.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"

class connection_object;

// Stand-in for a screen that is not written yet: an empty layer in its own scene that runs the response
// queue's consumption step every frame and accepts nothing, so queued responses wait for the real screen.
// Screen is the derived class, which only names its scene (kSceneName).
template <class Screen>
class PlaceholderScreen : public engine::Layer {
public:
    static engine::Scene* createScene() { return screen_factory::createScene<Screen>(); }
    static Screen* create() { return screen_factory::create<Screen>(); }

    bool init() override {
        if (!engine::Layer::init()) return false;
        scheduleUpdate();
        return true;
    }

    void update(float /*dt*/) override { GameTransition::getInstance()->consumeResponseFor(this); }

    bool onUpdateResponseQueue(const char* /*cmd*/, std::shared_ptr<connection_object> /*obj*/) {
        return false;
    }
};
