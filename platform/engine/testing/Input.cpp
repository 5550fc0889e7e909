#include "engine/testing/Input.h"

#include <map>

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/node/Node.h"

namespace engine {
namespace testing {
namespace {

std::map<int, Touch*>& fingers() {
    static std::map<int, Touch*> down;
    return down;
}

}  // namespace

void touch(const Vec2& point, EventTouch::EventCode phase, int id) {
    auto& down = fingers();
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

void tapAt(const Vec2& point) {
    touch(point, EventTouch::EventCode::BEGAN);
    touch(point, EventTouch::EventCode::ENDED);
}

Vec2 centreOf(const Node* node) {
    const Size& size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

void tap(Node* node) {
    tapAt(centreOf(node));
}

void drag(Node* node, const std::vector<Vec2>& path) {
    std::vector<Vec2> full{centreOf(node)};
    full.insert(full.end(), path.begin(), path.end());
    dragAlong(full);
}

void dragAlong(const std::vector<Vec2>& path) {
    if (path.empty()) return;
    touch(path.front(), EventTouch::EventCode::BEGAN);
    for (std::size_t i = 1; i < path.size(); ++i) touch(path[i], EventTouch::EventCode::MOVED);
    touch(path.back(), EventTouch::EventCode::ENDED);
}

void pressBackKey() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    EventKeyboard pressed(EventKeyboard::KeyCode::KEY_BACK, true);
    dispatcher->dispatchEvent(&pressed);
    EventKeyboard released(EventKeyboard::KeyCode::KEY_BACK, false);
    dispatcher->dispatchEvent(&released);
}

}  // namespace testing
}  // namespace engine
