#pragma once

#include <memory>

#include "desktop/ScriptedSession.h"
#include "scripted_session/Script.h"

namespace localserver {
class LocalServer;
}

namespace scripted_session {

// The scripted session that the desktop client hands to the desktop start-up: the script it reads and
// plays, and the local game server of a scenario (its protobuf payloads included), which lives as long
// as the session.
class DesktopSession : public platform::ScriptedSession {
public:
    DesktopSession();
    ~DesktopSession() override;

    bool loadScript(const std::string& file, std::string& error) override;
    bool takesScreenshots() const override;
    std::optional<platform::LocalServerPorts> startServer(const std::string& scenarioFile,
                                                          std::string& error) override;
    int playScript(const platform::ScriptSettings& settings, std::ostream& out) override;

private:
    Script script_;
    std::unique_ptr<localserver::LocalServer> server_;
};

}  // namespace scripted_session
