#pragma once

#include "engine/ui/Layout.h"

namespace engine {
namespace ui {

// A clipping window onto a larger inner container. Children added to the scroll view go into the inner
// container. Dragging (on the view itself, or on a widget inside it once the finger has moved a few
// points, which then ends that widget's touch as CANCELED) moves the container along the allowed
// directions within its bounds: its left edge never right of the view's left edge, its right edge never
// left of the view's right edge, and the same vertically. With bounce on, a drag may pull the container
// past an edge, at half the finger's speed and by at most a quarter of the view; when the finger lifts
// it slides back inside in a fraction of a second. The view starts on the top (and left) of its
// container, and keeps the container's top edge in place when the container is resized.
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };

    // Distance a finger travels before a touch on a child becomes a drag of the view.
    static constexpr float kDragThreshold = 7;
    // How far past an edge a bouncing drag may go, as a fraction of the view, and how long the way back
    // takes.
    static constexpr float kBounceLimit = 0.25f;
    static constexpr float kBounceBackTime = 0.3f;

    static ScrollView* create();
    ScrollView() = default;
    ~ScrollView() override;
    bool init() override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    Layout* getInnerContainer() const { return inner_; }
    // At least the view's size on both axes.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Placed as given (not clamped).
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBar_; }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0 is the top (or left), 100 the bottom (or right).
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    // Moves there over `time` seconds of frames, slowing down towards the end when attenuated.
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    bool isAutoScrolling() const { return autoScrolling_; }
    void stopAutoScroll() { autoScrolling_ = false; }

    // ---- Children go into the inner container ---------------------------------------------------------
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    const Vector<Node*>& getChildren() const { return inner_->getChildren(); }
    std::size_t getChildrenCount() const { return inner_->getChildrenCount(); }
    Node* getChildByTag(int tag) const { return inner_->getChildByTag(tag); }
    Node* getChildByName(const std::string& name) const { return inner_->getChildByName(name); }

    void setContentSize(const Size& size) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    void update(float dt) override;

private:
    Vec2 minPosition() const;
    Vec2 clamp(const Vec2& position) const;
    void dragBy(const Vec2& delta);
    void bounceBack();
    void startAutoScroll(const Vec2& target, float time, bool attenuated);
    float verticalTarget(float percent) const;
    float horizontalTarget(float percent) const;

    Layout* inner_ = nullptr;
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false;
    bool scrollBar_ = true;
    bool autoScrolling_ = false;
    bool attenuated_ = false;
    float autoScrollTime_ = 0;
    float autoScrollElapsed_ = 0;
    Vec2 autoScrollStart_;
    Vec2 autoScrollTarget_;
};

}  // namespace ui
}  // namespace engine
