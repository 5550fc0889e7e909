/*
 * Turns finger reports into touch events, keeping one Touch per finger id from BEGAN to ENDED or
 * CANCELLED, so that its start and previous points carry over between reports. The map owns one
 * reference to each Touch.
 */
#include "engine/input/TouchReport.h"

#include <map>

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"

namespace engine {
namespace {

std::map<int, Touch*>& fingersDown() {
    static std::map<int, Touch*> down;
    return down;
}

}  // namespace

void reportTouch(int id, const Vec2& point, EventTouch::EventCode phase) {
    auto& down = fingersDown();
    Touch* finger = nullptr;
    if (phase == EventTouch::EventCode::BEGAN) {
        auto old = down.find(id);
        if (old != down.end()) old->second->release();
        finger = new Touch();
        finger->setTouchInfo(id, point);
        down[id] = finger;
    } else {
        auto it = down.find(id);
        if (it == down.end()) return;
        finger = it->second;
        finger->moveTo(point);
    }
    // Keeps the touch alive through the dispatch: on the last report the map's reference goes
    // first, so a report made from a listener finds the id free.
    finger->retain();
    const bool last = phase == EventTouch::EventCode::ENDED || phase == EventTouch::EventCode::CANCELLED;
    if (last) {
        down.erase(id);
        finger->release();
    }
    EventTouch event(phase, {finger});
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    finger->release();
}

}  // namespace engine
