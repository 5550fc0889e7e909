/*
 * Gives a test a logged-in player and a record of the commands sent through Connector. SetUp adds
 * the sprite frames and hooks the send observer before it logs in, so both are in place when the
 * lobby opens. Tests then act on lobby_ and read the outcome from sent_, or from the nodes that
 * shown finds. The player and lobby state is static and outlives a test, so logIn writes it afresh
 * each time.
 */
#pragma once

#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "6_state/user_info.h"
#include "4_net/Connector.h"
#include "7_wire/connection_object.h"

namespace lobbytest {

// The lobby fixture with the frames of the profile, settings, message, gift and leaderboard layers as a
// second sheet, a log of what the lobby sends, and a lobby opened logged in as alice.
class ProfileLayersFixture : public LobbyFixture {
protected:
    struct Sent {
        std::string cmd;
        connection_object body;
    };

    void SetUp() override {
        LobbyFixture::SetUp();
        writePng("layers.png", 2048, 64);
        std::vector<SheetFrame> frames;
        // The frames stand side by side in one row: 38 of width 40 and two of width 120 end at x =
        // 1760, inside the image's 2048. Added frames must keep the sum within that width.
        int x = 0;
        for (const char* frame :
             {"bar.png", "tieu_de.png", "bg_choice.png", "button1.png", "button1_dis.png", "button2_dis.png",
              "button3.png", "button3_dis.png", "vach.png", "xoathu_icon.png", "daxem_icon.png", "thumoi_icon.png",
              "tab_thongbao_active.png", "tab_thongbao_nomal.png", "input.png", "daily_nomal.png",
              "daily_active.png", "star1.png", "star2.png", "star3.png", "ngay1.png", "ngay2.png", "ngay3.png",
              "ngay4.png", "ngay5.png", "bg_top.png", "vach_top.png", "top1.png", "top2.png", "top3.png",
              "bang_ten.png", "newcoin.png", "sound_A.png", "sound_B.png", "text_bat1.png", "text_bat2.png",
              "text_tat1.png", "text_tat2.png", "goidien_icon.png", "chatfb_icon.png"}) {
            // The switch track and the tab strip are wider than their knob and their highlighter.
            const std::string name = frame;
            const int width = name == "sound_B.png" || name == "bg_choice.png" ? 120 : 40;
            const std::string size = std::to_string(width) + ",40";
            // For bg_choice.png, the third frame, the rectangle is {{80,0},{120,40}}, and the next
            // frame starts at x = 200.
            frames.push_back({frame, "{{" + std::to_string(x) + ",0},{" + size + "}}", false, "{0,0}", "{" + size + "}"});
            x += width;
        }
        writeSheet("layers.plist", "layers.png", frames);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("layers.plist");
        Connector::setSendObserver([this](const std::string& cmd, const connection_object& body, int) {
            sent_.push_back({cmd, body});
        });
        logIn();
    }
    void TearDown() override {
        // The observer captured this, so it must go before the fixture does; a later send would
        // write into a destroyed sent_.
        Connector::setSendObserver(nullptr);
        user_info::fbId = -1;
        user_info::avatar.clear();
        LobbyFixture::TearDown();
    }

    void logIn() {
        lobby_info::__LOGINED__ = true;
        user_info::username = "alice";
        user_info::fullname = "Alice";
        user_info::userId = 7;
        user_info::fbId = -1;
        user_info::avatar.clear();
        user_info::sessionId = "sess-42";
        // Fresh objects keep the lists of an earlier test out of this lobby.
        lobby_info::messagesObj = std::make_shared<connection_object>();
        lobby_info::announcementsObj = std::make_shared<connection_object>();
        lobby_info::leaderboardObj = std::make_shared<connection_object>();
        lobby_ = openLobby();
        // Drops what opening the lobby sent, so a test sees only what its own steps cause.
        sent_.clear();
    }

    std::vector<std::string> sentCodes() const {
        std::vector<std::string> codes;
        for (const Sent& s : sent_) codes.push_back(s.cmd);
        return codes;
    }

    // The visible node of that name below the root.
    template <class T>
    T* shown(engine::Node* root, const std::string& name) {
        for (auto* node : find<T>(root)) {
            if (node->getName() != name) continue;
            bool visible = true;
            // Climbs through the ancestors because a node inside a hidden layer can still have its
            // own flag set.
            for (engine::Node* up = node; up; up = up->getParent()) visible = visible && up->isVisible();
            if (visible) return node;
        }
        return nullptr;
    }

    std::vector<Sent> sent_;
};

}  // namespace lobbytest
