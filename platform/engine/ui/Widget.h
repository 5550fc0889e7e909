#pragma once

#include <functional>

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/node/Node.h"

namespace engine {
namespace ui {

// Base of the UI widgets: touch handling, the enabled/bright/highlighted states and the content-size rule.
//
// Touch: a touch-enabled widget claims a touch that begins on it (its content rectangle in world space)
// while it and every ancestor are visible and enabled and no clipping ancestor hides the point. It then
// reports BEGAN, MOVED for every move, and at the end ENDED when the finger is still on it (plus the
// click listener) or CANCELED when the finger has moved off (or the system cancelled the touch). It
// swallows the touches it claims unless told otherwise. Parent widgets hear their children's touches
// through `interceptTouchEvent` (a scroll view scrolls this way while a button in it is dragged).
//
// Size: widgets that show a picture follow the picture's size while `ignoreContentAdaptWithSize` is on
// (their default); `setContentSize` then only takes effect once it is turned off.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    enum class TextureResType { LOCAL = 0, PLIST = 1 };
    enum class BrightStyle { NONE, NORMAL, HIGHLIGHT };

    using TouchEventCallback = std::function<void(Ref*, TouchEventType)>;
    using ClickCallback = std::function<void(Ref*)>;

    static Widget* create();
    Widget() = default;
    ~Widget() override;
    bool init() override;

    // ---- Touch -----------------------------------------------------------------------------------------
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    void addTouchEventListener(TouchEventCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // Called on each widget ancestor for the touches of its descendants; the default passes it upwards.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
    const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
    const Vec2& getTouchEndPosition() const { return touchEndPosition_; }

    // ---- Hit testing -----------------------------------------------------------------------------------
    // The point lies on the widget and no clipping ancestor hides it there.
    bool isPointOnWidget(const Vec2& worldPoint) const;
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    bool isAncestorsVisible() const;
    bool isAncestorsEnabled() const;

    // ---- States ----------------------------------------------------------------------------------------
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    BrightStyle getBrightStyle() const { return brightStyle_; }

    // ---- Size ------------------------------------------------------------------------------------------
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    void setContentSize(const Size& size) override;
    const Size& getCustomSize() const { return customSize_; }
    // The size of what the widget shows (its picture or text); the content size while ignoring sizes.
    virtual Size getVirtualRendererSize() const { return getContentSize(); }
    virtual Node* getVirtualRenderer() { return this; }

    // The nearest ancestor that is a widget, or null.
    Widget* getWidgetParent() const;

protected:
    // State hooks for the widgets that show different pictures when pressed or disabled.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    // Called when the content size changed, for laying out renderers.
    virtual void onSizeChanged() {}
    // Re-applies the size rule after the picture changed; while ignoring, the picture's size also
    // becomes the custom size, so a later switch to custom sizing starts from it.
    void updateContentSizeFromRenderer();
    // Stretchable pictures take custom sizes; switching back restores the rule in force before.
    void adaptSizeRuleToScale9(bool scale9Enabled);

    // Hands the touch to the listener and the click listener, keeping the widget alive meanwhile.
    void reportTouch(TouchEventType type);
    void propagateTouchEvent(TouchEventType type, Touch* touch);

    bool ignoreSize_ = false;
    bool ignoreBeforeScale9_ = false;

private:
    void applyBrightStyle();

    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    BrightStyle brightStyle_ = BrightStyle::NONE;
    Size customSize_;
    EventListenerTouchOneByOne* touchListener_ = nullptr;
    TouchEventCallback touchCallback_;
    ClickCallback clickCallback_;
    Vec2 touchBeganPosition_;
    Vec2 touchMovePosition_;
    Vec2 touchEndPosition_;
};

}  // namespace ui
}  // namespace engine
