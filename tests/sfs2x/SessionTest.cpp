/*
 * Runs the SmartFox client against an in-process LocalServer over loopback sockets and checks
 * sessions from connect to close, including login, extension calls, rooms, timeouts, logging and
 * reconnecting. The Session fixture gives each of its tests a server with a common scenario, a
 * client and an event log. Tests send requests, pump the client on their own thread until the log
 * shows the expected events, and read the server's recorded requests to see what arrived. Network
 * work happens on other threads, so results are awaited with predicates and deadlines. Where the
 * raw bytes matter, a recording relay sits between client and server.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

#include "SessionTestSupport.h"
#include "localserver/LocalServer.h"
#include "sfs2x/Log.h"
#include "sfs2x/LoginPassword.h"
#include "sfs2x/net/Socket.h"

using namespace Sfs2X;
using namespace sessiontest;
using localserver::LocalServer;
using localserver::Scenario;
using localserver::Step;

namespace {

// The common scenario. `tc` has two rules: sent to room 5 it is answered with `0t` and a typed
// object, sent to the zone with `zone-tc` and no parameters. `bye` makes the server close the
// connection.
Scenario GameScenario() {
    Scenario scenario;
    scenario.zone = "1w";
    scenario.AddAccount("alice", "secret", 7);
    scenario.loginErrorText = "Sai tên đăng nhập hoặc mật khẩu";
    scenario.rooms.push_back({5, "Tiến lên 1"});
    auto answer = SFSObject::NewInstance();
    answer->PutByteArray("m",
                         boost::make_shared<ByteArray>(std::vector<std::uint8_t>{0x0A, 0x03, 'a', 'b', 'c'}));
    // 5000000000 does not fit in 32 bits, so a value cut to an int anywhere on the way would be
    // noticed.
    answer->PutLong("gold", 5000000000LL);
    scenario.On("tc").InRoom(5).Respond("0t", answer, 5);
    scenario.On("tc").Respond("zone-tc", nullptr);
    scenario.On("bye").Then(Step::Close());
    // One request brings three responses, so that several events can be waiting in the client's
    // queue at once.
    auto& three = scenario.On("three");
    for (const char* command : {"r1", "r2", "r3"}) three.Respond(command);
    return scenario;
}

// Holds the server, client and log shared by the tests below. An ASSERT that fails inside
// ConnectAndWait or LogIn returns only from that helper, so the test body carries on after it.
class Session : public ::testing::Test {
protected:
    void SetUp() override { StartServer(GameScenario()); }

    // Reached through SetUp, so a failed start is a fatal failure there and GoogleTest skips the
    // test body.
    void StartServer(Scenario scenario) {
        server = std::make_unique<LocalServer>(std::move(scenario));
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
    }

    // Connects `client` and dispatches until its CONNECTION event.
    void ConnectAndWait(SmartFox& sfs, EventLog& log) {
        sfs.UseBlueBox(false);
        ASSERT_TRUE(ConnectTo(sfs, log, server->Port()));
    }

    // Returns on either outcome, so tests of a refused login can use it too. It counts over the
    // whole log and therefore fits one login per log: after a second, the sum would be 2.
    void LogIn(SmartFox& sfs, EventLog& log, const std::string& password = "secret") {
        auto params = SFSObject::NewInstance();
        params->PutUtfString("$", "1");
        sfs.Send(boost::make_shared<LoginRequest>("alice", password, "1w", params));
        ASSERT_TRUE(PumpUntil(
            sfs, [&] { return log.Count(SFSEvent::LOGIN) + log.Count(SFSEvent::LOGIN_ERROR) == 1; }));
    }

    // Members are destroyed in reverse order: the log first, then the client, then the server it
    // talks to.
    std::unique_ptr<LocalServer> server;
    boost::shared_ptr<SmartFox> client = boost::make_shared<SmartFox>();
    // Bound to the client that exists at construction. A test that replaces `client` needs a log
    // of its own for the new one.
    EventLog events{*client};
};

}  // namespace

// Checks that the network side can complete the handshake without running a listener: events stay
// queued until ProcessEvents, and listeners then run on the thread that called it.
TEST_F(Session, EventsWaitForProcessEventsAndRunOnTheCallingThread) {
    client->UseBlueBox(false);
    client->Connect("127.0.0.1", server->Port());
    ASSERT_TRUE(server->WaitFor([](const auto& r) { return r.action == 0; }, 5000ms));
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Polls IsConnected instead of pumping, since pumping would deliver the very event that must
    // still be waiting.
    while (!client->IsConnected() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(client->IsConnected());
    std::this_thread::sleep_for(20ms);  // give a misbehaving client time to dispatch on its own thread
    EXPECT_TRUE(events.entries.empty());

    client->ProcessEvents();
    ASSERT_EQ(events.Count(SFSEvent::CONNECTION), 1);
    EXPECT_EQ(events.entries[0].thread, std::this_thread::get_id());
    LogIn(*client, events);
    for (const auto& entry : events.entries) EXPECT_EQ(entry.thread, std::this_thread::get_id());
}

// Covers a port nobody listens on and two numbers outside 1 to 65535. Each attempt must give one
// failed CONNECTION event.
TEST_F(Session, ConnectingToAClosedOrInvalidPortGivesOneFailedConnection) {
    int closedPort = 0;
    std::string error;
    { Net::Fd listener = Net::ListenOnLoopback(0, closedPort, error); }  // bound, then closed again
    // The ports are passed as long so that 70000 arrives whole; cut to 16 bits it would become
    // 4464, a valid port.
    for (long port : {static_cast<long>(closedPort), 0L, 70000L}) {
        SCOPED_TRACE(port);
        SmartFox sfs;
        EventLog log(sfs);
        sfs.Connect("127.0.0.1", port);
        ASSERT_TRUE(PumpUntil(sfs, [&] { return !log.entries.empty(); }));
        // Keeps dispatching for 50 ms so that a second event for the same attempt would be caught.
        PumpUntil(sfs, [] { return false; }, 50ms);
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].type, SFSEvent::CONNECTION);
        EXPECT_FALSE(*EventLog::Param<bool>(&log.entries[0], "success"));
        EXPECT_FALSE(sfs.IsConnected());
    }
}

TEST_F(Session, RefusedLoginGivesTheServersText) {
    ConnectAndWait(*client, events);
    LogIn(*client, events, "wrong");
    const auto* error = events.First(SFSEvent::LOGIN_ERROR);
    ASSERT_TRUE(error);
    // This is the scenario's own loginErrorText, so the match also shows that non-ASCII text
    // survives the trip.
    EXPECT_EQ(*EventLog::Param<std::string>(error, "errorMessage"), "Sai tên đăng nhập hoặc mật khẩu");
    EXPECT_EQ(*EventLog::Param<std::int16_t>(error, "errorCode"), 2);
    EXPECT_EQ(events.Count(SFSEvent::LOGIN), 0);
}

TEST_F(Session, LoginCarriesZoneUserPasswordAndParameters) {
    ConnectAndWait(*client, events);
    LogIn(*client, events);
    const auto* login = events.First(SFSEvent::LOGIN);
    ASSERT_TRUE(login);
    EXPECT_EQ(*EventLog::Param<std::int32_t>(login, "userId"), 7);
    // The login has been answered by now, so this looks up a request the server already recorded
    // instead of waiting for a new one.
    auto request = server->WaitFor([](const auto& r) { return r.controller == 0 && r.action == 1; }, 1000ms);
    ASSERT_TRUE(request);
    EXPECT_EQ(*request->params->GetUtfString("zn"), "1w");
    EXPECT_EQ(*request->params->GetUtfString("un"), "alice");
    EXPECT_FALSE(request->sessionToken.empty());
    // The expected hash is computed from the session token of this connection, so it differs
    // whenever the token does.
    EXPECT_EQ(*request->params->GetUtfString("pw"), LoginPasswordHash(request->sessionToken, "secret"));
    EXPECT_EQ(*request->params->GetSFSObject("p")->GetUtfString("$"), "1");
}

// Uses known MD5 values. Splitting "abc" into token "ab" and password "c" proves that the token
// comes first; an empty password gives an empty result even when there is a token.
TEST(LoginPassword, IsTheLowercaseHexMd5OfTokenAndPasswordAndEmptyStaysEmpty) {
    EXPECT_EQ(LoginPasswordHash("", "a"), "0c9669ec677a29edba9daea8a68227df");  // MD5("a")
    EXPECT_EQ(LoginPasswordHash("ab", "c"), "9098b617171e5464c43a69093fed6963");  // MD5("abc")
    EXPECT_EQ(LoginPasswordHash("token", ""), "");
}

// The bytes between a client and the server, relayed over a loopback port of their own.
class RecordingRelay {
public:
    // Binds before the thread starts, so Port() can be used right after construction.
    explicit RecordingRelay(int serverPort) : serverPort_(serverPort) {
        std::string error;
        listener_ = Net::ListenOnLoopback(0, port_, error);
        thread_ = std::thread([this] { Run(); });
    }
    // Run polls in slices of 10 ms and checks the flag between them, so the join does not depend
    // on either peer closing.
    ~RecordingRelay() {
        stop_ = true;
        thread_.join();
    }
    int Port() const { return port_; }
    // Returns a copy made under the lock, because the relay thread may be appending at the same
    // time.
    std::string ClientBytes() {
        std::lock_guard<std::mutex> lock(mutex_);
        return clientBytes_;
    }

private:
    // Serves a single client: accepts it, connects to the real server, then passes data both ways
    // on one thread until a side closes or the relay is stopped. Leaving the loop closes both
    // sockets, which hands the close on to the other side.
    void Run() {
        int client = -1;
        while (!stop_ && client < 0) {
            pollfd wait = {listener_.get(), POLLIN, 0};
            if (::poll(&wait, 1, 10) > 0) client = ::accept(listener_.get(), nullptr, nullptr);
        }
        if (client < 0) return;
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(serverPort_));
        if (::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            char chunk[4096];
            while (!stop_) {
                pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
                if (::poll(fds, 2, 10) <= 0) continue;
                // POLLHUP is included so that a closed peer is noticed too; recv then returns 0
                // and ends the loop.
                if (fds[0].revents & (POLLIN | POLLHUP)) {
                    const ssize_t count = ::recv(client, chunk, sizeof chunk, 0);
                    if (count <= 0) break;
                    {
                        // Bytes are recorded before they are forwarded. Once a test has seen the
                        // server's answer, the request behind it is therefore already in
                        // clientBytes_.
                        std::lock_guard<std::mutex> lock(mutex_);
                        clientBytes_.append(chunk, static_cast<std::size_t>(count));
                    }
                    ::send(server, chunk, static_cast<std::size_t>(count), MSG_NOSIGNAL);
                }
                if (fds[1].revents & (POLLIN | POLLHUP)) {
                    const ssize_t count = ::recv(server, chunk, sizeof chunk, 0);
                    if (count <= 0) break;
                    ::send(client, chunk, static_cast<std::size_t>(count), MSG_NOSIGNAL);
                }
            }
        }
        ::close(server);
        ::close(client);
    }

    int serverPort_;
    int port_ = 0;
    Net::Fd listener_;
    // Written by the destructor's thread and read by the relay thread, hence atomic.
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::string clientBytes_;
    std::thread thread_;
};

TEST_F(Session, TheClearPasswordNeverCrossesTheSocketYetTheServerAcceptsIt) {
    RecordingRelay relay(server->Port());
    client->UseBlueBox(false);
    ASSERT_TRUE(ConnectTo(*client, events, relay.Port()));
    LogIn(*client, events, "secret");
    EXPECT_EQ(events.Count(SFSEvent::LOGIN), 1);
    const auto request = server->WaitFor([](const auto& r) { return r.action == 1; }, 1000ms);
    ASSERT_TRUE(request);
    const std::string bytes = relay.ClientBytes();
    // Finding the hash in the raw bytes shows that the login went out in searchable form. Without
    // that, not finding the clear password below would prove little.
    EXPECT_NE(bytes.find(LoginPasswordHash(request->sessionToken, "secret")), std::string::npos);
    EXPECT_EQ(bytes.find("secret"), std::string::npos);
}

// Sends the same parameters once to the zone and once to room 5, then checks the types and values
// on the server and in the two responses.
TEST_F(Session, ExtensionRequestsReachTheServerTypedAndResponsesComeBackTyped) {
    ConnectAndWait(*client, events);
    LogIn(*client, events);
    auto params = SFSObject::NewInstance();
    params->PutUtfString("c", "abc");
    params->PutShort("s", -3);
    params->PutIntArray("ints", {1, 2});
    client->Send(boost::make_shared<ExtensionRequest>("tc", params));  // to the zone
    // The room is built by hand and never joined; its id is what selects the room rule.
    client->Send(boost::make_shared<ExtensionRequest>("tc", params, boost::make_shared<SFSRoom>(5, "")));
    ASSERT_TRUE(PumpUntil(*client, [&] { return events.Count(SFSEvent::EXTENSION_RESPONSE) == 2; }));

    const auto received = server->Received();
    std::vector<localserver::ReceivedRequest> extensions;
    // Controller 1 carries extension requests, so this leaves out the handshake and the login.
    for (const auto& request : received) {
        if (request.controller == 1) extensions.push_back(request);
    }
    ASSERT_EQ(extensions.size(), 2u);
    // A request addressed to the zone is recorded with room id -1.
    EXPECT_EQ(extensions[0].roomId, -1);
    EXPECT_EQ(extensions[1].roomId, 5);
    EXPECT_EQ(*extensions[1].params->GetUtfString("c"), "abc");
    EXPECT_EQ(*extensions[1].params->GetShort("s"), -3);
    EXPECT_EQ(*extensions[1].params->GetIntArray("ints"), (std::vector<std::int32_t>{1, 2}));

    // Responses come in the order of the requests.
    const auto* zone = &events.entries[events.entries.size() - 2];
    const auto* room = &events.entries.back();
    EXPECT_EQ(*EventLog::Param<std::string>(zone, "cmd"), "zone-tc");
    EXPECT_FALSE(EventLog::Param<Room>(zone, "room"));
    EXPECT_EQ(*EventLog::Param<std::string>(room, "cmd"), "0t");
    EXPECT_EQ(EventLog::Param<Room>(room, "room")->Id(), 5);
    auto body = EventLog::Param<ISFSObject>(room, "params");
    EXPECT_EQ(*body->GetLong("gold"), 5000000000LL);
    EXPECT_EQ(body->GetByteArray("m")->Length(), 5u);
}

// The loss must be reported once, with the reason for a server close, and not again during another
// 100 ms of pumping.
TEST_F(Session, ServerClosingGivesOneConnectionLost) {
    ConnectAndWait(*client, events);
    LogIn(*client, events);
    client->Send(boost::make_shared<ExtensionRequest>("bye"));
    ASSERT_TRUE(PumpUntil(*client, [&] { return events.Count(SFSEvent::CONNECTION_LOST) == 1; }));
    PumpUntil(
        *client, [] { return false; }, 100ms);
    EXPECT_EQ(events.Count(SFSEvent::CONNECTION_LOST), 1);
    EXPECT_EQ(events.Count(BitSwarmEvent::DISCONNECT), 1);
    EXPECT_EQ(*EventLog::Param<std::string>(events.First(SFSEvent::CONNECTION_LOST), "reason"),
              "closed by the server");
    EXPECT_FALSE(client->IsConnected());
    client->Send(boost::make_shared<ExtensionRequest>("tc"));  // dropped, not queued
}

// Lets the loss happen without dispatching it, then disconnects. The queued event must be
// discarded, so the later ProcessEvents delivers no CONNECTION_LOST.
TEST_F(Session, DisconnectTwiceIsSafeAndDropsUndeliveredEvents) {
    ConnectAndWait(*client, events);
    LogIn(*client, events);
    client->Send(boost::make_shared<ExtensionRequest>("bye"));
    ASSERT_TRUE(server->WaitForCommand("bye", 5000ms));
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // IsConnected turns false on the network side without ProcessEvents, which is how the test
    // knows that the close was noticed while nothing has been delivered.
    while (client->IsConnected() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    client->Disconnect();
    client->Disconnect();
    client->ProcessEvents();
    EXPECT_EQ(events.Count(SFSEvent::CONNECTION_LOST), 0);
}

// Disconnect must interrupt the wait for a handshake reply, and an attempt given up by the caller
// must not show up as a failed CONNECTION.
TEST_F(Session, DisconnectDuringAPendingHandshakeReturnsPromptly) {
    int port = 0;
    std::string error;
    Net::Fd silent = Net::ListenOnLoopback(0, port, error);  // accepts in the kernel, never answers
    client->Connect("127.0.0.1", port);
    // Gives the client time to connect and start waiting for the reply before it is interrupted.
    std::this_thread::sleep_for(20ms);
    const auto start = std::chrono::steady_clock::now();
    client->Disconnect();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    client->ProcessEvents();
    EXPECT_TRUE(events.entries.empty());
}

TEST_F(Session, AHandshakeThatNeverComesTimesOutAsAFailedConnection) {
    int port = 0;
    std::string error;
    Net::Fd silent = Net::ListenOnLoopback(0, port, error);
    // Set before Connect. The kernel completes the TCP connection by itself, so the timeout has to
    // cover the handshake as well as the connecting.
    client->SetConnectTimeout(100ms);
    client->Connect("127.0.0.1", port);
    ASSERT_TRUE(PumpUntil(*client, [&] { return events.Count(SFSEvent::CONNECTION) == 1; }));
    EXPECT_FALSE(*EventLog::Param<bool>(events.First(SFSEvent::CONNECTION), "success"));
}

TEST_F(Session, ReconnectingWithANewClientWorks) {
    ConnectAndWait(*client, events);
    client->Disconnect();
    client = boost::make_shared<SmartFox>();
    // `events` belongs to the replaced client, so the new one gets its own log.
    EventLog second(*client);
    ConnectAndWait(*client, second);
    LogIn(*client, second);
    EXPECT_EQ(second.Count(SFSEvent::LOGIN), 1);
    EXPECT_EQ(server->ConnectionsAccepted(), 2);
}

TEST_F(Session, SameClientConnectsAgainAfterTheConnectionWasLost) {
    ConnectAndWait(*client, events);
    LogIn(*client, events);
    client->Send(boost::make_shared<ExtensionRequest>("bye"));
    ASSERT_TRUE(PumpUntil(*client, [&] { return events.Count(SFSEvent::CONNECTION_LOST) == 1; }));
    client->Connect("127.0.0.1", server->Port());
    // The log still holds the first CONNECTION, so the second attempt brings the count to 2. The
    // listeners stay registered across the loss.
    ASSERT_TRUE(PumpUntil(*client, [&] { return events.Count(SFSEvent::CONNECTION) == 2; }));
    EXPECT_TRUE(client->IsConnected());
}

// The hardest case of re-entry: while ProcessEvents is delivering the first of three queued
// responses, the listener disconnects the client and lets go of it. The other two must not be
// delivered, and the dispatch must survive losing its owner.
TEST_F(Session, AListenerThatDisconnectsAndReplacesTheClientStopsTheDispatch) {
    ConnectAndWait(*client, events);
    LogIn(*client, events);
    int responses = 0;
    client->AddEventListener(SFSEvent::EXTENSION_RESPONSE,
                             boost::make_shared<EventListenerDelegate>([&](unsigned long long, auto) {
                                 ++responses;
                                 client->Disconnect();
                                 client =
                                     boost::make_shared<SmartFox>();  // drops the last owner of the old one
                             }));
    auto old = client;
    client->Send(boost::make_shared<ExtensionRequest>("three"));
    ASSERT_TRUE(server->WaitForCommand("three", 5000ms));
    std::this_thread::sleep_for(50ms);  // the three responses reach the old client's queue
    // From here `client` is the only shared pointer the test holds to it, so the assignment in the
    // listener really gives up the last one.
    old.reset();
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // A raw pointer, so that the test does not keep the client alive itself. The loop compares it
    // with `client` before each use; the replacement is created while the old object still exists,
    // so the two addresses differ.
    SmartFox* dispatching = client.get();
    while (responses == 0 && client.get() == dispatching && std::chrono::steady_clock::now() < deadline) {
        dispatching->ProcessEvents();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(responses, 1);
}

TEST_F(Session, KeepAlivePingsWhileConnected) {
    // Three pings are awaited below, so a single one after connecting is not enough; at 30 ms
    // apart they fit easily into the 5 seconds.
    client->SetKeepAliveInterval(30ms);
    ConnectAndWait(*client, events);
    EXPECT_TRUE(
        server->WaitFor([](const auto& r) { return r.controller == 0 && r.action == 29; }, 5000ms, 3));
}

// Joins one room by id and asks for another by a name the scenario lacks, expecting one success
// and one error.
TEST_F(Session, RoomJoinAndItsError) {
    ConnectAndWait(*client, events);
    LogIn(*client, events);
    client->Send(boost::make_shared<JoinRoomRequest>(5));
    client->Send(boost::make_shared<JoinRoomRequest>(std::string("nowhere")));
    ASSERT_TRUE(PumpUntil(*client, [&] {
        return events.Count(SFSEvent::ROOM_JOIN) == 1 && events.Count(SFSEvent::ROOM_JOIN_ERROR) == 1;
    }));
    auto room = EventLog::Param<Room>(events.First(SFSEvent::ROOM_JOIN), "room");
    EXPECT_EQ(room->Id(), 5);
    // The request carried only the id 5, so the name must have come from the server.
    EXPECT_EQ(room->Name(), "Tiến lên 1");
    EXPECT_EQ(*EventLog::Param<std::string>(events.First(SFSEvent::ROOM_JOIN_ERROR), "errorMessage"),
              "Room not found");
    // Responses from the joined room name it.
    client->Send(boost::make_shared<ExtensionRequest>("tc", nullptr, room));
    ASSERT_TRUE(PumpUntil(*client, [&] { return events.Count(SFSEvent::EXTENSION_RESPONSE) == 1; }));
    EXPECT_EQ(EventLog::Param<Room>(events.First(SFSEvent::EXTENSION_RESPONSE), "room")->Name(),
              "Tiến lên 1");
}

// `p4` is scheduled first but due at 20 ms, while the public message is due at 10 ms, so delivery
// follows the delays and not the order of the calls.
TEST(SessionPushes, TimedPushesAndPublicMessagesArriveAfterLogin) {
    Scenario scenario;
    scenario.acceptAnyLogin = true;
    scenario.OnLogin().Respond("auth");
    scenario.PushAfter(20ms, Step::Respond("p4"));
    scenario.PushAfter(10ms, Step::PublicMessage(3, 9, "xin chào"));
    LocalServer server(scenario);
    ASSERT_TRUE(server.Start());
    SmartFox client;
    EventLog events(client);
    client.Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(SFSEvent::CONNECTION) == 1; }));
    client.Send(boost::make_shared<LoginRequest>("bob", "", "any"));
    // The two responses are `auth` and `p4`. The public message is due before `p4`, so it should
    // be in the log by now, and `p4` should be its last entry.
    ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(SFSEvent::EXTENSION_RESPONSE) == 2; }));
    EXPECT_EQ(*EventLog::Param<std::string>(events.First(SFSEvent::EXTENSION_RESPONSE), "cmd"), "auth");
    EXPECT_EQ(*EventLog::Param<std::string>(&events.entries.back(), "cmd"), "p4");
    const auto* message = events.First(SFSEvent::PUBLIC_MESSAGE);
    ASSERT_TRUE(message);
    EXPECT_EQ(*EventLog::Param<std::string>(message, "message"), "xin chào");
    // The scenario defines no room 3, yet the event still has to carry a room with that id.
    EXPECT_EQ(EventLog::Param<Room>(message, "room")->Id(), 3);
    EXPECT_EQ(*EventLog::Param<std::int32_t>(message, "senderId"), 9);
}

// The response queued ahead of the stop must still reach the client before it reports the loss.
TEST(SessionServer, StopStepStopsTheServer) {
    Scenario scenario;
    scenario.acceptAnyLogin = true;
    scenario.On("end").Respond("bye").Then(Step::Stop());
    LocalServer server(scenario);
    ASSERT_TRUE(server.Start());
    SmartFox client;
    EventLog events(client);
    ASSERT_TRUE(ConnectTo(client, events, server.Port()));
    client.Send(boost::make_shared<LoginRequest>("bob", "", "any"));
    // Sent without waiting for the login to be answered, so the test relies on the server handling
    // requests in order.
    client.Send(boost::make_shared<ExtensionRequest>("end"));
    ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(SFSEvent::CONNECTION_LOST) == 1; }));
    EXPECT_EQ(*EventLog::Param<std::string>(events.First(SFSEvent::EXTENSION_RESPONSE), "cmd"), "bye");
    EXPECT_TRUE(server.WaitUntilStopped(1000ms));
    EXPECT_FALSE(server.IsRunning());
}

TEST(SessionLogging, PasswordsAndParametersAreNeverLogged) {
    std::vector<std::string> lines;
    std::mutex linesMutex;
    // The hook locks because lines may come from the client's and the server's threads as well as
    // this one. The previous hook is kept so that it can be put back.
    auto previous = Sfs2X::SetLogHook([&](const std::string& line) {
        std::lock_guard<std::mutex> lock(linesMutex);
        lines.push_back(line);
    });
    {
        Scenario scenario;  // no accounts: every login is refused, and no rule answers
        LocalServer server(scenario);
        ASSERT_TRUE(server.Start());
        SmartFox client(true);
        EventLog events(client);
        ASSERT_TRUE(ConnectTo(client, events, server.Port()));
        auto params = SFSObject::NewInstance();
        params->PutUtfString("7", "hunter2-param");
        client.Send(boost::make_shared<LoginRequest>("carol", "hunter2-password", "z", params));
        client.Send(boost::make_shared<ExtensionRequest>("x", params));
        ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(SFSEvent::LOGIN_ERROR) == 1; }));
        client.Disconnect();
        // Sending after Disconnect covers the path where a request is dropped, whose log line must
        // not reveal its contents either.
        client.Send(boost::make_shared<LoginRequest>("carol", "hunter2-password", "z", params));
    }
    // Client and server were destroyed at the end of the block, so they add no more lines and the
    // check below can read them without the lock.
    Sfs2X::SetLogHook(previous);
    // Both the password and the parameter contain `hunter2`, so one search covers the two.
    for (const auto& line : lines) EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
}

// Queues about 4 MB in 100 numbered requests, with one oversized request in the middle, and checks
// that the numbers arrive without gaps, repeats or reordering.
TEST_F(Session, RequestsAreWrittenInOrderAndOversizedOnesAreDropped) {
    ConnectAndWait(*client, events);
    LogIn(*client, events);
    const std::string filler(40000, 'x');  // large enough that the socket takes them in pieces
    for (std::int32_t sequence = 0; sequence < 100; ++sequence) {
        auto params = SFSObject::NewInstance();
        params->PutInt("n", sequence);
        params->PutText("f", filler);
        client->Send(boost::make_shared<ExtensionRequest>("seq", params));
        // Placed after number 50 so that dropping it is tested with requests on both sides of it.
        if (sequence == 50) {
            auto huge = SFSObject::NewInstance();
            huge->PutText("f", std::string(2u << 20, 'y'));  // over the server's maximum message size
            client->Send(boost::make_shared<ExtensionRequest>("huge", huge));
        }
    }
    ASSERT_TRUE(server->WaitFor([](const auto& r) { return r.command == "seq"; }, 10000ms, 100));
    std::int32_t expected = 0;
    for (const auto& request : server->Received()) {
        EXPECT_NE(request.command, "huge");
        if (request.command == "seq") {
            // `expected` advances only on `seq` requests, so the first one missing or out of place
            // fails here.
            EXPECT_EQ(*request.params->GetInt("n"), expected++);
        }
    }
    EXPECT_EQ(expected, 100);
    // The oversized request must be dropped on the client's side without costing the connection.
    EXPECT_TRUE(client->IsConnected());
}
