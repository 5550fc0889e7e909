/*
 * Brings up the app's frame loop for connector tests and gives each test a clean start:
 * process-wide settings are snapshotted, stored settings and secrets cleared, and log output
 * captured. A test calls startServer, then connectAndWait, and afterwards steps frames until a
 * response code shows up in GameTransition's queue. The frame helpers all rest on framesUntil,
 * which polls between frames instead of blocking. TearDown undoes the setup, and the client has to
 * go before the server, and the log hooks last.
 */
#include "ConnectorFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "6_state/game_config.h"
#include "desktop/CredentialStore.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/settings/UserDefault.h"
#include "6_state/room_info.h"
#include "sfs2x/Log.h"
#include "sfs2x/LoginPassword.h"
#include "support/TempDir.h"

namespace connectortest {
namespace {

// One writable folder for the whole test process: the credential store fixes its file on first use.
const std::string& writableFolder() {
    static testsupport::TempDir folder;
    return folder.path();
}

// What game_config and room_info held before a test, put back after it.
struct SavedGlobals {
    std::string host = game_config::__HOST__;
    int port = game_config::__PORT__;
    std::string zone = game_config::__ZONE__;
    int versionLogin = game_config::__VERSION_LOGIN__;
    std::string packageName = game_config::PACKAGE_NAME;
    int roomId = room_info::roomId;

    void restore() const {
        game_config::__HOST__ = host;
        game_config::__PORT__ = port;
        game_config::__ZONE__ = zone;
        game_config::__VERSION_LOGIN__ = versionLogin;
        game_config::PACKAGE_NAME = packageName;
        room_info::roomId = roomId;
    }
};

SavedGlobals& savedGlobals() {
    static SavedGlobals saved;
    return saved;
}

}  // namespace

void ConnectorFixture::SetUp() {
    // Both sinks append to one vector under one lock, so lines logged from different threads
    // cannot corrupt it.
    engine::setLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(logLock_);
        logLines_.push_back(line);
    });
    Sfs2X::SetLogHook([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(logLock_);
        logLines_.push_back(line);
    });
    // Takes a new snapshot for this test; the static alone would keep the values of its first use.
    // It must run before startServer overwrites host and port.
    savedGlobals() = SavedGlobals();

    engine::FileUtils::getInstance()->setWritablePath(writableFolder());
    engine::UserDefault::destroyInstance();
    std::filesystem::remove(writableFolder() + "UserDefault.xml");
    // The folder is shared by all tests of the process, so secrets are removed by name and not
    // left to a fresh directory.
    for (const char* secret : {"t53pass", "t53token"})
        platform::CredentialStore::getInstance()->removeSecret(secret);

    apptest::AppFixture::SetUp();
    GameTransition::getInstance()->init();
}

void ConnectorFixture::TearDown() {
    // A fresh, unconnected client: the old one's network thread is joined before the server goes.
    connector()->init();
    server.reset();
    apptest::AppFixture::TearDown();
    savedGlobals().restore();
    engine::UserDefault::destroyInstance();
    // The hooks capture this fixture, so they must be cleared before it is destroyed. Clearing
    // them last keeps the lines logged during teardown.
    Sfs2X::SetLogHook({});
    engine::setLogSink({});
}

void ConnectorFixture::startServer(localserver::Scenario scenario) {
    server = std::make_unique<localserver::LocalServer>(std::move(scenario));
    std::string error;
    // A failed ASSERT leaves only this function: game_config keeps its old address and the calling
    // test runs on.
    ASSERT_TRUE(server->Start(&error)) << error;
    game_config::__HOST__ = "127.0.0.1";
    game_config::__PORT__ = server->Port();
}

// The condition is tested before each frame, so one that already holds costs no frame. With the
// default 2000 frames, the 2 ms sleeps alone add up to at least 4 seconds before giving up.
bool ConnectorFixture::framesUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) return true;
        engine::testing::stepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

Response* ConnectorFixture::queued(const std::string& code) {
    for (Response* response : GameTransition::getInstance()->getResponseQueue()) {
        if (response->cmd == code) return response;
    }
    return nullptr;
}

bool ConnectorFixture::framesUntilQueued(const std::string& code) {
    return framesUntil([&] { return queued(code) != nullptr; });
}

void ConnectorFixture::connectAndWait() {
    connector()->connect();
    ASSERT_TRUE(framesUntilQueued("connection_success")) << "no connection_success";
    // Compares the whole queue, so anything left in it from before the call fails here too.
    ASSERT_EQ(queuedCodes(), std::vector<std::string>{"connection_success"});
    GameTransition::getInstance()->consumeResponse(
        [](const char*, std::shared_ptr<connection_object>) { return true; });
}

std::string ConnectorFixture::settingsFileText() {
    // Reads the file and not the settings object, so tests see what was really persisted. A file
    // that cannot be opened gives an empty string.
    std::ifstream in(engine::UserDefault::getInstance()->getFilePath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> ConnectorFixture::logLines() const {
    // The copy is made under the lock, so callers can iterate over it while other threads keep
    // logging.
    std::lock_guard<std::mutex> lock(logLock_);
    return logLines_;
}

std::string sentPassword(const ReceivedLogin& login, const std::string& clear) {
    return Sfs2X::LoginPasswordHash(login.sessionToken, clear);
}

std::optional<ReceivedLogin> waitForLogin(const localserver::LocalServer& server, std::size_t count) {
    auto request = server.WaitFor(
        [](const localserver::ReceivedRequest& r) { return r.controller == 0 && r.action == 1; },
        std::chrono::seconds(5), count);
    // Empty when no matching request came within five seconds, or when it carried no parameters.
    if (!request || !request->params) return std::nullopt;
    const auto& p = *request->params;
    ReceivedLogin login;
    // A missing key becomes an empty string, so callers cannot tell absent from empty.
    login.userName = p.GetUtfString("un") ? *p.GetUtfString("un") : "";
    login.password = p.GetUtfString("pw") ? *p.GetUtfString("pw") : "";
    login.zone = p.GetUtfString("zn") ? *p.GetUtfString("zn") : "";
    login.sessionToken = request->sessionToken;
    login.params = p.GetSFSObject("p");
    return login;
}

}  // namespace connectortest
