#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../app/DialogFixture.h"
#include "core/game_config.h"
#include "engine/label/Label.h"
#include "engine/settings/UserDefault.h"
#include "lobby/SelectScreen.h"
#include "lobby/lobby_info.h"

namespace lobbytest {

// The dialog fixture with a lobby running: opened on the table list, logged out, with a writable folder of
// the test process for the settings and the credential store.
class LobbyFixture : public apptest::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        static const std::string writable = [] {
            std::string pattern = (std::filesystem::temp_directory_path() / "lobby-writable-XXXXXX").string();
            return std::string(::mkdtemp(pattern.data())) + "/";
        }();
        files()->setWritablePath(writable);
        game_config::__SELECT_GAME__ = true;
        game_config::__CURRENT_URL_DOWNLOAD_AVATAR__ = "http://avatars.test/";
        lobby_info::__LOGINED__ = false;
        lobby_info::__SHOW_NOTI__ = true;
        engine::UserDefault::getInstance()->setStringForKey("t53fbid", "1000123");
        lobby_ = openLobby();
    }
    void TearDown() override {
        lobby_info::__LOGINED__ = false;
        DialogFixture::TearDown();
    }

    SelectScreen* openLobby() {
        engine::Scene* scene = SelectScreen::createScene();
        director_->replaceScene(scene);
        engine::testing::stepFrames(1);
        return dynamic_cast<SelectScreen*>(scene->getChildren().at(0));
    }

    static std::string label(engine::Node* layer, const char* name) {
        auto* found = layer ? dynamic_cast<engine::Label*>(layer->getChildByName(name)) : nullptr;
        return found ? found->getString() : "<none>";
    }

    SelectScreen* lobby_ = nullptr;
};

}  // namespace lobbytest
