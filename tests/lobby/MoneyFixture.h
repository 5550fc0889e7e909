#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "TableKit.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/testing/FrameClock.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextField.h"
#include "6_state/user_info.h"
#include "4_net/Connector.h"
#include "7_wire/connection_object.h"

namespace lobbytest {

// What reached Connector::send.
struct SentRequest {
    std::string cmd;
    std::shared_ptr<connection_object> body;
};

// The lobby with the stand-in art (so the money layers have their sizes as on a device), logged in as
// alice (id 7, 1.000.000 gold), with every request the lobby sends recorded.
class MoneyFixture : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // The stand-ins replace the fixture's small panel and frames.
        std::filesystem::remove(path("dialog2.png"));
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        table_kit::registerStandInArt();
        auto sent = sent_;
        Connector::setSendObserver([sent](const std::string& cmd, const connection_object& body, int) {
            sent->push_back({cmd, std::make_shared<connection_object>(body)});
        });
        lobby_info::__LOGINED__ = true;
        user_info::username = "alice";
        user_info::fullname = "Alice";
        user_info::userId = 7;
        user_info::gold = 1000000;
        lobby_info::topupConfigObj = std::make_shared<connection_object>();
        lobby_info::cashOutObj = std::make_shared<connection_object>();
        lobby_info::historiescashOutObj = std::make_shared<connection_object>();
        lobby_info::dailycashOutObj = std::make_shared<connection_object>();
        lobby_ = openLobby();
    }
    void TearDown() override {
        Connector::setSendObserver(nullptr);
        LobbyFixture::TearDown();
    }

    // The requests of that command sent so far, oldest first.
    std::vector<SentRequest> sentOf(const std::string& cmd) const {
        std::vector<SentRequest> found;
        for (const SentRequest& request : *sent_) {
            if (request.cmd == cmd) found.push_back(request);
        }
        return found;
    }
    std::size_t sentCount() const { return sent_->size(); }

    void type(const char* field, const std::string& text) {
        engine::ui::TextField* found = named<engine::ui::TextField>(field);
        ASSERT_NE(found, nullptr) << field;
        found->setString(text);
    }
    // Queues a response and runs the frame in which the lobby takes it.
    void answer(const std::string& cmd, std::shared_ptr<connection_object> obj) {
        queue(cmd, std::move(obj));
        engine::testing::stepFrames(1);
    }
    // The text of a label below the named node.
    std::string labelIn(const std::string& node, const char* labelName) {
        return label(named<engine::Node>(node), labelName);
    }
    static void clearToast() { Toast::getInstance()->toast("", 0, false); }

    static std::shared_ptr<connection_object> tree() { return std::make_shared<connection_object>(); }
    static std::shared_ptr<connection_object> list(const std::string& key,
                                                   const connection_object::object_list& items) {
        auto made = tree();
        made->putObjArray(key, items);
        return made;
    }

    std::shared_ptr<std::vector<SentRequest>> sent_ = std::make_shared<std::vector<SentRequest>>();
};

}  // namespace lobbytest
