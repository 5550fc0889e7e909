#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "4_net/GameTransition.h"
#include "desktop/SessionHooks.h"
#include "engine/engine.h"
#include "engine/testing/FrameClock.h"
#include "5_services/Response.h"
#include "7_wire/connection_object.h"

namespace apptest {

// Empties the response queue, turns the sound setting on, forgets the sounds played so far and registers
// the scenes' factories as the start-up does.
void resetAppState();
// Appends a response with an empty object, or with the given one.
void queue(const std::string& cmd,
           std::shared_ptr<connection_object> obj = std::make_shared<connection_object>());
// The codes in the queue, oldest first.
std::vector<std::string> queuedCodes();

// Whether the running scene holds a screen of that type as its first child.
template <class Screen>
bool runningScreenIs() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene && !scene->getChildren().empty() && dynamic_cast<Screen*>(scene->getChildren().at(0));
}

// A director with a 1280 x 720 view, a running empty scene and a fresh app state; ended after each test so
// that no schedule, action or node outlives it.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void queue(const std::string& cmd,
                      std::shared_ptr<connection_object> obj = std::make_shared<connection_object>()) {
        apptest::queue(cmd, std::move(obj));
    }
    static std::vector<std::string> queuedCodes() { return apptest::queuedCodes(); }

    engine::Director* director_ = nullptr;
    engine::Scene* scene_ = nullptr;
};

// What a scripted session's trace hears from the app while this exists, one line an event.
class SessionRecorder : public platform::SessionObserver {
public:
    SessionRecorder() { platform::setSessionObserver(this); }
    ~SessionRecorder() override { platform::setSessionObserver(nullptr); }
    void requestSent(const std::string& command, const Sfs2X::ISFSObject&) override {
        lines.push_back("request " + command);
    }
    void responseTaken(const std::string& command, const std::string& consumer) override {
        lines.push_back("taken " + command + " by " + consumer);
    }
    void messageShown(const std::string& kind, const std::string& text) override {
        lines.push_back(kind + " " + text);
    }
    std::vector<std::string> lines;
};

// A node of the running scene that runs the queue's consumption step every frame with its own rule.
class TestConsumer : public engine::Node {
public:
    using Rule = std::function<bool(const char* cmd, std::shared_ptr<connection_object> obj)>;

    // Added to the parent; autoreleased, owned by the parent.
    static TestConsumer* attach(engine::Node* parent, Rule rule);
    // A rule that takes exactly the given code.
    static Rule accepting(const std::string& code);

    void update(float dt) override;
    bool onUpdateResponseQueue(const char* cmd, std::shared_ptr<connection_object> obj);

    std::vector<std::string> taken;  // the codes it took, in order

private:
    Rule rule_;
};

}  // namespace apptest
