/*
 * Runs the loading scene against a loopback HTTP server and steps frames until its requests have
 * been handled. The server's handler picks replies on a thread of its own, so the list, its
 * position and the delay are shared with the test under mutex_. A test sets its answers, opens a
 * scene, steps it until it has started and then until enough requests are counted, and reads or
 * taps the dialogs after that. The global addresses are swapped in SetUp and put back in TearDown.
 */
#include "LoadingFixture.h"

#include <chrono>
#include <thread>

#include "6_state/game_config.h"
#include "engine/label/Label.h"
#include "engine/testing/Input.h"
#include "engine/ui/Button.h"
#include "7_wire/serializers.h"

namespace lobbytest {

// The member initialisers take the snapshot, so creating a Saved is the act of saving and has to
// come before SetUp changes the globals.
struct LoadingFixture::Saved {
    std::string currentMeta = game_config::__CURRENT_META__;
    std::string productMeta = game_config::__PRODUCT_META__;
    std::string download = game_config::__CURRENT_URL_DOWNLOAD_AVATAR__;
    std::string upload = game_config::__CURRENT_URL_UPLOAD_AVATAR__;
    std::string host = game_config::__HOST__;
    int port = game_config::__PORT__;

    void restore() const {
        game_config::__CURRENT_META__ = currentMeta;
        game_config::__PRODUCT_META__ = productMeta;
        game_config::__CURRENT_URL_DOWNLOAD_AVATAR__ = download;
        game_config::__CURRENT_URL_UPLOAD_AVATAR__ = upload;
        game_config::__HOST__ = host;
        game_config::__PORT__ = port;
    }
};

void LoadingFixture::SetUp() {
    DialogFixture::SetUp();
    saved_ = std::make_shared<Saved>();
    // Until a test calls answer(), requests get a reply that does not come. No lock is needed
    // here, as the server that reads the list is not made yet.
    replies_ = {never()};
    server_ = std::make_unique<testsupport::LoopbackHttpServer>(
        [this](const testsupport::LoopbackHttpServer::Request& request) {
            Reply reply;
            int delay = 0;
            {
                std::lock_guard<std::mutex> guard(mutex_);
                // The index stops at the last reply: with three replies the fourth request gets
                // min(3, 2) = 2, the third one again. The list must not be empty, because size() -
                // 1 would wrap around.
                reply = replies_[std::min(answered_, replies_.size() - 1)];
                ++answered_;
                // An empty prefix matches at position 0 of any target, so the default delays all
                // answers.
                if (request.target.rfind(delayedPrefix_, 0) == 0) delay = delayMs_;
            }
            // Slept outside the lock, so that answer() and delayAnswers() are not blocked
            // meanwhile. The reply was chosen before the sleep, so a slow request keeps its place
            // in the order.
            if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            return reply;
        });
    primaryUrl_ = server_->url("/meta?d=a");
    productUrl_ = server_->url("/product-meta?d=a");
    game_config::__CURRENT_META__ = primaryUrl_;
    game_config::__PRODUCT_META__ = productUrl_;
    game_config::__HOST__ = "";
    game_config::__PORT__ = 443;
}

void LoadingFixture::TearDown() {
    DialogFixture::TearDown();
    kept_.clear();
    // Stopped while the mutex and the replies used by its handler still exist, and before the
    // addresses that lead to it are replaced.
    server_.reset();
    saved_->restore();
}

void LoadingFixture::delayAnswers(int milliseconds, const std::string& targetPrefix) {
    std::lock_guard<std::mutex> guard(mutex_);
    delayMs_ = milliseconds;
    delayedPrefix_ = targetPrefix;
}

void LoadingFixture::answer(std::vector<Reply> replies) {
    std::lock_guard<std::mutex> guard(mutex_);
    replies_ = std::move(replies);
    // The new list starts from its first reply, but the server's record of requests goes on, so a
    // second round in one test must count from the requests already made.
    answered_ = 0;
}

std::string LoadingFixture::metaWith(bool server, const std::string& maintenance, int update,
                                     const std::string& updateUrl) {
    ::game::message::protobuf::web::PB_ServerMetaData message;
    if (server) {
        // The address is packed with its first number in the highest byte: 0x0A, 0x01, 0x02, 0x03
        // is 10.1.2.3.
        message.mutable_server()->set_ip(0x0A010203);
        message.mutable_server()->set_port(9933);
    }
    if (!maintenance.empty()) message.set_mainternancemessage(maintenance);
    if (update >= 0) {
        message.mutable_versionupdate()->set_versionupdatemessage("Có phiên bản mới");
        message.mutable_versionupdate()->set_updateurl(updateUrl);
        message.mutable_versionupdate()->set_forceupdate(update == 1);
    }
    return message.SerializeAsString();
}

LoadingGame* LoadingFixture::openLoading(bool keep) {
    engine::Scene* scene = LoadingGame::createScene();
    director_->replaceScene(scene);
    engine::testing::stepFrames(1);
    // Null means that the scene did not become the running one, or that its first child is not the
    // loading layer; tests check for it before going on.
    if (director_->getRunningScene() != scene || scene->getChildren().empty()) return nullptr;
    auto* loading = dynamic_cast<LoadingGame*>(scene->getChildren().at(0));
    if (keep && loading) kept_.emplace_back(loading);
    // The loader thread posts its closure at once; wait for it (no frame runs meanwhile), so that the
    // frames that follow are counted from a known point.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Measured in wall time, since a thread is waited for and not the frame clock. After 5 seconds
    // the layer is returned all the same.
    while (loading && !loading->loaderHandedOver() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return loading;
}

void LoadingFixture::stepUntilStarted(LoadingGame* loading) {
    // Gives up after 60 frames without reporting it, so a caller that depends on the start has to
    // check hasStarted().
    for (int frame = 0; frame < 60 && !loading->hasStarted(); ++frame) engine::testing::stepFrames(1);
}

bool LoadingFixture::stepUntilRequests(std::size_t count) {
    // The count covers all requests since SetUp, not those since the last call.
    bool ok = stepFramesUntil([&] { return server_->requests().size() >= count; });
    // The answer still has to reach the GL thread: the HTTP thread posts it after the server replied.
    for (int i = 0; i < 200 && ok; ++i) {
        engine::testing::stepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ok;
}

std::vector<std::string> LoadingFixture::dialogTexts(LoadingGame* loading) const {
    std::vector<std::string> found;
    for (engine::Label* label : find<engine::Label>(loading)) {
        bool shown = true;
        // A label counts as shown when it and all its parents below the loading layer are visible,
        // because a hidden dialog may leave its own labels marked visible.
        for (engine::Node* node = label; node && node != loading; node = node->getParent()) {
            if (!node->isVisible()) shown = false;
        }
        if (shown && !label->getString().empty()) found.push_back(label->getString());
    }
    return found;
}

bool LoadingFixture::tapDialogButton(LoadingGame* loading, const std::string& name) {
    engine::ui::Button* target = nullptr;
    for (engine::ui::Button* button : find<engine::ui::Button>(loading)) {
        if (button->getName() == name && button->isVisible() && button->getParent()->isVisible()) {
            // The search goes on after a match, so with several buttons of one name the last one
            // found is tapped.
            target = button;
        }
    }
    if (!target) return false;
    engine::testing::tap(target);
    return true;
}

}  // namespace lobbytest
