/*
 * Tests the engine's actions by running them on nodes of a live scene and stepping frames by hand.
 * The end-state cases are crossed with the easings to show that the result does not depend on the
 * curve or on the frame length. Further tests cover sequences, repeats, tags, removal and a custom
 * action, and the last group records which frames an animation shows. Time moves only when a test
 * steps it, so a test must start its actions first and check afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {

using namespace engine;

class Actions : public enginetest::EngineFixture {
protected:
    // The node is put into the scene because actions of a node that is not running do not advance.
    Node* runningNode() {
        Node* node = Node::create();
        scene_->addChild(node);
        return node;
    }
    // Frames of an awkward length, so that no action end falls on a frame boundary.
    static void advanceOddly(float seconds) { engine::testing::advance(seconds, 0.037f); }
};

// ---- End states ----------------------------------------------------------------------------------------

struct EndStateCase {
    const char* name;
    // A function and not a finished action, since each easing in the cross test needs a fresh
    // action of its own.
    std::function<ActionInterval*()> make;
    // Sets the start state before the action runs; actions such as MoveBy and ScaleBy compute
    // their end from it.
    std::function<void(Node*)> prepare;
    std::function<void(Node*)> check;
};

std::vector<EndStateCase> endStateCases() {
    auto noPrep = [](Node*) {};
    // The expected ends follow from the start states. RotateTo takes the short way and does not
    // reduce the result: from 350 to 10 is 20 degrees up, giving 370. A target of 730 is first
    // reduced to 10. RotateBy goes the full way: 30 - 450 = -420. TintBy stops at the limits of a
    // colour channel: 100 - 300 gives 0, and 250 + 20 gives 255.
    return {
        {"MoveTo", [] { return MoveTo::create(0.7f, Vec2(0.3f, -17.1f)); },
         [](Node* n) { n->setPosition(0.1f, 5); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.3f, -17.1f)); }},
        {"MoveBy", [] { return MoveBy::create(0.5f, Vec2(10, -4)); }, [](Node* n) { n->setPosition(1, 1); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(11, -3)); }},
        {"ScaleTo", [] { return ScaleTo::create(0.3f, 0.7f, 1.3f); }, noPrep,
         [](Node* n) {
             // Compared exactly, with no tolerance: the last step has to set the target value
             // itself and not a sum of small increments.
             EXPECT_EQ(n->getScaleX(), 0.7f);
             EXPECT_EQ(n->getScaleY(), 1.3f);
         }},
        {"ScaleBy", [] { return ScaleBy::create(0.3f, 2); }, [](Node* n) { n->setScale(1.5f); },
         [](Node* n) { EXPECT_EQ(n->getScale(), 3.0f); }},
        {"RotateToShortWayUp", [] { return RotateTo::create(0.4f, 10); },
         [](Node* n) { n->setRotation(350); }, [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 370); }},
        {"RotateToShortWayDown", [] { return RotateTo::create(0.4f, 350); },
         [](Node* n) { n->setRotation(-710); },
         // -710 reduces to -350 (sign kept); 350 lies 20 degrees the other way.
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), -370); }},
        {"RotateToFarDestination", [] { return RotateTo::create(0.4f, 730); }, noPrep,
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 10); }},
        {"RotateBy", [] { return RotateBy::create(0.4f, -450); }, [](Node* n) { n->setRotation(30); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), -420); }},
        {"FadeOut", [] { return FadeOut::create(0.5f); }, noPrep,
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"FadeIn", [] { return FadeIn::create(0.5f); }, [](Node* n) { n->setOpacity(3); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeTo", [] { return FadeTo::create(0.5f, 77); }, noPrep,
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 77); }},
        {"TintTo", [] { return TintTo::create(0.5f, 10, 200, 33); }, noPrep,
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(10, 200, 33)); }},
        {"TintByClamps", [] { return TintBy::create(0.5f, -300, 20, -55); },
         [](Node* n) { n->setColor(Color3B(100, 250, 55)); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(0, 255, 0)); }},
    };
}

// Every easing, each of which must land its inner action on the exact end state.
std::vector<std::pair<const char*, std::function<ActionInterval*(ActionInterval*)>>> easings() {
    // Linear returns the action unchanged, so the cross test covers the bare action too.
    return {
        {"Linear", [](ActionInterval* a) { return a; }},
        {"In", [](ActionInterval* a) { return EaseIn::create(a, 2.5f); }},
        {"Out", [](ActionInterval* a) { return EaseOut::create(a, 3); }},
        {"InOut", [](ActionInterval* a) { return EaseInOut::create(a, 2); }},
        {"SineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }},
        {"SineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }},
        {"SineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }},
        {"BackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }},
        {"BackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }},
        {"BackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }},
        {"ElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }},
        {"ElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.45f); }},
        {"BounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }},
        {"BounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }},
        {"BounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }},
        {"CubicIn", [](ActionInterval* a) { return EaseCubicActionIn::create(a); }},
        {"CubicOut", [](ActionInterval* a) { return EaseCubicActionOut::create(a); }},
        {"CubicInOut", [](ActionInterval* a) { return EaseCubicActionInOut::create(a); }},
    };
}

// Thirteen cases under eighteen easings make 234 runs, each on a new node.
TEST_F(Actions, EveryActionUnderEveryEasingEndsExactlyWhateverTheFrameSteps) {
    for (const auto& c : endStateCases()) {
        for (const auto& easing : easings()) {
            // Names the combination in a failure message, which the line number alone could not do
            // inside the two loops.
            SCOPED_TRACE(std::string(c.name) + " eased " + easing.first);
            Node* node = runningNode();
            c.prepare(node);
            ActionInterval* action = easing.second(c.make());
            node->runAction(action);
            // Running slightly past the duration makes the final step overshoot the end, so the
            // surplus time has to be cut off for the exact checks to hold.
            advanceOddly(action->getDuration() + 0.01f);
            c.check(node);
            // A finished action must also remove itself from the node, not merely stop changing
            // it.
            EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
            node->removeFromParent();
        }
    }
}

TEST_F(Actions, EasingCurvesShapeTheMiddleOfTheTimeline) {
    struct Case {
        const char* name;
        std::function<ActionInterval*(ActionInterval*)> ease;
        float atHalf;
    };
    // The move goes from 0 to 100 in one second, so x at half time is the curve's value times 100.
    // In2 gives 0.5 squared, 25; Out2 gives the square root of 0.5, 70.71; SineOut gives the sine
    // of 45 degrees, the same; CubicIn gives 0.5 cubed, 12.5. BackIn is negative because it first
    // pulls back behind the start.
    const std::vector<Case> cases = {
        {"Linear", [](ActionInterval* a) { return a; }, 50},
        {"In2", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 25},
        {"Out2", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 70.7107f},
        {"SineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, 70.7107f},
        {"BounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 76.5625f},
        {"CubicIn", [](ActionInterval* a) { return EaseCubicActionIn::create(a); }, 12.5f},
        {"BackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, -8.7698f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = runningNode();
        node->runAction(c.ease(MoveTo::create(1, Vec2(100, 0))));
        // Ten steps of 0.05 s land on the middle of the timeline; the tolerance below absorbs the
        // rounding of adding them up.
        engine::testing::advance(0.5f, 0.05f);
        EXPECT_NEAR(node->getPositionX(), c.atHalf, 1e-3f);
        node->removeFromParent();
    }
}

TEST_F(Actions, OvershootingEasingsLeaveTheRangeBeforeSettling) {
    Node* back = runningNode();
    back->runAction(EaseBackOut::create(MoveTo::create(1, Vec2(100, 0))));
    Node* elastic = runningNode();
    elastic->runAction(EaseElasticOut::create(MoveTo::create(1, Vec2(100, 0))));
    float backMax = 0, elasticMax = 0;
    // Sixty frames are the full second of the move. The position is sampled after each one because
    // the overshoot is gone again by the end.
    for (int i = 0; i < 60; ++i) {
        engine::testing::stepFrames(1);
        backMax = std::max(backMax, back->getPositionX());
        elasticMax = std::max(elasticMax, elastic->getPositionX());
    }
    EXPECT_GT(backMax, 105);
    EXPECT_GT(elasticMax, 110);
    // However far the curve swung past 100, the final position is exact.
    EXPECT_EQ(back->getPositionX(), 100);
    EXPECT_EQ(elastic->getPositionX(), 100);
}

// ---- Composition ---------------------------------------------------------------------------------------

TEST_F(Actions, ASequenceOfZeroLengthActionsCompletesInItsFirstStep) {
    Node* node = runningNode();
    std::vector<std::string> calls;
    // The callbacks record what they see, not only that they ran: "hidden" proves that Hide took
    // effect before the next callback and that Show had not yet run.
    node->runAction(Sequence::create(
        CallFunc::create([&] { calls.push_back("a"); }), Hide::create(),
        CallFunc::create([&] { calls.push_back(node->isVisible() ? "shown" : "hidden"); }), Show::create(),
        DelayTime::create(0), CallFuncN::create([&](Node* n) { calls.push_back(n == node ? "self" : "?"); }),
        nullptr));
    // One frame has to be enough: if each step without length took a frame of its own, the list
    // would be incomplete here.
    engine::testing::stepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "hidden", "self"}));
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, OneLongFrameThroughASequenceLeavesEveryStepsEndState) {
    Node* node = runningNode();
    Vec2 seenBetween;
    node->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)),
                                     CallFunc::create([&] { seenBetween = node->getPosition(); }),
                                     MoveBy::create(0.2f, Vec2(0, 10)), FadeTo::create(0.3f, 9)));
    // One frame of 5 s covers the whole 0.6 s sequence. The callback still has to see (10, 0), so
    // the first move is brought to its end before the callback, and the second starts only after
    // it.
    engine::testing::stepFrames(1, 5.0f);
    EXPECT_EQ(seenBetween, Vec2(10, 0));
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    EXPECT_EQ(node->getOpacity(), 9);
}

TEST_F(Actions, SequenceRunsItsStepsOnTime) {
    Node* node = runningNode();
    std::vector<int> framesAt;
    // The callbacks read this variable when they fire, so the loops below must count with it and
    // not with a counter of their own.
    int frame = 0;
    node->runAction(Sequence::create(
        DelayTime::create(0.5f), CallFunc::create([&] { framesAt.push_back(frame); }),
        MoveTo::create(0.5f, Vec2(60, 0)), CallFunc::create([&] { framesAt.push_back(frame); })));
    // After 45 frames of 1/60 s, 0.75 s have passed: the delay took 0.5 s, and the move to 60 is
    // half done.
    for (frame = 1; frame <= 45; ++frame) engine::testing::stepFrames(1);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);  // 0.25 s into the move
    for (; frame <= 70; ++frame) engine::testing::stepFrames(1);
    // A callback fires in the frame in which its time is reached: 0.5 s is frame 30 and 1 s is
    // frame 60. A sequence that lost a frame between steps would give later numbers.
    EXPECT_EQ(framesAt, (std::vector<int>{30, 60}));
    EXPECT_EQ(node->getPositionX(), 60);
}

TEST_F(Actions, SpawnEndsEachPartAtItsOwnTime) {
    Node* node = runningNode();
    // The parts run side by side, so the spawn lasts as long as its longest part, the one-second
    // move, while the fade is over at half time.
    node->runAction(Spawn::create(MoveTo::create(1, Vec2(50, 50)), FadeOut::create(0.5f), nullptr));
    engine::testing::advance(0.5f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3f);
    engine::testing::advance(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(50, 50));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, RepeatRestartsFromTheReachedStateAndRepeatForeverCarriesTime) {
    Node* node = runningNode();
    // Four rounds of 0.25 s each add 1 to x. Each round starts where the last one ended, so x
    // reaches 4 instead of returning to 1.
    node->runAction(Repeat::create(MoveBy::create(0.25f, Vec2(1, 0)), 4));
    int calls = 0;
    // Rounds without length are all run in the first frame, which is why calls is 3 after a single
    // step.
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
    int ticks = 0;
    node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++ticks; }))));
    engine::testing::stepFrames(1);
    EXPECT_EQ(calls, 3);
    advanceOddly(1.0f);  // 1.036 s in all
    EXPECT_EQ(node->getPositionX(), 4);
    // Steps of 0.037 s do not divide the 0.1 s loop. If the time left over at the end of a loop
    // were lost, each loop would need three steps, and the 28 steps would give only 9 ticks.
    EXPECT_EQ(ticks, 10);
    // The two limited repeats are done; only the endless one is still running.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->runAction(Repeat::create(FadeOut::create(1), 0));  // nothing to do: done at once
    engine::testing::stepFrames(1);
    // With zero rounds the inner fade is never started, so the opacity keeps its full value.
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(Actions, BlinkTogglesAndRestoresVisibility) {
    Node* node = runningNode();
    node->runAction(Blink::create(1, 4));
    int hiddenFrames = 0;
    for (int i = 0; i < 60; ++i) {
        engine::testing::stepFrames(1);
        if (!node->isVisible()) ++hiddenFrames;
    }
    // The node is hidden for about half of the 60 frames. The tolerance of 4 allows for the frames
    // that fall on the edges of the four blinks.
    EXPECT_NEAR(hiddenFrames, 30, 4);
    EXPECT_TRUE(node->isVisible());
    node->runAction(Blink::create(1, 4));
    // A blink lasts 0.25 s and begins with its hidden half, so at 0.1 s the node is hidden.
    engine::testing::advance(0.1f);
    EXPECT_FALSE(node->isVisible());
    node->stopAllActions();  // stopped without finishing: visibility as it stands
    EXPECT_FALSE(node->isVisible());
}

// ---- Management ----------------------------------------------------------------------------------------

TEST_F(Actions, RemoveSelfTakesTheNodeOutAndTheRestOfTheSequenceStillRuns) {
    Node* node = runningNode();
    bool after = false;
    // The callback stands behind the removal on purpose: taking the node out of the scene must not
    // cut off the steps that are still to come in the same frame.
    node->runAction(Sequence::create(DelayTime::create(0.2f), RemoveSelf::create(),
                                     CallFunc::create([&] { after = true; })));
    engine::testing::advance(0.1f);
    EXPECT_EQ(node->getParent(), scene_);
    // The 0.2 s delay ends within this stretch. From here on the test must not touch `node`, so it
    // checks only the flag and the scene.
    engine::testing::advance(0.2f);  // node freed at the end of this frame
    EXPECT_TRUE(after);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(Actions, TagsFindAndStopActionsAndActionsStoppedDuringAFrameDoNotStepAgain) {
    Node* node = runningNode();
    Action* move = node->runAction(MoveBy::create(1, Vec2(100, 0)));
    move->setTag(7);
    Action* fade = node->runAction(FadeOut::create(1));
    fade->setTag(8);
    // Stops the fade from inside a callback, that is, while the node's actions are being stepped
    // in the same frame.
    node->runAction(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { node->stopActionByTag(8); })));
    EXPECT_EQ(node->getActionByTag(7), move);
    EXPECT_EQ(node->getActionByTag(99), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);

    engine::testing::advance(0.5f);
    // Taken after the frame in which the fade was stopped. If the fade were stepped once more, the
    // value would have moved on by the next check.
    const uint8_t opacityWhenStopped = node->getOpacity();
    engine::testing::advance(0.2f);
    EXPECT_EQ(node->getOpacity(), opacityWhenStopped);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    node->stopActionByTag(7);
    // The move was not disturbed by the stopped fade: 0.5 s and 0.2 s at 100 per second make 70.
    EXPECT_NEAR(node->getPositionX(), 70, 1e-2f);
    // The sequence ended by itself after its callback, and the other two actions were stopped by
    // their tags.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, ActionsOfANodeThatIsNotRunningWait) {
    Node* node = Node::create();
    node->runAction(MoveTo::create(0.5f, Vec2(10, 0)));
    // This is twice the length of the move, yet none of it may count, because the node is not in
    // the scene.
    engine::testing::advance(1);
    EXPECT_EQ(node->getPositionX(), 0);
    scene_->addChild(node);
    // Once the node is added, the move needs its full 0.5 s and starts from the beginning.
    engine::testing::advance(0.5f);
    EXPECT_EQ(node->getPositionX(), 10);
}

// A custom interval action: subclass, take the start state, apply progress.
class CountTo : public ActionInterval {
public:
    // The target value is stored before the duration is initialised; the lambda's result tells
    // createInitialized whether the setup succeeded.
    static CountTo* create(float duration, int to) {
        return createInitialized<CountTo>([&](CountTo& a) {
            a.to_ = to;
            return a.initWithDuration(duration);
        });
    }
    // The base class has to run first, as it records the target that update() later gets through
    // getTarget(). The start value is read here and not in create(), so it is the one the node has
    // when the action begins.
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        ++starts;
        from_ = target->getTag();
    }
    void update(float t) override {
        progress.push_back(t);
        // The cast drops the fraction, so the tag can lag the exact value by less than one step.
        // At t = 1 the expression is to_ itself.
        getTarget()->setTag(static_cast<int>(from_ + (to_ - from_) * t));
    }
    int starts = 0;
    std::vector<float> progress;

private:
    int from_ = 0;
    int to_ = 0;
};

TEST_F(Actions, CustomIntervalActionsStartOnceAndEndAtExactlyOne) {
    Node* node = runningNode();
    node->setTag(0);
    CountTo* count = CountTo::create(1, 100);
    // Held by the test so that its counters can be read after the action has finished and the node
    // has let go of it; the release at the end balances this.
    count->retain();
    node->runAction(count);
    engine::testing::advance(0.5f, 0.1f);
    EXPECT_EQ(node->getTag(), 50);
    // Six further steps are made, but only five are needed to reach 1 s. The sixth must not call
    // update() again, so ten progress values are recorded.
    engine::testing::advance(0.6f, 0.1f);
    EXPECT_EQ(count->starts, 1);
    // Ten additions of 0.1 need not give exactly 1, so the last progress value has to be set to 1
    // by the action.
    EXPECT_EQ(count->progress.back(), 1.0f);
    EXPECT_EQ(count->progress.size(), 10u);  // done at the tenth step
    EXPECT_EQ(node->getTag(), 100);
    count->release();
}

// ---- Frame animation -----------------------------------------------------------------------------------

// Records the frames shown; frames are opaque tokens here.
class FrameNode : public Node {
public:
    static FrameNode* create() { return createAutoreleased<FrameNode>(); }
    // Stores each call, repeated frames included, so the list shows how often a frame was set and
    // not only which one came last. The pointers are not retained.
    void setDisplayFrame(SpriteFrame* frame) override {
        current = frame;
        shown.push_back(frame);
    }
    SpriteFrame* getDisplayFrame() const override { return current; }
    SpriteFrame* current = nullptr;
    std::vector<SpriteFrame*> shown;
};

// A counted object whose address is passed off as a frame. The pointer may only be stored and
// compared: using it as a real SpriteFrame would be undefined behaviour.
struct Token : Ref {
    SpriteFrame* frame() { return reinterpret_cast<SpriteFrame*>(this); }
};

class Animations : public Actions {
protected:
    void SetUp() override {
        Actions::SetUp();
        // Each token starts with one reference, which belongs to the fixture until TearDown
        // releases it.
        for (auto& token : tokens_) token = new Token();
    }
    void TearDown() override {
        // The cache and then the engine are taken down before the tokens are released, since
        // cached animations and running actions may still refer to them.
        AnimationCache::destroyInstance();
        Actions::TearDown();
        for (auto* token : tokens_) token->release();
    }
    // Uses the first three tokens with 1, 1 and 2 delay units, so one loop lasts four times the
    // delay. The token is passed twice: as the frame pointer and as the counted object that holds
    // it.
    Animation* threeFrames(float delay, unsigned int loops) {
        Vector<AnimationFrame*> frames;
        for (int i = 0; i < 3; ++i) {
            frames.pushBack(
                AnimationFrame::createHeldBy(tokens_[i]->frame(), tokens_[i], i == 2 ? 2.0f : 1.0f));
        }
        return Animation::create(frames, delay, loops);
    }
    // The fourth token is not part of the animation and plays the frame a node showed before it.
    Token* tokens_[4] = {};
};

TEST_F(Animations, AnimateShowsEachFrameForItsDelayUnitsOverEveryLoop) {
    FrameNode* node = FrameNode::create();
    scene_->addChild(node);
    Animation* animation = threeFrames(0.1f, 2);  // units 1, 1, 2: a 0.4 s loop
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.4f);
    node->runAction(Animate::create(animation));
    engine::testing::advance(0.15f, 0.05f);
    // At 0.15 s the second frame, due from 0.1 s to 0.2 s, is showing. Three steps were made but
    // only two entries exist, so a frame is set when it changes and not at each step.
    EXPECT_EQ(node->shown, (std::vector<SpriteFrame*>{tokens_[0]->frame(), tokens_[1]->frame()}));
    // Together with the first part this runs past the 0.8 s of both loops; no further frame may be
    // set after the end.
    engine::testing::advance(1.0f, 0.05f);
    const std::vector<SpriteFrame*> expected = {tokens_[0]->frame(), tokens_[1]->frame(),
                                                tokens_[2]->frame(), tokens_[0]->frame(),
                                                tokens_[1]->frame(), tokens_[2]->frame()};
    EXPECT_EQ(node->shown, expected);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Animations, RestoringAnimationPutsTheOriginalFrameBackAndTheCacheSharesAnimations) {
    FrameNode* node = FrameNode::create();
    // Set directly and not through setDisplayFrame, so the original frame is not in the recorded
    // list until the animation restores it.
    node->current = tokens_[3]->frame();
    scene_->addChild(node);
    Animation* animation = threeFrames(0.05f, 1);
    animation->setRestoreOriginalFrame(true);
    AnimationCache::getInstance()->addAnimation(animation, "spin");
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("nothing"), nullptr);
    node->runAction(Animate::create(AnimationCache::getInstance()->getAnimation("spin")));
    engine::testing::stepFrames(1, 1.0f);  // one long frame: straight to the end
    // The 0.2 s animation is over within the single 1 s frame. The two earlier frames are skipped,
    // the last one is set, and then the original frame comes back.
    EXPECT_EQ(node->shown, (std::vector<SpriteFrame*>{tokens_[2]->frame(), tokens_[3]->frame()}));
    AnimationCache::getInstance()->removeAnimation("spin");
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("spin"), nullptr);
}

}  // namespace
