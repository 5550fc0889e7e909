/*
 * Runs the HTTP client against servers on the loopback address and checks what its callbacks
 * receive. In the fixture, request() builds and sends a request whose callback fills an Outcome,
 * and finish() runs frames until that has happened, because answers are delivered on the thread
 * that runs the frames. The callback refers to the Outcome directly, so a test has to wait for the
 * answer before the Outcome goes out of scope. The shutdown tests do without the fixture, as they
 * decide themselves when the client or its pending answer goes away.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/network/HttpClient.h"
#include "support/FramesUntil.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/LoopbackTlsServer.h"

namespace {

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;
using testsupport::LoopbackHttpServer;

// What one callback saw.
struct Outcome {
    bool called = false;
    bool onGlThread = false;
    // Null when the client was destroyed before the callback ran.
    HttpClient* client = nullptr;
    bool succeed = false;
    // Starts at -1, which is neither an HTTP status nor the 0 reported when no response arrived,
    // so an unfilled Outcome stands out.
    long code = -1;
    std::string body;
    std::string error;
    std::string tag;
    int sequence = 0;  // 1 for the first callback of the test, 2 for the next...
};

// Picks the canned reply by request target; a target not listed gets an unchanged default Reply.
LoopbackHttpServer::Reply routes(const LoopbackHttpServer::Request& request) {
    LoopbackHttpServer::Reply reply;
    if (request.target == "/meta") {
        // The literal is split after \x09 because a hex escape takes in all hex digits that
        // follow, and would swallow the 127. The length is 2 + 9 + 3 = 14 bytes.
        reply.body = std::string(
            "\x0a\x09"
            "127.0.0.1\x10\xbb\x03",
            14);  // protobuf-like bytes
    } else if (request.target == "/echo") {
        // Sends back what arrived, so a POST with body "a=1" is answered with "POST:a=1".
        reply.body = request.method + ":" + request.body;
    } else if (request.target == "/missing") {
        reply.status = 404;
        reply.body = "<html>not found</html>";
    } else if (request.target == "/big") {
        reply.body.assign(5000, 'x');
    } else if (request.target == "/big-unsized") {
        reply.body.assign(5000, 'x');
        // With no length announced, the client can notice an oversized body only while it is
        // reading.
        reply.withoutLength = true;
    } else if (request.target == "/slow") {
        // Never answers, which gives the timeout and cancel tests a transfer that stays open.
        reply.hang = true;
    }
    return reply;
}

class HttpClientTest : public ::testing::Test {
protected:
    // Sends a request built here; the outcome fills in on the GL thread.
    void request(HttpRequest::Type type, const std::string& url, Outcome& outcome, bool immediate = false,
                 const std::string& body = "", const std::vector<std::string>& headers = {}) {
        // The request starts with one reference, owned by this function and given up by release()
        // at the end. The callback runs later, so the client has to hold a reference of its own
        // until then.
        auto* request = new HttpRequest();
        request->setRequestType(type);
        request->setUrl(url);
        request->setTag(url);
        request->setHeaders(headers);
        if (!body.empty()) request->setRequestData(body.data(), body.size());
        const std::thread::id glThread = glThread_;
        // Captures the fixture and the Outcome without copying them; both must still exist when
        // the answer arrives.
        request->setResponseCallback([this, &outcome, glThread](HttpClient* client, HttpResponse* response) {
            outcome.called = true;
            // No lock is needed, since callbacks run one after another on the GL thread even if
            // the request was sent from elsewhere.
            outcome.sequence = ++answered_;
            outcome.onGlThread = std::this_thread::get_id() == glThread;
            outcome.client = client;
            outcome.succeed = response->isSucceed();
            outcome.code = response->getResponseCode();
            // Copied by range, so zero bytes inside the body are kept.
            outcome.body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
            outcome.error = response->getErrorBuffer();
            outcome.tag = response->getHttpRequest()->getTag();
        });
        // sendImmediate() does not wait behind the requests queued by send().
        if (immediate) {
            client_.sendImmediate(request);
        } else {
            client_.send(request);
        }
        request->release();
    }

    static bool finish(const Outcome& outcome) {
        return testsupport::runFramesUntil([&] { return outcome.called; });
    }

    // Taken while the fixture is being built, on the same thread that later runs the test body and
    // its frames.
    const std::thread::id glThread_ = std::this_thread::get_id();
    int answered_ = 0;
    testsupport::LogCapture logs_;
    LoopbackHttpServer server_{routes};
    // Declared last and so destroyed first, while the server and the log capture still exist.
    HttpClient client_;
};

TEST_F(HttpClientTest, GetDeliversBodyBytesOnTheGlThread) {
    Outcome outcome;
    request(HttpRequest::Type::GET, server_.url("/meta"), outcome, false, "",
            {"Content-Type:application/x-www-form-urlencoded; charset=utf-8"});
    engine::testing::stepFrames(1);
    ASSERT_TRUE(finish(outcome));
    EXPECT_TRUE(outcome.onGlThread);
    EXPECT_EQ(outcome.client, &client_);
    EXPECT_TRUE(outcome.succeed);
    EXPECT_EQ(outcome.code, 200);
    EXPECT_EQ(outcome.body, std::string("\x0a\x09"
                                        "127.0.0.1\x10\xbb\x03",
                                        14));
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.tag, server_.url("/meta"));

    const auto received = server_.requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "GET");
    // The header was passed as one "Name:value" string without a space; its value has to arrive
    // unchanged, under the lower-case name the server records.
    EXPECT_EQ(received[0].headers.at("content-type"), "application/x-www-form-urlencoded; charset=utf-8");
}

TEST_F(HttpClientTest, EveryMethodCarriesItsBody) {
    // 9 printable characters, a zero and 0xff make 11 bytes; the explicit length keeps the
    // constructor from stopping at the zero.
    const std::string binary("a=1&b=%20\0\xff", 11);
    const struct {
        HttpRequest::Type type;
        const char* method;
        // PUT takes the immediate path and the other two the queue, so both ways of sending are
        // shown to carry a body.
        bool immediate;
    } cases[] = {
        {HttpRequest::Type::POST, "POST", false},
        {HttpRequest::Type::PUT, "PUT", true},
        {HttpRequest::Type::DELETE, "DELETE", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        Outcome outcome;
        request(c.type, server_.url("/echo"), outcome, c.immediate, binary);
        ASSERT_TRUE(finish(outcome));
        EXPECT_TRUE(outcome.succeed);
        EXPECT_EQ(outcome.body, std::string(c.method) + ":" + binary);
    }
}

TEST_F(HttpClientTest, FailuresReportStatusAndErrorText) {
    Outcome missing, refused, oversized, oversizedUnsized;
    request(HttpRequest::Type::GET, server_.url("/missing"), missing);
    // Nothing listens on this port, so the connection fails before any HTTP status exists and the
    // code stays 0.
    request(HttpRequest::Type::GET,
            "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()) + "/", refused);
    // Both big replies hold 5000 bytes, well over this limit: one announces its length, the other
    // does not.
    client_.setMaxResponseBodySize(1000);
    request(HttpRequest::Type::GET, server_.url("/big"), oversized, true);
    request(HttpRequest::Type::GET, server_.url("/big-unsized"), oversizedUnsized, true);
    ASSERT_TRUE(finish(missing) && finish(refused) && finish(oversized) && finish(oversizedUnsized));

    EXPECT_FALSE(missing.succeed);
    EXPECT_EQ(missing.code, 404);
    // A 404 counts as failure, yet its body is still handed to the callback.
    EXPECT_EQ(missing.body, "<html>not found</html>");
    EXPECT_EQ(missing.error, "HTTP status 404");

    EXPECT_FALSE(refused.succeed);
    EXPECT_EQ(refused.code, 0);
    // Leaves out the first letter so that both "Connect" and "connect" match.
    EXPECT_NE(refused.error.find("onnect"), std::string::npos) << refused.error;

    for (const Outcome* big : {&oversized, &oversizedUnsized}) {
        EXPECT_FALSE(big->succeed);
        // An oversized body is dropped as a whole, not cut off at 1000 bytes.
        EXPECT_EQ(big->body, "");
        EXPECT_EQ(big->error, "response body larger than 1000 bytes");
    }
    EXPECT_TRUE(logs_.contains("failed: HTTP status 404"));
}

TEST_F(HttpClientTest, UntrustedTlsPeerIsRefused) {
    testsupport::LoopbackTlsServer tls;
    Outcome outcome;
    request(HttpRequest::Type::GET, "https://127.0.0.1:" + std::to_string(tls.port()) + "/", outcome);
    ASSERT_TRUE(finish(outcome));
    EXPECT_FALSE(outcome.succeed);
    EXPECT_EQ(outcome.code, 0);
    EXPECT_NE(outcome.error.find("certificate"), std::string::npos) << outcome.error;
    // Zero completed handshakes means the client broke off before it could send its request.
    EXPECT_EQ(tls.handshakes(), 0);
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreSpoken) {
    Outcome outcome;
    request(HttpRequest::Type::GET, "file:///etc/passwd", outcome);
    ASSERT_TRUE(finish(outcome));
    EXPECT_FALSE(outcome.succeed);
    // A client that followed the file scheme would return the content of the local file here.
    EXPECT_TRUE(outcome.body.empty());
}

TEST_F(HttpClientTest, TotalTimeoutEndsASilentServer) {
    // Has to be set before the request is sent. The limit is 1 second and the check below allows
    // 5, which leaves room for a slow machine but still fails if the limit is not applied.
    client_.setTimeoutForRead(1);
    Outcome outcome;
    const auto start = std::chrono::steady_clock::now();
    request(HttpRequest::Type::GET, server_.url("/slow"), outcome);
    ASSERT_TRUE(finish(outcome));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(outcome.succeed);
    EXPECT_NE(outcome.error.find("timed out"), std::string::npos) << outcome.error;
}

TEST_F(HttpClientTest, HeaderWithLineBreakIsRefusedUnsent) {
    // Covers a break in the middle that would start a second header, a lone LF at the end and a
    // lone CR. The valid Accept header beside each one must not let the request through.
    for (const char* header : {"X-Name: a\r\nInjected: 1", "Cookie: JSESSIONID=abc\n", "X-Bad: \r"}) {
        Outcome outcome;
        request(HttpRequest::Type::GET, server_.url("/meta"), outcome, false, "", {"Accept: */*", header});
        ASSERT_TRUE(finish(outcome));
        EXPECT_FALSE(outcome.succeed);
        EXPECT_EQ(outcome.error, "request refused: a header contains CR, LF or NUL");
    }
    // Refused requests are answered through their callback like others, but the server must not
    // have seen any of them.
    EXPECT_TRUE(server_.requests().empty());
    // The refused cookie must not end up in the log either, since cookies carry session data.
    for (const std::string& line : logs_.lines())
        EXPECT_EQ(line.find("JSESSIONID"), std::string::npos) << line;
}

TEST_F(HttpClientTest, QueuedRequestsAnswerInOrderAndImmediateWorksFromAnyThread) {
    Outcome queued[5];
    // All five are queued before a frame runs, so none can be answered while others are still
    // being added.
    for (Outcome& outcome : queued) request(HttpRequest::Type::POST, server_.url("/echo"), outcome);
    Outcome fromThread;
    std::thread other([&] { request(HttpRequest::Type::GET, server_.url("/meta"), fromThread, true); });
    // Waits only for the sending to finish; the answer comes later, in a frame run by this thread.
    other.join();

    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(finish(queued[i]));
        EXPECT_TRUE(queued[i].succeed);
        if (i > 0) {
            // Only the order is compared, not exact numbers, because the immediate answer may fall
            // in between: 1, 2, 4, 5, 6 is a valid result.
            EXPECT_GT(queued[i].sequence, queued[i - 1].sequence);
        }
    }
    ASSERT_TRUE(finish(fromThread));
    EXPECT_TRUE(fromThread.succeed);
    EXPECT_TRUE(fromThread.onGlThread) << "the callback runs on the GL thread, not the sending one";
}

TEST(HttpClientShutdown, DestroyingTheClientCancelsAndStillAnswers) {
    LoopbackHttpServer server(routes);
    Outcome running, queued;
    auto client = std::make_unique<HttpClient>();
    // Both requests go to the target that never answers, so the first occupies the queue and the
    // second is still waiting when the client is destroyed.
    for (Outcome* outcome : {&running, &queued}) {
        auto* request = new HttpRequest();
        request->setRequestType(HttpRequest::Type::GET);
        request->setUrl(server.url("/slow"));
        request->setResponseCallback([outcome](HttpClient* c, HttpResponse* response) {
            outcome->called = true;
            outcome->client = c;
            outcome->error = response->getErrorBuffer();
        });
        client->send(request);
        request->release();
    }
    // Once the server has seen a request, the first transfer is surely under way and not merely
    // queued.
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return !server.requests().empty(); }));
    const auto start = std::chrono::steady_clock::now();
    client.reset();
    // Destruction has to interrupt the open transfer instead of waiting for the silent server.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    // The callbacks run in later frames, after the client is gone, which is why they receive a
    // null client.
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return running.called && queued.called; }));
    EXPECT_EQ(running.error, "cancelled");
    EXPECT_EQ(queued.error, "cancelled");
    EXPECT_EQ(running.client, nullptr);
}

// A transfer reserved before its request is built counts as under way until the reservation goes, sent or
// not; one whose client was shut down meanwhile sends nothing, and its request's callback never runs.
TEST(HttpClientShutdown, AReservationIsUnderWayAndSendsNothingOnceItsClientIsGone) {
    LoopbackHttpServer server(routes);
    // The count is shared by the whole process, so the checks compare against its value at the
    // start rather than against zero.
    const int before = HttpClient::transfersUnderway();
    auto client = std::make_unique<HttpClient>();
    std::shared_ptr<HttpClient::Reservation> sent = client->reserve();
    std::shared_ptr<HttpClient::Reservation> unsent = client->reserve();
    EXPECT_EQ(HttpClient::transfersUnderway(), before + 2);

    // Returns a request whose single reference belongs to the caller, who releases it after
    // sending.
    const auto requestOf = [&](const std::string& target, bool& answered) {
        auto* request = new HttpRequest();
        request->setRequestType(HttpRequest::Type::GET);
        request->setUrl(server.url(target));
        request->setResponseCallback([&answered](HttpClient*, HttpResponse*) { answered = true; });
        return request;
    };
    bool first = false;
    HttpRequest* request = requestOf("/meta", first);
    EXPECT_TRUE(sent->sendImmediate(request));
    request->release();
    sent.reset();
    // The count drops by one only when the transfer has ended and its reservation is gone; the
    // second reservation accounts for the remaining one.
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return first && HttpClient::transfersUnderway() == before + 1; }))
        << "the reservation not yet used still counts";

    // The unsent reservation outlives its client here and must still be usable, answering false.
    client.reset();
    bool late = false;
    request = requestOf("/echo", late);
    EXPECT_FALSE(unsent->sendImmediate(request));
    request->release();
    unsent.reset();
    EXPECT_EQ(HttpClient::transfersUnderway(), before);
    // Gives a callback posted by mistake a few frames to run before its absence is checked.
    engine::testing::stepFrames(3);
    EXPECT_FALSE(late);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].target, "/meta");
}

TEST(HttpClientShutdown, AnAnswerDroppedUnrunStillFreesItsRequest) {
    LoopbackHttpServer server(routes);
    HttpClient client;
    // Serves as a marker for the callback's lifetime: the captured copy raises the use count to 2,
    // and it returns to 1 only when the callback is destroyed.
    const auto token = std::make_shared<int>(0);
    auto* request = new HttpRequest();
    request->setRequestType(HttpRequest::Type::GET);
    request->setUrl(server.url("/meta"));
    request->setResponseCallback([token](HttpClient*, HttpResponse*) {});
    client.send(request);
    request->release();
    // The answer is posted for the next frame, and the director ends before that frame.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Sleeps instead of running frames, because a frame would deliver the answer that is meant to
    // be dropped.
    while (HttpClient::transfersUnderway() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(HttpClient::transfersUnderway(), 0);
    engine::Director::getInstance()->getScheduler()->discardPostedFunctions();
    EXPECT_EQ(token.use_count(), 1) << "the request and its callback are freed with the dropped answer";
}

}  // namespace
