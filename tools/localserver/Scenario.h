#pragma once

#include <chrono>
#include <cstdint>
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

// What to do on a request: an extension command (or the login, when `onLogin`), optionally only when
// every entry of `match` is in the request's parameters with the same type and value, and when the
// request is addressed to `roomId`. The first rule that matches runs its steps in order.
struct Rule {
    bool onLogin = false;
    std::string command;
    boost::shared_ptr<Sfs2X::ISFSObject> match;
    std::optional<std::int32_t> roomId;
    std::vector<Step> steps;

    Rule& Where(const std::string& key, boost::shared_ptr<Sfs2X::SFSDataWrapper> value);
    Rule& InRoom(std::int32_t id);
    Rule& Then(Step step);
    Rule& Respond(std::string command, boost::shared_ptr<Sfs2X::ISFSObject> params = nullptr,
                  std::optional<std::int32_t> roomId = std::nullopt);
};

// A step run this long after a successful login, on that connection.
struct Push {
    std::chrono::milliseconds after{0};
    Step step;
};

// A body served by the HTTP endpoint for GET of `path` (an exact match, query string included, tried
// first; then the path without its query string).
struct HttpBody {
    std::string path;
    std::string contentType = "application/octet-stream";
    std::string body;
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
};

}  // namespace localserver
