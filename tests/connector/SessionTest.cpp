// The server session against the local game server, over TCP loopback through the real client.

#include <gtest/gtest.h>

#include <thread>

#include "ConnectorFixture.h"
#include "ProtoMessages/v2.game.tlmn.pb.h"
#include "6_state/game_config.h"
#include "desktop/CredentialStore.h"
#include "engine/settings/UserDefault.h"
#include "6_state/room_info.h"

namespace connectortest {
namespace {

using localserver::Scenario;
using localserver::Step;

// A Tien len throw as the server sends it: the protobuf bytes under "m".
boost::shared_ptr<Sfs2X::ISFSObject> throwCardsAnswer() {
    // The card text and position are the ones the dispatcher test later expects as throwCards and
    // throwPosition; change them together.
    v2::game::message::protobuf::ingame::tlmn::PB_TLMN_ThrowCards message;
    message.set_throwcards("0aK");
    message.set_throwposition(2);
    // Serialized protobuf is binary and may contain zero bytes, so it is copied by its iterators
    // and not as a C string.
    const std::string bytes = message.SerializeAsString();
    auto answer = Sfs2X::SFSObject::NewInstance();
    answer->PutByteArray(
        "m", boost::make_shared<Sfs2X::ByteArray>(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
    return answer;
}

Scenario gameScenario() {
    Scenario scenario;
    scenario.zone = "1w";
    scenario.AddAccount("alice", "m@t-khau 1", 7);
    scenario.loginErrorText = "Sai tên đăng nhập hoặc mật khẩu";
    // Gives tests a way to make the server drop the connection at a moment they choose.
    scenario.On("bye").Then(Step::Close());
    auto joined = Sfs2X::SFSObject::NewInstance();
    joined->PutInt("j", 1);
    joined->PutUtfString("u", "an");
    // Too large for 32 bits, so a narrowed value would not compare equal.
    joined->PutLong("+", 5000000000LL);
    // The unknown code comes first to show that the responses after it still get through. The
    // plain "lj" comes last and serves as an end marker: once it is queued, the earlier ones have
    // been handled.
    scenario.On("tc")
        .InRoom(5)
        .Respond("zz-unknown")
        .Respond("je", joined)
        .Respond("0t", throwCardsAnswer(), 5)
        .Respond("lj");
    return scenario;
}

class ConnectorSession : public ConnectorFixture {
protected:
    void SetUp() override {
        ConnectorFixture::SetUp();
        // The server starts after the base setup, which has by then saved the real host and port
        // for restoring.
        startServer(gameScenario());
    }

    // Connected and logged in: the server answers extension requests only after a login.
    void logInAndWait() {
        connectAndWait();
        connector()->login("alice", "m@t-khau 1");
        // Waits for the request to reach the server, not for its answer, because an accepted login
        // puts nothing in the queue to wait for.
        ASSERT_TRUE(waitForLogin(*server));
    }

    // The extension requests of `command` the server received so far.
    std::vector<localserver::ReceivedRequest> received(const std::string& command) const {
        std::vector<localserver::ReceivedRequest> found;
        for (auto& request : server->Received()) {
            // Controller 1 carries extension requests; the login that waitForLogin looks for uses
            // controller 0.
            if (request.controller == 1 && request.command == command) found.push_back(request);
        }
        return found;
    }
};

TEST_F(ConnectorSession, ConnectQueuesExactlyOneConnectionSuccess) {
    connector()->connect();
    ASSERT_TRUE(framesUntilQueued("connection_success"));
    // Extra frames give a second event time to appear; without them the count would be taken too
    // early to notice a duplicate.
    engine::testing::stepFrames(10);
    EXPECT_EQ(queuedCodes(), std::vector<std::string>{"connection_success"});
    EXPECT_TRUE(queued("connection_success")->obj->entries->empty());
}

// game_config still points at the port the server had, so connect() goes there and finds no
// listener.
TEST_F(ConnectorSession, ConnectToAPortNobodyListensOnQueuesOneConnectionError) {
    server.reset();  // its port is free now
    connector()->connect();
    ASSERT_TRUE(framesUntilQueued("connection_error"));
    engine::testing::stepFrames(10);
    EXPECT_EQ(queuedCodes(), std::vector<std::string>{"connection_error"});
}

// The text set as loginErrorText in the scenario has to come through unchanged under the
// "login_err" key, and the refusal must queue no other event.
TEST_F(ConnectorSession, RefusedLoginQueuesLoginErrWithTheServersText) {
    connectAndWait();
    connector()->login("alice", "wrong");
    ASSERT_TRUE(framesUntilQueued("login_err"));
    EXPECT_EQ(*queued("login_err")->obj->getString("login_err"), "Sai tên đăng nhập hoặc mật khẩu");
    EXPECT_EQ(queuedCodes(), std::vector<std::string>{"login_err"});
}

TEST_F(ConnectorSession, AcceptedLoginQueuesNothingOfItsOwn) {
    logInAndWait();
    // The result travels as the server's "auth" response; the client's own login event queues nothing.
    connector()->send("bye", std::make_shared<connection_object>(), false);
    ASSERT_TRUE(framesUntilQueued("connection_lost"));
    EXPECT_EQ(queuedCodes(), std::vector<std::string>{"connection_lost"});
}

TEST_F(ConnectorSession, ServerClosingQueuesOneConnectionLost) {
    logInAndWait();
    connector()->send("bye", std::make_shared<connection_object>(), false);
    ASSERT_TRUE(framesUntilQueued("connection_lost"));
    engine::testing::stepFrames(10);
    EXPECT_EQ(queuedCodes(), std::vector<std::string>{"connection_lost"});
}

TEST_F(ConnectorSession, DisconnectTwiceLeavesOneFreshClientAndDropsTheOldClientsEvents) {
    logInAndWait();
    connector()->send("bye", std::make_shared<connection_object>(), false);
    // Waits without stepping frames, so the old client's events stay undispatched until
    // disconnect() drops that client.
    ASSERT_TRUE(server->WaitForCommand("bye", std::chrono::seconds(5)));
    // The old client notices the close on its network thread and queues its loss without dispatching it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    connector()->disconnect();
    connector()->disconnect();
    engine::testing::stepFrames(10);
    EXPECT_TRUE(queuedCodes().empty());

    // The fresh client connects, and its listeners are there once.
    connectAndWait();
    engine::testing::stepFrames(10);
    EXPECT_TRUE(queuedCodes().empty());
    // One connection from the login and one from the reconnect; the disconnects themselves open
    // none.
    EXPECT_EQ(server->ConnectionsAccepted(), 2);
    const auto lines = logLines();
    // Each call writes this line once, including the second one, which meets a client that never
    // connected.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "DISCONNECT___________"), 2);
}

TEST_F(ConnectorSession, RoomLevelSendsGoToTheCurrentTableAndZoneSendsToTheZone) {
    connectAndWait();
    // Created after connecting, so the trace holds only the three sends below.
    apptest::SessionRecorder trace;
    auto body = std::make_shared<connection_object>();
    body->putInt("n", 3);
    body->putString("c", "0aK");
    body->putObject("nested", connection_object());
    connector()->send("t-1", body, true);  // before any table was joined
    room_info::roomId = 5;
    connector()->send("t5", body, true);
    connector()->send("z", body, false);
    // "z" is sent last on the same connection, so once it has arrived the two earlier requests are
    // there as well.
    ASSERT_TRUE(server->WaitForCommand("z", std::chrono::seconds(5)));

    const auto beforeTable = received("t-1");
    ASSERT_EQ(beforeTable.size(), 1u);
    EXPECT_EQ(beforeTable[0].roomId, -1);
    // at(0) throws when nothing was received, which fails the test instead of reading past an
    // empty list.
    EXPECT_EQ(received("t5").at(0).roomId, 5);
    EXPECT_EQ(received("z").at(0).roomId, -1);
    // The body went out converted: the integer and the string, not the nested object.
    const auto& params = *beforeTable[0].params;
    EXPECT_EQ(*params.GetInt("n"), 3);
    EXPECT_EQ(*params.GetUtfString("c"), "0aK");
    EXPECT_FALSE(params.ContainsKey("nested"));
    // A scripted session's trace hears of each request.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"request t-1", "request t5", "request z"}));
}

TEST_F(ConnectorSession, ExtensionResponsesReachTheQueueThroughTheDispatcher) {
    logInAndWait();
    // Matches the InRoom(5) of the "tc" rule in the scenario; the send below takes its room from
    // here.
    room_info::roomId = 5;
    auto body = std::make_shared<connection_object>();
    body->putString("c", "0aK");
    connector()->send("tc", body, true);
    ASSERT_TRUE(framesUntilQueued("lj"));
    // The unknown code is dropped; the others arrive in the server's order.
    EXPECT_EQ(queuedCodes(), (std::vector<std::string>{"je", "0t", "lj"}));
    const auto& joined = *queued("je")->obj;
    EXPECT_EQ(joined.getInt("j"), 1);
    EXPECT_EQ(*joined.getString("u"), "an");
    EXPECT_EQ(joined.getLong("+"), 5000000000LL);
    // The scenario sent these as protobuf bytes under "m"; here they are already named fields, so
    // decoding happened before queueing.
    const auto& thrown = *queued("0t")->obj;
    EXPECT_EQ(*thrown.getString("throwCards"), "0aK");
    EXPECT_EQ(thrown.getInt("throwPosition"), 2);
    EXPECT_TRUE(queued("lj")->obj->entries->empty());
}

TEST_F(ConnectorSession, TheSettingsStoreAndTheLogNeverHoldThePassword) {
    const std::string password = "m@t-khau 1";
    connectAndWait();
    connector()->login("alice", password);
    ASSERT_TRUE(waitForLogin(*server));
    connector()->registerID("binh", "reg-secret-77", "0912345678");
    // A count of 2 waits past the login above to the one that registerID causes.
    ASSERT_TRUE(waitForLogin(*server, 2));
    engine::testing::stepFrames(5);

    engine::UserDefault* settings = engine::UserDefault::getInstance();
    EXPECT_EQ(settings->getStringForKey("t53id"), "binh");
    EXPECT_EQ(settings->getIntegerForKey("t53logintype"), 2);
    EXPECT_EQ(settings->getStringForKey("t53pass"), "");
    const std::string file = settingsFileText();
    // Finding the user name shows that the file was really written; otherwise the two searches
    // below would pass on an empty file.
    EXPECT_NE(file.find("binh"), std::string::npos);
    EXPECT_EQ(file.find(password), std::string::npos);
    EXPECT_EQ(file.find("reg-secret-77"), std::string::npos);
    // The later registration replaces the password remembered from the first login.
    EXPECT_EQ(Connector::getRememberedPassword(), "reg-secret-77");
    for (const auto& line : logLines()) {
        EXPECT_EQ(line.find(password), std::string::npos) << line;
        EXPECT_EQ(line.find("reg-secret-77"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace connectortest
