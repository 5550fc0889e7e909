#pragma once

#include "engine/input/Event.h"
#include "engine/node/Node.h"

namespace engine {

class EventListenerKeyboard;

// A full-window grouping node of a scene: content size of the director's window size when created, anchor
// in the middle, position placing its bottom-left corner.
//
// With the keyboard enabled, the layer hears the keys (the back key) through `onKeyPressed` and
// `onKeyReleased` while it is part of the running scene.
class Layer : public Node {
public:
    static Layer* create();
    ~Layer() override;
    bool init() override;

    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return keyboardListener_ != nullptr; }
    virtual void onKeyPressed(EventKeyboard::KeyCode key, Event* event);
    virtual void onKeyReleased(EventKeyboard::KeyCode key, Event* event);

private:
    EventListenerKeyboard* keyboardListener_ = nullptr;
};

}  // namespace engine
