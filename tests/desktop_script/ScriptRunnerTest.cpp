// The script runner against a small test scene: a name field, a button that sends a request to the local
// server and shows a text, and a back key that says so.
#include <gtest/gtest.h>

#include <sstream>

#include "../sfs2x/SessionTestSupport.h"
#include "desktop/SessionHooks.h"
#include "engine/engine.h"
#include "engine/testing/FrameClock.h"
#include "localserver/LocalServer.h"
#include "scripted_session/Script.h"
#include "scripted_session/ScriptRunner.h"

using scripted_session::Script;
using scripted_session::ScriptRunner;

namespace {

// Drives a real client, a local server and a small scene through scripts and checks the exit code
// and the printed output. SetUp connects and logs in before it builds the scene, so a tap can send
// its request at once. play parses a whole script first and gives 2 with the error text if that
// fails; otherwise the runner plays it against the running scene and the server, and its own code
// comes back, 0 for success and 1 for a failed step. The output is compared by substrings, so
// tests pin the wording without pinning times.
class ScriptedScene : public ::testing::Test {
protected:
    void SetUp() override {
        localserver::Scenario scenario;
        scenario.acceptAnyLogin = true;
        server_ = std::make_unique<localserver::LocalServer>(scenario);
        ASSERT_TRUE(server_->Start());
        client_.UseBlueBox(false);
        ASSERT_TRUE(sessiontest::ConnectTo(client_, events_, server_->Port()));
        client_.Send(boost::make_shared<Sfs2X::LoginRequest>("an", "", "1w"));
        // The login has to be answered before the scene exists, because the button's request goes
        // out over this session.
        ASSERT_TRUE(sessiontest::PumpUntil(client_, [&] { return events_.Count(Sfs2X::SFSEvent::LOGIN) == 1; }));

        director_ = engine::Director::getInstance();
        director_->startAnimation();
        // Frame and design have the same size, so one design unit is one point and the positions
        // given in buildScene are the ones the dump prints.
        director_->setGLView(engine::GLView::createWithDesign(
            "test", engine::Size(1280, 720), engine::Size(1280, 720), engine::ResolutionPolicy::FIXED_HEIGHT));
        engine::Scene* scene = engine::Scene::create();
        // This name is what "wait scene TestScene" matches and what the screen dump prints in its
        // first line.
        scene->setName("TestScene");
        buildScene(scene);
        director_->runWithScene(scene);
    }

    void TearDown() override {
        director_->end();
        director_->mainLoop(0);
    }

    void buildScene(engine::Scene* scene) {
        auto* form = engine::Layer::create();
        form->setName("form");
        scene->addChild(form);
        auto* field = engine::ui::TextField::create("Tên đăng nhập", "Arial", 24);
        field->setName("txtName");
        field->ignoreContentAdaptWithSize(false);
        field->setContentSize(engine::Size(300, 50));
        field->setPosition(engine::Vec2(640, 400));
        form->addChild(field);
        auto* status = engine::Label::createWithSystemFont("", "Arial", 24);
        status->setName("lblStatus");
        status->setPosition(engine::Vec2(640, 200));
        form->addChild(status);
        auto* button = engine::ui::Button::create();
        button->setName("btnGo");
        // The size is set by hand instead of following the title, which is why the dump can be
        // expected to say 200x80.
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(engine::Size(200, 80));
        button->setTitleText("Đi");
        button->setPosition(engine::Vec2(640, 300));
        // The lambda keeps plain pointers to the field and the label. They hold as long as the
        // scene owns both nodes, which is as long as the button itself can be tapped.
        button->addClickEventListener([this, field, status](engine::Ref*) {
            auto params = Sfs2X::SFSObject::NewInstance();
            params->PutUtfString("name", field->getString());
            params->PutInt("seat", 3);
            client_.Send(boost::make_shared<Sfs2X::ExtensionRequest>("go", params));
            // The reported object differs from the sent one on purpose: it has no "seat" and
            // carries an extra key "7". A script expecting seat = 3 can therefore be satisfied by
            // what the server received, not by this report, while key "7" shows how the trace
            // masks a value.
            auto shown = Sfs2X::SFSObject::NewInstance();
            shown->PutUtfString("name", field->getString());
            shown->PutUtfString("7", "hunter2-secret");
            platform::reportRequestSent("go", *shown);
            platform::reportMessageShown("toast", "Đã gửi");
            status->setString("pressed " + field->getString());
        });
        form->addChild(button);
        auto* keys = engine::EventListenerKeyboard::create();
        // The label changes on release, so the script's back step has to deliver the key's release
        // and not just its press.
        keys->onKeyReleased = [status](engine::EventKeyboard::KeyCode code, engine::Event*) {
            if (code == engine::EventKeyboard::KeyCode::KEY_BACK) status->setString("back pressed");
        };
        // Tied to the label's place in the scene, so the listener has no removal of its own in
        // TearDown.
        director_->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, status);
    }

    // Plays the script; returns the exit code, the output in `out`.
    int play(const std::string& text, std::string& out) {
        Script script;
        std::string error;
        // Nothing is played when a line is wrong, even if the lines before it are good. The error
        // replaces the output and 2 keeps syntax errors apart from steps that fail with 1.
        if (!scripted_session::parseScript(text, "test.script", script, error)) {
            out = error;
            return 2;
        }
        platform::ScriptSettings settings;
        settings.realGrace = 0.2;
        std::ostringstream output;
        // The runner gets a bare pointer to the server; the fixture stays its owner and outlives
        // the run.
        const int code = ScriptRunner(script, server_.get(), settings, output).run();
        out = output.str();
        return code;
    }

    // Declared before the client, so it is destroyed after it and the client never outlives the
    // server it is connected to.
    std::unique_ptr<localserver::LocalServer> server_;
    Sfs2X::SmartFox client_;
    // Built from client_, so it must stay below it: members are initialised in the order they are
    // declared.
    sessiontest::EventLog events_{client_};
    engine::Director* director_ = nullptr;
};

}  // namespace

// The field is addressed by a path and the button by its name alone, though both are children of
// the form. In the expect line, "5s" is the time limit and the words before it are the pairs to
// match.
TEST_F(ScriptedScene, APlayerTypesTapsAndTheRequestReachesTheServer) {
    std::string out;
    ASSERT_EQ(play("# the whole form\n"
                   "wait scene TestScene 1s\n"
                   "type form/txtName \"an\"\n"
                   "tap btnGo\n"
                   "wait text \"pressed an\"\n"
                   "expect request go name = an seat = 3 5s\n"
                   "back\n"
                   "wait text \"back pressed\" 1s\n"
                   "wait 2s\n"
                   "dump\n",
                   out),
              0)
        << out;
    EXPECT_NE(out.find("] scene TestScene\n"), std::string::npos) << out;
    // The key "7" is listed with its value masked, while the name is shown as typed.
    EXPECT_NE(out.find("] request go 7=*** name=\"an\"\n"), std::string::npos) << out;
    EXPECT_NE(out.find("] toast \"Đã gửi\"\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("hunter2"), std::string::npos) << out;
    // The layer was given neither a position nor a size, so it fills the design, and the dump
    // gives its centre: 1280 / 2 and 720 / 2.
    EXPECT_NE(out.find("  Layer \"form\" at (640,360) size 1280x720\n"), std::string::npos) << out;
    EXPECT_NE(out.find("    Button \"btnGo\" text=\"Đi\" at (640,300) size 200x80\n"), std::string::npos) << out;
    EXPECT_NE(out.find("    Label \"lblStatus\" text=\"back pressed\""), std::string::npos) << out;
    EXPECT_NE(out.find("] script done"), std::string::npos) << out;
}

TEST_F(ScriptedScene, ARequestExpectedTwiceNeedsTwoRequests) {
    std::string out;
    EXPECT_EQ(play("tap btnGo\nexpect request go seat = 3\ntap btnGo\nexpect request go seat = 3\n"
                   "expect request go seat = 3 0.3s\n",
                   out),
              1);
    EXPECT_NE(out.find("test.script:5: timed out"), std::string::npos) << out;
}

TEST_F(ScriptedScene, AStepThatTimesOutSaysWhatItWaitedForAndDumpsTheScreen) {
    struct Case {
        const char* script;
        const char* message;
    };
    // Times are printed in seconds however they were written, so 500ms becomes 0.5 s. The last
    // case fails at once instead of timing out, yet it gets the same exit code and the same dump.
    const std::vector<Case> cases = {
        {"wait node form/nowhere 500ms\n", "test.script:1: timed out after 0.5 s waiting for node form/nowhere\n"},
        {"dump\nwait scene Lobby 0.2s\n", "test.script:2: timed out after 0.2 s waiting for scene Lobby\n"},
        {"expect request nothing id = 1 0.2s\n",
         "test.script:1: timed out after 0.2 s waiting for a request \"nothing\" with id = 1\n"},
        {"type lblStatus \"x\"\n", "test.script:1: lblStatus is not a text field\n"},
    };
    for (const Case& test : cases) {
        std::string out;
        EXPECT_EQ(play(test.script, out), 1) << test.script;
        EXPECT_NE(out.find(test.message), std::string::npos) << out;
        // Joining the two strings checks that the dump follows the message directly, with no line
        // between them.
        EXPECT_NE(out.find(std::string(test.message) + "screen: scene TestScene\n"), std::string::npos) << out;
    }
}

TEST_F(ScriptedScene, ASyntaxErrorNamesTheFileAndLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"dump\ntapp btnGo\n", "test.script:2: unknown step tapp"},
        {"wait text pressed\n", "test.script:1: wait text needs a quoted text"},
        {"wait\n", "test.script:1: wait takes scene NAME"},
        {"type txtName\n", "test.script:1: type needs a name path and a quoted text"},
        {"tap \"btnGo\n", "test.script:1: a string without its closing quote"},
        {"expect request go name\n", "test.script:1: expect request takes KEY = VALUE pairs"},
        {"expect http meta\n", "test.script:1: expect http needs a path"},
        {"dump now\n", "test.script:1: unexpected \"now\" after the dump step"},
        {"wait node btnGo 5 seconds\n", "test.script:1: unexpected \"5\" after the wait step"},
    };
    for (const Case& test : cases) {
        std::string out;
        EXPECT_EQ(play(test.script, out), 2) << test.script;
        EXPECT_EQ(out.rfind(test.error, 0), 0u) << out;
    }
}

TEST_F(ScriptedScene, OtherStepsCanBeAdded) {
    class Note : public scripted_session::ScriptStep {
    public:
        explicit Note(std::string text) : text_(std::move(text)) {}
        // Done on the first call, so the step takes no waiting and no time limit applies to it.
        Progress advance(scripted_session::StepContext& context, std::string&) override {
            *context.out << "note: " << text_ << "\n";
            return Progress::kDone;
        }
        std::string waitingFor() const override { return "a note"; }

    private:
        std::string text_;
    };
    // Registered before play, since the parser has to know the word. A line without a quoted text
    // sets the error and yields no step.
    scripted_session::registerStep("note", [](scripted_session::ScriptLine& line, std::string& error) {
        auto text = line.string();
        if (!text) error = "note needs a quoted text";
        return text ? std::make_unique<Note>(*text) : nullptr;
    });
    std::string out;
    EXPECT_EQ(play("note \"first\"\n", out), 0);
    EXPECT_NE(out.find("note: first\n"), std::string::npos) << out;
}
