/*
 * Gives each test a director, a scene and app state of its own, and lets it play both ends of the
 * response queue. Tests put responses in with queue and look at them with queuedCodes, while a
 * TestConsumer attached to a node offers itself to the queue on each update and records what its
 * rule took. The director and the queue are singletons, so SetUp and TearDown must bracket each
 * test.
 */
#include "AppFixture.h"

#include "1_app/SceneFactories.h"

#include "engine/audio/AudioEngine.h"
#include "6_state/lobby_info.h"

namespace apptest {

void resetAppState() {
    while (GameTransition::getInstance()->consumeResponse(
        [](const char*, std::shared_ptr<connection_object>) { return true; })) {
    }
    lobby_info::__MUSIC__ = true;
    engine::AudioEngine::getInstance()->reset();
    scene_factories::registerAll();
}

void queue(const std::string& cmd, std::shared_ptr<connection_object> obj) {
    GameTransition::getInstance()->addResponse(Response::create(cmd, std::move(obj)));
}

std::vector<std::string> queuedCodes() {
    std::vector<std::string> codes;
    for (Response* response : GameTransition::getInstance()->getResponseQueue())
        codes.push_back(response->cmd);
    return codes;
}

void AppFixture::SetUp() {
    director_ = engine::Director::getInstance();
    director_->startAnimation();
    director_->setGLView(engine::GLView::createWithDesign(
        "test", engine::Size(1280, 720), engine::Size(1280, 720), engine::ResolutionPolicy::FIXED_HEIGHT));
    scene_ = engine::Scene::create();
    director_->runWithScene(scene_);
    engine::testing::stepFrames(1);
    // Last, so that responses queued during the first frame are dropped too.
    resetAppState();
}

void AppFixture::TearDown() {
    director_->startAnimation();
    director_->end();
    director_->mainLoop(0);
}

TestConsumer* TestConsumer::attach(engine::Node* parent, Rule rule) {
    auto* consumer = new TestConsumer();
    consumer->init();
    consumer->autorelease();
    // Set before updates are scheduled: onUpdateResponseQueue calls the rule unchecked, and an
    // empty std::function throws.
    consumer->rule_ = std::move(rule);
    parent->addChild(consumer);
    consumer->scheduleUpdate();
    return consumer;
}

TestConsumer::Rule TestConsumer::accepting(const std::string& code) {
    // The code is captured by value because the rule outlives the argument.
    return [code](const char* cmd, std::shared_ptr<connection_object>) { return code == cmd; };
}

void TestConsumer::update(float) {
    GameTransition::getInstance()->consumeResponseFor(this);
}

bool TestConsumer::onUpdateResponseQueue(const char* cmd, std::shared_ptr<connection_object> obj) {
    if (!rule_(cmd, std::move(obj))) return false;
    taken.push_back(cmd);
    return true;
}

}  // namespace apptest
