/*
 * Turns a scenario file into a running server in two steps, loading and then starting, and stops
 * at the first that fails. The caller owns the server, which should be started before its port is
 * put into the HTTP origin.
 */
#include "desktop/script/LocalServerSession.h"

#include "localserver/LocalServer.h"
#include "localserver/ProtoTextEncoder.h"
#include "localserver/ScenarioParser.h"

namespace platform {
namespace script {

std::unique_ptr<localserver::LocalServer> startLocalServer(const std::string& scenarioFile, std::string& error) {
    localserver::Scenario scenario;
    if (!localserver::LoadScenario(scenarioFile, localserver::ProtoParseOptions(), scenario, error)) return nullptr;
    auto server = std::make_unique<localserver::LocalServer>(std::move(scenario));
    std::string failure;
    if (!server->Start(&failure)) {
        // The scenario file is put in front, as the server's own message need not name it.
        error = scenarioFile + ": the local server cannot start: " + failure;
        return nullptr;
    }
    return server;
}

std::string httpOrigin(const localserver::LocalServer& server) {
    return "http://127.0.0.1:" + std::to_string(server.HttpPort());
}

}  // namespace script
}  // namespace platform
