#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "localserver/LocalServer.h"
#include "4_net/Connector.h"

namespace connectortest {

// The app's frame loop with GameTransition started (so Connector has its client and is pumped every frame),
// the settings and credential stores in a writable folder of this process, and a local game server on a
// free loopback port that game_config points at.
class ConnectorFixture : public apptest::AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the server with `scenario` and points game_config::__HOST__ and __PORT__ at it.
    void startServer(localserver::Scenario scenario);

    // Runs frames until `done` holds, letting the network threads move bytes in between; false when it still
    // does not hold after `maxFrames` frames.
    static bool framesUntil(const std::function<bool()>& done, int maxFrames = 2000);
    // framesUntil the queue holds `code`.
    static bool framesUntilQueued(const std::string& code);
    // The first queued response of `code`, or null.
    static Response* queued(const std::string& code);
    // Connects and waits for "connection_success", which is taken off the queue.
    void connectAndWait();

    // The settings file as it is on disk, and every log line (engine and client library) written so far.
    static std::string settingsFileText();
    std::vector<std::string> logLines() const;

    Connector* connector() const { return Connector::getInstance(); }

    std::unique_ptr<localserver::LocalServer> server;

private:
    mutable std::mutex logLock_;
    std::vector<std::string> logLines_;
};

// The login request the server received last, with its custom parameters.
struct ReceivedLogin {
    std::string userName;
    std::string password;  // as sent: hashed with the session token
    std::string sessionToken;
    std::string zone;
    boost::shared_ptr<Sfs2X::ISFSObject> params;
};
// What a login with this clear password sends as "pw" in that login's session.
std::string sentPassword(const ReceivedLogin& login, const std::string& clear);
std::optional<ReceivedLogin> waitForLogin(const localserver::LocalServer& server, std::size_t count = 1);

}  // namespace connectortest
