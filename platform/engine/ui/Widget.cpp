/*
 * Turns raw touches into widget events, and keeps the state and size rules that subclasses build
 * on. The touch listener calls the virtual `onTouch...` methods; they update the highlight, pass
 * the event up the widget ancestors and tell the widget's own listeners. State changes meet in
 * `applyBrightStyle`, which picks one look and calls its hook. Size changes go through
 * `Node::setContentSize` and then `onSizeChanged`, where subclasses place their pictures.
 */
#include "engine/ui/Widget.h"

#include "engine/base/Director.h"
#include "engine/draw/ClippingNode.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace ui {

Widget* Widget::create() {
    return createAutoreleased<Widget>();
}

Widget::~Widget() {
    // The listener's callbacks hold a bare `this`, so it must leave the dispatcher before the
    // widget is gone.
    if (touchListener_) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_);
        touchListener_->release();
    }
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Calls a state hook, so a subclass that wants its normal look from the start makes its
    // pictures before calling this `init`.
    setBright(true);
    return true;
}

void Widget::setTouchEnabled(bool enabled) {
    // Keeps a repeated enable from adding a second listener and losing the pointer to the first.
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (enabled) {
        touchListener_ = EventListenerTouchOneByOne::create();
        touchListener_->retain();
        touchListener_->setSwallowTouches(swallowTouches_);
        // The lambdas call virtual methods, so overrides in subclasses receive the touches.
        touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        dispatcher->addEventListenerWithSceneGraphPriority(touchListener_, this);
    } else if (touchListener_) {
        dispatcher->removeEventListener(touchListener_);
        touchListener_->release();
        touchListener_ = nullptr;
    }
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (touchListener_) touchListener_->setSwallowTouches(swallow);
}

bool Widget::isAncestorsVisible() const {
    // Starts at the widget itself, unlike `isAncestorsEnabled`, which starts at the parent and
    // leaves the widget's own state to the caller.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool Widget::isAncestorsEnabled() const {
    for (const Node* node = getParent(); node; node = node->getParent()) {
        auto* widget = dynamic_cast<const Widget*>(node);
        if (widget && !widget->isEnabled()) return false;
    }
    return true;
}

// The point must lie inside the clip of each clipping ancestor, be it a clipping node or a layout
// with clipping on; one miss hides it.
bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (const Node* node = getParent(); node; node = node->getParent()) {
        if (auto* clipping = dynamic_cast<const ClippingNode*>(node)) {
            if (!clipping->isPointInsideClip(worldPoint)) return false;
        } else if (auto* layout = dynamic_cast<const Layout*>(node)) {
            if (layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
        }
    }
    return true;
}

bool Widget::isPointOnWidget(const Vec2& worldPoint) const {
    return hitTest(worldPoint) && isClippingParentContainsPoint(worldPoint);
}

Widget* Widget::getWidgetParent() const {
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) return widget;
    }
    return nullptr;
}

bool Widget::onTouchBegan(Touch* touch, Event* /*event*/) {
    touchBeganPosition_ = touch->getLocation();
    const bool hit =
        isEnabled() && isAncestorsVisible() && isAncestorsEnabled() && isPointOnWidget(touchBeganPosition_);
    if (!hit) return false;
    setHighlighted(true);
    // Ancestors and listeners may remove the widget, so it holds itself until both have run.
    retain();
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    reportTouch(TouchEventType::BEGAN);
    release();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* /*event*/) {
    touchMovePosition_ = touch->getLocation();
    // The highlight follows the finger: it goes off when the finger leaves and comes back when it
    // returns. `onTouchEnded` relies on it.
    setHighlighted(isPointOnWidget(touchMovePosition_));
    retain();
    propagateTouchEvent(TouchEventType::MOVED, touch);
    reportTouch(TouchEventType::MOVED);
    release();
}

void Widget::onTouchEnded(Touch* touch, Event* /*event*/) {
    touchEndPosition_ = touch->getLocation();
    // Taken from the highlight and not from the end position, and read before ancestors can change
    // it. An ancestor that clears the highlight on hearing the last MOVED so turns the end into
    // CANCELED.
    const bool onWidget = highlighted_;
    retain();
    propagateTouchEvent(onWidget ? TouchEventType::ENDED : TouchEventType::CANCELED, touch);
    setHighlighted(false);
    reportTouch(onWidget ? TouchEventType::ENDED : TouchEventType::CANCELED);
    release();
}

void Widget::onTouchCancelled(Touch* touch, Event* /*event*/) {
    touchEndPosition_ = touch->getLocation();
    retain();
    setHighlighted(false);
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    reportTouch(TouchEventType::CANCELED);
    release();
}

void Widget::reportTouch(TouchEventType type) {
    // Copies: a callback may replace the listeners or remove the widget.
    TouchEventCallback touchCallback = touchCallback_;
    ClickCallback clickCallback = clickCallback_;
    retain();
    if (touchCallback) touchCallback(this, type);
    // A click follows the ENDED report. It uses the copy made above, so a click listener replaced
    // by the touch listener takes effect from the next touch.
    if (type == TouchEventType::ENDED && clickCallback) clickCallback(this);
    release();
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, this, touch);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // Passes on the original sender, not this widget. An override that doesn't call this version
    // stops the event from going higher.
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Enabling also makes the widget bright again, even if `setBright(false)` was called
    // separately before.
    setBright(enabled);
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    // Applied even when the value is the same; subclasses use this to refresh the look after
    // loading a picture.
    applyBrightStyle();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    applyBrightStyle();
}

void Widget::applyBrightStyle() {
    // Not being bright wins over the highlight, which is kept: a highlighted widget made bright
    // again goes straight to the pressed look.
    if (!bright_) {
        brightStyle_ = BrightStyle::NONE;
        onPressStateChangedToDisabled();
    } else if (highlighted_) {
        brightStyle_ = BrightStyle::HIGHLIGHT;
        onPressStateChangedToPressed();
    } else {
        brightStyle_ = BrightStyle::NORMAL;
        onPressStateChangedToNormal();
    }
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
    // Calls the `Node` version, because the widget's own `setContentSize` would overwrite the
    // remembered custom size.
    Node::setContentSize(ignore ? getVirtualRendererSize() : customSize_);
    onSizeChanged();
}

void Widget::setContentSize(const Size& size) {
    // Remembered even while sizes are ignored: with a 120x40 picture, asking for 200x50 leaves
    // 120x40 until ignoring is turned off, and then gives 200x50.
    customSize_ = size;
    Node::setContentSize(ignoreSize_ ? getVirtualRendererSize() : size);
    onSizeChanged();
}

void Widget::updateContentSizeFromRenderer() {
    if (ignoreSize_) {
        customSize_ = getVirtualRendererSize();
        Node::setContentSize(customSize_);
    }
    // Needed in both modes, since a new picture must be laid out even when the widget's size
    // stays.
    onSizeChanged();
}

void Widget::adaptSizeRuleToScale9(bool scale9Enabled) {
    if (scale9Enabled) {
        // Callers must pass only real changes: a second enable would save the false set below, and
        // the earlier rule would be lost.
        ignoreBeforeScale9_ = ignoreSize_;
        ignoreContentAdaptWithSize(false);
    } else {
        ignoreContentAdaptWithSize(ignoreBeforeScale9_);
    }
}

}  // namespace ui
}  // namespace engine
