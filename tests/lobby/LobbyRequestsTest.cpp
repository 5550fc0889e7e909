// What the lobby's controls send and open, as a logged-in player taps them: the request bodies of the
// password change, the make-room stakes, play now, refresh and the back button on the table list; the
// jackpot button, the top-up shortcut, the expand menu and the quit button.
#include <functional>
#include <string>

#include "MoneyFixture.h"
#include "engine/base/Director.h"
#include "6_state/lobby_info.h"
#include "3_table/jackpot/JarLayer.h"

namespace lobbytest {
namespace {

using engine::testing::stepFrames;
using LobbyRequestsTest = MoneyFixture;

// Taps the controls of a logged-in player's lobby and checks the requests they send, by command
// and body, or the layers they open. The request table counts a command's requests before and
// after each action, so a row needs exactly one more and then inspects the newest body. The
// jackpot and top-up checks switch on a lobby_info flag, open a new lobby and switch the flag off
// again. The last test checks that quitting ends the Director and sends nothing.
TEST_F(LobbyRequestsTest, EachControlSendsItsBody) {
    struct RequestCase {
        const char* name;
        std::function<void()> act;
        const char* cmd;
        std::function<void(const connection_object&)> check;
    };
    // Opens the make-room popup with that much gold and taps the stake button.
    const auto stakeTap = [this](int64_t gold, const char* button) {
        // Captures by value because the lambda runs later in the loop, when the parameters of
        // stakeTap are gone.
        return [this, gold, button] {
            // Set before the popup opens, because the stakes on offer depend on the gold: at
            // 100,000 btnStake1 sends 4, while at 99,999 btnStake0 sends 10.
            user_info::gold = gold;
            lobby_->showMakeRoomLayer(true);
            // A failed ASSERT leaves just this lambda, not the test; the count check in the loop
            // is what then stops the run.
            ASSERT_TRUE(tapNamed(button));
        };
    };
    const RequestCase cases[] = {
        {"the password change sends both passwords as typed",
         [this] {
             lobby_->showChangePassLayer(true);
             type("tfOldPassword", "old-pass1");
             type("tfNewPassword", "Moi-pass2");
             ASSERT_TRUE(tapNamed("btnChangePassword"));
         },
         "pp",
         [](const connection_object& body) {
             EXPECT_EQ(*body.getString("o"), "old-pass1");
             EXPECT_EQ(*body.getString("n"), "Moi-pass2");
         }},
        {"the second stake from 100,000 gold sends index 4", stakeTap(100000, "btnStake1"), "pls",
         [](const connection_object& body) { EXPECT_EQ(body.getByte("i"), 4); }},
        {"the stake 10 below 100,000 gold sends 10", stakeTap(99999, "btnStake0"), "pls",
         [](const connection_object& body) { EXPECT_EQ(body.getByte("i"), 10); }},
        {"play now", [this] { ASSERT_TRUE(tapNamed("btnPlayNow")); }, "pl",
         [](const connection_object& body) { EXPECT_EQ(body.getByte("t"), 3); }},
        {"refresh sends no keys", [this] { ASSERT_TRUE(tapNamed("btnRefresh")); }, "f5",
         [](const connection_object& body) { EXPECT_EQ(body.entries->size(), 0u); }},
        {"the back button on the table list asks for the game list", [this] { ASSERT_TRUE(tapNamed("btnBack")); },
         "ug", [](const connection_object& body) { EXPECT_EQ(body.entries->size(), 0u); }},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the popup or busy state that the previous row left behind, which could cover the
        // next control.
        lobby_ = openLobby();
        // Counted after the lobby is open, so requests sent by earlier rows or by the opening are
        // left out.
        const std::size_t before = sentOf(c.cmd).size();
        c.act();
        const auto sent = sentOf(c.cmd);
        // Must be an ASSERT: with no request recorded, sent.back() below would read from an empty
        // vector.
        ASSERT_EQ(sent.size(), before + 1);
        c.check(*sent.back().body);
    }
}

TEST_F(LobbyRequestsTest, JackpotButtonAsksForTheHistoryAndOpensTheJar) {
    lobby_info::__ENABLE_JAR__ = true;
    lobby_ = openLobby();
    ASSERT_TRUE(tapNamed("btnJar"));
    EXPECT_EQ(sentOf("jh").size(), 1u);
    EXPECT_EQ(sentOf("jh").at(0).body->entries->size(), 0u);
    EXPECT_TRUE(lobby_->jarLayer->isVisible());
    // Its rule stands over the value, as wide as 0.6 of the divider.
    engine::Node* rule = named<engine::Node>("jarRule");
    engine::Node* divider = nullptr;
    for (engine::Node* child : named<engine::Node>("btnJar")->getChildren()) {
        // Keeps the first sprite child that is not the rule. The choice rests on child order, so
        // another sprite added ahead of the divider in btnJar would be measured instead.
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && child != rule) divider = divider ? divider : sprite;
    }
    ASSERT_NE(rule, nullptr);
    ASSERT_NE(divider, nullptr);
    // Compares the rule's scaled width with the divider's unscaled one: a divider 48 wide needs a
    // rule of 28.8.
    EXPECT_FLOAT_EQ(rule->getContentSize().width * rule->getScaleX(), 0.6f * divider->getContentSize().width);
    EXPECT_GT(rule->getPositionY(), lobby_->jarValueLabel->getPositionY());
    lobby_info::__ENABLE_JAR__ = false;
}

TEST_F(LobbyRequestsTest, TopUpShortcutAndExpandMenuOpenTheirLayers) {
    lobby_info::__ENABLE_NAP__ = true;
    lobby_ = openLobby();
    ASSERT_TRUE(tapNamed("btnTopUpShortcut"));
    EXPECT_TRUE(lobby_->buyGoldLayer->isVisible());
    lobby_info::__ENABLE_NAP__ = false;

    struct MenuCase {
        const char* entry;
        // A function rather than a node pointer, because lobby_ is replaced for each row; a layer
        // fetched while the table is built would belong to an earlier lobby.
        std::function<engine::Node*()> opened;
    };
    // The messages and announcements entries lead to the same layer, so those two rows differ in
    // the button alone.
    const MenuCase entries[] = {{"btnExpandMessages", [this] { return lobby_->notifycationLayer; }},
                                {"btnExpandSettings", [this] { return lobby_->settingLayer; }},
                                {"btnExpandAnnouncements", [this] { return lobby_->notifycationLayer; }}};
    for (const MenuCase& c : entries) {
        SCOPED_TRACE(c.entry);
        lobby_ = openLobby();
        lobby_->showExpandLayer(true);
        ASSERT_TRUE(tapNamed(c.entry));
        EXPECT_FALSE(lobby_->expandLayer->isVisible());
        EXPECT_TRUE(c.opened()->isVisible());
    }
}

TEST_F(LobbyRequestsTest, QuitButtonEndsTheApplicationWithoutALogout) {
    lobby_->showSettingLayer(true);
    // Taken after the settings layer is open, so the comparison covers the quit tap and the frame
    // after it. It counts requests of every command, so a logout under any name would show.
    const std::size_t before = sentCount();
    ASSERT_TRUE(tapNamed("btnQuitGame"));
    stepFrames(1);
    EXPECT_TRUE(engine::Director::getInstance()->hasEnded());
    EXPECT_EQ(sentCount(), before);
}

}  // namespace
}  // namespace lobbytest
