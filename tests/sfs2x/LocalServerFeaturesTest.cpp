// The local game server's answers that advance, its HTTP routes (bodies made from its own address, POST,
// answers in sequence and late), and its log of HTTP requests.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>

#include "ProtoMessages/web.pb.h"
#include "SessionTestSupport.h"
#include "localserver/LocalServer.h"
#include "localserver/ProtoTextEncoder.h"
#include "localserver/ScenarioParser.h"
#include "sfs2x/Log.h"

using namespace Sfs2X;
using namespace sessiontest;
using localserver::LocalServer;
using localserver::Scenario;

namespace {

// Parses with the protobuf options, so scenarios here may use "proto" bodies. A syntax error marks
// the test failed but still returns the scenario as far as it was filled.
Scenario Parse(const std::string& text) {
    Scenario scenario;
    std::string error;
    EXPECT_TRUE(localserver::ParseScenario(text, localserver::ProtoParseOptions(), scenario, error)) << error;
    return scenario;
}

// A status of 0 means there was no usable reply: the connection failed, or the answer did not
// start with an HTTP/1.1 status line and contain a blank line.
struct HttpResult {
    int status = 0;
    std::string head;
    std::string body;
};

// One request on its own connection, read until the server closes it.
HttpResult Exchange(int port, const std::string& request) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    HttpResult result;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return result;
    }
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    // The loop below ends only when the server closes or the read fails. A request that leaves the
    // connection open would block the test here.
    std::string reply;
    char chunk[4096];
    ssize_t count;
    while ((count = ::recv(fd, chunk, sizeof chunk, 0)) > 0) reply.append(chunk, static_cast<std::size_t>(count));
    ::close(fd);
    const std::size_t split = reply.find("\r\n\r\n");
    if (reply.rfind("HTTP/1.1 ", 0) != 0 || split == std::string::npos) return result;
    // "HTTP/1.1 " is 9 characters long, so the number starts at offset 9; atoi stops at the space
    // after it.
    result.status = std::atoi(reply.c_str() + 9);
    result.head = reply.substr(0, split);
    // Skips the 4 characters of the blank line. All that follows counts as body, including further
    // responses on the same connection.
    result.body = reply.substr(split + 4);
    return result;
}

// Asks for the connection to be closed, because Exchange reads until that happens.
HttpResult Get(int port, const std::string& target) {
    return Exchange(port, "GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
}

// A logged-in client that sends commands and collects the commands of the responses.
class Player {
public:
    // Connects, logs in and waits for the outcome, so a test can send commands right after
    // construction. A test still has to check connected(), since a constructor cannot return the
    // failure.
    Player(const LocalServer& server, const std::string& user, const std::string& kind = "1") {
        client_.UseBlueBox(false);
        connected_ = ConnectTo(client_, events_, server.Port());
        auto params = SFSObject::NewInstance();
        params->PutUtfString("$", kind);
        client_.Send(boost::make_shared<LoginRequest>(user, "pw", "1w", params));
        // Waits for either outcome, so a refused login does not leave the test waiting for a LOGIN
        // event that will not come.
        PumpUntil(client_, [&] { return events_.Count(SFSEvent::LOGIN) + events_.Count(SFSEvent::LOGIN_ERROR); });
    }
    bool connected() const { return connected_; }
    void Send(const std::string& command) { client_.Send(boost::make_shared<ExtensionRequest>(command)); }
    // The response commands once `count` arrived.
    std::vector<std::string> Responses(int count) {
        // Counts from the start of the session, not from the previous call: a second call must ask
        // for the total. The result can hold more than `count` commands, or fewer if the wait
        // gives up.
        PumpUntil(client_, [&] { return events_.Count(SFSEvent::EXTENSION_RESPONSE) >= count; });
        std::vector<std::string> commands;
        for (const auto& entry : events_.entries) {
            if (entry.type == SFSEvent::EXTENSION_RESPONSE)
                commands.push_back(*EventLog::Param<std::string>(&entry, "cmd"));
        }
        return commands;
    }

private:
    SmartFox client_;
    // Must stay below client_: members are built in order of declaration and this one is built
    // from the client. It is also destroyed first, while the client still exists.
    EventLog events_{client_};
    bool connected_ = false;
};

}  // namespace

TEST(LocalServerRules, AnswersAdvanceAndOnceRulesStepAside) {
    // The third "gu" gets "gu-2" again, as the last answer of a rule repeats. The first "tc" uses
    // up the "once" rule, and later ones fall through to the next rule with the same command.
    LocalServer server(Parse(R"(
        accept-any-login
        on "gu"
          respond "gu-1"
        next
          respond "gu-2"
        end
        on "tc" once
          respond "first-throw"
        end
        on "tc"
          respond "later-throw"
        end
    )"));
    ASSERT_TRUE(server.Start());
    Player player(server, "an");
    ASSERT_TRUE(player.connected());
    for (const char* command : {"gu", "gu", "gu", "tc", "tc", "tc"}) player.Send(command);
    // All six were sent without waiting, so this also checks that the answers keep the order of
    // the requests.
    EXPECT_EQ(player.Responses(6), (std::vector<std::string>{"gu-1", "gu-2", "gu-2", "first-throw",
                                                             "later-throw", "later-throw"}));
}

TEST(LocalServerRules, LoginRulesMatchTheUserAndTheCustomParameters) {
    // Rules are tried from top to bottom. The last one matches any login, so it would hide the
    // other two if it stood first.
    LocalServer server(Parse(R"(
        accept-any-login
        on login user "binh"
          respond "hello-binh"
        end
        on login where { "$": UTF_STRING "3" }
          respond "registered"
        end
        on login
          respond "auth"
        end
    )"));
    ASSERT_TRUE(server.Start());
    Player binh(server, "binh");
    // The third argument becomes the "$" parameter, which the second rule compares as the string
    // "3". The other two players send the default "1".
    Player newcomer(server, "chi", "3");
    Player other(server, "dung");
    EXPECT_EQ(binh.Responses(1), std::vector<std::string>{"hello-binh"});
    EXPECT_EQ(newcomer.Responses(1), std::vector<std::string>{"registered"});
    EXPECT_EQ(other.Responses(1), std::vector<std::string>{"auth"});
}

TEST(LocalServerHttp, TheMetadataBodyNamesTheServersOwnAddressAndPort) {
    // The scenario is parsed before the server has started, so the placeholders can only be filled
    // in with the real ports later.
    LocalServer server(Parse(R"(
        http "/meta" "application/octet-stream" proto PB_ServerMetaData {
          server { id: 1 name: "local" ip: ${game_ip} port: ${game_port} }
        }
        http "/where.txt" "text/plain" text "${game_host}:${game_port} http ${http_port}"
    )"));
    ASSERT_TRUE(server.Start());
    const HttpResult meta = Get(server.HttpPort(), "/meta");
    ASSERT_EQ(meta.status, 200);
    game::message::protobuf::web::PB_ServerMetaData parsed;
    ASSERT_TRUE(parsed.ParseFromString(meta.body));
    EXPECT_EQ(parsed.server().ip(), 0x7f000001);
    EXPECT_EQ(parsed.server().port(), server.Port());
    EXPECT_EQ(Get(server.HttpPort(), "/where.txt").body,
              "127.0.0.1:" + std::to_string(server.Port()) + " http " + std::to_string(server.HttpPort()));
}

TEST(LocalServerHttp, PostBodiesAreBoundedRecordedAndAnsweredAsConfigured) {
    // The route takes bodies of up to 16 bytes; the first refusal below sends 17, one above the
    // limit.
    LocalServer server(Parse(R"(
        http POST "/avatar" max-body 16
          answer 201 "application/json" text "{\"ok\":1}"
        end
    )"));
    ASSERT_TRUE(server.Start());
    const int port = server.HttpPort();
    const HttpResult accepted = Exchange(
        port, "POST /avatar?uid=7 HTTP/1.1\r\nContent-Type: image/png\r\nConnection: close\r\n"
                   "Content-Length: 5\r\n\r\nPNG\x01\x02");
    EXPECT_EQ(accepted.status, 201);
    EXPECT_EQ(accepted.body, "{\"ok\":1}");
    EXPECT_NE(accepted.head.find("Content-Type: application/json"), std::string::npos);
    struct Refusal {
        const char* request;
        int status;
    };
    // Most of these do not ask for a close, so the server has to close after refusing or Exchange
    // would not return. A POST to an unknown path with a body gets 413 and not 404.
    for (const Refusal& refusal : std::vector<Refusal>{
             {"POST /avatar HTTP/1.1\r\nContent-Length: 17\r\n\r\n01234567890123456", 413},
             {"POST /avatar HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", 411},
             {"POST /avatar HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nabc", 400},
             {"POST /elsewhere HTTP/1.1\r\nContent-Length: 1\r\n\r\nx", 413},
             {"GET /avatar HTTP/1.1\r\nConnection: close\r\n\r\n", 405},
         }) {
        EXPECT_EQ(Exchange(port, refusal.request).status, refusal.status) << refusal.request;
    }
    const auto received = server.HttpReceived();
    // One accepted request and five refused ones: refusals are recorded as well.
    ASSERT_EQ(received.size(), 6u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].target, "/avatar?uid=7");
    // The target keeps the query, while the path used to find the route does not.
    EXPECT_EQ(received[0].path, "/avatar");
    EXPECT_EQ(received[0].body, std::string("PNG\x01\x02"));
    EXPECT_EQ(received[0].status, 201);
    EXPECT_NE(std::find(received[0].headers.begin(), received[0].headers.end(),
                        std::make_pair(std::string("Content-Type"), std::string("image/png"))),
              received[0].headers.end());
    EXPECT_EQ(received[1].status, 413);
    // The refused body is not stored, only the request and its status.
    EXPECT_TRUE(received[1].body.empty());
}

TEST(LocalServerHttp, AnswersComeInSequenceLateWhenDelayedAndOnceRoutesRunOut) {
    LocalServer server(Parse(R"(
        http "/meta"
          answer 404
          answer 200 "application/octet-stream" delay 300 text "late"
        end
        http "/gift" once
          answer 200 text "the gift"
        end
    )"));
    ASSERT_TRUE(server.Start());
    const int port = server.HttpPort();
    EXPECT_EQ(Get(port, "/meta").status, 404);
    // Taken after the first request, so the time covers only the delayed answer.
    const auto asked = std::chrono::steady_clock::now();
    const HttpResult late = Get(port, "/meta");
    // Only a lower bound is checked, as a busy machine may take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - asked, 300ms);
    EXPECT_EQ(late.status, 200);
    EXPECT_EQ(late.body, "late");
    EXPECT_EQ(Get(port, "/meta").body, "late");  // the last answer repeats
    EXPECT_EQ(Get(port, "/gift").status, 200);
    // A used-up "once" route behaves as if it did not exist, unlike "/meta", which goes on
    // repeating its last answer.
    EXPECT_EQ(Get(port, "/gift").status, 404);
}

TEST(LocalServerHttp, APipelinedRequestWaitsBehindADelayedOne) {
    LocalServer server(Parse(R"(
        http "/slow"
          answer 200 delay 200 text "slow"
        end
        http "/fast" "text/plain" text "fast"
    )"));
    ASSERT_TRUE(server.Start());
    // Both requests travel in one send. Only the second asks for a close, so the connection has to
    // survive the first.
    const HttpResult both =
        Exchange(server.HttpPort(), "GET /slow HTTP/1.1\r\n\r\nGET /fast HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(both.status, 200);
    // The body here is everything after the first header: "slow" followed by the complete second
    // response. "/fast" has no delay but may not overtake.
    EXPECT_LT(both.body.find("slow"), both.body.find("fast"));
}

TEST(LocalServerHttp, EveryRequestGetsALogLineWithoutItsQueryValues) {
    // The hook can be called from the server's thread while the test runs, so the lines need a
    // lock.
    std::mutex linesMutex;
    std::vector<std::string> lines;
    auto previous = SetLogHook([&](const std::string& line) {
        std::lock_guard<std::mutex> lock(linesMutex);
        lines.push_back(line);
    });
    {
        // The inner block destroys the server before the hook is replaced, so its log lines go to
        // this hook to the end.
        LocalServer server(Parse("http \"/meta\" \"text/plain\" text \"m\"\n"));
        ASSERT_TRUE(server.Start());
        Get(server.HttpPort(), "/meta?sid=s3cr3t&v=2");
        Get(server.HttpPort(), "/missing");
        // The predicate accepts any request, so it is the count of 2 that decides when the wait is
        // over.
        ASSERT_TRUE(server.WaitForHttp([](const auto&) { return true; }, 1000ms, 2));
    }
    // The hook refers to local variables and must be gone before they are.
    SetLogHook(previous);
    std::lock_guard<std::mutex> lock(linesMutex);
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    // Parameter names stay readable and the values become "...". The final 1 byte is the body "m".
    EXPECT_NE(all.find("http 1: GET /meta?sid=...&v=... (0 body bytes) -> 200, 1 bytes"), std::string::npos) << all;
    EXPECT_NE(all.find("http 2: GET /missing (0 body bytes) -> 404"), std::string::npos) << all;
    // Searches all collected lines, not just the request line, so the value may not appear
    // elsewhere in the log either.
    EXPECT_EQ(all.find("s3cr3t"), std::string::npos);
}
