/*
 * Drives touches, keys and custom events through the director's event dispatcher and checks which
 * listeners hear them and in what order. Widgets made by panel() and plain listeners made by
 * recorder() append to one shared log, events_, which the tests compare with an expected sequence
 * and clear between steps. For touches, the scene graph decides who is hit: drawing order,
 * visibility, clipping and membership in the running scene all count. Listeners with a fixed
 * priority run before or after the scene's own, depending on the sign of the priority.
 */
#include "UiFixture.h"

namespace {

using engine::Event;
using engine::EventKeyboard;
using engine::EventListenerKeyboard;
using engine::EventListenerTouchOneByOne;
using engine::EventTouch;
using engine::Node;
using engine::Size;
using engine::Touch;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Layout;
using engine::ui::Widget;

using Phase = EventTouch::EventCode;

class InputTest : public uitest::UiFixture {
protected:
    engine::EventDispatcher* dispatcher() { return director_->getEventDispatcher(); }

    // A touchable layout of the given size at the given bottom-left corner that logs its touch phases.
    Layout* panel(const std::string& name, const Vec2& origin, const Size& size, Node* parent, int z = 0) {
        Layout* layout = Layout::create();
        layout->setName(name);
        layout->setContentSize(size);
        layout->setPosition(origin);
        layout->setTouchEnabled(true);
        // The name is captured by value because the handler runs long after panel() has returned.
        layout->addTouchEventListener([this, name](engine::Ref*, Widget::TouchEventType type) {
            // The event type indexes this table, so its order must match the values of
            // Widget::TouchEventType.
            static const char* names[] = {"began", "moved", "ended", "canceled"};
            events_.push_back(name + " " + names[static_cast<int>(type)]);
        });
        parent->addChild(layout, z);
        return layout;
    }

    // A plain listener on a node that logs and claims every touch.
    EventListenerTouchOneByOne* recorder(const std::string& name, Node* node, bool swallow) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [this, name](Touch*, Event*) {
            events_.push_back(name);
            return true;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // Filled by the listeners in the order they are called; gtest builds a new fixture for each
    // test, so it starts empty.
    std::vector<std::string> events_;
};

TEST_F(InputTest, WidgetReportsTheFourPhasesAndCancelsWhenTheFingerLeaves) {
    Layout* button = panel("b", Vec2(100, 100), Size(100, 50), scene_);
    int clicks = 0;
    button->addClickEventListener([&](engine::Ref*) { ++clicks; });

    // The widget covers x 100 to 200 and y 100 to 150, so all three points are inside. The first
    // begins the touch, each later one moves it, and the lift at the last point ends it.
    engine::testing::dragAlong({Vec2(120, 120), Vec2(130, 125), Vec2(150, 140)});
    EXPECT_EQ(events_, (std::vector<std::string>{"b began", "b moved", "b moved", "b ended"}));
    EXPECT_EQ(clicks, 1);

    events_.clear();
    engine::testing::dragAlong({Vec2(120, 120), Vec2(400, 400)});  // off the widget, lifted there
    EXPECT_EQ(events_, (std::vector<std::string>{"b began", "b moved", "b canceled"}));
    // A canceled touch is no click, so the count stays where the first drag left it.
    EXPECT_EQ(clicks, 1);

    events_.clear();
    // Only the place of the lift decides: (140, 130) is inside again, so the touch ends normally
    // and clicks.
    engine::testing::dragAlong({Vec2(120, 120), Vec2(400, 400), Vec2(140, 130)});  // off and back on
    EXPECT_EQ(events_.back(), "b ended");
    EXPECT_EQ(clicks, 2);

    events_.clear();
    engine::testing::touch(Vec2(120, 120), Phase::BEGAN);
    engine::testing::touch(Vec2(120, 120), Phase::CANCELLED);  // the system took the touch away
    EXPECT_EQ(events_, (std::vector<std::string>{"b began", "b canceled"}));
    // The two clicks come from the first drag and the one that returned; a touch canceled by the
    // system adds none, even though the finger never left the widget.
    EXPECT_EQ(clicks, 2);
}

TEST_F(InputTest, TopmostWidgetGetsTheTouchAndSwallowsIt) {
    panel("low", Vec2(0, 0), Size(200, 200), scene_, 1);
    Layout* high = panel("high", Vec2(100, 100), Size(200, 200), scene_, 2);
    panel("later", Vec2(150, 150), Size(10, 10), scene_, 1);  // same z as low, added later, below high

    engine::testing::tapAt(Vec2(150, 150));  // all three overlap here
    // One entry per phase and only from high: a swallowed touch reaches neither of the widgets
    // below.
    EXPECT_EQ(events_, (std::vector<std::string>{"high began", "high ended"}));

    events_.clear();
    high->setSwallowTouches(false);
    // With swallowing off, high passes the touch on to later, which is above low. That one still
    // swallows, so low logs nothing. Both widgets that took the touch then hear its end, in the
    // same order.
    engine::testing::tapAt(Vec2(155, 155));
    EXPECT_EQ(events_, (std::vector<std::string>{"high began", "later began", "high ended", "later ended"}));

    events_.clear();
    engine::testing::tapAt(Vec2(50, 50));  // only low is here
    EXPECT_EQ(events_, (std::vector<std::string>{"low began", "low ended"}));
}

TEST_F(InputTest, HiddenOrDisabledAncestorsAndClippingParentsHideWidgets) {
    // Covers the whole window beneath everything else, so it catches the touches the widgets above
    // don't take. The first log entry of each tap below therefore tells who was hit.
    panel("back", Vec2(0, 0), Size(1280, 720), scene_, 0);
    Node* group = Node::create();
    scene_->addChild(group, 1);
    Layout* front = panel("front", Vec2(100, 100), Size(100, 100), group);

    // Only the parent is hidden; front's own visible flag is untouched, so the hit test has to
    // look at the ancestors too.
    group->setVisible(false);
    engine::testing::tapAt(Vec2(150, 150));
    EXPECT_EQ(events_, (std::vector<std::string>{"back began", "back ended"}));

    events_.clear();
    group->setVisible(true);
    front->setEnabled(false);
    engine::testing::tapAt(Vec2(150, 150));
    EXPECT_EQ(events_.front(), "back began");
    front->setEnabled(true);

    // A clipping layout shows (and lets touch) only the part of its child inside it.
    Layout* window = Layout::create();
    window->setContentSize(Size(100, 100));
    window->setPosition(Vec2(500, 500));
    window->setClippingEnabled(true);
    scene_->addChild(window, 2);
    panel("clipped", Vec2(50, 50), Size(100, 100), window);  // sticks out to the top right
    events_.clear();
    // In scene coordinates the child spans 550 to 650 on both axes and the window 500 to 600. The
    // point 580 lies in both, while 620 lies in the child alone and so falls through to back.
    engine::testing::tapAt(Vec2(580, 580));
    EXPECT_EQ(events_.front(), "clipped began");
    events_.clear();
    engine::testing::tapAt(Vec2(620, 620));
    EXPECT_EQ(events_.front(), "back began");

    // A round stencil: the corners of the picture's box are not part of it.
    auto* stencil = engine::DrawNode::create();
    stencil->drawSolidCircle(Vec2::ZERO, 50, 0, 200, engine::Color4F::WHITE);
    auto* round = engine::ClippingNode::create(stencil);
    round->setPosition(Vec2(900, 300));
    scene_->addChild(round, 3);
    // Centred on the circle: the box reaches 50 to each side of the clipping node, the same as the
    // radius.
    panel("avatar", Vec2(-50, -50), Size(100, 100), round);
    events_.clear();
    // About 14 from the centre, well within the radius of 50.
    engine::testing::tapAt(Vec2(910, 310));
    EXPECT_EQ(events_.front(), "avatar began");
    events_.clear();
    // The offset of (45, 45) is about 64 from the centre, so the point is outside the radius
    // although both coordinates are within 50.
    engine::testing::tapAt(Vec2(945, 345));  // inside the square, outside the circle
    EXPECT_EQ(events_.front(), "back began");
    // Inverting shows what lies outside the stencil, so the same corner point now hits the
    // picture.
    round->setInverted(true);
    events_.clear();
    engine::testing::tapAt(Vec2(945, 345));
    EXPECT_EQ(events_.front(), "avatar began");
}

TEST_F(InputTest, ListenersFollowDrawingOrderAndFixedPriorities) {
    Node* parent = Node::create();
    Node* under = Node::create();
    Node* over = Node::create();
    scene_->addChild(parent);
    // A negative z draws a child before its parent's own content, a positive one after it. Touches
    // go the other way, from the last drawn to the first: over, parent, under.
    parent->addChild(under, -1);
    parent->addChild(over, 1);
    // None of these recorders swallows, so one tap passes through them all and the log shows the
    // complete order.
    recorder("parent", parent, false);
    recorder("under", under, false);
    recorder("over", over, false);
    auto* first = EventListenerTouchOneByOne::create();
    first->onTouchBegan = [this](Touch*, Event*) {
        events_.push_back("fixed -1");
        // Returning false leaves the touch unclaimed, so this listener hears no later phase of it.
        return false;
    };
    dispatcher()->addEventListenerWithFixedPriority(first, -1);
    auto* last = EventListenerTouchOneByOne::create();
    last->onTouchBegan = [this](Touch*, Event*) {
        events_.push_back("fixed 5");
        return false;
    };
    dispatcher()->addEventListenerWithFixedPriority(last, 5);

    engine::testing::tapAt(Vec2(1, 1));
    EXPECT_EQ(events_, (std::vector<std::string>{"fixed -1", "over", "parent", "under", "fixed 5"}));

    // Nodes outside the running scene hear nothing; a destroyed node's listeners are gone.
    events_.clear();
    over->removeFromParent();
    // Counted after the node left the scene but before it is destroyed: its listener is silent
    // already, yet still registered.
    const std::size_t before = dispatcher()->getListenerCount();
    engine::testing::tapAt(Vec2(1, 1));
    EXPECT_EQ(events_, (std::vector<std::string>{"fixed -1", "parent", "under", "fixed 5"}));
    engine::testing::stepFrames(1);  // the pool lets go of the removed node
    EXPECT_EQ(dispatcher()->getListenerCount(), before - 1);
    // Fixed-priority listeners are tied to no node, and their callbacks use this fixture, so they
    // are removed by hand before it goes away.
    dispatcher()->removeEventListener(first);
    dispatcher()->removeEventListener(last);
}

TEST_F(InputTest, ListenerRemovedDuringDispatchIsNotCalledAgain) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene_->addChild(a);
    scene_->addChild(b);
    auto* lower = recorder("lower", a, false);
    auto* upper = EventListenerTouchOneByOne::create();
    upper->onTouchBegan = [&](Touch*, Event*) {
        events_.push_back("upper");
        // b was added after a, so upper is called first and removes lower while the same touch is
        // still being dispatched. The dispatcher must not go on to call it.
        dispatcher()->removeEventListener(lower);
        b->removeFromParent();  // the callback's own node goes too
        // Claiming the touch is what entitles this listener to the end phase checked below.
        return true;
    };
    upper->onTouchEnded = [&](Touch*, Event*) { events_.push_back("upper ended"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(upper, b);
    engine::testing::tapAt(Vec2(1, 1));
    // The claimer hears the end of its touch even though its node left the scene.
    EXPECT_EQ(events_, (std::vector<std::string>{"upper", "upper ended"}));
}

TEST_F(InputTest, BackKeyArrivesOnReleaseAndEscapeIsTheSameKey) {
    // Both names share one enum value, so a handler that compares with either hears both keys.
    EXPECT_EQ(EventKeyboard::KeyCode::KEY_ESCAPE, EventKeyboard::KeyCode::KEY_BACK);
    Node* lobby = Node::create();
    scene_->addChild(lobby);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](EventKeyboard::KeyCode, Event*) { events_.push_back("pressed"); };
    keys->onKeyReleased = [this](EventKeyboard::KeyCode key, Event*) {
        events_.push_back(key == EventKeyboard::KeyCode::KEY_BACK ? "back released" : "other released");
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, lobby);

    // One call simulates a press and a release, so both callbacks run.
    engine::testing::pressBackKey();
    EXPECT_EQ(events_, (std::vector<std::string>{"pressed", "back released"}));

    events_.clear();
    // The listener follows its node: once the node is out of the running scene, neither callback
    // runs.
    lobby->removeFromParent();
    engine::testing::pressBackKey();
    EXPECT_TRUE(events_.empty());
}

TEST_F(InputTest, LayerWithTheKeyboardEnabledHearsTheBackKey) {
    struct Lobby : engine::Layer {
        int backs = 0;
        void onKeyReleased(EventKeyboard::KeyCode key, Event*) override {
            if (key == EventKeyboard::KeyCode::KEY_BACK) ++backs;
        }
    };
    auto* lobby = new Lobby();
    lobby->init();
    // Hands the first reference to the pool; from then on it is the scene that keeps the layer
    // alive, so the pointer stays usable below.
    lobby->autorelease();
    scene_->addChild(lobby);
    engine::testing::pressBackKey();
    // A layer hears no keys until the keyboard is enabled for it.
    EXPECT_EQ(lobby->backs, 0);
    lobby->setKeyboardEnabled(true);
    engine::testing::pressBackKey();
    EXPECT_EQ(lobby->backs, 1);
    lobby->setKeyboardEnabled(false);
    engine::testing::pressBackKey();
    EXPECT_EQ(lobby->backs, 1);
}

TEST_F(InputTest, CustomEventsReachTheirNameOnly) {
    std::vector<int> seen;
    dispatcher()->addCustomEventListener("connection_success", [&](engine::EventCustom* event) {
        // The payload is a bare pointer, so sender and listener must agree on its type. Pointing
        // at a local works because the callback runs before dispatchCustomEvent returns.
        seen.push_back(*static_cast<int*>(event->getUserData()));
    });
    int one = 1;
    int two = 2;
    dispatcher()->dispatchCustomEvent("connection_success", &one);
    dispatcher()->dispatchCustomEvent("login_err", &two);
    EXPECT_EQ(seen, std::vector<int>{1});
    // The callback holds a reference to the local seen, so it must be gone before this test
    // returns.
    dispatcher()->removeCustomEventListeners("connection_success");
    dispatcher()->dispatchCustomEvent("connection_success", &one);
    EXPECT_EQ(seen, std::vector<int>{1});
}

}  // namespace
