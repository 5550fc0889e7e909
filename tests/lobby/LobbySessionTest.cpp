// The lobby on a real session to the local game server: the answers that end a session close it, so that
// the next connect opens a new one.
#include <algorithm>
#include <memory>
#include <string>

#include "LobbyFixture.h"
#include "4_net/GameTransition.h"
#include "localserver/LocalServer.h"
#include "4_net/Connector.h"

namespace lobbytest {
namespace {

class LobbySessionTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        savedHost_ = game_config::__HOST__;
        savedPort_ = game_config::__PORT__;
        // The connection is pumped every frame, as in the app.
        GameTransition::getInstance()->init();
        server_ = std::make_unique<localserver::LocalServer>(localserver::Scenario());
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
        game_config::__HOST__ = "127.0.0.1";
        game_config::__PORT__ = server_->Port();
    }
    void TearDown() override {
        // A fresh, unconnected client: the old one's network thread is joined before the server goes.
        Connector::getInstance()->init();
        server_.reset();
        game_config::__HOST__ = savedHost_;
        game_config::__PORT__ = savedPort_;
        LobbyFixture::TearDown();
    }

    // Connects and runs frames until the server has accepted that many sessions, the lobby has taken as
    // many "connection_success" (the server accepts the socket before the session's handshake is answered,
    // so an empty queue alone can come before it) and every answer is off the queue.
    bool connectAs(int session) {
        Connector::getInstance()->connect();
        return stepFramesUntil([&] {
            return server_->ConnectionsAccepted() == session && connectionsTaken() == session &&
                   apptest::queuedCodes().empty();
        });
    }
    int connectionsTaken() const {
        return static_cast<int>(std::count(recorder_.lines.begin(), recorder_.lines.end(),
                                           "taken connection_success by SelectScreen"));
    }

    apptest::SessionRecorder recorder_;

    std::unique_ptr<localserver::LocalServer> server_;
    std::string savedHost_;
    int savedPort_ = 0;
};

TEST_F(LobbySessionTest, ErrorWhileLoggedOutAndConnectionErrorCloseTheSession) {
    auto refused = std::make_shared<connection_object>();
    refused->putInt("errorCode", 1);
    refused->putString("errorMessage", "Sai mật khẩu");
    const std::pair<const char*, std::shared_ptr<connection_object>> answers[] = {
        {"er", refused},
        {"connection_error", std::make_shared<connection_object>()},
    };
    ASSERT_TRUE(connectAs(1));
    // While the session is up, another connect is ignored.
    Connector::getInstance()->connect();
    engine::testing::stepFrames(20);
    ASSERT_EQ(server_->ConnectionsAccepted(), 1);

    int session = 1;
    for (const auto& [code, obj] : answers) {
        SCOPED_TRACE(code);
        ASSERT_FALSE(lobby_info::__LOGINED__);
        queue(code, obj);
        engine::testing::stepFrames(1);
        EXPECT_TRUE(apptest::queuedCodes().empty()) << "the lobby takes it";
        ++session;
        EXPECT_TRUE(connectAs(session)) << "the closed session lets a new one open";
    }
}

}  // namespace
}  // namespace lobbytest
