#pragma once

#include <optional>
#include <ostream>
#include <string>

// What the desktop start-up asks of a scripted session (--script, --server): a script played against the
// running app, and the local game server it plays against. A session's server replays the app's wire
// messages, which nothing on the platform's floor may know, so the platform declares only this and the
// desktop client hands a session in from its main (runDesktop).
namespace platform {

// How a script's frames go.
struct ScriptSettings {
    // Frames follow one another as fast as the machine allows (the virtual clock); otherwise one frame
    // per frame interval of real time.
    bool fast = true;
    bool trace = true;
    float frameSeconds = 1.0f / 60;
    // In fast mode a step also waits this much real time (or its timeout, when shorter) before it times
    // out, so that the network and the HTTP thread get their turn however fast the frames go, also on a
    // machine busy with other work.
    double realGrace = 30.0;
    // A limit on the frames the script may take (0: none).
    long maxFrames = 0;
};

// Where a session's local game server listens on loopback.
struct LocalServerPorts {
    int game = 0;
    int http = 0;
};

class ScriptedSession {
public:
    virtual ~ScriptedSession() = default;
    // Reads the script. False with `error` naming the file and line when it is wrong or cannot be read.
    virtual bool loadScript(const std::string& file, std::string& error) = 0;
    // Whether the script read saves screenshots, so that the run has to draw.
    virtual bool takesScreenshots() const = 0;
    // Loads the scenario and starts its local game server on loopback: the server's ports, or nullopt with
    // `error` when the scenario is wrong or a port cannot be bound.
    virtual std::optional<LocalServerPorts> startServer(const std::string& scenarioFile,
                                                        std::string& error) = 0;
    // Plays the script read against the running app and the server, when one was started, until the script
    // is over; returns the exit code (0 every step done, 1 a step failed or timed out).
    virtual int playScript(const ScriptSettings& settings, std::ostream& out) = 0;
};

}  // namespace platform
