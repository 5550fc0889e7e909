/*
 * Scrolls by moving one inner container under a clipping view. Touches on the view and touches
 * reported by widgets inside it both end in dragBy, and lifting the finger calls bounceBack, which
 * may start an auto-scroll that update then carries forward frame by frame. Positions are those of
 * the container's bottom-left corner, so on each axis they run from a low value of zero or less up
 * to 0. A new touch or a jump clears autoScrolling_, so that the animation does not fight it.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace ui {

ScrollView* ScrollView::create() {
    return createAutoreleased<ScrollView>();
}

ScrollView::~ScrollView() {
    if (inner_) inner_->release();
}

bool ScrollView::init() {
    // The container exists before Layout::init so that overrides reached from there have something
    // to work on.
    inner_ = Layout::create();
    if (!inner_) return false;
    inner_->retain();
    if (!Layout::init()) return false;
    inner_->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // The qualified call is needed because this class's own addChild would try to put the
    // container into itself.
    Node::addChild(inner_, 1);
    setClippingEnabled(true);
    setTouchEnabled(true);
    // Auto-scrolling and the slide back advance only through update.
    scheduleUpdate();
    return true;
}

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // Passing the current size again makes the container grow with the view and puts its position
    // back in range. It does not shrink again: a view going from 300 to 400 and back leaves a
    // container of 400.
    if (inner_) setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    const Size newSize(std::max(size.width, view.width), std::max(size.height, view.height));
    const Size oldSize = inner_->getContentSize();
    Vec2 position = inner_->getPosition();
    // With a view of 100, growing the container from 100 to 300 moves y from 0 to -200, so its top
    // stays at 100.
    position.y += oldSize.height - newSize.height;  // the top edge stays where it was
    inner_->setContentSize(newSize);
    // Clamping reads the container's size, so it must follow the resize.
    inner_->setPosition(clamp(position));
}

const Size& ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    inner_->setPosition(position);
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return inner_->getPosition();
}

// The lowest allowed position: a view of 100 on a container of 300 gives -200. At that y the top
// is in view, at 0 the bottom. An axis with nothing to scroll gives 0.
Vec2 ScrollView::minPosition() const {
    const Size& view = getContentSize();
    const Size& inner = inner_->getContentSize();
    return Vec2(std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height));
}

Vec2 ScrollView::clamp(const Vec2& position) const {
    const Vec2 low = minPosition();
    return Vec2(std::min(0.0f, std::max(low.x, position.x)), std::min(0.0f, std::max(low.y, position.y)));
}

namespace {

// One axis of a drag with bounce: inside [low, 0] the container follows the finger; past an edge it
// moves half as far as the finger, and at most `limit` beyond the edge. The container's place is mapped
// back to where the finger would be, moved by the step, and mapped forward again.
float bouncedAxis(float position, float step, float low, float limit) {
    const auto inside = [low](float v) { return std::min(0.0f, std::max(low, v)); };
    // The part past an edge counts double, undoing the halving. With low -200, position 10 and
    // step 20, the finger is at 40 and the target is 20; a step of -30 instead gives -10, back
    // inside at full speed.
    const float finger = inside(position) + 2 * (position - inside(position)) + step;
    const float target = inside(finger) + (finger - inside(finger)) / 2;
    // With a limit of 25 the position stays between low - 25 and 25.
    return std::min(limit, std::max(low - limit, target));
}

}  // namespace

void ScrollView::dragBy(const Vec2& delta) {
    Vec2 step = delta;
    // NONE matches both tests, so neither axis moves.
    if (direction_ == Direction::VERTICAL || direction_ == Direction::NONE) step.x = 0;
    if (direction_ == Direction::HORIZONTAL || direction_ == Direction::NONE) step.y = 0;
    if (!bounce_) {
        inner_->setPosition(clamp(inner_->getPosition() + step));
        return;
    }
    const Vec2 position = inner_->getPosition();
    const Vec2 low = minPosition();
    const Size& view = getContentSize();
    inner_->setPosition(Vec2(bouncedAxis(position.x, step.x, low.x, view.width * kBounceLimit),
                             bouncedAxis(position.y, step.y, low.y, view.height * kBounceLimit)));
}

void ScrollView::bounceBack() {
    const Vec2 inside = clamp(inner_->getPosition());
    // Clamping returns an in-range position unchanged, so the exact comparison starts no slide
    // when there is nothing to correct.
    if (inside != inner_->getPosition()) startAutoScroll(inside, kBounceBackTime, true);
}

// Vertical percentages run against y: with a lowest position of -200, 0 gives -200 (the top), 25
// gives -150 and 100 gives 0. NaN and both infinities count as 0; other values are limited to
// 0..100.
float ScrollView::verticalTarget(float percent) const {
    const float p = std::isfinite(percent) ? std::min(100.0f, std::max(0.0f, percent)) : 0.0f;
    return minPosition().y * (1 - p / 100);
}

float ScrollView::horizontalTarget(float percent) const {
    const float p = std::isfinite(percent) ? std::min(100.0f, std::max(0.0f, percent)) : 0.0f;
    // Here the percentage runs with the distance: 25 of -200 gives -50, and 0 is the left edge.
    return minPosition().x * p / 100;
}

void ScrollView::jumpToTop() {
    jumpToPercentVertical(0);
}
void ScrollView::jumpToBottom() {
    jumpToPercentVertical(100);
}
void ScrollView::jumpToLeft() {
    jumpToPercentHorizontal(0);
}
void ScrollView::jumpToRight() {
    jumpToPercentHorizontal(100);
}

void ScrollView::jumpToPercentVertical(float percent) {
    // Otherwise the next update would overwrite the jump.
    autoScrolling_ = false;
    inner_->setPosition(Vec2(inner_->getPositionX(), verticalTarget(percent)));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    autoScrolling_ = false;
    inner_->setPosition(Vec2(horizontalTarget(percent), inner_->getPositionY()));
}

void ScrollView::scrollToTop(float time, bool attenuated) {
    scrollToPercentVertical(0, time, attenuated);
}
void ScrollView::scrollToBottom(float time, bool attenuated) {
    scrollToPercentVertical(100, time, attenuated);
}
void ScrollView::scrollToLeft(float time, bool attenuated) {
    scrollToPercentHorizontal(0, time, attenuated);
}
void ScrollView::scrollToRight(float time, bool attenuated) {
    scrollToPercentHorizontal(100, time, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    // There is one target for both axes, so starting a vertical scroll freezes a horizontal one
    // where it stands.
    startAutoScroll(Vec2(inner_->getPositionX(), verticalTarget(percent)), time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    startAutoScroll(Vec2(horizontalTarget(percent), inner_->getPositionY()), time, attenuated);
}

void ScrollView::startAutoScroll(const Vec2& target, float time, bool attenuated) {
    // Written as a negation so that NaN is caught along with zero and negative times. The target
    // is then reached at once, and update only divides by a positive, finite time.
    if (!(time > 0) || !std::isfinite(time)) {
        autoScrolling_ = false;
        inner_->setPosition(target);
        return;
    }
    autoScrolling_ = true;
    attenuated_ = attenuated;
    autoScrollTime_ = time;
    autoScrollElapsed_ = 0;
    // Starting from the present place lets a new scroll take over from a running one without a
    // jump.
    autoScrollStart_ = inner_->getPosition();
    autoScrollTarget_ = target;
}

void ScrollView::update(float dt) {
    Layout::update(dt);
    if (!autoScrolling_) return;
    autoScrollElapsed_ += dt;
    // Capped at 1 so that a long frame cannot overshoot.
    float t = std::min(1.0f, autoScrollElapsed_ / autoScrollTime_);
    // Cubic slowing: halfway through the time, 1 - 0.5 * 0.5 * 0.5 puts the container at 0.875 of
    // the way.
    if (attenuated_) t = 1 - (1 - t) * (1 - t) * (1 - t);
    inner_->setPosition(autoScrollStart_ + (autoScrollTarget_ - autoScrollStart_) * t);
    if (autoScrollElapsed_ >= autoScrollTime_) {
        // Lands on the exact target, free of rounding in the interpolation.
        inner_->setPosition(autoScrollTarget_);
        autoScrolling_ = false;
    }
}

void ScrollView::addChild(Node* child) {
    inner_->addChild(child);
}
void ScrollView::addChild(Node* child, int localZOrder) {
    inner_->addChild(child, localZOrder);
}
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    inner_->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}
void ScrollView::removeChild(Node* child, bool cleanup) {
    inner_->removeChild(child, cleanup);
}
void ScrollView::removeAllChildren() {
    // Empties the container, which itself stays in the view.
    inner_->removeAllChildren();
}
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    inner_->removeAllChildrenWithCleanup(cleanup);
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    const bool claimed = Layout::onTouchBegan(touch, event);
    // A touch the view does not claim leaves a running scroll alone.
    if (claimed) autoScrolling_ = false;
    return claimed;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    // A drag on the view itself has no threshold; the container moves from the first step.
    dragBy(touch->getDelta());
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    bounceBack();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    bounceBack();
}

// Receives the touches of a widget inside the view. Travel is measured from where the touch began
// and only along the scroll direction, so a sideways move in a vertical view does not count.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    Layout::interceptTouchEvent(type, sender, touch);
    if (type == TouchEventType::BEGAN) {
        autoScrolling_ = false;
        return;
    }
    if (type == TouchEventType::ENDED || type == TouchEventType::CANCELED) {
        bounceBack();
        return;
    }
    const Vec2 travel = touch->getLocation() - sender->getTouchBeganPosition();
    float distance = 0;
    switch (direction_) {
        case Direction::VERTICAL:
            distance = std::fabs(travel.y);
            break;
        case Direction::HORIZONTAL:
            distance = std::fabs(travel.x);
            break;
        case Direction::BOTH:
            // Straight-line distance: a travel of (5, 6) is about 7.8 and passes the threshold of
            // 7, though neither axis does alone.
            distance = travel.length();
            break;
        case Direction::NONE:
            return;
    }
    if (distance > kDragThreshold) {
        sender->setHighlighted(false);
        // Only the latest step is applied, so the container does not leap by the distance already
        // spent reaching the threshold.
        dragBy(touch->getDelta());
    }
}

}  // namespace ui
}  // namespace engine
