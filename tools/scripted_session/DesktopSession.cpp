/*
 * Joins a script to an optional local game server. loadScript fills script_, which
 * takesScreenshots and playScript read; startServer fills server_, so it has to run before
 * playScript if the script is to have a server.
 */
#include "scripted_session/DesktopSession.h"

#include "localserver/LocalServer.h"
#include "localserver/ProtoTextEncoder.h"
#include "localserver/ScenarioParser.h"
#include "scripted_session/ScriptRunner.h"
#include "scripted_session/ShotStep.h"

namespace scripted_session {

// Defined here because the header only forward-declares LocalServer, and destroying the unique_ptr
// needs the complete type.
DesktopSession::DesktopSession() = default;
DesktopSession::~DesktopSession() = default;

bool DesktopSession::loadScript(const std::string& file, std::string& error) {
    // Unqualified, the name would find this member instead of the free function.
    return scripted_session::loadScript(file, script_, error);
}

bool DesktopSession::takesScreenshots() const {
    return scripted_session::takesScreenshots(script_);
}

std::optional<platform::LocalServerPorts> DesktopSession::startServer(const std::string& scenarioFile,
                                                                      std::string& error) {
    localserver::Scenario scenario;
    if (!localserver::LoadScenario(scenarioFile, localserver::ProtoParseOptions(), scenario, error)) {
        return std::nullopt;
    }
    server_ = std::make_unique<localserver::LocalServer>(std::move(scenario));
    std::string failure;
    if (!server_->Start(&failure)) {
        // Without this, playScript would hand the runner a server that failed to start instead of
        // null.
        server_.reset();
        error = scenarioFile + ": the local server cannot start: " + failure;
        return std::nullopt;
    }
    return platform::LocalServerPorts{server_->Port(), server_->HttpPort()};
}

int DesktopSession::playScript(const platform::ScriptSettings& settings, std::ostream& out) {
    // server_ keeps ownership; the pointer is null if no server was started.
    return ScriptRunner(script_, server_.get(), settings, out).run();
}

}  // namespace scripted_session
