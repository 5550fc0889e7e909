#pragma once

#include <memory>
#include <string>

namespace localserver {
class LocalServer;
}

namespace platform {
namespace script {

// The local game server of a desktop session: loads the scenario file (protobuf payloads included) and
// starts the server on loopback. Null with `error` when the scenario is wrong or a port cannot be bound.
std::unique_ptr<localserver::LocalServer> startLocalServer(const std::string& scenarioFile, std::string& error);

// "http://127.0.0.1:<http port>": where the app's HTTP requests go for this session.
std::string httpOrigin(const localserver::LocalServer& server);

}  // namespace script
}  // namespace platform
