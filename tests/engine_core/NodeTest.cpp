/*
 * Checks the node tree: child order, attachment, transforms, cascading colour and opacity, and how
 * schedules follow a node's running state. Nodes come from create() without a lasting owner, so
 * attaching them to a held parent or retaining them is what keeps them alive across a frame. The
 * fixture's scene is already running, so adding a node to it makes the node enter at once, and
 * removing it makes it exit. Tests that need time to pass step frames explicitly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {

using engine::Color3B;
using engine::Node;
using engine::Size;
using engine::Vec2;

class NodeTest : public enginetest::EngineFixture {
protected:
    Node* named(const std::string& name, int z = 0) {
        Node* node = Node::create();
        node->setName(name);
        node->setLocalZOrder(z);
        return node;
    }
    static std::vector<std::string> names(const engine::Vector<Node*>& nodes) {
        std::vector<std::string> result;
        for (Node* n : nodes) result.push_back(n->getName());
        return result;
    }
};

TEST_F(NodeTest, ChildrenStayInZOrderThenArrivalOrderAndFollowRunTimeChanges) {
    Node* parent = Node::create();
    parent->addChild(named("a"), 1);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 1);
    parent->addChild(named("d"), 0, 7);
    // Sorted by z, with ties in order of arrival: b at -1, d at 0, then a before c, both at 1. The
    // z given to addChild replaces the 0 set by named().
    EXPECT_EQ(names(parent->getChildren()), (std::vector<std::string>{"b", "d", "a", "c"}));

    parent->getChildByName("a")->setLocalZOrder(1);  // the z it has: nothing moves
    EXPECT_EQ(names(parent->getChildren()), (std::vector<std::string>{"b", "d", "a", "c"}));
    parent->reorderChild(parent->getChildByName("a"), 1);  // reordering moves it behind its equals
    EXPECT_EQ(names(parent->getChildren()), (std::vector<std::string>{"b", "d", "c", "a"}));
    // The list is re-sorted by the time it is next read, with no frame needed: 5 is now the
    // highest z, so b goes from first to last.
    parent->getChildByName("b")->setLocalZOrder(5);
    EXPECT_EQ(names(parent->getChildren()), (std::vector<std::string>{"d", "c", "a", "b"}));

    EXPECT_EQ(parent->getChildByTag(7)->getName(), "d");
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    parent->removeChildByTag(7);
    parent->removeChildByName("c");
    // An unknown name is ignored and leaves the list as it was.
    parent->removeChildByName("nobody");
    EXPECT_EQ(names(parent->getChildren()), (std::vector<std::string>{"a", "b"}));
}

TEST_F(NodeTest, InvalidAttachmentsAreRefused) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandChild = Node::create();
    parent->addChild(child);
    child->addChild(grandChild);
    Node* other = Node::create();
    other->addChild(child);        // already has a parent
    grandChild->addChild(parent);  // would be a cycle
    child->addChild(child);
    parent->addChild(nullptr);
    // The first attachment stands: a refused addChild changes neither the child's parent nor the
    // other node's list of children.
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(grandChild->getChildrenCount(), 0u);
    EXPECT_EQ(parent->getParent(), nullptr);
}

TEST_F(NodeTest, DrawOrderPutsTheNodeBetweenItsNegativeAndOtherChildrenAndSkipsHidden) {
    Node* root = named("root");
    Node* back = named("back");
    root->addChild(back, -2);
    back->addChild(named("back.front"), 3);
    root->addChild(named("front"), 0);
    Node* hidden = named("hidden");
    hidden->addChild(named("hidden.child"));
    hidden->setVisible(false);
    root->addChild(hidden, 1);
    root->addChild(named("under"), -1);
    std::vector<std::string> order;
    root->visitInDrawOrder([&order](Node* n) { order.push_back(n->getName()); });
    // A child with negative z is drawn with its whole subtree before its parent, so "back.front"
    // comes ahead of "root" although its own z is 3. The hidden node takes its child with it, even
    // though the child itself is visible.
    EXPECT_EQ(order, (std::vector<std::string>{"back", "back.front", "under", "root", "front"}));
}

// A clockwise quarter turn maps (x, y) to (y, -x), and the parent's position (100, 50) is added
// afterwards. The anchor point thus lands at (100, 50 - 10) = (100, 40), and the corner at (100 -
// 20, 50 + 30) = (80, 80).
TEST_F(NodeTest, TransformsPlaceTheAnchorScaleAndClockwiseRotation) {
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setRotation(90);
    Node* child = Node::create();
    child->setContentSize(Size(40, 20));
    child->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    child->setPosition(10, 0);
    child->setScale(2);
    parent->addChild(child);

    // The parent turns (10, 0) clockwise to (0, -10).
    EXPECT_TRUE(child->convertToWorldSpaceAR(Vec2::ZERO).fuzzyEquals(Vec2(100, 40), 1e-4f));
    // Bottom-left corner: (-20, -10) from the anchor, doubled, is (-30, -20) in the parent, turned to (-20,
    // 30).
    EXPECT_TRUE(child->convertToWorldSpace(Vec2::ZERO).fuzzyEquals(Vec2(80, 80), 1e-4f));
    const Vec2 world(123, 45);
    // Converting there and back must give the starting point; the wider tolerance leaves room for
    // float rounding in both directions.
    EXPECT_TRUE(child->convertToWorldSpace(child->convertToNodeSpace(world)).fuzzyEquals(world, 1e-3f));
    EXPECT_TRUE(
        child->convertToNodeSpaceAR(child->convertToWorldSpaceAR(Vec2(3, 4))).fuzzyEquals(Vec2(3, 4), 1e-3f));

    const engine::Rect box = child->getBoundingBox();  // in the parent's space, unrotated there
    // The scaled size is 80 x 40 and the anchor sits in its middle at (10, 0), so the box starts
    // at 10 - 40 = -30 and 0 - 20 = -20.
    EXPECT_FLOAT_EQ(box.getMinX(), -30);
    EXPECT_FLOAT_EQ(box.getMinY(), -20);
    EXPECT_FLOAT_EQ(box.size.width, 80);
    EXPECT_FLOAT_EQ(box.size.height, 40);

    EXPECT_TRUE(child->hitTest(Vec2(100, 40)));
    // Turned into world space the box covers x from 80 to 120 and y from 0 to 80, so y = 90 lies
    // just outside.
    EXPECT_FALSE(child->hitTest(Vec2(100, 90)));
}

TEST_F(NodeTest, LayersIgnoreTheAnchorForTheirPosition) {
    engine::Layer* layer = engine::Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(1280, 720));
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->convertToWorldSpace(Vec2::ZERO), Vec2(10, 20));
    layer->setScale(0.5f);  // scaled about its middle
    // The middle is at (640, 360), and at half scale the corner moves halfway towards it, by (320,
    // 180). Adding the position (10, 20) gives (330, 200).
    EXPECT_TRUE(layer->convertToWorldSpace(Vec2::ZERO).fuzzyEquals(Vec2(330, 200), 1e-3f));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandChild = Node::create();
    parent->addChild(child);
    child->addChild(grandChild);
    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);  // no cascading yet
    parent->setCascadeOpacityEnabled(true);
    // 128 * 128 / 255 is about 64.25, stored as 64. The flag on the parent decides whether its
    // children are affected.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandChild->getDisplayedOpacity(), 255);  // the child does not cascade
    child->setCascadeOpacityEnabled(true);
    // The grandchild's own 255 is multiplied by the child's displayed 64, not by its own setting
    // of 128, so the effect adds up along the chain.
    EXPECT_EQ(grandChild->getDisplayedOpacity(), 64);
    // Cascading changes the displayed value alone; the value that was set survives, so it can come
    // back on detaching.
    EXPECT_EQ(child->getOpacity(), 128);

    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 0, 100));
    child->setColor(Color3B(51, 255, 255));
    // Each channel is multiplied and divided by 255: 51 * 255 / 255 = 51, 255 * 0 / 255 = 0, 255 *
    // 100 / 255 = 100.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(51, 0, 100));
    EXPECT_EQ(child->getColor(), Color3B(51, 255, 255));

    child->removeFromParentAndCleanup(false);  // a detached node shows its own values
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(51, 255, 255));
}

TEST_F(NodeTest, SchedulesRunWhileRunningPauseWhenDetachedAndGoWithCleanup) {
    Node* node = Node::create();
    // The node spends several frames without a parent; without this reference the pool or the
    // removal would free it.
    node->retain();
    int ticks = 0, once = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    node->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
    engine::testing::stepFrames(5);
    EXPECT_EQ(ticks, 0);  // not running yet

    scene_->addChild(node);
    EXPECT_TRUE(node->isRunning());
    engine::testing::advance(1.0f);
    // One second at 60 frames per second gives 60 ticks; the five frames before the node was
    // attached add nothing.
    EXPECT_EQ(ticks, 60);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(node->isScheduled("once"));

    node->removeFromParentAndCleanup(false);
    engine::testing::stepFrames(10);
    EXPECT_EQ(ticks, 60);
    scene_->addChild(node);
    engine::testing::stepFrames(10);
    // Detaching without cleanup keeps the schedule but pauses it: the ten detached frames are not
    // caught up, so 60 + 10 = 70.
    EXPECT_EQ(ticks, 70);

    node->removeFromParent();  // with cleanup
    EXPECT_FALSE(node->isScheduled("tick"));
    scene_->addChild(node);
    engine::testing::stepFrames(10);
    // Cleanup dropped the schedule for good, so entering the scene again does not revive it.
    EXPECT_EQ(ticks, 70);
    node->removeFromParent();
    node->release();
}

TEST_F(NodeTest, DestroyedNodeLeavesNoCallbackBehind) {
    int ticks = 0;
    Node* node = Node::create();
    node->schedule([&](float) { ++ticks; }, "tick");
    // Holds a bare pointer to its own node. If the schedule outlived the node, the second and
    // third frames would write to freed memory.
    node->schedule([node](float) { node->setPositionX(node->getPositionX() + 1); }, "move");
    // Never attached: freed by the pool at the end of the next frame.
    engine::testing::stepFrames(3);
    EXPECT_EQ(ticks, 0);
}

TEST_F(NodeTest, ANodeCanRemoveItselfFromItsOwnCallbacksAndActions) {
    // Only the parent holds these nodes: removal frees them while their own callback or action is running.
    Node* byTimer = Node::create();
    scene_->addChild(byTimer);
    byTimer->scheduleOnce([byTimer](float) { byTimer->removeFromParent(); }, 0.1f, "leave");
    // A second schedule on the same node, so the removal drops another entry while the scheduler
    // is still working on this node.
    byTimer->schedule([](float) {}, "other");
    Node* byAction = Node::create();
    scene_->addChild(byAction);
    // The MoveBy after the callback leaves the sequence unfinished when its node goes; the
    // remaining step must not run on the freed target.
    byAction->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.1f), engine::CallFuncN::create([](Node* n) { n->removeFromParent(); }),
        engine::MoveBy::create(1, Vec2(1, 1))));
    engine::testing::advance(0.5f);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

class Updating : public Node {
public:
    static Updating* create() { return engine::createAutoreleased<Updating>(); }
    void update(float dt) override { elapsed += dt; }
    // Sums the time steps, so a test can check the values passed to update() and not just the
    // number of calls.
    float elapsed = 0;
};

TEST_F(NodeTest, ScheduledUpdateReceivesTheFrameTime) {
    Updating* node = Updating::create();
    // Requested before the node is attached; the updates begin once it runs in the scene.
    node->scheduleUpdate();
    scene_->addChild(node);
    engine::testing::stepFrames(30, 0.02f);
    // 30 frames of 0.02 s make 0.6 s; the tolerance covers the rounding of 30 float additions.
    EXPECT_NEAR(node->elapsed, 0.6f, 1e-4f);
    node->unscheduleUpdate();
    engine::testing::stepFrames(5);
    EXPECT_NEAR(node->elapsed, 0.6f, 1e-4f);
}

TEST_F(NodeTest, ChildrenEnterAndExitWithTheirParent) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // Having a parent is not enough: the parent is not in a running scene yet, so the child does
    // not run either.
    EXPECT_FALSE(child->isRunning());
    scene_->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    scene_->removeChild(parent);
    EXPECT_FALSE(child->isRunning());
}

}  // namespace
