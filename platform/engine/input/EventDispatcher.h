#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/input/Event.h"
#include "engine/input/EventListener.h"

namespace engine {

class Node;

// Hands touches, keys and custom events to listeners, on the GL thread.
//
// Order: listeners with a negative fixed priority first (lowest first), then the listeners registered for
// nodes of the running scene, the node drawn last (on top) first, then positive fixed priorities. Several
// listeners of one node hear an event in the order they were added. Listeners of nodes that are not part
// of the running scene, and disabled listeners, hear nothing.
//
// Listeners may add or remove listeners, and nodes may leave the scene, while an event is handed out: a
// listener removed during dispatch is not called afterwards, one added hears only later events.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `priority` must not be 0, which belongs to the scene graph.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    void removeEventListener(EventListener* listener);
    // Removes the listeners of a node (and of its descendants when `recursive`).
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();

    // A disabled dispatcher hands out nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Every live dispatcher forgets the listeners of a node that is being destroyed.
    static void nodeDestroyed(Node* node);

    std::size_t getListenerCount() const { return listeners_.size(); }

private:
    void add(EventListener* listener, Node* node, int priority);
    void detach(EventListener* listener);
    std::vector<EventListener*> listenersInOrder(EventListener::Type type);
    void dispatchTouch(EventTouch* event);
    void dispatchTouchBegan(Touch* touch, EventTouch* event, const std::vector<EventListener*>& ordered);
    void dispatchTouchFollowUp(Touch* touch, EventTouch* event, const std::vector<EventListener*>& ordered);
    void dispatchKeyboard(EventKeyboard* event);
    void dispatchCustom(EventCustom* event);

    bool enabled_ = true;
    unsigned long long nextOrder_ = 0;
    std::vector<EventListener*> listeners_;  // retained
    // How many listeners each node has, so that destroying a node without any costs one look-up.
    std::unordered_map<Node*, std::size_t> listenersPerNode_;
    // Touch id -> listeners that claimed it (retained).
    std::map<int, std::vector<EventListener*>> claims_;
};

}  // namespace engine
