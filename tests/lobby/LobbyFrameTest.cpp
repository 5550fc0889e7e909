// The lobby's frame: the money buttons' gating by the match count, and the back key on the game tiles and
// on the table list.
#include <string>

#include "LobbyFixture.h"
#include "5_services/ConstString.h"
#include "5_services/dialogs/DialogFactory.h"
#include "engine/testing/Input.h"
#include "engine/ui/Button.h"
#include "6_state/game_timing_config.h"

namespace lobbytest {
namespace {

using engine::testing::stepFrames;
using apptest::queue;
using LobbyFrameTest = LobbyFixture;

// Checks when the lobby shows its money buttons and what the back key does on the table list and
// on the game tiles. The buttons depend on a counter in UserDefault, a threshold in config_3cay
// and two lobby_info flags, which are set before a lobby is opened for each row. For the back key,
// game_config::__SELECT_GAME__ picks the starting screen: true opens the table list, false the
// tiles. On the list the key starts a busy state that the queued answer ends; on the tiles it
// raises a dialog whose confirm button logs out.
TEST_F(LobbyFrameTest, MoneyButtonsShowOnceTheMatchCountReachesTheThresholdWhileLoggedInAfterCashoutConfig) {
    struct Case {
        const char* name;
        int matches;  // -1: the counter is absent
        int threshold;
        bool loggedIn;
        bool checked;
        bool shown;
    };
    // The last two rows have 5 matches against a threshold of 3, so the count would pass and the
    // login state or the configuration flag alone must hide the buttons.
    const Case cases[] = {
        {"absent counter under a threshold of 0", -1, 0, true, true, false},
        {"counter at the threshold", 3, 3, true, true, true},
        {"counter below the threshold", 2, 3, true, true, false},
        {"logged out", 5, 3, false, true, false},
        {"before the cash-out configuration", 5, 3, true, false, false},
    };
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.matches < 0) {
            // An absent counter is not the same as a stored 0: with a threshold of 0 a stored 0
            // would reach it, while the absent key must keep the buttons hidden.
            settings->deleteValueForKey("enable_count_match");
        } else {
            settings->setIntegerForKey("enable_count_match", c.matches);
        }
        // Serves here as the match-count threshold, despite its name. Reaching it is enough: 3
        // against 3 shows the buttons, 2 against 3 does not.
        config_3cay::BETTODEALSECONDS = c.threshold;
        lobby_info::__LOGINED__ = c.loggedIn;
        lobby_info::__CHECK_MATCH__ = c.checked;
        lobby_ = openLobby();
        ASSERT_NE(lobby_, nullptr);
        stepFrames(1);
        for (const char* name : {"btnBuyCard", "btnTransfer", "btnSupport", "btnMessage", "btnGift"}) {
            ASSERT_NE(named<engine::Node>(name), nullptr) << name;
            EXPECT_EQ(named<engine::Node>(name)->isVisible(), c.shown) << name;
        }
        // isVisible reads the node's own flag, not its parents', so the button can be checked
        // while the profile layer is closed.
        EXPECT_EQ(lobby_->infomeLayer->getChildByName("btnProfileTransfer")->isVisible(), c.shown);
    }
    // The flag and the stored counter outlive the scene and would change which buttons later tests
    // see.
    lobby_info::__CHECK_MATCH__ = false;
    settings->deleteValueForKey("enable_count_match");
}

TEST_F(LobbyFrameTest, BackKeyOnTheTableListAsksForTheGameListAndShowsTheBusyOverlay) {
    ASSERT_TRUE(lobby_->selectTableLayer->isVisible());
    engine::testing::pressBackKey();
    EXPECT_TRUE(lobby_->isBusy());
    EXPECT_TRUE(lobby_->isSpinning());
    // Plays the server's answer to the request; the step after it lets the lobby handle it and
    // drop the busy state.
    queue("ll");
    stepFrames(1);
    EXPECT_FALSE(lobby_->isBusy());
    EXPECT_TRUE(lobby_->selectGameLayer->isVisible());
}

TEST_F(LobbyFrameTest, BackKeyOnTheGameTilesOffersLogoutWhichLeavesTheLoginLayersShown) {
    // SetUp has already opened a lobby on the table list, so this change needs the openLobby
    // below. SetUp sets the field to true again for the next test.
    game_config::__SELECT_GAME__ = false;
    lobby_info::__LOGINED__ = true;
    lobby_ = openLobby();
    ASSERT_TRUE(lobby_->selectGameLayer->isVisible());
    engine::testing::pressBackKey();
    const auto shown = texts(lobby_);
    const std::string logout = ConstString::getInstance()->getString("LOGOUT");
    EXPECT_NE(std::find(shown.begin(), shown.end(), logout), shown.end());

    engine::ui::Button* confirm = nullptr;
    for (auto* button : find<engine::ui::Button>(lobby_)) {
        // There is no break, so the last button of that name wins if several exist.
        if (button->getName() == DialogFactory::kPositiveButtonName) confirm = button;
    }
    ASSERT_NE(confirm, nullptr);
    engine::testing::tap(confirm);
    EXPECT_FALSE(lobby_info::__LOGINED__);
    EXPECT_EQ(lobby_info::__SHOW_DIALOG_DISCONNECT__, 1);
    EXPECT_TRUE(lobby_->loginLayer->isVisible());
    EXPECT_TRUE(lobby_->dangNhapLayer->isVisible());
    EXPECT_FALSE(lobby_->userInfoLayer->isVisible());
    EXPECT_FALSE(lobby_->hasNoOverlay()) << "the login form covers the lobby";
}

}  // namespace
}  // namespace lobbytest
