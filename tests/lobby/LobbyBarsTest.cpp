// The lobby's top bar, bottom bar and marquee as a player sees and taps them.
#include <set>
#include <string>

#include "LobbyFixture.h"
#include "5_services/ConstString.h"
#include "5_services/dialogs/DialogFactory.h"
#include "6_state/user_info.h"

namespace lobbytest {
namespace {

using engine::testing::stepFrames;
using apptest::queue;

// Runs a lobby and reads back its name labels, jackpot counter, marquee, layer visibility and busy
// flag, tapping named widgets where a test needs a player. The lobby draws on static fields of
// user_info and lobby_info, so the tests fill these first and then open a new lobby through logIn
// or openLobby. The jackpot, transfer and marquee values outlive the scene, so the tests that set
// them put them back at the end.
class LobbyBarsTest : public LobbyFixture {
protected:
    // Fills the static user state before openLobby, so the new scene is built from it. lobby_ is
    // replaced, so a node pointer taken before the call belongs to the previous lobby.
    void logIn(const std::string& fullname, const std::string& username) {
        lobby_info::__LOGINED__ = true;
        user_info::fullname = fullname;
        user_info::username = username;
        user_info::userId = 77;
        user_info::avatar = "";
        lobby_ = openLobby();
    }
};

TEST_F(LobbyBarsTest, TopBarShowsTheShortNameTheIdAndAWholeInitial) {
    logIn("", "Ánh_player");
    EXPECT_EQ(label(lobby_->userInfoLayer, "lbUserName"), "Ánh_player");
    EXPECT_EQ(label(lobby_->userInfoLayer, "lbUserId"), "ID: 77");
    // This letter takes more than one byte in UTF-8, so an initial cut after the first byte would
    // not match.
    EXPECT_EQ(label(lobby_->userInfoLayer, "lbInitial"), "Á") << "a whole UTF-8 character";
    EXPECT_TRUE(lobby_->initialLabel->isVisible()) << "no avatar: the initial shows";

    logIn("Nguyễn Văn Long Tên", "x");
    // The 19-character name is expected as its first 10 characters plus three dots. Those 10 are
    // also its first two words, so this sample does not tell a cut by length from a cut by words.
    EXPECT_EQ(label(lobby_->userInfoLayer, "lbUserName"), "Nguyễn Văn...");
    EXPECT_EQ(label(lobby_->userInfoLayer, "lbInitial"), "N");
}

TEST_F(LobbyBarsTest, JackpotOfZeroJittersBelowFiveThousand) {
    lobby_info::__JAR__ = 0;
    lobby_info::__ENABLE_JAR__ = true;
    logIn("A", "alice");
    std::set<std::string> shown;
    // At 60 frames a second this is 10 s, enough for about ten changes or more, so three distinct
    // texts leave room for repeated values.
    for (int frame = 0; frame < 600; ++frame) {
        stepFrames(1);
        shown.insert(lobby_->jarValueLabel->getString());
    }
    EXPECT_GE(shown.size(), 3u) << "it changes every 0.5 to 1 s";
    for (const std::string& text : shown) {
        std::string digits;
        for (char c : text) {
            // The dots group thousands. Left in, std::stoi would stop at the first one and read
            // "4.321" as 4, and the upper bound would prove nothing.
            if (c != '.') digits += c;
        }
        const int value = std::stoi(digits);
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 5000);
    }
    lobby_info::__ENABLE_JAR__ = false;
}

TEST_F(LobbyBarsTest, BackButtonClosesAnOpenLayerFirstThenActsOnTheList) {
    logIn("A", "alice");
    // Closing one layer over another leaves the lower one covering the lobby.
    lobby_->showSettingLayer(true);
    lobby_->showInfomeLayer(true);
    lobby_->showInfomeLayer(false);
    EXPECT_FALSE(lobby_->hasNoOverlay());
    ASSERT_TRUE(tapNamed("btnBack"));
    EXPECT_FALSE(lobby_->settingLayer->isVisible());
    EXPECT_FALSE(lobby_->isBusy()) << "nothing is sent";

    lobby_->showInfomeLayer(true);
    ASSERT_TRUE(tapNamed("btnBack"));
    EXPECT_FALSE(lobby_->infomeLayer->isVisible());
    EXPECT_FALSE(lobby_->isBusy()) << "nothing is sent";
    EXPECT_TRUE(lobby_->hasNoOverlay());

    // With both layers closed, the next tap reaches the table list and takes the branch that sends
    // a request.
    ASSERT_TRUE(lobby_->selectTableLayer->isVisible());
    ASSERT_TRUE(tapNamed("btnBack"));
    EXPECT_TRUE(lobby_->isBusy()) << "asks for the game list";

    // Calls the fixture's member queue, which hides the one named by the using line and also
    // records the step for the seed. The answer brings up the game tiles, where the next tap
    // offers the logout.
    queue("ll");
    stepFrames(1);
    ASSERT_TRUE(tapNamed("btnBack"));
    const auto shown = texts(lobby_);
    EXPECT_NE(std::find(shown.begin(), shown.end(), ConstString::getInstance()->getString("LOGOUT")), shown.end());
}

TEST_F(LobbyBarsTest, LoggedOutIconsOpenTheLoginFormExceptSettingsAndSupport) {
    lobby_info::__ENABLE_DOI__ = true;
    lobby_ = openLobby();
    struct Case {
        const char* button;
        // A pointer to member lets each row name its layer before any lobby is chosen; it is
        // applied to lobby_ in the loop.
        engine::Node* SelectScreen::*layer;
    };
    const Case cases[] = {
        {"btnLeaderboard", &SelectScreen::dangNhapLayer}, {"btnTransfer", &SelectScreen::dangNhapLayer},
        {"btnMessage", &SelectScreen::dangNhapLayer},     {"btnGift", &SelectScreen::dangNhapLayer},
        {"btnBuyCard", &SelectScreen::dangNhapLayer},     {"btnSettings", &SelectScreen::settingLayer},
        {"btnSupport", &SelectScreen::supportLayer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Closes what the previous row opened. The first five rows expect the same login form, so
        // one left open would let a dead button pass.
        lobby_->hideAccountLayers();
        lobby_->showDangNhapLayer(false);
        ASSERT_TRUE(tapNamed(c.button));
        EXPECT_TRUE((lobby_->*c.layer)->isVisible());
    }
    lobby_info::__ENABLE_DOI__ = false;
}

TEST_F(LobbyBarsTest, MarqueeRunsLeftAndAWideTextRunsAsOneCopy) {
    lobby_info::__MARQUEE__ = std::string(400, 'W');
    lobby_ = openLobby();
    engine::Node* first = named<engine::Label>("lbMarquee1");
    engine::Node* second = named<engine::Label>("lbMarquee2");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(second->isVisible());
    const float x = first->getPositionX();
    stepFrames(30);
    // 30 frames are half a second, so 180 points a second give 90, or 3 points a frame.
    EXPECT_NEAR(first->getPositionX(), x - 90, 1.0f) << "180 points a second";
    lobby_info::__MARQUEE__.clear();
}

}  // namespace
}  // namespace lobbytest
