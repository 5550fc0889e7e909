/*
 * Keeps a tree of nodes in draw order and carries placement, colour, opacity and running state
 * through it. Attaching a child inserts it, links it to its parent, refreshes its displayed values
 * and enters it if this node is running; leaveParent undoes this. Transforms are computed on
 * demand from the stored fields and multiplied up the parent chain, whereas displayed colour and
 * opacity are stored and pushed down when an input changes. Schedules and actions are held by the
 * director's scheduler and action manager under this node as target.
 */
#include "engine/node/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"

namespace engine {
namespace {

// One counter serves every parent, so a larger number means a later creation or insertion anywhere
// in the program. The first number given out is 1.
uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

// The product is computed as int, so it can't overflow before the division, and the result is
// rounded down. A factor of 255 changes nothing; 128 by 128 gives 16384 / 255 = 64.
uint8_t multiply(uint8_t value, uint8_t factor) {
    return static_cast<uint8_t>(value * factor / 255);
}

Color3B multiply(const Color3B& value, const Color3B& factor) {
    return Color3B(multiply(value.r, factor.r), multiply(value.g, factor.g), multiply(value.b, factor.b));
}

}  // namespace

Node* Node::create() {
    return createAutoreleased<Node>();
}

// The scheduler and action manager are looked up once and kept as plain pointers. The destructor
// still uses them, so both must outlive the node.
Node::Node()
    : orderOfArrival_(nextOrderOfArrival()),
      scheduler_(Director::getInstance()->getScheduler()),
      actionManager_(Director::getInstance()->getActionManager()) {}

Node::~Node() {
    // A child retained elsewhere outlives this node and must not keep a pointer to it. Children
    // get no exit or cleanup call here.
    for (Node* child : children_) {
        child->parent_ = nullptr;
    }
    // The action manager and the scheduler know this node by its address, so their entries have to
    // go before the memory does.
    actionManager_->removeAllActionsFromTarget(this);
    scheduler_->unscheduleAllForTarget(this);
    EventDispatcher::nodeDestroyed(this);
}

bool Node::init() {
    return true;
}

// ---- Children ------------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // The null test only guards the read of the z-order; a null child still reaches the
    // two-argument overload, which logs it. All overloads end there.
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // The tag is set before attaching so that it is already in place if the child's onEnter runs
    // inside addChild.
    if (child) child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->name_ = name;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("Node: addChild with a null child ignored");
        return;
    }
    if (child->parent_) {
        log("Node: addChild of a node that already has a parent ignored");
        return;
    }
    // The walk starts at this node, so adding a node to itself is caught too. A cycle would make
    // the loops that climb parent_ endless and leave the nodes retaining each other.
    for (const Node* ancestor = this; ancestor; ancestor = ancestor->parent_) {
        if (ancestor == child) {
            log("Node: addChild would make a node its own ancestor, ignored");
            return;
        }
    }
    insertChild(child, localZOrder);
    // The parent link and the displayed values are set before the enter calls, so code in onEnter
    // can rely on them.
    child->parent_ = this;
    child->updateDisplayedOpacity(cascadeOpacityEnabled_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColorEnabled_ ? displayedColor_ : Color3B::WHITE);
    // Under a running node the child has to catch up with both enter calls at once. Otherwise it
    // waits until this node's own onEnter passes the call down.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int localZOrder) {
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    const auto& raw = children_.asStdVector();
    // Finds the first child with a greater z-order, which puts the new one behind its equals:
    // adding 0 to children at -1, 0, 0, 5 gives index 3. The search needs children_ sorted, so an
    // attached child's z-order must change only through reorderChild.
    auto position = std::upper_bound(raw.begin(), raw.end(), localZOrder,
                                     [](int z, const Node* node) { return z < node->localZOrder_; });
    children_.insert(static_cast<std::size_t>(position - raw.begin()), child);
}

void Node::reorderChild(Node* child, int localZOrder) {
    const long index = children_.getIndex(child);
    if (index < 0) {
        return;
    }
    // Erasing drops the list's reference, which may be the last one, so the child is held until it
    // has been inserted again.
    child->retain();
    children_.erase(static_cast<std::size_t>(index));
    insertChild(child, localZOrder);
    child->release();
}

// Leaves children_ alone; the callers take the child out of the list. Exit comes before cleanup,
// and parent_ is cleared only after both, so the callbacks can still reach the parent.
void Node::leaveParent(Node* child, bool cleanup) {
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    child->parent_ = nullptr;
    // Without a parent the neutral factors apply, so the child shows its own opacity and colour
    // again.
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B::WHITE);
}

void Node::detachChild(std::size_t index, bool cleanup) {
    Node* child = children_.at(index);
    // Keeps the child alive through its exit callbacks and the erase, since either may drop the
    // last other reference.
    child->retain();
    leaveParent(child, cleanup);
    // onExit may have moved or removed the child already.
    const long now = children_.getIndex(child);
    if (now >= 0) {
        children_.erase(static_cast<std::size_t>(now));
    }
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    const long index = children_.getIndex(child);
    if (index >= 0) {
        detachChild(static_cast<std::size_t>(index), cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        log("Node: removeChildByTag found no child with tag %d", tag);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    } else {
        log("Node: removeChildByName found no child named \"%s\"", name.c_str());
    }
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    Vector<Node*> detached;
    // Emptying children_ first lets exit callbacks add or remove children without disturbing the
    // loop. The local list retains the old children until the end. During these callbacks
    // getChildren no longer lists them, unlike in detachChild.
    detached.swap(children_);
    for (Node* child : detached) {
        leaveParent(child, cleanup);
    }
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) {
        // The parent may hold the last reference, so the node may be destroyed by this call and no
        // member may be touched after it.
        parent_->removeChild(this, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

void Node::setLocalZOrder(int localZOrder) {
    if (localZOrder == localZOrder_) {
        return;
    }
    if (parent_) {
        parent_->reorderChild(this, localZOrder);
    } else {
        // With no parent there is no list to keep sorted. The value is used later by the addChild
        // overload that takes no z-order.
        localZOrder_ = localZOrder;
    }
}

// ---- Geometry ------------------------------------------------------------------------------------------

Vec2 Node::getAnchorPointInPoints() const {
    // An anchor of (0.5, 0.5) on a 200 by 100 node gives (100, 50).
    return Vec2(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

void Node::setScale(float scale) {
    // Both axes go through the virtual setters, so a subclass that overrides those also sees
    // uniform scaling.
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

AffineTransform Node::getNodeToParentTransform() const {
    const float radians = rotation_ * static_cast<float>(M_PI) / 180.0f;
    const float cosine = rotation_ == 0 ? 1.0f : std::cos(radians);
    const float sine = rotation_ == 0 ? 0.0f : std::sin(radians);
    const Vec2 anchor = getAnchorPointInPoints();
    // When the position places the corner, the pivot moves by the anchor offset. With size 200 by
    // 100, a middle anchor and position (10, 20), the pivot is (110, 70) and the unscaled corner
    // lands on (10, 20).
    const Vec2 pivot = ignoreAnchorPointForPosition_ ? position_ + anchor : position_;
    // Scale, then turn clockwise, about the anchor; then put the anchor on the pivot.
    AffineTransform t;
    // The pair (a, b) is where the x axis goes and (c, d) where the y axis goes. At 90 degrees and
    // scale 1 the x axis maps to (0, -1), which is clockwise with y pointing up.
    t.a = cosine * scaleX_;
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    // The translation is whatever remains to bring the anchor onto the pivot. With anchor (100,
    // 50), scale 2, no rotation and pivot (300, 200), it is (300 - 200, 200 - 100) = (100, 100).
    t.tx = pivot.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = pivot.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        // The parent's transform goes on the left so that the node's own is applied first. Nothing
        // is cached, so the cost of each call grows with the depth of the node.
        t = p->getNodeToParentTransform() * t;
    }
    return t;
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    // The offset is added before the transform, so (0, 0) gives the world position of the anchor
    // itself.
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Rect Node::getBoundingBox() const {
    // Only the node's own content size counts; children that reach beyond it don't widen the box.
    return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

bool Node::hitTest(const Vec2& worldPoint) const {
    // Bringing the point into node space keeps the test exact for rotated and scaled nodes, which
    // a bounding box would not. Visibility isn't considered.
    return Rect(Vec2::ZERO, contentSize_).containsPoint(convertToNodeSpace(worldPoint));
}

void Node::visitInDrawOrder(const std::function<void(Node*)>& visitor) {
    // A hidden node hides its whole subtree, whatever the children's own flags say.
    if (!visible_) {
        return;
    }
    // The index carries over from the first loop to the second, which works because children_ is
    // sorted by z-order. The list isn't copied, so a visitor that adds, removes or reorders
    // children would shift the index and skip or repeat some.
    std::size_t i = 0;
    for (; i < children_.size() && children_.at(i)->localZOrder_ < 0; ++i) {
        children_.at(i)->visitInDrawOrder(visitor);
    }
    visitor(this);
    for (; i < children_.size(); ++i) {
        children_.at(i)->visitInDrawOrder(visitor);
    }
}

// ---- Colour and opacity --------------------------------------------------------------------------------

uint8_t Node::parentDisplayedOpacity() const {
    // 255 is the neutral factor, used for a node without a parent or under one that doesn't
    // cascade.
    return parent_ && parent_->cascadeOpacityEnabled_ ? parent_->displayedOpacity_ : 255;
}

Color3B Node::parentDisplayedColor() const {
    return parent_ && parent_->cascadeColorEnabled_ ? parent_->displayedColor_ : Color3B::WHITE;
}

void Node::setOpacity(uint8_t opacity) {
    realOpacity_ = opacity;
    // Starts from the parent's factor so that the product is right at once: opacity 128 under a
    // cascading parent displayed at 128 shows as 64.
    updateDisplayedOpacity(parentDisplayedOpacity());
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    updateDisplayedColor(parentDisplayedColor());
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = multiply(realOpacity_, parentOpacity);
    // The recursion stops where cascading is off, because the children there use the neutral
    // factor and aren't affected by this change.
    if (cascadeOpacityEnabled_) {
        cascadeOpacityToChildren();
    }
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = multiply(realColor_, parentColor);
    if (cascadeColorEnabled_) {
        cascadeColorToChildren();
    }
}

void Node::cascadeOpacityToChildren() {
    // The flag is tested again because setCascadeOpacityEnabled also calls this just after
    // switching it off, when the children must return to the neutral factor.
    const uint8_t opacity = cascadeOpacityEnabled_ ? displayedOpacity_ : 255;
    for (Node* child : children_) child->updateDisplayedOpacity(opacity);
}

void Node::cascadeColorToChildren() {
    const Color3B color = cascadeColorEnabled_ ? displayedColor_ : Color3B::WHITE;
    for (Node* child : children_) child->updateDisplayedColor(color);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacityEnabled_ != enabled) {
        cascadeOpacityEnabled_ = enabled;
        cascadeOpacityToChildren();
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColorEnabled_ != enabled) {
        cascadeColorEnabled_ = enabled;
        cascadeColorToChildren();
    }
}

void Node::setDisplayFrame(SpriteFrame*) {}

void Node::coverWindow() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // The size is read once, so a later change of the window size doesn't reach the node by
    // itself.
    setContentSize(Director::getInstance()->getWinSize());
}

// ---- Life cycle ----------------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before anything else so that schedules and actions added to this node from the
    // children's onEnter start unpaused. The resume then releases those added earlier.
    running_ = true;
    resume();
    // The copy retains the children and fixes the set to visit while callbacks change children_. A
    // child added meanwhile is entered by addChild, and one that has left is skipped by the parent
    // check.
    Vector<Node*> children(children_);
    for (Node* child : children) {
        if (child->parent_ == this) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    Vector<Node*> children(children_);
    for (Node* child : children) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    Vector<Node*> children(children_);
    for (Node* child : children) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    // The node is paused and marked as not running before its children exit, so whatever their
    // callbacks schedule on it is added paused.
    pause();
    running_ = false;
    Vector<Node*> children(children_);
    for (Node* child : children) {
        if (child->parent_ == this) child->onExit();
    }
}

// Removes rather than pauses, so a node attached again after cleanup has nothing to resume and
// must schedule its work anew. It reaches the whole subtree, running or not.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Vector<Node*> children(children_);
    for (Node* child : children) {
        child->cleanup();
    }
}

// ---- Schedules -----------------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // Scheduling before the node is running is allowed: the entry is added paused and onEnter's
    // resume starts it.
    scheduler_->scheduleUpdate(this, priority, !running_);
}

void Node::unscheduleUpdate() {
    scheduler_->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const Scheduler::Callback& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    scheduler_->schedule(callback, this, interval, repeat, delay, !running_, key);
}

void Node::schedule(const Scheduler::Callback& callback, float interval, const std::string& key) {
    // The shorter overloads fill in defaults and end in the full one, so the paused-start rule is
    // applied in one place.
    schedule(callback, interval, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(const Scheduler::Callback& callback, const std::string& key) {
    schedule(callback, 0.0f, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(const Scheduler::Callback& callback, const std::string& key, float interval,
                    unsigned int repeat, float delay) {
    schedule(callback, interval, repeat, delay, key);
}

void Node::scheduleOnce(const Scheduler::Callback& callback, float delay, const std::string& key) {
    // A callback runs repeat + 1 times, so a repeat of 0 gives a single run after the delay.
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    scheduler_->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler_->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler_->unscheduleAllForTarget(this);
}

// Both managers are paused together, or actions would go on while schedules stand still. The
// running_ flag is untouched, so isRunning stays true for a node paused by hand.
void Node::pause() {
    scheduler_->pauseTarget(this);
    actionManager_->pauseTarget(this);
}

void Node::resume() {
    scheduler_->resumeTarget(this);
    actionManager_->resumeTarget(this);
}

// ---- Actions -------------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    // As with schedules, an action given to a node that isn't running waits for onEnter.
    actionManager_->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    actionManager_->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    actionManager_->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager_->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    actionManager_->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager_->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return actionManager_->getNumberOfRunningActionsInTarget(this);
}

}  // namespace engine
