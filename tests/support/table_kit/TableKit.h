#pragma once
// The table kit: tests of table screens as a player sees them. Link `table_kit` and include "TableKit.h".
//
//   class MyTableTest : public table_kit::TableTest {};
//   TEST_F(MyTableTest, ThrowReachesTheServer) {
//       table_kit::OwnPlayer me;                // user_info: who plays (defaults: user 1 "me")
//       me.userId = 7;
//       me.gold = 5'000'000'000LL;
//       ownPlayer(me);
//       table_kit::Room table;                  // room_info and the jackpot flags of lobby_info
//       table.gameType = 2;
//       room(table);
//       auto* screen = open<TLMNScreen>();      // its createScene() runs in the director, one frame done
//       serverSendsMessage("0", roomState);     // a PB_ message through the real dispatcher and flattener
//       serverSends("pm", table_kit::tree().integer("position", 1).text("message", "hi"));  // a tree as queued
//       deliver();                              // frames until the queue is empty
//       tapNamed("btnThrow");                   // a tap on the centre of the visible node of that name
//       ASSERT_NE(lastSent("tc"), nullptr);     // what reached Connector::send
//       EXPECT_EQ(*lastSent("tc")->body->getString("c"), cards::wire("3s 3h"));
//       EXPECT_EQ(seatAt(1)->gold, "5B");       // what a seat shows
//       EXPECT_EQ(visibleCards(), cards::ids("3s 3h"));
//   }
//
// Players in server trees: table_kit::player({position, userId, "name", gold}) gives the PBPlayerPosition
// shape. Readable cards: cards::id / ids / wire (ReadableCards.h, linked with the kit).
//
// The fixture gives every test: a director with a 1280 x 720 view on the virtual clock, the stand-in art of
// tools/artstubs/frames.txt (every frame listed there exists, with its size, so layouts and taps work), a
// settings store in a fresh folder, an empty response queue, the lobby state reset (user 1 "me", room 1 of
// game 2, jackpot disabled; avatar pictures from a closed loopback port) and a log of every request handed to Connector::send. Nothing sleeps; frames
// run only when the test steps them. Requests are captured by Connector's send observer; no server runs.
//
// Visible means: the node and every ancestor up to the running scene are visible.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "4_net/GameTransition.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/math/Vec2.h"
#include "engine/node/Node.h"
#include "engine/node/Scene.h"
#include "ScreenInput.h"
#include "7_wire/connection_object.h"

namespace google {
namespace protobuf {
class Message;
}
}  // namespace google

class Card;
class UserInfo;

namespace table_kit {

// ---- Building server trees -------------------------------------------------------------------------------
// A connection_object built in one expression: tree().integer("position", 2).text("message", "hi").
class Tree {
public:
    Tree();
    Tree& integer(const std::string& key, int32_t value);
    Tree& longInt(const std::string& key, int64_t value);
    Tree& boolean(const std::string& key, bool value);
    Tree& text(const std::string& key, const std::string& value);
    Tree& object(const std::string& key, const Tree& value);
    Tree& objects(const std::string& key, const std::vector<Tree>& values);
    Tree& integers(const std::string& key, const std::vector<int32_t>& values);
    Tree& texts(const std::string& key, const std::vector<std::string>& values);
    Tree& bytes(const std::string& key, const std::vector<uint8_t>& values);
    // The tree itself (shared: later calls change what was handed out).
    std::shared_ptr<connection_object> get() const { return obj_; }
    operator std::shared_ptr<connection_object>() const { return obj_; }

private:
    std::shared_ptr<connection_object> obj_;
};
Tree tree();

// A player as the serializers write PBPlayerPosition (inside room states, new players, restarts ...).
struct Player {
    int position = 0;
    int userId = 0;
    std::string username;
    int64_t gold = 0;
    int64_t coin = 0;
    std::string avatar;
    int64_t fbId = 0;
    std::string fullname;
    int winCount = 0;
    int loseCount = 0;
};
Tree player(const Player& p);

// ---- What the test reads back -----------------------------------------------------------------------------
// A request handed to Connector::send: its command, its body as built, and its room (-1: the zone).
struct SentRequest {
    std::string cmd;
    std::shared_ptr<connection_object> body;
    int roomId = -1;
    bool toZone() const { return roomId == -1; }
};

// A seat as a player sees it.
struct SeatView {
    UserInfo* seat = nullptr;
    int position = -1;
    int userId = 0;
    std::string name;  // the name label's text
    std::string gold;  // the gold label's text
    bool visible = false;
};

// ---- The lobby state a table opens with -------------------------------------------------------------------
struct OwnPlayer {
    int userId = 1;
    std::string username = "me";
    std::string fullname;
    int64_t gold = 1'000'000;
    std::string avatar;
    int64_t fbId = -1;
};
struct Room {
    int roomId = 1;
    int gameType = 2;
    int roomNumber = 1;
    int64_t stake = 1000;
    bool enableJar = false;
    int64_t jar = 0;
};

class TableTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes user_info (own player) and room_info / lobby_info (room, jackpot); call before open().
    void ownPlayer(const OwnPlayer& player);
    void room(const Room& room);

    // Runs the screen's scene (Screen::createScene()) and one frame; returns the screen: the first child
    // of the scene that is a Screen. Fails the test (and returns null) when there is none.
    template <class Screen>
    Screen* open() {
        seedFamily(typeid(Screen).name());
        return dynamic_cast<Screen*>(openScene(&Screen::createScene, [](engine::Node* node) {
            return dynamic_cast<Screen*>(node) != nullptr;
        }));
    }
    engine::Node* openScene(const std::function<engine::Scene*()>& createScene,
                            const std::function<bool(engine::Node*)>& isScreen);

    // ---- Server responses and local events ----
    // Queues the code with the tree, as the dispatcher queues a decoded response or a local event.
    void serverSends(const std::string& cmd, std::shared_ptr<connection_object> obj = nullptr);
    // Hands the message's bytes under `payloadKey` to the real dispatcher, which parses, flattens and
    // queues it (or drops it, as it would from the server). The payload lies under "m" except for "ag",
    // "jh", "cfg", "j", "u", "n", "b", "f", "o", "60", "6d", "50" and "sd", whose key is "".
    void serverSendsMessage(const std::string& cmd, const google::protobuf::Message& message,
                            const std::string& payloadKey = "m");
    // Hands raw server parameters to the dispatcher (passed-through codes such as "je", or bad input).
    void serverSendsParams(const std::string& cmd, std::shared_ptr<connection_object> params);
    // The codes still queued, oldest first.
    std::vector<std::string> queuedCodes() const;

    // ---- The virtual clock ----
    void step(int frames = 1, float dt = 1.0f / 60);
    // Frames of 1/60 s covering `seconds`.
    void advance(float seconds);
    // Frames until the response queue is empty (each consumer takes one entry a frame); false when
    // entries are still queued after maxFrames (nobody accepts them).
    bool deliver(int maxFrames = 120);

    // ---- Input ----
    // Taps the centre of the visible node of that name (see find); fails the test when there is none.
    void tapNamed(const std::string& namePath);
    void tapNode(engine::Node* node);
    void tapAt(const engine::Vec2& scenePoint);
    void pressBack();
    // Types into the named text field as the keyboard does (attach, insert), or closes its keyboard.
    void typeInto(const std::string& namePath, const std::string& text);
    void closeKeyboard(const std::string& namePath);

    // ---- What is shown ----
    engine::Scene* scene() const;
    // The first visible node (draw order, depth first) whose name is the last part of namePath and whose
    // named ancestors match the earlier parts in order ("chatLayer/btnSendChat"); null when none.
    engine::Node* find(const std::string& namePath) const;
    // The same, visible or not.
    engine::Node* findAny(const std::string& namePath) const;
    template <class T>
    T* findAs(const std::string& namePath) const {
        return dynamic_cast<T*>(find(namePath));
    }
    // Every node of type T in the running scene, in draw order; visibleOnly skips hidden ones.
    template <class T>
    std::vector<T*> all(bool visibleOnly = true) const {
        std::vector<T*> found;
        forEachNode(visibleOnly, [&found](engine::Node* node) {
            if (auto* typed = dynamic_cast<T*>(node)) found.push_back(typed);
        });
        return found;
    }
    // The texts of the visible labels, in draw order; whether one of them equals or contains `text`.
    std::vector<std::string> visibleTexts() const;
    bool showsText(const std::string& text) const;
    bool showsTextContaining(const std::string& fragment) const;
    // The text of the visible label of that name ("" when none).
    std::string textOf(const std::string& namePath) const;
    // The seats in the scene (every UserInfo, visible or not), in draw order.
    std::vector<SeatView> seats() const;
    std::optional<SeatView> seatAt(int position) const;
    // The ids of the visible cards (Card widgets), in draw order.
    std::vector<int> visibleCards() const;
    // The toast banner's text while it shows, else "".
    std::string toastText() const;
    // Whether a modal dialog (DialogFactory) is showing, and its content text.
    bool dialogShowing() const;
    std::string dialogText() const;
    // Whether the running scene's top node is of type Screen (after a scene switch and a frame).
    template <class Screen>
    bool runningScreenIs() const {
        engine::Scene* s = scene();
        return s && !s->getChildren().empty() && dynamic_cast<Screen*>(s->getChildren().at(0));
    }
    // The name of the running scene (the placeholder screens name theirs).
    std::string runningSceneName() const;

    // ---- What was sent ----
    const std::vector<SentRequest>& sent() const { return *sent_; }
    std::vector<SentRequest> sentOf(const std::string& cmd) const;
    // The last request of that command, or null.
    const SentRequest* lastSent(const std::string& cmd) const;
    void clearSent() { sent_->clear(); }

    // ---- The log ----
    bool logged(const std::string& fragment) const;
    const std::vector<std::string>& logLines() const { return *log_; }

private:
    void forEachNode(bool visibleOnly, const std::function<void(engine::Node*)>& visit) const;
    // The screen fuzzers' seeds: what this test gives its screen, kept under the screen's class name.
    void seedFamily(const char* mangledTypeName);
    engine::Node* findNode(const std::string& namePath, bool visibleOnly) const;

    std::string folder_;
    std::string seedFamily_;
    screen_input::SeedRecorder seeds_;
    std::shared_ptr<std::vector<SentRequest>> sent_ = std::make_shared<std::vector<SentRequest>>();
    std::shared_ptr<std::vector<std::string>> log_ = std::make_shared<std::vector<std::string>>();
};

// Every node on the way from the scene is visible.
bool isShown(const engine::Node* node);

// Whether the node shows the frame of that name: a sprite, or the picture of a stretchable sprite, an image
// view or a button (its normal picture). The frame is looked up in the shared frame cache, or in the
// sheet's own cache (atlas_cache) when a sheet is given; the same picture of a sheet counts whichever cache
// the screen took it from.
bool showsFrame(engine::Node* node, const std::string& frame, const std::string& sheet = "");

// Makes the stand-in art generated from tools/artstubs/frames.txt findable (sheets by atlas_cache, plain
// files by name) and adds every generated sheet to the shared frame cache, as the loading scene does with
// the real ones. Returns the number of sheets added. The fixture calls it in SetUp.
int registerStandInArt();

}  // namespace table_kit
