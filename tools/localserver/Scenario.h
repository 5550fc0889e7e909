#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "sfs2x/SFSObject.h"

namespace localserver {

// A user the server lets in.
struct Account {
    std::string userName;
    std::string password;
    std::int32_t userId = 0;
    std::int16_t privilege = 0;
};

// A room that can be joined by id or name.
struct RoomInfo {
    std::int32_t id = 0;
    std::string name;
};

// One thing the server does: send an extension response, send a public message, close the connection,
// or stop the whole server.
struct Step {
    enum class Kind { kRespond, kPublicMessage, kClose, kStop };
    Kind kind = Kind::kRespond;
    std::string command;                          // kRespond
    boost::shared_ptr<Sfs2X::ISFSObject> params;  // kRespond (null sends an empty object)
    std::optional<std::int32_t> roomId;           // kRespond ("r", when set) and kPublicMessage
    std::int32_t senderId = 0;                    // kPublicMessage
    std::string text;                             // kPublicMessage

    static Step Respond(std::string command, boost::shared_ptr<Sfs2X::ISFSObject> params = nullptr,
                        std::optional<std::int32_t> roomId = std::nullopt);
    static Step PublicMessage(std::int32_t roomId, std::int32_t senderId, std::string text);
    static Step Close();
    static Step Stop();
};

// What to do on a request: an extension command (or a successful login, when `onLogin`), optionally only
// when every entry of `match` is in the request's parameters (a login's custom parameters "p") with the
// same type and value, when the request is addressed to `roomId`, and for a login when it names
// `userName`. The first rule that matches runs its answer's steps in order.
//
// A rule's answers advance: the first match gets `steps`, the next ones `later[0]`, `later[1]`, ... and
// the last answer repeats; with `once` each answer is given once, and then the rule no longer matches.
struct Rule {
    bool onLogin = false;
    std::string command;
    boost::shared_ptr<Sfs2X::ISFSObject> match;
    std::optional<std::int32_t> roomId;
    std::optional<std::string> userName;
    std::vector<Step> steps;
    std::vector<std::vector<Step>> later;
    bool once = false;

    Rule& Where(const std::string& key, boost::shared_ptr<Sfs2X::SFSDataWrapper> value);
    Rule& InRoom(std::int32_t id);
    Rule& ForUser(std::string name);
    Rule& Once();
    // Starts the next answer: the steps added after it belong to it.
    Rule& Next();
    // Adds a step to the last answer.
    Rule& Then(Step step);
    Rule& Respond(std::string command, boost::shared_ptr<Sfs2X::ISFSObject> params = nullptr,
                  std::optional<std::int32_t> roomId = std::nullopt);

    std::size_t AnswerCount() const { return 1 + later.size(); }
    // The steps of answer `n` (0 is `steps`).
    const std::vector<Step>& Answer(std::size_t n) const { return n == 0 ? steps : later[n - 1]; }
};

// A step run this long after a successful login, on that connection.
struct Push {
    std::chrono::milliseconds after{0};
    Step step;
};

// Where the server listens, known once it has started: what a body template fills in.
struct ServerAddress {
    std::string host = "127.0.0.1";
    int gamePort = 0;
    int httpPort = 0;
};

// One HTTP answer: its status, body and content type, written `delay` after the request arrived. A body
// with `bodyFor` is made from the server's own address when the server starts (the metadata that names
// the game port, whatever port it got).
struct HttpAnswer {
    int status = 200;
    std::string contentType = "application/octet-stream";
    std::string body;
    std::function<std::string(const ServerAddress&)> bodyFor;
    std::chrono::milliseconds delay{0};
};

// What the HTTP endpoint answers to `method` (GET, which also serves HEAD, or POST) of `path` (an exact
// match, query string included, tried first; then the path without its query string). Its answers advance
// like a rule's: in order, the last one repeating, or each once when `once`. A POST body is read when it
// has a Content-Length of at most `maxBody` bytes; a chunked or longer one is refused.
struct HttpBody {
    std::string method = "GET";
    std::string path;
    std::vector<HttpAnswer> answers;
    bool once = false;
    std::size_t maxBody = 1 << 20;
};

struct Scenario {
    int port = 0;      // 0: any free port
    int httpPort = 0;  // 0: any free port
    std::string zone;  // empty: any zone
    std::vector<Account> accounts;
    bool acceptAnyLogin = false;  // user id 1 for every login
    std::int16_t loginErrorCode = 2;
    std::string loginErrorText = "Invalid user name or password";
    std::vector<RoomInfo> rooms;
    std::vector<Rule> rules;
    std::vector<Push> pushes;
    std::vector<HttpBody> http;
    std::int32_t compressionThreshold = 1024;
    std::int32_t maxMessageSize = 1 << 20;
    // The server stops by itself this long after it started, when set.
    std::optional<std::chrono::milliseconds> lifetime;

    Scenario& AddAccount(std::string userName, std::string password, std::int32_t userId);
    Rule& On(std::string command);
    Rule& OnLogin();
    Scenario& PushAfter(std::chrono::milliseconds after, Step step);
    Scenario& Serve(std::string path, std::string body, std::string contentType = "application/octet-stream");
    // A route of its own: add its answers to the route returned.
    HttpBody& Route(std::string method, std::string path);
};

}  // namespace localserver
