// The settings, support and rules dialogs and the profile dialog's texts as a player sees them.
#include "ProfileLayersFixture.h"
#include "5_services/AudioManager.h"
#include "6_state/game_config.h"
#include "engine/settings/UserDefault.h"
#include "engine/ui/WebView.h"

namespace lobbytest {
namespace {

// Opens a lobby, taps its dialogs by node name and checks what is then visible, stored or written
// in the labels. The settings under test are globals that outlive a lobby, so tests set them
// before openLobby() and open a new lobby after changing the phone number. TearDown puts music,
// vibration and phone back before the base class cleans up, even when a test stops early.
class LobbySettingsTest : public ProfileLayersFixture {
protected:
    void TearDown() override {
        lobby_info::__MUSIC__ = true;
        lobby_info::__VIBRATION__ = true;
        game_config::__PHONE__.clear();
        ProfileLayersFixture::TearDown();
    }
    float knobX(const char* switchName) {
        return named<engine::Node>(switchName)->getChildByName("switchKnob")->getPositionX();
    }
};

TEST_F(LobbySettingsTest, SwitchesMoveTheirKnobAndStoreTheFlag) {
    lobby_info::__MUSIC__ = true;
    lobby_info::__VIBRATION__ = true;
    lobby_ = openLobby();
    ASSERT_TRUE(tapNamed("btnSettings"));
    ASSERT_TRUE(lobby_->settingLayer->isVisible());
    // The knob's place with the sound on is the reference, so no coordinates are needed: off must
    // lie to its right, and on again must return to this x.
    const float left = knobX("btnSoundSwitch");
    ASSERT_TRUE(tapNamed("btnSoundSwitch"));
    EXPECT_FALSE(lobby_info::__MUSIC__);
    // The fallback is true, so a flag that was never written would read as true and fail here;
    // only a stored false passes.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("t53music", true));
    EXPECT_GT(knobX("btnSoundSwitch"), left) << "off: the right end";
    ASSERT_TRUE(tapNamed("btnSoundSwitch"));
    EXPECT_TRUE(lobby_info::__MUSIC__);
    EXPECT_FLOAT_EQ(knobX("btnSoundSwitch"), left);
    ASSERT_TRUE(tapNamed("btnVibrationSwitch"));
    EXPECT_FALSE(lobby_info::__VIBRATION__);
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("t53vibration", true));
    ASSERT_TRUE(tapNamed("settingPanelClose"));
    EXPECT_FALSE(lobby_->settingLayer->isVisible());
    EXPECT_TRUE(lobby_->hasNoOverlay());
}

TEST_F(LobbySettingsTest, SupportWithoutPhoneShowsOnlyTheChatBelowTheCallPlace) {
    game_config::__PHONE__ = "19001234";
    lobby_ = openLobby();
    auto* call = named<engine::Node>("btnSupportCall");
    const engine::Vec2 callAt = call->getPosition();
    EXPECT_TRUE(call->isVisible());
    // A second lobby is opened to show the layout without a number. callAt is a copy of the
    // position, so it can still be compared after lobby_ has been replaced.
    game_config::__PHONE__.clear();
    lobby_ = openLobby();
    EXPECT_FALSE(named<engine::Node>("btnSupportCall")->isVisible());
    EXPECT_FLOAT_EQ(named<engine::Node>("btnSupportChat")->getPositionY(), callAt.y - 50);
    lobby_->showSupportLayer(true);
    EXPECT_TRUE(lobby_->supportLayer->isVisible());
    ASSERT_TRUE(tapNamed("supportPanelClose"));
    EXPECT_FALSE(lobby_->supportLayer->isVisible());
}

TEST_F(LobbySettingsTest, RulesShowAndHideTheWebView) {
    lobby_->showRuleLayer(true);
    EXPECT_TRUE(lobby_->ruleWebView->isVisible());
    ASSERT_TRUE(tapNamed("ruleClose"));
    EXPECT_FALSE(lobby_->ruleLayer->isVisible());
    EXPECT_FALSE(lobby_->ruleWebView->isVisible());
}

TEST_F(LobbySettingsTest, ProfileShowsTheAccountAndItsTransferLeavesTheFormOpen) {
    user_info::mobile = "";
    user_info::gold = 1234567;
    lobby_info::__ENABLE_DOI__ = true;
    lobby_ = openLobby();
    ASSERT_TRUE(tapNamed("avatarFrame"));
    ASSERT_TRUE(lobby_->infomeLayer->isVisible());
    EXPECT_EQ(label(lobby_->infomeLayer, "fullname_me"), "HT: Alice");
    EXPECT_EQ(label(lobby_->infomeLayer, "lbProfileId"), "ID: 7");
    EXPECT_EQ(label(lobby_->infomeLayer, "lbProfilePhone"), "SĐT: Chưa cập nhật");
    EXPECT_EQ(label(lobby_->infomeLayer, "lbProfileGold"), "1.234.567");
    // The initial comes from the name itself, not from the "HT:" shown before it.
    EXPECT_EQ(label(lobby_->infomeLayer, "lbProfileInitial"), "A");
    ASSERT_TRUE(tapNamed("btnProfileTransfer"));
    EXPECT_FALSE(lobby_->infomeLayer->isVisible());
    // The lines of TearDown above cover music, vibration and phone but not this flag, so it goes
    // back here.
    lobby_info::__ENABLE_DOI__ = false;
}

}  // namespace
}  // namespace lobbytest
