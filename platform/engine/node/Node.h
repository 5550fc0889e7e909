#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Vector.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class Action;
class ActionManager;
class SpriteFrame;

// An element of the scene graph. A node owns its children (each retained while attached) and keeps them in
// draw order: ascending local z-order, equal z-orders in the order they were added or last reordered.
//
// Geometry: the position is where the anchor point (a fraction of the content size) sits in the parent's
// space; the node is scaled about its anchor and rotated clockwise by `rotation` degrees.
//
// A node is "running" while it is part of the running scene: `onEnter` starts its schedules and actions and
// `onExit` pauses them; `cleanup` removes them for good. Removing a child cleans it up unless asked not to.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    Node();
    ~Node() override;
    virtual bool init();

    // ---- Children --------------------------------------------------------------------------------------
    // A child already attached to a parent is refused with a log line.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    // Moves the child behind the other children of that z-order (also when its z-order stays).
    virtual void reorderChild(Node* child, int localZOrder);

    // The first child (in draw order) with the tag or name, or null.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T getChildByName(const std::string& name) const {
        return dynamic_cast<T>(getChildByName(name));
    }
    const Vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    // ---- Identity --------------------------------------------------------------------------------------
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    // ---- Order and visibility --------------------------------------------------------------------------
    // A new z-order moves the node behind its new equals; setting the z-order it has changes nothing.
    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // ---- Geometry --------------------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position) { position_ = position; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    // With this set the anchor stays a pivot for scale and rotation, but the position places the node's
    // bottom-left corner (scenes and layers work this way).
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
    virtual void setContentSize(const Size& size) { contentSize_ = size; }
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX) { scaleX_ = scaleX; }
    virtual void setScaleY(float scaleY) { scaleY_ = scaleY; }
    // The horizontal scale; use getScaleX/getScaleY when they differ.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    // Maps the node's own space into its parent's.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    // Maps the node's own space into the space of the top of its tree (the scene's, when attached).
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // The same, with points relative to the anchor point.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    // The content rectangle as seen in the parent's space.
    Rect getBoundingBox() const;

    // Hit test for input: true when the world point falls on the node. The default checks the content
    // rectangle; widgets override it for their own shapes.
    virtual bool hitTest(const Vec2& worldPoint) const;

    // Calls the visitor for every visible node of this subtree in draw order: the children of negative
    // z-order, then the node itself, then the others. Reversed, this is topmost-first order.
    void visitInDrawOrder(const std::function<void(Node*)>& visitor);

    // ---- Colour and opacity ----------------------------------------------------------------------------
    // The node's own values; the displayed ones also carry the parent's when cascading is on for the parent.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    // Whether this node's displayed opacity/colour multiplies into its children's.
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacityEnabled_; }
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColorEnabled_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // Frame animation hook: drawables that show sprite frames override these.
    virtual void setDisplayFrame(SpriteFrame* frame);
    virtual SpriteFrame* getDisplayFrame() const { return nullptr; }

    // ---- Life cycle ------------------------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops and removes the actions and schedules of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // ---- Schedules -------------------------------------------------------------------------------------
    // Calls update(dt) every frame while running.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    // Keyed callbacks of this node: after `delay`, every `interval` seconds (every frame when 0), repeat + 1
    // times in total (forever by default). They run only while the node is running and go with its cleanup.
    void schedule(const Scheduler::Callback& callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void schedule(const Scheduler::Callback& callback, float interval, const std::string& key);
    void schedule(const Scheduler::Callback& callback, const std::string& key);
    void schedule(const Scheduler::Callback& callback, const std::string& key, float interval,
                  unsigned int repeat = Scheduler::kRepeatForever, float delay = 0);
    void scheduleOnce(const Scheduler::Callback& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Pauses or resumes this node's schedules and actions (not its children's).
    virtual void pause();
    virtual void resume();

    // ---- Actions ---------------------------------------------------------------------------------------
    // Starts the action on this node and returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }

protected:
    // Scenes and layers: the window's size, anchored in the middle, positioned by the bottom-left corner.
    void coverWindow();
    // Passes the displayed values on to the children when cascading is on.
    void cascadeOpacityToChildren();
    void cascadeColorToChildren();

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(std::size_t index, bool cleanup);
    // Exit (when running), clean-up (when asked) and the displayed values of a child leaving this node.
    void leaveParent(Node* child, bool cleanup);
    uint8_t parentDisplayedOpacity() const;
    Color3B parentDisplayedColor() const;

    Node* parent_ = nullptr;
    Vector<Node*> children_;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    int tag_ = INVALID_TAG;
    std::string name_;
    bool visible_ = true;
    bool running_ = false;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchorPointForPosition_ = false;

    uint8_t realOpacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    Color3B realColor_ = Color3B::WHITE;
    Color3B displayedColor_ = Color3B::WHITE;
    bool cascadeOpacityEnabled_ = false;
    bool cascadeColorEnabled_ = false;

    Scheduler* scheduler_;
    ActionManager* actionManager_;
};

}  // namespace engine
