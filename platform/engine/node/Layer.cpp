/*
 * A window-sized node that can pass key events to its virtual handlers. Enabling the keyboard
 * creates a listener and registers it with the dispatcher; disabling undoes both, and the listener
 * pointer doubles as the on/off state.
 */
#include "engine/node/Layer.h"

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"

namespace engine {

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

Layer::~Layer() {
    // The listener's lambdas capture this layer as a raw pointer, so it must be unregistered
    // before the layer goes.
    setKeyboardEnabled(false);
}

bool Layer::init() {
    if (!Node::init()) {
        return false;
    }
    coverWindow();
    return true;
}

void Layer::setKeyboardEnabled(bool enabled) {
    // Without this check, enabling twice would lose the first listener and disabling twice would
    // release null.
    if (enabled == isKeyboardEnabled()) {
        return;
    }
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (enabled) {
        keyboardListener_ = EventListenerKeyboard::create();
        // The layer's own reference, given back when the keyboard is disabled.
        keyboardListener_->retain();
        keyboardListener_->onKeyPressed = [this](EventKeyboard::KeyCode key, Event* event) {
            onKeyPressed(key, event);
        };
        keyboardListener_->onKeyReleased = [this](EventKeyboard::KeyCode key, Event* event) {
            onKeyReleased(key, event);
        };
        dispatcher->addEventListenerWithSceneGraphPriority(keyboardListener_, this);
    } else {
        dispatcher->removeEventListener(keyboardListener_);
        keyboardListener_->release();
        keyboardListener_ = nullptr;
    }
}

void Layer::onKeyPressed(EventKeyboard::KeyCode, Event*) {}

void Layer::onKeyReleased(EventKeyboard::KeyCode, Event*) {}

}  // namespace engine
