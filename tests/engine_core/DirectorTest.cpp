/*
 * Drives the director frame by frame and checks both what happens in a frame and in which order.
 * The scene, action and recorder types below append lines to one shared journal, so comparing it
 * with a list of strings fixes the sequence as well as the presence of each event. A test usually
 * puts a scene on stage, steps one frame so that it enters, clears the journal and then provokes
 * the behaviour it is about. Scene changes and the end of the director are requests: they need a
 * further frame before their effects can be checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {

using engine::Director;
using engine::Node;
using engine::Scene;

// At namespace scope because destructors and callbacks that know nothing of the fixture write to
// it. It outlives a single test, so SetUp has to empty it.
std::vector<std::string> journal;

struct Recorder : engine::Ref {
    std::string name;
    explicit Recorder(std::string n) : name(std::move(n)) {}
    // Logging from the destructor makes the moment of the last release visible, which is how a
    // test sees when the autorelease pool drains.
    ~Recorder() override { journal.push_back(name + " freed"); }
};

// Steps forever and writes each step to the journal.
class JournalAction : public engine::Action {
public:
    void step(float) override { journal.push_back("action"); }
    bool isDone() const override { return false; }
};

// A scene that logs its life cycle and runs an update, a keyed callback and an action on a child.
class JournalScene : public Scene {
public:
    // The name is assigned after construction, so anything set up in init() must read name_ when
    // it fires and not copy it beforehand.
    static JournalScene* create(const std::string& name) {
        auto* scene = engine::createAutoreleased<JournalScene>();
        scene->name_ = name;
        return scene;
    }
    bool init() override {
        if (!Scene::init()) return false;
        child_ = Node::create();
        addChild(child_);
        // Captures the scene, not its name, so each tick builds its text from the name that
        // create() has assigned by then.
        child_->schedule([this](float) { journal.push_back(name_ + " timer"); }, "tick");
        child_->runAction(new JournalAction())->autorelease();
        scheduleUpdate();
        return true;
    }
    void update(float) override { journal.push_back(name_ + " update"); }
    void onEnter() override {
        Scene::onEnter();
        // Written after the base call here but before it in onExit and cleanup, so the leaving
        // lines come ahead of whatever the base calls tear down.
        journal.push_back(name_ + " enter");
    }
    void onExit() override {
        journal.push_back(name_ + " exit");
        Scene::onExit();
    }
    void cleanup() override {
        journal.push_back(name_ + " cleanup");
        Scene::cleanup();
    }
    ~JournalScene() override { journal.push_back(name_ + " freed"); }

    // A plain pointer without a retain: the child is held by being attached to the scene. A test
    // that reads it after the scene has left the stage must keep the scene itself alive.
    Node* child_ = nullptr;
    std::string name_;
};

class DirectorFrames : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The previous test's TearDown may have logged its scene's exit, cleanup and freeing, so
        // the journal is emptied here, before the test body adds its own lines.
        journal.clear();
    }
};

TEST_F(DirectorFrames, OneFrameRunsPostedFunctionsThenSceneChangeThenUpdatesThenActionsThenDrains) {
    JournalScene* first = JournalScene::create("first");
    director_->replaceScene(first);
    engine::testing::stepFrames(1);
    // Drops the lines from the first scene's own entry and first frame, leaving just the frame
    // under test.
    journal.clear();

    director_->replaceScene(JournalScene::create("second"));
    director_->getScheduler()->runOnGLThread([] {
        // Runs inside the frame, so the recorder joins the pool that this same frame drains; its
        // line must therefore come last, after the action.
        journal.push_back("posted");
        (new Recorder("pooled"))->autorelease();
    });
    EXPECT_EQ(director_->getRunningScene(), first);  // not before the next frame
    engine::testing::stepFrames(1);

    // The old scene is gone before the new one enters: its pool reference went in the earlier
    // frame, so the scene change drops the last one. The new scene gets its update, timer and
    // action in the very frame it enters.
    EXPECT_EQ(journal, (std::vector<std::string>{"posted", "first exit", "first cleanup", "first freed",
                                                 "second enter", "second update", "second timer", "action",
                                                 "pooled freed"}));
    // The first scene is freed by now, so its pointer may be compared but not dereferenced. The
    // second scene was allocated while the first was still alive, so the two addresses differ.
    EXPECT_NE(director_->getRunningScene(), first);
}

TEST_F(DirectorFrames, SceneReplacedMidFrameStopsItsSchedulesAndActionsAtTheNextFrame) {
    JournalScene* old = JournalScene::create("old");
    old->retain();  // keep it inspectable after it leaves
    director_->replaceScene(old);
    engine::testing::stepFrames(1);
    // Added after the "tick" timer on the same child, so the request comes in the middle of the
    // frame, with the action phase still ahead.
    old->child_->schedule([this](float) { director_->replaceScene(Scene::create()); }, "switch");
    journal.clear();

    engine::testing::stepFrames(1);  // the switch is requested during this frame's callbacks
    EXPECT_EQ(journal, (std::vector<std::string>{"old update", "old timer", "action"}));
    journal.clear();
    engine::testing::stepFrames(3);
    // Three frames yield one exit and one cleanup and no further callbacks. There is no "old
    // freed" line because the test still holds its own reference.
    EXPECT_EQ(journal, (std::vector<std::string>{"old exit", "old cleanup"}));
    EXPECT_FALSE(old->isRunning());
    // The action, the keyed callback and the per-frame update are registered separately, so each
    // is checked for having been removed.
    EXPECT_EQ(old->child_->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(old->child_->isScheduled("tick"));
    EXPECT_FALSE(director_->getScheduler()->isUpdateScheduled(old));
    journal.clear();
    // With the director and the pool done with the scene, this is the last reference, and the
    // destructor logs before release() returns.
    old->release();
    EXPECT_EQ(journal, (std::vector<std::string>{"old freed"}));
}

TEST_F(DirectorFrames, OnlyTheLastOfSeveralReplacementsInAFrameEnters) {
    JournalScene* skipped = JournalScene::create("skipped");
    director_->replaceScene(skipped);
    JournalScene* last = JournalScene::create("last");
    director_->replaceScene(last);
    engine::testing::stepFrames(1);
    EXPECT_EQ(director_->getRunningScene(), last);
    // Released unseen: freed with the pool at the end of the frame, never entered.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "skipped freed"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "skipped enter"), 0);
    // As the final entry it follows the enter and callback lines of the scene that won, so the
    // freeing belongs to the pool drain and not to the second replaceScene call.
    EXPECT_EQ(journal.back(), "skipped freed");
}

TEST_F(DirectorFrames, NoFrameRunsWhileTheAnimationIsStopped) {
    int updates = 0;
    scene_->schedule([&](float) { ++updates; }, "count");
    bool posted = false;
    director_->stopAnimation();
    // Posted while stopped: the function has to stay queued, and it runs in the first frame after
    // the restart.
    director_->getScheduler()->runOnGLThread([&] { posted = true; });
    const auto frames = director_->getTotalFrames();
    engine::testing::advance(1.0f);
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(posted);
    EXPECT_EQ(director_->getTotalFrames(), frames);
    director_->startAnimation();
    engine::testing::stepFrames(1);
    EXPECT_TRUE(posted);
    // One and not 61: the second that passed while stopped is not made up for after the restart.
    EXPECT_EQ(updates, 1);
}

TEST_F(DirectorFrames, SizesComeFromTheViewsFittedDesign) {
    director_->setGLView(engine::GLView::createWithDesign(
        "t", engine::Size(1024, 768), engine::Size(1280, 720), engine::ResolutionPolicy::FIXED_HEIGHT));
    // The height stays at the design's 720 and the width follows the frame: 720 * 1024 / 768 =
    // 960.
    EXPECT_EQ(director_->getWinSize(), engine::Size(960, 720));
    EXPECT_EQ(director_->getVisibleSize(), engine::Size(960, 720));
    EXPECT_EQ(director_->getVisibleOrigin(), engine::Vec2::ZERO);
    // A scene takes its size from the director when it is created, so the view has to be set
    // first.
    EXPECT_EQ(Scene::create()->getContentSize(), engine::Size(960, 720));
    director_->setAnimationInterval(0);  // refused
    EXPECT_FLOAT_EQ(director_->getAnimationInterval(), 1.0f / 60);
}

TEST_F(DirectorFrames, EndTearsTheRunningSceneDownAtTheNextFrame) {
    director_->replaceScene(JournalScene::create("last"));
    engine::testing::stepFrames(1);
    journal.clear();
    director_->end();
    // end() just records the request; the teardown happens in the mainLoop call below. TearDown
    // calls end() once more after this test, so it has to tolerate a director that has already
    // ended.
    EXPECT_FALSE(director_->hasEnded());
    director_->mainLoop(1.0f / 60);
    // No update, timer or action line appears: the ending frame tears the scene down without
    // running its callbacks.
    EXPECT_EQ(journal, (std::vector<std::string>{"last exit", "last cleanup", "last freed"}));
    EXPECT_TRUE(director_->hasEnded());
    EXPECT_EQ(director_->getRunningScene(), nullptr);
    EXPECT_EQ(director_->getGLView(), nullptr);
    EXPECT_EQ(director_->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(DirectorFrames, BadCallsAreRefusedWithALogLineInsteadOfCrashing) {
    std::vector<std::string> lines;
    auto previous = engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    director_->getScheduler()->schedule(nullptr, scene_, 0, false, "empty");
    director_->getScheduler()->schedulePerFrame(nullptr, scene_, 0, false);
    director_->replaceScene(nullptr);
    // Starts at -1 so that a callback that did not run can be told from one that received the
    // expected 0.
    float seen = -1;
    scene_->scheduleOnce([&seen](float dt) { seen = dt; }, 0, "once");
    // A time step that is not a number is logged and replaced by 0, and the frame still runs, so
    // the zero-delay callback fires.
    director_->mainLoop(std::nanf(""));
    // The sink refers to a local vector, so the previous one goes back before the test returns.
    engine::setLogSink(previous);
    EXPECT_EQ(seen, 0.0f);
    EXPECT_FALSE(scene_->isScheduled("empty"));
    EXPECT_EQ(director_->getRunningScene(), scene_);
    // One line for each refused call: two null callbacks, the null scene and the invalid time
    // step.
    EXPECT_EQ(lines.size(), 4u);
}

}  // namespace
