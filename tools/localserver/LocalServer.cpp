/*
 * Plays a scripted game server and a small HTTP server on loopback, both driven by one Scenario. A
 * single thread in Run polls the sockets, owns the connections and counts the answers given, so
 * that state needs no lock; other threads see only the recorded requests and running_, through
 * mutex_ and changed_. Game bytes become messages, which Handle records and answers from the rules
 * or built-in replies; HTTP bytes go through an HttpResponder to the routes. Start binds both
 * ports before it starts the thread, and Stop wakes and joins it.
 */
#include "localserver/LocalServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include "localserver/HttpResponder.h"
#include "sfs2x/Log.h"
#include "sfs2x/LoginPassword.h"
#include "sfs2x/SFSArray.h"
#include "sfs2x/net/PacketStream.h"
#include "sfs2x/protocol/ObjectCodec.h"

namespace localserver {

using Sfs2X::ISFSObject;
using Sfs2X::Log;
using Sfs2X::SFSObject;
using Sfs2X::Net::Clock;
namespace Protocol = Sfs2X::Protocol;

namespace {

// Game and HTTP connections share this limit. One closed in the current turn of the loop still
// counts, because accepting comes before the removal of closed connections.
constexpr std::size_t kMaxConnections = 256;

// Two values are the same when they have the same type and encode to the same bytes.
bool SameValue(const boost::shared_ptr<Sfs2X::SFSDataWrapper>& a,
               const boost::shared_ptr<Sfs2X::SFSDataWrapper>& b) {
    // A null never matches, not even another null.
    if (!a || !b || a->GetTypeId() != b->GetTypeId()) return false;
    auto left = SFSObject::NewInstance();
    auto right = SFSObject::NewInstance();
    // Both values go under the same key, so the encoded objects can differ only by the value.
    left->Put("", a);
    right->Put("", b);
    std::vector<std::uint8_t> leftBytes, rightBytes;
    std::string error;
    return Protocol::EncodeObject(*left, leftBytes, error) &&
           Protocol::EncodeObject(*right, rightBytes, error) && leftBytes == rightBytes;
}

// The rule names the parameters it cares about and the rest are ignored: a match of {a: 1} accepts
// {a: 1, b: 2} but not {a: 2}. A rule without a match object accepts everything.
bool MatchesParams(const Rule& rule, const ISFSObject& params) {
    if (!rule.match) return true;
    const auto keys = rule.match->GetKeys();
    for (const auto& key : *keys) {
        if (!SameValue(rule.match->GetData(key), params.GetData(key))) return false;
    }
    return true;
}

// A request that names no room comes in with roomId -1, so a rule bound to room 5 does not take
// it, while a rule without a room takes it whatever the room.
bool MatchesExtension(const Rule& rule, const std::string& command, const ISFSObject& params,
                      std::int32_t roomId) {
    if (rule.onLogin || rule.command != command) return false;
    if (rule.roomId && *rule.roomId != roomId) return false;
    return MatchesParams(rule, params);
}

// A login rule that names no user applies to every user name; its match object is held against the
// custom data of the login, not against the login fields themselves.
bool MatchesLogin(const Rule& rule, const std::string& userName, const ISFSObject& custom) {
    if (!rule.onLogin) return false;
    if (rule.userName && *rule.userName != userName) return false;
    return MatchesParams(rule, custom);
}

// Without a query, find gives npos and substr returns the whole target.
std::string PathOf(const std::string& target) {
    return target.substr(0, target.find('?'));
}

// The target as the log shows it: the path and the names of the query's parameters, never their values.
std::string LoggedTarget(const std::string& target) {
    const std::size_t question = target.find('?');
    if (question == std::string::npos) return target;
    std::string shown = target.substr(0, question + 1);
    std::size_t at = question + 1;
    // The bound includes the end of the string, so a trailing "&" is still shown as an empty last
    // parameter. "/a?x=1&y" becomes "/a?x=...&y": the first pair has a value to hide, the second
    // has none.
    while (at <= target.size()) {
        std::size_t end = target.find('&', at);
        if (end == std::string::npos) end = target.size();
        const std::string pair = target.substr(at, end - at);
        if (at != question + 1) shown += '&';
        shown += pair.substr(0, pair.find('=')) + (pair.find('=') != std::string::npos ? "=..." : "");
        at = end + 1;
    }
    return shown;
}

// Makes 32 hex digits, fresh for each handshake. HandleLogin hashes the account's password with
// this token, so a hash made for one connection does not fit another.
std::string NewSessionToken() {
    static const char digits[] = "0123456789abcdef";
    std::random_device random;
    std::string token;
    for (int i = 0; i < 32; ++i) token += digits[random() % 16];
    return token;
}

}  // namespace

// The state of one game client. It must be handshaken before anything else is answered, and
// loggedIn before rooms and extension commands work. The steps in pending point into
// scenario_.pushes, so that vector must not change while connections exist.
struct LocalServer::GameConnection {
    explicit GameConnection(Sfs2X::Net::Fd fd, int number) : stream(std::move(fd)), number(number) {}
    Sfs2X::Net::PacketStream stream;
    int number;
    bool handshaken = false;
    std::string sessionToken;
    bool loggedIn = false;
    // Differs from closed: a closing connection handles no more messages or pushes but still
    // flushes its output, while a closed one is removed at the end of the turn.
    bool closing = false;  // close once the pending writes are out
    bool closed = false;
    // Pushes not yet sent, by the time they are due.
    std::vector<std::pair<Clock::time_point, const Step*>> pending;
};

struct LocalServer::HttpConnection {
    HttpConnection(Sfs2X::Net::Fd fd, HttpResponder::Handler handler)
        : fd(std::move(fd)), responder(std::move(handler)) {}
    Sfs2X::Net::Fd fd;
    HttpResponder responder;
    // Bytes already taken from the responder that the socket has not accepted yet; they must go
    // out before anything taken later.
    std::string out;
    bool peerDone = false;  // the client sends no more
    bool closed = false;
};

// The counters run parallel to the rules and routes by index. Members are initialised in the order
// the class declares them, so scenario_ has to be declared before the two vectors that take their
// sizes from it.
LocalServer::LocalServer(Scenario scenario)
    : scenario_(std::move(scenario)),
      ruleAnswers_(scenario_.rules.size(), 0),
      routeAnswers_(scenario_.http.size(), 0) {}

// Destroying a std::thread that is still joinable ends the program, so the loop is stopped and
// joined first.
LocalServer::~LocalServer() {
    Stop();
}

// Calling it again while the thread is running or not yet joined changes nothing and returns true.
// The error text is written only on failure.
bool LocalServer::Start(std::string* error) {
    if (running_ || thread_.joinable()) return true;
    std::string failure;
    gameListener_ = Sfs2X::Net::ListenOnLoopback(scenario_.port, port_, failure);
    if (gameListener_.valid())
        httpListener_ = Sfs2X::Net::ListenOnLoopback(scenario_.httpPort, httpPort_, failure);
    // Both ports or none: if the HTTP port fails, the game listener is given up too. If the game
    // port fails, the HTTP port is not tried, so the message stays that of the first failure.
    if (!gameListener_.valid() || !httpListener_.valid()) {
        gameListener_.Reset();
        if (error) *error = failure;
        return false;
    }
    ServerAddress address;
    address.gamePort = port_;
    address.httpPort = httpPort_;
    // Bodies that depend on the ports can be built only after both are bound. It is done before
    // the thread starts, so the loop can read the answers without a lock.
    for (auto& route : scenario_.http) {
        for (auto& answer : route.answers) {
            if (answer.bodyFor) answer.body = answer.bodyFor(address);
        }
    }
    // Set before the thread exists; set after, it could overwrite the false that a loop ending at
    // once had already written.
    running_ = true;
    thread_ = std::thread([this] { Run(); });
    return true;
}

// The flag is set before the signal so that the loop, once awake, finds it; without the signal,
// poll could sleep on for up to a minute. With no thread to join, the call returns at once.
void LocalServer::Stop() {
    stopRequested_ = true;
    wakeup_.Signal();
    if (thread_.joinable()) thread_.join();
}

// True when the loop ended within the timeout, false when it is still running.
bool LocalServer::WaitUntilStopped(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return !running_; });
}

// Returns a copy, because the loop may append to the vector as soon as the lock is gone.
std::vector<ReceivedRequest> LocalServer::Received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

// Returns the count-th accepted record, counting from the first one ever made, so records older
// than the call count too: with count 2 and matches at positions 0 and 3 it returns the one at 3.
// Each wake-up scans from the start again. The accept function runs with mutex_ held and must not
// call back into the methods that lock it. A count of 0 is never reached, so it waits out the
// timeout and returns nothing.
template <class Entry>
std::optional<Entry> LocalServer::WaitIn(const std::vector<Entry>& records,
                                         const std::function<bool(const Entry&)>& accept,
                                          std::chrono::milliseconds timeout, std::size_t count) const {
    std::unique_lock<std::mutex> lock(mutex_);
    std::optional<Entry> found;
    changed_.wait_for(lock, timeout, [&] {
        std::size_t seen = 0;
        for (const auto& record : records) {
            if (accept(record) && ++seen == count) {
                found = record;
                return true;
            }
        }
        return false;
    });
    return found;
}

std::optional<ReceivedRequest> LocalServer::WaitFor(const std::function<bool(const ReceivedRequest&)>& accept,
                                                    std::chrono::milliseconds timeout,
                                                    std::size_t count) const {
    return WaitIn(received_, accept, timeout, count);
}

std::vector<ReceivedHttpRequest> LocalServer::HttpReceived() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return httpReceived_;
}

std::optional<ReceivedHttpRequest> LocalServer::WaitForHttp(
    const std::function<bool(const ReceivedHttpRequest&)>& accept, std::chrono::milliseconds timeout,
    std::size_t count) const {
    return WaitIn(httpReceived_, accept, timeout, count);
}

// Also finds a command that arrived before the call, so sending first and waiting afterwards does
// not miss it.
std::optional<ReceivedRequest> LocalServer::WaitForCommand(const std::string& command,
                                                           std::chrono::milliseconds timeout) const {
    return WaitFor(
        [&](const ReceivedRequest& request) {
            return request.controller == Protocol::kExtensionController && request.command == command;
        },
        timeout);
}

void LocalServer::Record(ReceivedRequest request) {
    {
        // The lock ends before the notification, so a woken waiter does not run straight into a
        // mutex that is still held.
        std::lock_guard<std::mutex> lock(mutex_);
        received_.push_back(std::move(request));
    }
    changed_.notify_all();
}

// Each turn works out how long it may sleep, polls, serves the connections, accepts new ones and
// removes the closed ones, in that order. It ends on Stop, on a stop step of the scenario, at the
// end of the lifetime or when poll fails.
void LocalServer::Run() {
    const auto started = Clock::now();
    while (!stopRequested_ && !stopByScenario_) {
        // The minute is only an upper bound; the lifetime, a push or a delayed reply brings the
        // deadline forward, as poll would not wake for those by itself.
        auto deadline = Clock::now() + std::chrono::seconds(60);
        if (scenario_.lifetime) deadline = std::min(deadline, started + *scenario_.lifetime);
        for (const auto& game : games_) {
            for (const auto& push : game->pending) deadline = std::min(deadline, push.first);
        }
        for (const auto& http : https_) {
            if (auto due = http->responder.NextDue()) deadline = std::min(deadline, *due);
        }
        // Slots 0 to 2 are fixed, then come the game connections from 3 and the HTTP connections
        // after them; the code after the poll finds each result by the same arithmetic.
        std::vector<pollfd> fds = {
            {wakeup_.fd(), POLLIN, 0}, {gameListener_.get(), POLLIN, 0}, {httpListener_.get(), POLLIN, 0}};
        // POLLOUT is asked for only while output waits. A socket is writable nearly all the time,
        // so asking for it always would make poll return at once, turn after turn.
        for (const auto& game : games_) {
            fds.push_back({game->stream.fd(),
                           static_cast<short>(POLLIN | (game->stream.HasPendingWrite() ? POLLOUT : 0)), 0});
        }
        for (const auto& http : https_) {
            fds.push_back({http->fd.get(),
                           static_cast<short>((http->peerDone ? 0 : POLLIN) | (http->out.empty() ? 0 : POLLOUT)),
                           0});
        }
        // An interrupted poll goes on with the turn: the revents are still the zeros set above, so
        // nothing is read, but pushes and replies that are due still go out.
        if (::poll(fds.data(), fds.size(), Sfs2X::Net::MillisecondsUntil(deadline)) < 0 && errno != EINTR) {
            Log("local server: poll failed: %s", std::strerror(errno));
            break;
        }
        // Left undrained, the wake-up would stay readable and poll would no longer sleep.
        if (fds[0].revents & POLLIN) wakeup_.Drain();
        if (scenario_.lifetime && Clock::now() >= started + *scenario_.lifetime) {
            Log("local server: lifetime over; stopping");
            break;
        }
        // The connections polled are those present before the accepts below.
        const std::size_t gameCount = games_.size();
        // Taken before the accepts, so the slots still fit: with two game connections, the first
        // HTTP connection is at 3 + 2 + 0 = 5.
        const std::size_t httpCount = https_.size();
        for (std::size_t i = 0; i < gameCount && !stopByScenario_; ++i)
            ServeGame(*games_[i], fds[3 + i].revents);
        for (std::size_t i = 0; i < httpCount; ++i) ServeHttp(*https_[i], fds[3 + gameCount + i].revents);
        if (fds[1].revents & POLLIN) AcceptGame();
        if (fds[2].revents & POLLIN) AcceptHttp();
        // Serving only marks a connection closed; it is removed here, when no index into fds is
        // needed any more.
        games_.erase(
            std::remove_if(games_.begin(), games_.end(), [](const auto& game) { return game->closed; }),
            games_.end());
        https_.erase(
            std::remove_if(https_.begin(), https_.end(), [](const auto& http) { return http->closed; }),
            https_.end());
    }
    // Hand out what is already written (a scenario's last responses), then close everything.
    std::string ignored;
    // A write error no longer matters, since every connection is dropped right after.
    for (const auto& game : games_) game->stream.WritePending(ignored);
    games_.clear();
    https_.clear();
    gameListener_.Reset();
    httpListener_.Reset();
    {
        // Changed under the mutex so that a waiter cannot check running_, miss the change and then
        // sleep through the notification. It comes after the listeners are reset, so whoever sees
        // the stop finds them given up.
        std::lock_guard<std::mutex> lock(mutex_);
        running_ = false;
    }
    changed_.notify_all();
}

// Takes every waiting client until accept4 fails, which with none left means EAGAIN. The listener
// must be non-blocking, or that last call would hold up the whole loop.
void LocalServer::Accept(int listener, const std::function<void(Sfs2X::Net::Fd)>& add) {
    for (;;) {
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        Sfs2X::Net::Fd owned(fd);
        // A client over the limit is accepted and then dropped; left in the queue, it would make
        // poll report the listener again at once.
        if (games_.size() + https_.size() >= kMaxConnections) {
            Log("local server: too many connections; one refused");
            continue;
        }
        add(std::move(owned));
    }
}

// Connection numbers count from 1. The scenario's message size is clamped for the reader, so 0 or
// a negative value becomes 1 before the cast to an unsigned type.
void LocalServer::AcceptGame() {
    Accept(gameListener_.get(), [this](Sfs2X::Net::Fd fd) {
        games_.push_back(std::make_unique<GameConnection>(std::move(fd), ++connectionsAccepted_));
        games_.back()->stream.reader().SetMaxMessageSize(static_cast<std::size_t>(
            std::clamp<std::int32_t>(scenario_.maxMessageSize, 1, Protocol::kMaxMessageSizeCeiling)));
    });
}

void LocalServer::AcceptHttp() {
    Accept(httpListener_.get(), [this](Sfs2X::Net::Fd fd) {
        const int number = ++httpConnectionsAccepted_;
        HttpResponder::Handler handler;
        // Only a POST to a route that can still answer may carry a body. Any other request that
        // announces one gets 413 from the responder, even where no route exists, because the limit
        // is checked before the answer is looked up.
        handler.bodyLimit = [this](const std::string& method, const std::string& target) -> std::size_t {
            const HttpBody* route = FindRoute(method, target);
            return route && method == "POST" ? route->maxBody : 0;
        };
        handler.answer = [this, number](const HttpRequest& request) { return AnswerHttp(number, request); };
        // Requests the responder refuses never reach AnswerHttp, so they are recorded here to
        // appear in HttpReceived as well.
        handler.refused = [this, number](const HttpRequest& request, const HttpReply& reply) {
            RecordHttp(number, request, reply);
        };
        https_.push_back(std::make_unique<HttpConnection>(std::move(fd), std::move(handler)));
    });
}

// Reads and handles messages first, then runs the due pushes and writes last, so answers made in
// this turn leave in the same turn.
void LocalServer::ServeGame(GameConnection& connection, short events) {
    std::string error;
    // poll reports POLLHUP and POLLERR without being asked; reading turns them into a status that
    // closes the connection.
    if (events & (POLLIN | POLLHUP | POLLERR)) {
        const auto status = connection.stream.ReadAvailable(error);
        Protocol::Message message;
        bool failed = false;
        while (!connection.closing && !stopByScenario_ &&
               connection.stream.NextMessage(message, failed, error)) {
            Handle(connection, message);
        }
        if (failed) {
            Log("local server: connection %d: protocol error (%s); closed", connection.number, error.c_str());
            connection.closed = true;
            return;
        }
        // Checked only after the messages are handled, so whatever arrived complete before the
        // client hung up is still recorded.
        if (status != Sfs2X::Net::PacketStream::ReadStatus::kOk) {
            connection.closed = true;
            return;
        }
    }
    const auto now = Clock::now();
    // pending is sorted by time, so the front is the next one due. A push that closes the
    // connection or stops the server keeps the later ones from running.
    while (!connection.closing && !stopByScenario_ && !connection.pending.empty() &&
           connection.pending.front().first <= now) {
        const Step* step = connection.pending.front().second;
        connection.pending.erase(connection.pending.begin());
        RunStep(connection, *step);
    }
    // What the socket does not take now stays queued, and Run asks for POLLOUT to finish it.
    if (!connection.stream.WritePending(error)) {
        connection.closed = true;
        return;
    }
    if (connection.closing && !connection.stream.HasPendingWrite()) connection.closed = true;
}

void LocalServer::ServeHttp(HttpConnection& connection, short events) {
    if (!connection.peerDone && (events & (POLLIN | POLLHUP | POLLERR))) {
        char chunk[16384];
        // One read a turn is enough: poll reports the socket again while more input is waiting.
        const ssize_t count = ::recv(connection.fd.get(), chunk, sizeof chunk, 0);
        // The client may have closed only its sending side, so the replies still queued are
        // delivered before the connection ends.
        if (count == 0) {
            connection.peerDone = true;
        } else if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            connection.closed = true;
            return;
        } else if (count > 0) {
            connection.responder.Feed(chunk, static_cast<std::size_t>(count), Clock::now());
        }
    }
    connection.responder.TakeDue(Clock::now(), connection.out);
    while (!connection.out.empty()) {
        // MSG_NOSIGNAL makes a write to a client that has gone fail with an error instead of
        // raising SIGPIPE.
        const ssize_t count =
            ::send(connection.fd.get(), connection.out.data(), connection.out.size(), MSG_NOSIGNAL);
        if (count > 0) {
            connection.out.erase(0, static_cast<std::size_t>(count));
            continue;
        }
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        connection.closed = true;
        return;
    }
    // Reached only with out empty. A reply that is delayed and not yet due keeps the connection
    // open even when the client sends no more.
    if (connection.responder.closeAfterWrite() || (connection.peerDone && !connection.responder.NextDue()))
        connection.closed = true;
}

// The full target is tried on every route before the bare path, so for "/a?x=1" a route "/a?x=1"
// wins over an earlier "/a". Used-up once routes are skipped, which lets a later route with the
// same path take over. The pointer leads into scenario_.http, and AnswerHttp gets the route's
// index from it.
const HttpBody* LocalServer::FindRoute(const std::string& method, const std::string& target) const {
    const std::string wanted = method == "HEAD" ? "GET" : method;
    for (const std::string& key : {target, PathOf(target)}) {
        for (std::size_t i = 0; i < scenario_.http.size(); ++i) {
            const HttpBody& route = scenario_.http[i];
            const bool exhausted = route.once && routeAnswers_[i] >= route.answers.size();
            if (route.method == wanted && route.path == key && !route.answers.empty() && !exhausted)
                return &route;
        }
    }
    return nullptr;
}

HttpReply LocalServer::AnswerHttp(int connection, const HttpRequest& request) {
    HttpReply reply;
    const HttpBody* route = FindRoute(request.method, request.target);
    if (route) {
        std::size_t& given = routeAnswers_[static_cast<std::size_t>(route - scenario_.http.data())];
        // After the last answer it is repeated: with two answers, given runs 0, 1, 2 and the index
        // 0, 1, 1. A HEAD request uses up an answer as a GET does.
        const HttpAnswer& answer = route->answers[std::min(given, route->answers.size() - 1)];
        ++given;
        reply.status = answer.status;
        reply.contentType = answer.contentType;
        reply.body = answer.body;
        reply.delay = answer.delay;
    } else {
        const std::string method = request.method == "HEAD" ? "GET" : request.method;
        const bool otherMethod = std::any_of(scenario_.http.begin(), scenario_.http.end(), [&](const auto& r) {
            return r.method != method && (r.path == PathOf(request.target) || r.path == request.target);
        });
        const bool known = request.method == "GET" || request.method == "HEAD" || request.method == "POST";
        // With only "POST /a" in the scenario, "GET /a" gives 405 and "GET /b" 404; a method other
        // than GET, HEAD or POST gives 405 on any path without a route.
        reply.status = otherMethod || !known ? 405 : 404;
        reply.body = reply.status == 404 ? "not found\n" : "method not allowed\n";
    }
    // Recorded when the reply is made, not when it is sent, so a waiter sees a delayed request
    // before its reply goes out.
    RecordHttp(connection, request, reply);
    return reply;
}

void LocalServer::RecordHttp(int connection, const HttpRequest& request, const HttpReply& reply) {
    // The log hides the values in the query; the record below keeps the whole target. The
    // temporary strings live until the call ends, so their c_str pointers hold.
    Log("local server: http %d: %s %s (%zu body bytes) -> %d, %zu bytes%s", connection,
        request.method.empty() ? "?" : request.method.c_str(), LoggedTarget(request.target).c_str(),
        request.body.size(), reply.status, reply.body.size(),
        reply.delay.count() > 0 ? (" after " + std::to_string(reply.delay.count()) + " ms").c_str() : "");
    ReceivedHttpRequest record;
    record.connection = connection;
    record.method = request.method;
    record.target = request.target;
    record.path = PathOf(request.target);
    record.headers = request.headers;
    record.body = request.body;
    record.status = reply.status;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        httpReceived_.push_back(std::move(record));
    }
    changed_.notify_all();
}

// The first rule in scenario order that matches wins, and only that rule's count goes up. answer
// is set only when a rule is returned.
const Rule* LocalServer::TakeRule(const std::function<bool(const Rule&)>& matches, std::size_t& answer) {
    for (std::size_t i = 0; i < scenario_.rules.size(); ++i) {
        const Rule& rule = scenario_.rules[i];
        if (rule.once && ruleAnswers_[i] >= rule.AnswerCount()) continue;
        if (!matches(rule)) continue;
        // A rule that is not once repeats its last answer: with three answers, the fifth match has
        // a count of 4 and gets index 2.
        answer = std::min(ruleAnswers_[i], rule.AnswerCount() - 1);
        ++ruleAnswers_[i];
        return &rule;
    }
    return nullptr;
}

// Only queues the message; ServeGame writes it at the end of the turn. One that cannot be queued
// is logged and dropped, and the connection goes on.
void LocalServer::Send(GameConnection& connection, std::uint8_t controller, std::int16_t action,
                       boost::shared_ptr<ISFSObject> params) {
    Protocol::Message message;
    message.controller = controller;
    message.action = action;
    message.params = std::move(params);
    std::string error;
    // A threshold of 0 or less turns compression off.
    const std::size_t compressAbove = scenario_.compressionThreshold > 0
                                          ? static_cast<std::size_t>(scenario_.compressionThreshold)
                                          : Protocol::kNoCompression;
    if (!connection.stream.QueueMessage(message, compressAbove, Protocol::kMaxMessageSizeCeiling, error)) {
        Log("local server: message %d/%d not sent: %s", controller, action, error.c_str());
    }
}

void LocalServer::SendSystem(GameConnection& connection, std::int16_t action,
                             boost::shared_ptr<ISFSObject> params) {
    Send(connection, Protocol::kSystemController, action, std::move(params));
}

void LocalServer::Handle(GameConnection& connection, const Protocol::Message& message) {
    const ISFSObject& params = *message.params;
    ReceivedRequest request;
    request.connection = connection.number;
    request.controller = message.controller;
    request.action = message.action;
    request.params = message.params;
    request.sessionToken = connection.sessionToken;
    // A call without command or parameters is dropped here, before it is recorded; HandleExtension
    // relies on this when it reads both without a check.
    if (message.controller == Protocol::kExtensionController &&
        message.action == Protocol::kActionCallExtension) {
        auto command = params.GetUtfString("c");
        auto roomId = params.GetInt("r");
        auto body = params.GetSFSObject("p");
        if (!command || !body) {
            Log("local server: connection %d: extension request without command or parameters dropped",
                connection.number);
            return;
        }
        request.command = *command;
        request.roomId = roomId ? *roomId : -1;
        request.params = body;
    }
    // Recorded before it is answered, so requests that are ignored or come before the handshake
    // show up too. The handshake itself is recorded before its token is made.
    Record(request);

    if (!connection.handshaken) {
        if (message.controller != Protocol::kSystemController ||
            message.action != Protocol::kActionHandshake) {
            Log("local server: connection %d: request before the handshake; closed", connection.number);
            // closing rather than closed, so the connection ends through ServeGame's normal flush.
            connection.closing = true;
            return;
        }
        connection.sessionToken = NewSessionToken();
        auto reply = SFSObject::NewInstance();
        reply->PutUtfString("tk", connection.sessionToken);
        reply->PutInt("ct", scenario_.compressionThreshold);
        reply->PutInt("ms", scenario_.maxMessageSize);
        SendSystem(connection, Protocol::kActionHandshake, reply);
        connection.handshaken = true;
        return;
    }
    if (message.controller == Protocol::kExtensionController) {
        if (message.action == Protocol::kActionCallExtension) HandleExtension(connection, params);
        return;
    }
    switch (message.action) {
        case Protocol::kActionLogin:
            HandleLogin(connection, params);
            return;
        case Protocol::kActionJoinRoom:
            HandleJoin(connection, params);
            return;
        case Protocol::kActionPingPong:
            SendSystem(connection, Protocol::kActionPingPong, SFSObject::NewInstance());
            return;
        case Protocol::kActionLogout: {
            connection.loggedIn = false;
            // The next login queues the pushes again; left here, the old ones would go out to a
            // logged-out client and then be doubled.
            connection.pending.clear();
            auto reply = SFSObject::NewInstance();
            reply->PutUtfString("zn", scenario_.zone);
            SendSystem(connection, Protocol::kActionLogout, reply);
            return;
        }
        default:
            return;
    }
}

void LocalServer::HandleLogin(GameConnection& connection, const ISFSObject& params) {
    auto zone = params.GetUtfString("zn");
    auto user = params.GetUtfString("un");
    auto password = params.GetUtfString("pw");
    const Account* account = nullptr;
    // Declared out here because account may point to it until the end of the method.
    Account anyone;
    // An empty zone in the scenario accepts any zone. A missing field or a second login on the
    // same connection gets the error reply, even with acceptAnyLogin.
    if (zone && user && password && (scenario_.zone.empty() || *zone == scenario_.zone) &&
        !connection.loggedIn) {
        // The search does not stop at a match, so of several matching accounts the last one
        // counts.
        for (const auto& candidate : scenario_.accounts) {
            if (candidate.userName == *user &&
                Sfs2X::LoginPasswordHash(connection.sessionToken, candidate.password) == *password) {
                account = &candidate;
            }
        }
        if (!account && scenario_.acceptAnyLogin) {
            anyone.userName = *user;
            anyone.userId = 1;
            account = &anyone;
        }
    }
    auto reply = SFSObject::NewInstance();
    if (!account) {
        reply->PutShort("ec", scenario_.loginErrorCode);
        reply->PutUtfStringArray("ep", {scenario_.loginErrorText});
        SendSystem(connection, Protocol::kActionLogin, reply);
        return;
    }
    reply->PutUtfString("zn", *zone);
    reply->PutUtfString("un", account->userName);
    reply->PutShort("pi", account->privilege);
    reply->PutInt("id", account->userId);
    reply->PutSFSArray("rl", Sfs2X::SFSArray::NewInstance());
    reply->PutShort("rs", 0);
    // Queued before the rule's steps run, so the client gets the login reply ahead of whatever
    // they send.
    SendSystem(connection, Protocol::kActionLogin, reply);
    connection.loggedIn = true;
    const auto now = Clock::now();
    for (const auto& push : scenario_.pushes) connection.pending.emplace_back(now + push.after, &push.step);
    // Pushes after 500 and 200 ms become due in the order 200, 500; ServeGame looks only at the
    // front and depends on this. The stable sort keeps the scenario's order for equal times.
    std::stable_sort(connection.pending.begin(), connection.pending.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto custom = params.GetSFSObject("p");
    // A login without custom data is matched as an empty object, so rules without a match object
    // still apply.
    if (!custom) custom = SFSObject::NewInstance();
    std::size_t answer = 0;
    const Rule* rule = TakeRule(
        [&](const Rule& candidate) { return MatchesLogin(candidate, account->userName, *custom); }, answer);
    if (rule) RunSteps(connection, rule->Answer(answer));
}

void LocalServer::HandleJoin(GameConnection& connection, const ISFSObject& params) {
    auto id = params.GetInt("r");
    auto name = params.GetUtfString("n");
    const RoomInfo* room = nullptr;
    // Either the id or the name is enough, and the last room that fits is taken.
    for (const auto& candidate : scenario_.rooms) {
        if ((id && candidate.id == *id) || (name && candidate.name == *name)) room = &candidate;
    }
    auto reply = SFSObject::NewInstance();
    // A client that is not logged in gets the same answer as one that asks for an unknown room.
    if (!room || !connection.loggedIn) {
        reply->PutShort("ec", 19);
        reply->PutUtfStringArray("ep", {"Room not found"});
        SendSystem(connection, Protocol::kActionJoinRoom, reply);
        return;
    }
    // The room is a list read by position, so the id must come before the name.
    auto data = Sfs2X::SFSArray::NewInstance();
    data->AddInt(room->id);
    data->AddUtfString(room->name);
    reply->PutSFSArray("r", data);
    reply->PutSFSArray("ul", Sfs2X::SFSArray::NewInstance());
    SendSystem(connection, Protocol::kActionJoinRoom, reply);
}

void LocalServer::HandleExtension(GameConnection& connection, const ISFSObject& params) {
    const std::string command = *params.GetUtfString("c");
    auto roomId = params.GetInt("r");
    auto body = params.GetSFSObject("p");
    // The client gets no reply here, nor when no rule fits; only the log tells, although Handle
    // has already recorded the request.
    if (!connection.loggedIn) {
        Log("local server: connection %d: extension request before login ignored", connection.number);
        return;
    }
    std::size_t answer = 0;
    const Rule* rule = TakeRule(
        [&](const Rule& candidate) {
            return MatchesExtension(candidate, command, *body, roomId ? *roomId : -1);
        },
        answer);
    if (rule) {
        RunSteps(connection, rule->Answer(answer));
        return;
    }
    Log("local server: no rule for command \"%s\"", command.c_str());
}

// Steps after a close or a stop are not run.
void LocalServer::RunSteps(GameConnection& connection, const std::vector<Step>& steps) {
    for (const auto& step : steps) {
        if (connection.closing || stopByScenario_) return;
        RunStep(connection, step);
    }
}

void LocalServer::RunStep(GameConnection& connection, const Step& step) {
    switch (step.kind) {
        case Step::Kind::kRespond: {
            auto params = SFSObject::NewInstance();
            params->PutUtfString("c", step.command);
            // A step without parameters sends an empty object, so "p" is present in every
            // response.
            params->PutSFSObject("p", step.params ? step.params : SFSObject::NewInstance());
            if (step.roomId) params->PutInt("r", *step.roomId);
            Send(connection, Protocol::kExtensionController, Protocol::kActionCallExtension, params);
            return;
        }
        case Step::Kind::kPublicMessage: {
            auto params = SFSObject::NewInstance();
            // Here a missing room is sent as -1, while a response leaves "r" out.
            params->PutInt("r", step.roomId.value_or(-1));
            params->PutInt("u", step.senderId);
            params->PutUtfString("m", step.text);
            SendSystem(connection, Protocol::kActionPublicMessage, params);
            return;
        }
        case Step::Kind::kClose:
            // Replies queued by earlier steps still go out, because ServeGame closes the
            // connection only when nothing is left to write.
            connection.closing = true;
            return;
        case Step::Kind::kStop:
            // Ends the whole server, not just this connection: Run leaves its loop and makes one
            // last write for each game connection.
            stopByScenario_ = true;
            return;
    }
}

}  // namespace localserver
