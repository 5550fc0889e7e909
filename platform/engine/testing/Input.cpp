/*
 * Feeds simulated input to the engine for tests: touches go in through reportTouch, the back key
 * straight to the director's event dispatcher. Taps and drags are sequences of touch() calls that
 * begin with BEGAN and finish with ENDED.
 */
#include "engine/testing/Input.h"

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchReport.h"
#include "engine/node/Node.h"

namespace engine {
namespace testing {

void touch(const Vec2& point, EventTouch::EventCode phase, int id) {
    reportTouch(id, point, phase);
}

void tapAt(const Vec2& point) {
    touch(point, EventTouch::EventCode::BEGAN);
    touch(point, EventTouch::EventCode::ENDED);
}

// Takes the middle in the node's own space and converts it, so the result is a world position as
// touch() is given.
Vec2 centreOf(const Node* node) {
    const Size& size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

void tap(Node* node) {
    tapAt(centreOf(node));
}

void drag(Node* node, const std::vector<Vec2>& path) {
    // The drag starts at the node's centre, so the path lists only the points to move to; an empty
    // path acts as a tap.
    std::vector<Vec2> full{centreOf(node)};
    full.insert(full.end(), path.begin(), path.end());
    dragAlong(full);
}

void dragAlong(const std::vector<Vec2>& path) {
    if (path.empty()) return;
    touch(path.front(), EventTouch::EventCode::BEGAN);
    // For points A, B and C this sends BEGAN at A, MOVED to B and to C, then ENDED at C.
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
