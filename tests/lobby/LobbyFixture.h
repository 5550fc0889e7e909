#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../app/DialogFixture.h"
#include "ScreenInput.h"
#include "6_state/game_config.h"
#include "5_services/dialogs/Toast.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/label/Label.h"
#include "engine/testing/Input.h"
#include "engine/ui/Widget.h"
#include "engine/settings/UserDefault.h"
#include "2_lobby/SelectScreen.h"
#include "6_state/lobby_info.h"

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
        writeLobbyFrames();
        lobby_ = openLobby();
    }
    void TearDown() override {
        // What the test gave the lobby, as a seed of the lobby's fuzzer (only when seeds are asked for).
        if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info())
            seeds_.write("SelectScreen", std::string(test->test_suite_name()) + "." + test->name());
        lobby_info::__LOGINED__ = false;
        DialogFixture::TearDown();
    }

    // Queues a response as the dispatcher would, and keeps it for the seed.
    void queue(const std::string& cmd, std::shared_ptr<connection_object> obj = std::make_shared<connection_object>()) {
        seeds_.add({screen_input::Step::Kind::Queue, cmd, obj});
        apptest::queue(cmd, std::move(obj));
    }
    // Taps the widget, and keeps the tap for the seed.
    void tapWidget(engine::Node* widget) {
        const int index = screen_input::tapIndexOf(director_->getRunningScene(), widget);
        if (index >= 0) seeds_.add({screen_input::Step::Kind::Tap, "", nullptr, index});
        engine::testing::tap(widget);
    }

    SelectScreen* openLobby() {
        engine::Scene* scene = SelectScreen::createScene();
        director_->replaceScene(scene);
        engine::testing::stepFrames(1);
        return dynamic_cast<SelectScreen*>(scene->getChildren().at(0));
    }

    // The lobby's widget frames as one sheet, so its buttons have a size and can be tapped.
    void writeLobbyFrames() {
        writePng("lobby.png", 2048, 64);
        std::vector<SheetFrame> frames;
        int x = 0;
        for (const char* frame : {"buttonA.png", "buttonB.png", "close_icon.png", "vach2.png", "dang_nhap_button.png",
                                  "dang_ky_button.png", "button2.png", "support_icon.png", "top_bg.png",
                                  "text_ban.png", "text_cuoc.png", "text_songuoi.png", "text_trang_thai.png",
                                  "f5_icon.png", "line1.png", "muccuoc_tx.png", "tlmn.png", "sam.png",
                                  "back_icon.png", "avatar_menu.png", "avatar_menu2.png", "napvang.png", "nap1.png",
                                  "hu_bai.png", "bottom.png", "setting_icon.png", "xephang_icon.png",
                                  "chuyenvang_icon.png", "thu_icon.png", "qua_icon.png", "mua_the.png",
                                  "bg_chuchay.png", "login_facebook.png", "newcoin.png", "slide_nguoi.png"}) {
            frames.push_back({frame, "{{" + std::to_string(x) + ",0},{48,40}}", false, "{0,0}", "{48,40}"});
            x += 48;
        }
        writeSheet("lobby.plist", "lobby.png", frames);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("lobby.plist");
    }

    // Taps the visible widget of that name below the lobby; false when there is none.
    bool tapNamed(const std::string& name) {
        for (auto* widget : find<engine::ui::Widget>(lobby_)) {
            if (widget->getName() != name) continue;
            bool shown = true;
            for (engine::Node* node = widget; node; node = node->getParent()) shown = shown && node->isVisible();
            if (!shown) continue;
            tapWidget(widget);
            return true;
        }
        return false;
    }
    template <class T>
    T* named(const std::string& name) {
        for (auto* node : find<T>(lobby_)) {
            if (node->getName() == name) return node;
        }
        return nullptr;
    }
    static std::string toastText() {
        return Toast::labelToast ? Toast::labelToast->getString() : std::string();
    }

    // The text of the label of that name anywhere below the node.
    static std::string label(engine::Node* layer, const char* name) {
        if (!layer) return "<none>";
        for (engine::Label* found : find<engine::Label>(layer)) {
            if (found->getName() == name) return found->getString();
        }
        return "<none>";
    }

    SelectScreen* lobby_ = nullptr;
    screen_input::SeedRecorder seeds_;
};

}  // namespace lobbytest
