#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "localserver/HttpResponder.h"
#include "localserver/Scenario.h"
#include "sfs2x/net/Socket.h"
#include "sfs2x/protocol/Message.h"

namespace localserver {

// A request the server received, as it came: controller, action and parameters. For an extension
// request, `command` and `roomId` are its "c" and "r" and `params` its "p"; for every other request,
// `params` is the whole parameter object (a login's holds "zn", "un", "pw" and "p").
struct ReceivedRequest {
    int connection = 0;  // 1 for the first connection accepted, and so on
    std::uint8_t controller = 0;
    std::int16_t action = 0;
    std::string command;
    std::int32_t roomId = -1;
    boost::shared_ptr<Sfs2X::ISFSObject> params;
    // The session token the server gave this connection in its handshake (empty before it): a login's "pw"
    // is Sfs2X::LoginPasswordHash(sessionToken, password).
    std::string sessionToken;
};

// An HTTP request the server received, and the status it answered with.
struct ReceivedHttpRequest {
    int connection = 0;  // 1 for the first HTTP connection accepted, and so on
    std::string method;
    std::string target;  // path and query string
    std::string path;    // without the query string
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    int status = 0;
};

// The game server of the tests: on 127.0.0.1 only, it speaks the server side of the protocol (handshake,
// login against the scenario's accounts (the password checked as MD5 of token and password), room joins, extension requests answered by the scenario's rules,
// timed pushes, pings) on one port and serves the scenario's HTTP bodies on another, from one thread.
// It stops when a scenario step or its lifetime says so, on Stop, or when destroyed.
class LocalServer {
public:
    explicit LocalServer(Scenario scenario);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Binds both ports, fills the HTTP bodies made from the server's address, and starts the server
    // thread; false (with `error`) when a port cannot be bound.
    bool Start(std::string* error = nullptr);
    int Port() const { return port_; }
    int HttpPort() const { return httpPort_; }

    // Stops the server thread (closing every connection) and joins it. Safe to call repeatedly.
    void Stop();
    bool IsRunning() const { return running_; }
    // Waits until the server stopped by itself; false on timeout.
    bool WaitUntilStopped(std::chrono::milliseconds timeout);

    std::vector<ReceivedRequest> Received() const;
    // Waits until `count` requests matching `accept` arrived; returns the last of them. `accept` runs
    // under the server's lock and must not call back into the server.
    std::optional<ReceivedRequest> WaitFor(const std::function<bool(const ReceivedRequest&)>& accept,
                                           std::chrono::milliseconds timeout, std::size_t count = 1) const;
    // Waits for the first extension request of `command`.
    std::optional<ReceivedRequest> WaitForCommand(const std::string& command,
                                                  std::chrono::milliseconds timeout) const;
    int ConnectionsAccepted() const { return connectionsAccepted_; }

    // Every HTTP request as it came, refused ones included; a line for each also goes to the log.
    std::vector<ReceivedHttpRequest> HttpReceived() const;
    // Waits until `count` HTTP requests matching `accept` arrived; returns the last of them.
    std::optional<ReceivedHttpRequest> WaitForHttp(
        const std::function<bool(const ReceivedHttpRequest&)>& accept, std::chrono::milliseconds timeout,
        std::size_t count = 1) const;

private:
    struct GameConnection;
    struct HttpConnection;

    void Run();
    void Accept(int listener, const std::function<void(Sfs2X::Net::Fd)>& add);
    void AcceptGame();
    void AcceptHttp();
    void ServeGame(GameConnection& connection, short events);
    void ServeHttp(HttpConnection& connection, short events);
    void Handle(GameConnection& connection, const Sfs2X::Protocol::Message& message);
    void HandleLogin(GameConnection& connection, const Sfs2X::ISFSObject& params);
    void HandleJoin(GameConnection& connection, const Sfs2X::ISFSObject& params);
    void HandleExtension(GameConnection& connection, const Sfs2X::ISFSObject& params);
    void RunSteps(GameConnection& connection, const std::vector<Step>& steps);
    void RunStep(GameConnection& connection, const Step& step);
    void Send(GameConnection& connection, std::uint8_t controller, std::int16_t action,
              boost::shared_ptr<Sfs2X::ISFSObject> params);
    void SendSystem(GameConnection& connection, std::int16_t action,
                    boost::shared_ptr<Sfs2X::ISFSObject> params);
    void Record(ReceivedRequest request);
    // The rule that takes the request, or null; advances that rule's answers. `answer` is set to the
    // answer's number.
    const Rule* TakeRule(const std::function<bool(const Rule&)>& matches, std::size_t& answer);
    const HttpBody* FindRoute(const std::string& method, const std::string& target) const;
    HttpReply AnswerHttp(int connection, const HttpRequest& request);
    void RecordHttp(int connection, const HttpRequest& request, const HttpReply& reply);
    template <class Entry>
    std::optional<Entry> WaitIn(const std::vector<Entry>& records,
                                const std::function<bool(const Entry&)>& accept,
                                 std::chrono::milliseconds timeout, std::size_t count) const;

    Scenario scenario_;
    int port_ = 0;
    int httpPort_ = 0;
    Sfs2X::Net::Fd gameListener_;
    Sfs2X::Net::Fd httpListener_;
    Sfs2X::Net::Wakeup wakeup_;
    std::vector<std::unique_ptr<GameConnection>> games_;
    std::vector<std::unique_ptr<HttpConnection>> https_;
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> running_{false};
    std::atomic<int> connectionsAccepted_{0};
    int httpConnectionsAccepted_ = 0;
    // Answers given so far, by rule and by HTTP route (server thread only).
    std::vector<std::size_t> ruleAnswers_;
    std::vector<std::size_t> routeAnswers_;
    bool stopByScenario_ = false;
    std::thread thread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<ReceivedRequest> received_;
    std::vector<ReceivedHttpRequest> httpReceived_;
};

}  // namespace localserver
