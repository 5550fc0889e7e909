/*
 * Creates listeners on the heap and puts each in the autorelease pool before returning it, so the
 * caller owns no reference: a listener that is neither registered nor retained does not outlive
 * the pool's next drain.
 */
#include "engine/input/EventListener.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    auto* listener = new EventListenerCustom();
    listener->eventName_ = eventName;
    listener->onEvent = std::move(callback);
    listener->autorelease();
    return listener;
}

}  // namespace engine
