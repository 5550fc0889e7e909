/*
 * Runs the local game server in the test process and talks to it over loopback, both with a real
 * SmartFox client and with raw HTTP over sockets. Scenarios come from text, from the example file
 * or from calls such as On, Respond and Serve, and go into a LocalServer, which has to be started
 * before its ports are used. Parser tests stop at the Scenario and look at its parts or at the
 * error text. Session tests follow one path: connect, log in, send a command, then pump the client
 * until the expected events are there.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "SessionTestSupport.h"
#include "localserver/LocalServer.h"
#include "localserver/ProtoTextEncoder.h"
#include "localserver/ScenarioParser.h"

using namespace Sfs2X;
using namespace sessiontest;
using localserver::LocalServer;
using localserver::Scenario;

namespace {

// The directory is a macro set by the build, so the tests do not depend on the working directory.
const std::string kExample = std::string(LOCALSERVER_SCENARIO_DIR) + "/example.scn";

// Uses plain options with no encoders registered, so a scenario with a "proto" payload does not
// parse through this helper.
Scenario Parse(const std::string& text) {
    Scenario scenario;
    std::string error;
    localserver::ParseOptions options;
    EXPECT_TRUE(localserver::ParseScenario(text, options, scenario, error)) << error;
    return scenario;
}

// A blocking HTTP exchange over one connection: sends `request`, reads until the peer closes.
std::string HttpExchange(int port, const std::string& request) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        // An empty string stands for a failed connection and also for a server that closed without
        // a word; callers cannot tell the two apart.
        return "";
    }
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string reply;
    char chunk[4096];
    ssize_t count;
    // Ends when the server closes or the read fails, so the last request on the connection has to
    // make the server close it.
    while ((count = ::recv(fd, chunk, sizeof chunk, 0)) > 0)
        reply.append(chunk, static_cast<std::size_t>(count));
    ::close(fd);
    return reply;
}

}  // namespace

TEST(ScenarioFile, TheExampleParsesIntoItsParts) {
    Scenario scenario;
    std::string error;
    // The expectations below describe the contents of example.scn, so an edit to that file may
    // need a matching edit here.
    ASSERT_TRUE(localserver::LoadScenario(kExample, localserver::ProtoParseOptions(), scenario, error))
        << error;
    EXPECT_EQ(scenario.zone, "1w");
    ASSERT_EQ(scenario.accounts.size(), 1u);
    EXPECT_EQ(scenario.accounts[0].userId, 7);
    EXPECT_EQ(scenario.loginErrorText, "Sai tên đăng nhập hoặc mật khẩu");
    // A lower bound, so more rules can be added at the end of the example. The first two are
    // checked by index and have to keep their places.
    ASSERT_GE(scenario.rules.size(), 3u);
    EXPECT_TRUE(scenario.rules[0].onLogin);
    const auto& throwRule = scenario.rules[1];
    EXPECT_EQ(throwRule.command, "tc");
    EXPECT_EQ(throwRule.roomId, 5);
    EXPECT_EQ(*throwRule.match->GetUtfString("c"), "abc");
    // The file writes this payload as protobuf text; comparing the encoded bytes covers the
    // encoder as well as the parser.
    EXPECT_EQ(*throwRule.steps[0].params->GetByteArray("m")->Bytes(),
              (std::vector<std::uint8_t>{0x0a, 0x03, 'a', 'b', 'c', 0x10, 0x02, 0x2a, 0x08, 0x08, 0x01, 0x12,
                                         0x02, '2', 'h', 0x18, 0x01}));
    EXPECT_EQ(scenario.pushes.size(), 2u);
    EXPECT_EQ(scenario.pushes[0].after.count(), 1000);
    ASSERT_EQ(scenario.http.size(), 2u);
    EXPECT_EQ(scenario.http[1].answers.at(0).body, "hello\n");
}

TEST(ScenarioFile, ErrorsNameTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Where a row names a line, the fault was placed there on purpose: each \n in the text moves
    // the count up by one, starting from 1. The BYTE row uses 256, one above the largest value,
    // and the INT row a number that needs more than 32 bits. The "proto" row fails because no
    // encoder is registered for it in this test.
    const std::vector<Case> cases = {
        {"zone \"1w\"\nbogus 1", "line 2: unknown statement bogus"},
        {"on \"x\"\n respond \"y\" { a: INT 99999999999 }\nend", "line 2: out of range"},
        {"on \"x\"\n respond \"y\" { a: BYTE 256 }\nend", "line 2: out of range"},
        {"on \"x\"\n respond \"y\" { a: WORD 1 }\nend", "line 2: unknown type WORD"},
        {"on \"x\"\n respond \"y\" { a: BYTE_ARRAY hex \"0g\" }\nend", "not a hex digit"},
        {"on \"x\"\n respond \"y\" { a: BYTE_ARRAY proto PB_X { a: 1 } }\nend", "unknown payload kind proto"},
        {"on \"x\"\n respond \"y\"\n", "rule without its 'end'"},
        {"zone \"1w", "string without its closing quote"},
        {"http \"/a\" \"t\" file \"does-not-exist\"", "cannot read"},
        {"http \"/a\" \"t\" text \"${game_port\"", "placeholder without its closing"},
        {"http \"/a\" \"t\" text \"${port}\"", "unknown placeholder ${port}"},
        {"http PUT \"/a\"\nend", "line 1: the method is GET or POST"},
        {"http POST \"/a\"\nend", "needs at least one answer"},
        {"http \"/a\"\n answer 99\nend", "line 2: out of range"},
        {"on \"x\" room 1 user \"u\"\nend", "unknown step user"},
    };
    for (const auto& test : cases) {
        Scenario scenario;
        std::string error;
        // The {} passes empty options, which the "unknown payload kind proto" row depends on.
        EXPECT_FALSE(localserver::ParseScenario(test.text, {}, scenario, error)) << test.text;
        EXPECT_NE(error.find(test.error), std::string::npos) << test.text << " -> " << error;
    }
}

TEST(ScenarioFile, RegisteredEncodersTakeANameAndABlock) {
    localserver::ParseOptions options;
    std::string seenName, seenText;
    // Captures by reference, so the strings must outlive the parsing below. Returning true reports
    // success, and the bytes in `out` become the value of the entry.
    options.encoders["proto"] = [&](const std::string& name, const std::string& text,
                                    std::vector<std::uint8_t>& out, localserver::PayloadError&) {
        seenName = name;
        seenText = text;
        out = {1, 2, 3};
        return true;
    };
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(
        localserver::ParseScenario("on \"x\"\n respond \"y\" { m: BYTE_ARRAY proto PB_TLMN_ThrowCards { "
                                   "cards: \"a}b\" nested { x: 1 } } }\nend",
                                   options, scenario, error))
        << error;
    EXPECT_EQ(seenName, "PB_TLMN_ThrowCards");
    // The block arrives unchanged, with its outer spaces. The brace inside the quoted "a}b" must
    // not end it, and the inner pair of braces has to be counted.
    EXPECT_EQ(seenText, " cards: \"a}b\" nested { x: 1 } ");
    // Three bytes, as written by the encoder above, and not the length of the text.
    EXPECT_EQ(scenario.rules[0].steps[0].params->GetByteArray("m")->Length(), 3u);
}

TEST(ScenarioFile, ReplayedOverASessionEveryTypeArrivesTyped) {
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(localserver::LoadScenario(kExample, localserver::ProtoParseOptions(), scenario, error))
        << error;
    LocalServer server(scenario);
    ASSERT_TRUE(server.Start(&error)) << error;
    SmartFox client;
    EventLog events(client);
    ASSERT_TRUE(ConnectTo(client, events, server.Port()));
    client.Send(boost::make_shared<LoginRequest>("alice", "secret", "1w"));
    // Sent without waiting for the login to finish. Two responses are expected: "auth" from the
    // login rule and then the answer to "types".
    client.Send(boost::make_shared<ExtensionRequest>("types"));
    ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(SFSEvent::EXTENSION_RESPONSE) == 2; }));
    EXPECT_EQ(*EventLog::Param<std::string>(events.First(SFSEvent::EXTENSION_RESPONSE), "cmd"), "auth");
    // Takes the last event of all, which is the second response because pumping stops once that
    // has been counted.
    auto params = EventLog::Param<ISFSObject>(&events.entries.back(), "params");
    EXPECT_EQ(*params->GetByte(""), 15);
    EXPECT_TRUE(params->IsNull("null"));
    // Larger than 32 bits can hold, so a value cut to an int would be noticed.
    EXPECT_EQ(*params->GetLong("long"), 5000000000LL);
    EXPECT_EQ(*params->GetFloat("float"), 1.5f);
    EXPECT_EQ(*params->GetUtfString("string"), "Xóc đĩa");
    EXPECT_EQ(*params->GetText("text"), "a long text");
    EXPECT_EQ(*params->GetByteArray("bytes")->Bytes(), (std::vector<std::uint8_t>{1, 2, 255}));
    EXPECT_EQ(params->GetLongArray("longs")->at(0), 9000000000LL);
    EXPECT_EQ(params->GetUtfStringArray("strings")->at(1), "b");
    EXPECT_EQ(params->GetSFSArray("array")->Size(), 3u);
    EXPECT_FALSE(*params->GetSFSObject("object")->GetSFSObject("inner")->GetBool("deep"));
    // Counts all keys, including the empty one, so an entry lost on the way is noticed even if no
    // line above reads it.
    EXPECT_EQ(params->GetKeys()->size(), 20u);
}

TEST(ScenarioFile, LargeResponsesTravelCompressed) {
    // The threshold of 64 is far below the 200000 bytes of the answer, so this payload qualifies
    // for compression.
    Scenario scenario = Parse("accept-any-login\ncompression-threshold 64\n");
    auto big = SFSObject::NewInstance();
    big->PutByteArray("m", boost::make_shared<ByteArray>(std::vector<std::uint8_t>(200000, 7)));
    // Rules can be added in code to a scenario that was parsed from text; both end up in the same
    // list.
    scenario.On("big").Respond("big", big);
    LocalServer server(scenario);
    ASSERT_TRUE(server.Start());
    SmartFox client;
    EventLog events(client);
    ASSERT_TRUE(ConnectTo(client, events, server.Port()));
    client.Send(boost::make_shared<LoginRequest>("u", "", "z"));
    client.Send(boost::make_shared<ExtensionRequest>("big"));
    ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(SFSEvent::EXTENSION_RESPONSE) == 1; }));
    // The client sees only the unpacked size. That the frame was compressed is not visible at this
    // level.
    EXPECT_EQ(EventLog::Param<ISFSObject>(events.First(SFSEvent::EXTENSION_RESPONSE), "params")
                  ->GetByteArray("m")
                  ->Length(),
              200000u);
}

TEST(HttpEndpoint, ServesConfiguredBodiesToConcurrentClients) {
    Scenario scenario;
    // The length 3 is needed because the body contains a zero byte, where a plain C string would
    // end.
    scenario.Serve("/metadata", std::string("\x0a\x00\x01", 3));
    scenario.Serve("/avatar.png", std::string(300000, 'p'), "image/png");
    LocalServer server(scenario);
    ASSERT_TRUE(server.Start());
    // Sized once before the threads start. Each thread writes only its own element and the vector
    // does not grow, so no lock is needed.
    std::vector<std::string> replies(16);
    std::vector<std::thread> clients;
    for (std::size_t i = 0; i < replies.size(); ++i) {
        // Takes i by value, because the loop changes it while the threads are running.
        clients.emplace_back([&, i] {
            replies[i] =
                HttpExchange(server.HttpPort(), i % 2 ? "GET /avatar.png?size=2 HTTP/1.1\r\nHost: x\r\n"
                                                        "Connection: close\r\n\r\n"
                                                      : "GET /metadata HTTP/1.0\r\n\r\n");
        });
    }
    // After the joins no thread writes any more, and the replies can be read. Checking them here
    // also keeps the ASSERT macros in the test function itself.
    for (auto& thread : clients) thread.join();
    for (std::size_t i = 0; i < replies.size(); ++i) {
        const auto& reply = replies[i];
        ASSERT_EQ(reply.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << reply.substr(0, 80);
        // Adds 4 to step over the blank line, so that the rest of the reply is exactly the body.
        const std::size_t bodyStart = reply.find("\r\n\r\n") + 4;
        // Odd clients fetch the picture with a query that must not affect the route. Even ones use
        // HTTP/1.0 without asking for a close, and the server has to close by itself.
        if (i % 2) {
            EXPECT_NE(reply.find("Content-Type: image/png\r\n"), std::string::npos);
            EXPECT_NE(reply.find("Content-Length: 300000\r\n"), std::string::npos);
            EXPECT_EQ(reply.size() - bodyStart, 300000u);
        } else {
            EXPECT_EQ(reply.substr(bodyStart), std::string("\x0a\x00\x01", 3));
        }
    }
}

TEST(HttpEndpoint, KeepsAliveAcrossPipelinedRequestsAndRefusesTheRest) {
    Scenario scenario;
    scenario.Serve("/a", "first", "text/plain");
    LocalServer server(scenario);
    ASSERT_TRUE(server.Start());
    // Only the fourth request asks for a close, so the 404 and the 405 before it must leave the
    // connection open.
    const std::string reply = HttpExchange(server.HttpPort(),
                                           "GET /a HTTP/1.1\r\n\r\n"
                                           "GET /missing HTTP/1.1\r\n\r\n"
                                           "POST /a HTTP/1.1\r\n\r\n"
                                           "GET /a HTTP/1.1\r\nConnection: close\r\n\r\n");
    const std::vector<std::string> expected = {"200 OK", "404 Not Found", "405 Method Not Allowed", "200 OK"};
    std::size_t at = 0;
    for (const auto& status : expected) {
        // Searches onwards from the previous match, which checks the order as well as the presence
        // of the answers.
        at = reply.find("HTTP/1.1 " + status, at);
        ASSERT_NE(at, std::string::npos) << status << " in " << reply;
        // Moves past the start of this match, otherwise the next search could find the same status
        // line again.
        ++at;
    }
    // 20000 characters without a line end are a header that never finishes. The server has to give
    // up at its limit with 431 instead of collecting more.
    EXPECT_NE(HttpExchange(server.HttpPort(), std::string(20000, 'x')).find("431"), std::string::npos);
    // "/a" accepts no body, so 5 announced bytes are already too many. The server must close after
    // this refusal as well.
    EXPECT_NE(
        HttpExchange(server.HttpPort(), "GET /a HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello").find("413"),
        std::string::npos);
}

TEST(LocalServerLimits, AProtocolErrorFromAClientClosesOnlyThatConnection) {
    Scenario scenario;
    scenario.acceptAnyLogin = true;
    scenario.On("ping").Respond("pong");
    LocalServer server(scenario);
    ASSERT_TRUE(server.Start());
    // Sends raw bytes to the game port, not the HTTP port; the helper serves as a plain socket
    // client. The explicit length keeps the leading zero bytes, and the call returns once the
    // server has closed.
    HttpExchange(server.Port(), std::string("\x00\x00\x01\x12", 4));  // no binary flag: closed at once

    SmartFox client;
    EventLog events(client);
    ASSERT_TRUE(ConnectTo(client, events, server.Port()));
    client.Send(boost::make_shared<LoginRequest>("u", "", "z"));
    client.Send(boost::make_shared<ExtensionRequest>("ping"));
    // A second client gets its answer, so the fault of the first one did not stop the server.
    EXPECT_TRUE(PumpUntil(client, [&] { return events.Count(SFSEvent::EXTENSION_RESPONSE) == 1; }));
}

TEST(LocalServerLimits, LifetimeStopsTheServer) {
    Scenario scenario = Parse("lifetime 50\n");
    LocalServer server(scenario);
    ASSERT_TRUE(server.Start());
    // The lifetime is 50 ms; the 5 seconds are only an upper bound for slow machines, and the wait
    // returns as soon as the server has stopped.
    EXPECT_TRUE(server.WaitUntilStopped(5000ms));
    SmartFox client;
    EventLog events(client);
    // The port is still known after the stop, but nothing accepts connections on it.
    EXPECT_FALSE(ConnectTo(client, events, server.Port()));
    // A failed attempt is reported by a CONNECTION event too, so code that waits for that event
    // does not hang. Exactly one is expected.
    EXPECT_EQ(events.Count(SFSEvent::CONNECTION), 1);
}
