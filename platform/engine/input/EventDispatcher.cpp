/*
 * Keeps the registered event listeners and calls the right ones, in order, for each touch, key or
 * custom event. Every registration goes through add and every removal through detach, which keep
 * the listener list, the per-node counts and the reference counts in step. A dispatch takes an
 * ordered, retained snapshot of the listeners, so callbacks may add or remove listeners while it
 * runs. Touches carry state between events: a listener that accepts the start of a touch is stored
 * in claims_ under the touch's ID, and only such claimers hear its moves and its end.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_set>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/DrawOrder.h"
#include "engine/input/Touch.h"
#include "engine/node/Node.h"
#include "engine/node/Scene.h"

namespace engine {
namespace {

// The live dispatchers, so that a node being destroyed can be forgotten by all of them.
std::vector<EventDispatcher*>& liveDispatchers() {
    // Built on first use, so it is ready even for a dispatcher created during static
    // initialisation.
    static std::vector<EventDispatcher*> dispatchers;
    return dispatchers;
}

// Keeps the listeners of one dispatch alive while their callbacks add and remove listeners.
class RetainedListeners {
public:
    // Takes one reference per listener, given back by the destructor; a listener removed by a
    // callback therefore stays valid until the dispatch is over, though its registered_ flag is
    // already false.
    explicit RetainedListeners(std::vector<EventListener*> listeners) : listeners_(std::move(listeners)) {
        for (EventListener* l : listeners_) l->retain();
    }
    ~RetainedListeners() {
        for (EventListener* l : listeners_) l->release();
    }
    const std::vector<EventListener*>& get() const { return listeners_; }

private:
    std::vector<EventListener*> listeners_;
};

}  // namespace

EventDispatcher::EventDispatcher() {
    liveDispatchers().push_back(this);
}

EventDispatcher::~EventDispatcher() {
    auto& live = liveDispatchers();
    // Leaves the live list before releasing the listeners, so that a node destroyed as a result no
    // longer reaches this dispatcher through nodeDestroyed.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    removeAllEventListeners();
}

// Listeners hold a plain pointer to their node, so it has to be cleared out of each dispatcher
// before the node's memory goes away.
void EventDispatcher::nodeDestroyed(Node* node) {
    for (EventDispatcher* dispatcher : liveDispatchers()) dispatcher->removeEventListenersForTarget(node);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        engine::log("event dispatcher: listener without a node ignored");
        return;
    }
    add(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (priority == 0) {
        engine::log("event dispatcher: fixed priority 0 is reserved for the scene graph, listener ignored");
        return;
    }
    add(listener, nullptr, priority);
}

void EventDispatcher::add(EventListener* listener, Node* node, int priority) {
    if (!listener) return;
    // A listener has a single node, priority and order number, so it can be registered only once
    // at a time; after removal it may be added again.
    if (listener->registered_) {
        engine::log("event dispatcher: listener is already registered");
        return;
    }
    // Only onTouchBegan can claim a touch, so without it the other touch callbacks would never be
    // called.
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE &&
        !static_cast<EventListenerTouchOneByOne*>(listener)->onTouchBegan) {
        engine::log("event dispatcher: touch listener without a began callback ignored");
        return;
    }
    // This reference belongs to listeners_ and is dropped at the end of detach.
    listener->retain();
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = priority;
    listener->order_ = nextOrder_++;
    listeners_.push_back(listener);
    if (node) ++listenersPerNode_[node];
}

// Fixed priority 1 places the callback after the listeners bound to nodes. The returned pointer
// can be passed to removeEventListener.
EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

// Undoes add for a listener that the caller has already taken out of listeners_. Its release comes
// last because it may destroy the listener.
void EventDispatcher::detach(EventListener* listener) {
    if (listener->node_) {
        auto count = listenersPerNode_.find(listener->node_);
        // The entry goes away with the node's last listener, so a lookup in listenersPerNode_
        // tells whether the node has any.
        if (count != listenersPerNode_.end() && --count->second == 0) listenersPerNode_.erase(count);
    }
    listener->registered_ = false;
    listener->node_ = nullptr;
    for (auto& claim : claims_) {
        auto& owners = claim.second;
        for (auto it = owners.begin(); it != owners.end();) {
            // Each claim holds its own reference, separate from that of listeners_, and both are
            // given back here. A list emptied this way stays in claims_ until the touch ends or
            // starts again.
            if (*it == listener) {
                (*it)->release();
                it = owners.erase(it);
            } else {
                ++it;
            }
        }
    }
    listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    // Searches by pointer without reading through it, so null or a listener that is not registered
    // is simply ignored.
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    detach(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    // The per-node count spares a walk over all listeners when the node has none. A recursive call
    // cannot use this shortcut, since a descendant may have listeners even if the node has not.
    if (!node || (!recursive && !listenersPerNode_.count(node))) return;
    std::unordered_set<Node*> targets{node};
    if (recursive) {
        for (Node* descendant : nodesInDrawOrder(node)) targets.insert(descendant);
    }
    std::vector<EventListener*> removed;
    for (auto it = listeners_.begin(); it != listeners_.end();) {
        if ((*it)->node_ && targets.count((*it)->node_)) {
            removed.push_back(*it);
            it = listeners_.erase(it);
        } else {
            ++it;
        }
    }
    // Detaching waits until the walk is over, because releasing a listener can run other code
    // while listeners_ is being iterated.
    for (EventListener* listener : removed) detach(listener);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    std::vector<EventListener*> removed;
    for (EventListener* listener : listeners_) {
        if (listener->getType() == EventListener::Type::CUSTOM &&
            static_cast<EventListenerCustom*>(listener)->getEventName() == eventName) {
            removed.push_back(listener);
        }
    }
    // Collected first and removed afterwards, because removeEventListener erases from listeners_
    // and would invalidate the loop above.
    for (EventListener* listener : removed) removeEventListener(listener);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    std::vector<EventListener*> removed;
    for (EventListener* listener : listeners_) {
        if (listener->getType() == type) removed.push_back(listener);
    }
    for (EventListener* listener : removed) removeEventListener(listener);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> removed;
    // The swap empties listeners_ before the first release, so code run by a release finds no
    // listener still registered in the list.
    removed.swap(listeners_);
    for (EventListener* listener : removed) detach(listener);
    for (auto& claim : claims_) {
        for (EventListener* owner : claim.second) owner->release();
    }
    claims_.clear();
}

// Builds the calling order for one type: negative fixed priorities, then listeners bound to nodes
// from the topmost node down, then positive priorities. Priorities 3, -1, 1 and -5 plus one node
// listener give -5, -1, node, 1, 3.
std::vector<EventListener*> EventDispatcher::listenersInOrder(EventListener::Type type) {
    std::vector<EventListener*> before;
    std::vector<EventListener*> after;
    std::unordered_map<Node*, std::vector<EventListener*>> byNode;
    for (EventListener* listener : listeners_) {
        if (listener->getType() != type) continue;
        if (listener->node_) {
            byNode[listener->node_].push_back(listener);
        } else if (listener->fixedPriority_ < 0) {
            before.push_back(listener);
        } else {
            after.push_back(listener);
        }
    }
    const auto byPriority = [](EventListener* a, EventListener* b) {
        // Equal priorities fall back to registration order, which std::sort would not keep by
        // itself.
        return a->fixedPriority_ != b->fixedPriority_ ? a->fixedPriority_ < b->fixedPriority_
                                                      : a->order_ < b->order_;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);

    std::vector<EventListener*> ordered = before;
    if (!byNode.empty()) {
        Node* scene = Director::getInstance()->getRunningScene();
        // Listeners whose node is outside the running scene are never looked up and so are left
        // out; with no running scene that applies to all node listeners.
        if (scene) {
            const std::vector<Node*> drawn = nodesInDrawOrder(scene);
            // Walked backwards because the last node drawn is on top and should hear the event
            // first. Listeners of the same node keep their registration order.
            for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
                auto found = byNode.find(*it);
                if (found == byNode.end()) continue;
                ordered.insert(ordered.end(), found->second.begin(), found->second.end());
            }
        }
    }
    ordered.insert(ordered.end(), after.begin(), after.end());
    return ordered;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event || !enabled_) return;
    switch (event->getType()) {
        case Event::Type::TOUCH:
            dispatchTouch(static_cast<EventTouch*>(event));
            break;
        case Event::Type::KEYBOARD:
            dispatchKeyboard(static_cast<EventKeyboard*>(event));
            break;
        case Event::Type::CUSTOM:
            dispatchCustom(static_cast<EventCustom*>(event));
            break;
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // The event lives on this stack frame: listeners are called before the function returns and
    // must not keep a pointer to it.
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouch(EventTouch* event) {
    // One snapshot serves all touches of the event; a listener added by a callback waits for the
    // next event.
    const RetainedListeners ordered(listenersInOrder(EventListener::Type::TOUCH_ONE_BY_ONE));
    for (Touch* touch : event->getTouches()) {
        if (!touch) continue;
        if (event->getEventCode() == EventTouch::EventCode::BEGAN) {
            dispatchTouchBegan(touch, event, ordered.get());
        } else {
            dispatchTouchFollowUp(touch, event, ordered.get());
        }
    }
}

void EventDispatcher::dispatchTouchBegan(Touch* touch, EventTouch* event,
                                         const std::vector<EventListener*>& ordered) {
    // A finger that starts again without having ended (a lost end report) loses its old claims.
    auto old = claims_.find(touch->getID());
    if (old != claims_.end()) {
        for (EventListener* owner : old->second) owner->release();
        claims_.erase(old);
    }
    for (EventListener* base : ordered) {
        // Checked at call time and not when the snapshot is made, so a listener that an earlier
        // callback removed or disabled is skipped.
        if (!base->registered_ || !base->enabled_) continue;
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        event->setCurrentTarget(listener->node_);
        const bool claimed = listener->onTouchBegan(touch, event);
        event->setCurrentTarget(nullptr);
        // The callback may have removed its own listener, and a claim stored then would outlive
        // the registration.
        if (claimed && listener->registered_) {
            listener->retain();
            claims_[touch->getID()].push_back(listener);
            // A swallowing claimer ends the search, so listeners further down do not see this
            // touch begin and cannot claim it; without swallowing, several listeners can claim the
            // same touch.
            if (listener->isSwallowTouches()) break;
        }
        if (event->isStopped()) break;
    }
}

void EventDispatcher::dispatchTouchFollowUp(Touch* touch, EventTouch* event,
                                            const std::vector<EventListener*>& ordered) {
    auto found = claims_.find(touch->getID());
    if (found == claims_.end()) return;
    const EventTouch::EventCode code = event->getEventCode();
    const bool last = code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
    // Claimers hear the follow-up in the current order; a claimer that is no longer in the scene (its
    // node was removed) still hears the end of its touch.
    std::vector<EventListener*> owners = found->second;
    // The claim is erased before the callbacks run, so its references now belong to the local
    // owners and are released at the end. A detach during a callback no longer finds the claim and
    // cannot release it a second time.
    if (last) claims_.erase(found);
    std::vector<EventListener*> sequence;
    for (EventListener* listener : ordered) {
        if (std::find(owners.begin(), owners.end(), listener) != owners.end()) sequence.push_back(listener);
    }
    for (EventListener* owner : owners) {
        // Claimers missing from the current order go last, behind those still in the scene.
        if (std::find(sequence.begin(), sequence.end(), owner) == sequence.end()) sequence.push_back(owner);
    }
    const RetainedListeners retained(sequence);
    for (EventListener* base : retained.get()) {
        // Unlike at the start of a touch, enabled_ is not consulted, so a listener disabled
        // halfway still hears how its touch ends.
        if (!base->registered_) continue;
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        const auto& callback = code == EventTouch::EventCode::MOVED   ? listener->onTouchMoved
                               : code == EventTouch::EventCode::ENDED ? listener->onTouchEnded
                                                                      : listener->onTouchCancelled;
        // These callbacks are optional; a claimer that did not set one is passed over.
        if (callback) {
            event->setCurrentTarget(listener->node_);
            callback(touch, event);
            event->setCurrentTarget(nullptr);
        }
        if (event->isStopped()) break;
    }
    if (last) {
        for (EventListener* owner : owners) owner->release();
    }
}

void EventDispatcher::dispatchKeyboard(EventKeyboard* event) {
    const RetainedListeners ordered(listenersInOrder(EventListener::Type::KEYBOARD));
    for (EventListener* base : ordered.get()) {
        // Every enabled key listener is called in turn until one stops the event; there are no
        // claims as with touches, so a key release may reach other listeners than its press did.
        if (!base->registered_ || !base->enabled_) continue;
        auto* listener = static_cast<EventListenerKeyboard*>(base);
        const auto& callback = event->isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
        if (callback) {
            event->setCurrentTarget(listener->node_);
            callback(event->getKeyCode(), event);
            event->setCurrentTarget(nullptr);
        }
        if (event->isStopped()) break;
    }
}

void EventDispatcher::dispatchCustom(EventCustom* event) {
    const RetainedListeners ordered(listenersInOrder(EventListener::Type::CUSTOM));
    for (EventListener* base : ordered.get()) {
        if (!base->registered_ || !base->enabled_) continue;
        auto* listener = static_cast<EventListenerCustom*>(base);
        // All custom listeners share one snapshot, and the name is compared here, at the time of
        // the call.
        if (listener->getEventName() != event->getEventName() || !listener->onEvent) continue;
        event->setCurrentTarget(listener->node_);
        listener->onEvent(event);
        event->setCurrentTarget(nullptr);
        if (event->isStopped()) break;
    }
}

}  // namespace engine
