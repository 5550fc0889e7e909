// The login choice, login form, register form and password change as a player uses them: typing, tapping,
// what is toasted, what is remembered and what is sent.
#include <string>

#include "LobbyFixture.h"
#include "5_services/ConstString.h"
#include "6_state/DeploymentSettings.h"
#include "5_services/dialogs/DialogFactory.h"
#include "2_lobby/LoadingGame.h"
#include "2_lobby/login/login_checks.h"
#include "6_state/user_info.h"
#include "engine/ui/TextField.h"

namespace lobbytest {
namespace {

using engine::testing::stepFrames;
using engine::ui::TextField;

// Drives the login dialogs by filling text fields directly and tapping buttons by name, then reads
// the toast, the busy state and the values the lobby remembers. SetUp points the game at a local
// port, so an accepted form can start connecting and turn busy without a server, while a refused
// one toasts instead. The config globals and user settings outlive a lobby, so tests set them
// before the step that reads them, and some put them back at the end.
class LoginFlowTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        savedHost_ = game_config::__HOST__;
        // The host also has to be non-empty: with an empty one a login does not connect but toasts
        // or goes back to LoadingGame, as a test below shows.
        game_config::__HOST__ = "127.0.0.1";
        // Nothing listens there: a connection attempt fails on its own, nothing else is needed.
        game_config::__PORT__ = 1;
    }
    void TearDown() override {
        game_config::__HOST__ = savedHost_;
        LobbyFixture::TearDown();
    }
    void type(const char* field, const std::string& text) {
        TextField* found = named<TextField>(field);
        // The assertion leaves only this helper, not the test that called it, so a missing field
        // is reported by name and the test runs on.
        ASSERT_NE(found, nullptr) << field;
        found->setString(text);
    }
    static std::string constText(const char* key) { return ConstString::getInstance()->getString(key); }

    std::string savedHost_;
};

TEST_F(LoginFlowTest, LoginChoiceOpensTheFormsAndTheFormShowsTheRememberedAccount) {
    // The lobby is already open when the key is written, so the form must read the account when it
    // is shown, not when the lobby is built.
    engine::UserDefault::getInstance()->setStringForKey("t53id", "remembered");
    ASSERT_TRUE(tapNamed("btnLoginChoice"));
    EXPECT_TRUE(lobby_->dangNhapLayer->isVisible());
    EXPECT_EQ(named<TextField>("tfLoginUser")->getString(), "remembered");
    ASSERT_TRUE(tapNamed("btnOpenRegister"));
    EXPECT_FALSE(lobby_->dangNhapLayer->isVisible());
    EXPECT_TRUE(lobby_->dangKyLayer->isVisible());
    ASSERT_TRUE(tapNamed("btnOpenLogin"));
    EXPECT_TRUE(lobby_->dangNhapLayer->isVisible());
    // The social login button reads "Đăng nhập bằng" followed by the social network's picture.
    engine::ui::Button* social = named<engine::ui::Button>("btnLoginFacebook");
    ASSERT_NE(social, nullptr);
    engine::Node* mark = social->getChildByName("loginFacebookMark");
    ASSERT_NE(mark, nullptr);
    const engine::Label* title = nullptr;
    for (engine::Label* found : find<engine::Label>(social))
        if (found->getString() == "Đăng nhập bằng") title = found;
    ASSERT_NE(title, nullptr);
    EXPECT_GT(mark->getPositionX(), title->getPositionX() + title->getContentSize().width / 2);
    ASSERT_TRUE(tapNamed("btnCloseLogin"));
    EXPECT_FALSE(lobby_->dangNhapLayer->isVisible());
}

TEST_F(LoginFlowTest, RefusedLoginToastsAndKeepsTheRememberedAccount) {
    engine::UserDefault::getInstance()->setStringForKey("t53id", "goodname");
    lobby_ = openLobby();
    lobby_->showDangNhapLayer(true);
    // 4 bytes is one short of the minimum of 5, while the password would pass, so the toast can
    // only be about the name.
    type("tfLoginUser", "abcd");
    type("tfLoginPassword", "secret1");
    ASSERT_TRUE(tapNamed("btnLogin"));
    EXPECT_EQ(toastText(), constText("CHAR_6_20"));
    EXPECT_FALSE(lobby_->isBusy()) << "nothing is sent";
    EXPECT_EQ(lobby_->getRememberedUserName(), "goodname");
}

TEST_F(LoginFlowTest, AcceptedLoginConnectsWithTheTypedAccount) {
    lobby_->showDangNhapLayer(true);
    type("tfLoginUser", "alice");
    type("tfLoginPassword", "secret1");
    ASSERT_TRUE(tapNamed("btnLogin"));
    EXPECT_TRUE(lobby_->isBusy());
    EXPECT_EQ(lobby_->getLoginType(), SelectScreen::kLoginUserName);
    EXPECT_EQ(lobby_->getRememberedUserName(), "alice");
    EXPECT_EQ(lobby_->getRememberedPassword(), "secret1");
}

TEST_F(LoginFlowTest, LoginWithoutMetadataLoadsAgainButSocialLoginShowsTheChoice) {
    // An empty host stands for metadata that is not there. The social button then toasts and
    // leaves the player at the login choice, while the user-name form goes back to LoadingGame.
    game_config::__HOST__ = "";
    lobby_->showDangNhapLayer(true);
    ASSERT_TRUE(tapNamed("btnLoginFacebook"));
    EXPECT_FALSE(lobby_->isBusy());
    EXPECT_TRUE(lobby_->loginLayer->isVisible());
    EXPECT_EQ(toastText(), constText("NETWORK_ERROR"));

    type("tfLoginUser", "alice");
    type("tfLoginPassword", "secret1");
    ASSERT_TRUE(tapNamed("btnLogin"));
    stepFrames(1);
    EXPECT_TRUE(apptest::runningScreenIs<LoadingGame>());
}

TEST_F(LoginFlowTest, RegisterFormChecksSwitchesProfilesAndReadsItsFieldsWhenTapped) {
    lobby_->showDangkyLayer(true);
    type("tfRegisterUser", "alice");
    // Six bytes pass the length check, so this password is refused only for being on the common
    // list.
    type("tfRegisterPassword", "123456");
    ASSERT_TRUE(tapNamed("btnRegister"));
    EXPECT_EQ(toastText(), login_checks::kCommonPasswordText);
    EXPECT_EQ(named<TextField>("tfRegisterPassword")->getString(), "") << "only the password is emptied";
    EXPECT_EQ(named<TextField>("tfRegisterUser")->getString(), "alice");

    // The weak-password check reports no problem for an empty password, which leaves the message
    // to the length check.
    type("tfRegisterPassword", "");
    ASSERT_TRUE(tapNamed("btnRegister"));
    EXPECT_EQ(toastText(), constText("NO_PASSWORD")) << "an empty password is the length check's";

    type("tfRegisterPassword", "Str0ngPass");
    type("tfRegisterPhone", "0900123456");
    ASSERT_TRUE(tapNamed("btnRegister"));
    EXPECT_TRUE(lobby_->isBusy());
    EXPECT_EQ(lobby_->getLoginType(), SelectScreen::kLoginRegister);
    // Typing after the tap shows that the values were taken at the tap; reading the fields later
    // would give changed-later as the name.
    type("tfRegisterUser", "changed-later");
    EXPECT_EQ(lobby_->registerUserName(), "alice");
    EXPECT_EQ(lobby_->registerPassword(), "Str0ngPass");
    EXPECT_EQ(lobby_->registerPhone(), "0900123456");

    lobby_->busyOff();  // the busy overlay takes every tap meanwhile
    // Switching the profile changes globals that outlive this test, so these three are saved here
    // and written back at the end.
    const std::string meta = game_config::__CURRENT_META__;
    const std::string download = game_config::__CURRENT_URL_DOWNLOAD_AVATAR__;
    const std::string upload = game_config::__CURRENT_URL_UPLOAD_AVATAR__;
    // The password is empty on purpose: the account check would answer NO_PASSWORD, so reaching
    // the profile switch shows that its name is recognised first.
    type("tfRegisterUser", deployment::profileSwitchName(2));
    type("tfRegisterPassword", "");
    ASSERT_TRUE(tapNamed("btnRegister"));
    EXPECT_EQ(toastText(), "Switch to local server");
    stepFrames(1);
    EXPECT_TRUE(apptest::runningScreenIs<LoadingGame>());
    EXPECT_EQ(game_config::__CURRENT_META__, game_config::__LOCAL_META__);
    game_config::__CURRENT_META__ = meta;
    game_config::__CURRENT_URL_DOWNLOAD_AVATAR__ = download;
    game_config::__CURRENT_URL_UPLOAD_AVATAR__ = upload;
}

TEST_F(LoginFlowTest, ForgottenPasswordAsksForTheNameAndForAShortCode) {
    game_config::__FORGETPASS_SHORCODE__ = "";
    game_config::__FORGETPASS_COMMAND__ = "MK";
    lobby_->showDangNhapLayer(true);
    // Name and short code are both missing, which shows the order of the checks: the first tap
    // complains about the name, and only once that is filled in does the second reach the missing
    // code.
    type("tfLoginUser", "");
    ASSERT_TRUE(tapNamed("btnForgotPassword"));
    const auto shown = texts(lobby_);
    EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                           [](const std::string& t) { return t.find("MK [username]") != std::string::npos; }),
              shown.end());
    ASSERT_TRUE(tapNamed(DialogFactory::kPositiveButtonName));
    EXPECT_EQ(toastText(), "Vui lòng điền tên đăng nhập");
    type("tfLoginUser", "alice");
    ASSERT_TRUE(tapNamed(DialogFactory::kPositiveButtonName)) << "the dialog stays open";
    EXPECT_EQ(toastText(), constText("NETWORK_ERROR")) << "no short code: nothing to send to";
}

TEST_F(LoginFlowTest, ReconnectDialogAndAutomaticLoginByTheArrivalState) {
    game_config::__SELECT_GAME__ = false;
    // Here 2 makes the new lobby open the login form at once, together with the disconnect text;
    // with 0, further down, the remembered login type decides what happens.
    lobby_info::__SHOW_DIALOG_DISCONNECT__ = 2;
    lobby_ = openLobby();
    EXPECT_TRUE(lobby_->dangNhapLayer->isVisible());
    const auto shown = texts(lobby_);
    EXPECT_NE(std::find(shown.begin(), shown.end(), constText("DISCONNECT_CONTENT")), shown.end());

    // No remembered login type: the login layers come 1 s after the busy overlay.
    lobby_info::__SHOW_DIALOG_DISCONNECT__ = 0;
    engine::UserDefault::getInstance()->setIntegerForKey("t53logintype", 0);
    lobby_ = openLobby();
    EXPECT_TRUE(lobby_->isBusy());
    EXPECT_FALSE(lobby_->dangNhapLayer->isVisible());
    // Just past the 1 s delay, so a small rounding of the frame times does not matter.
    engine::testing::advance(1.05f);
    EXPECT_FALSE(lobby_->isBusy());
    EXPECT_TRUE(lobby_->dangNhapLayer->isVisible());

    // A remembered user-name login connects at once.
    engine::UserDefault::getInstance()->setIntegerForKey("t53logintype", 2);
    lobby_ = openLobby();
    EXPECT_EQ(lobby_->getLoginType(), SelectScreen::kLoginUserName);
    EXPECT_TRUE(lobby_->isBusy());
    lobby_info::__SHOW_DIALOG_DISCONNECT__ = 0;
    // Left at 2, this would make the next lobby log in by itself.
    engine::UserDefault::getInstance()->setIntegerForKey("t53logintype", 0);
}

TEST_F(LoginFlowTest, PasswordChangeChecksTheNewPasswordAndKeepsItPending) {
    user_info::username = "alice";
    struct Case {
        const char* name;
        std::string oldPassword;
        std::string newPassword;
        std::string toast;  // empty: sent
    };
    const Case cases[] = {
        {"5 bytes", "oldpass", "abcde", constText("CHAR_MIN_6")},
        {"21 bytes", "oldpass", std::string(21, 'x'), constText("CHAR_MIN_6")},
        {"listed", "oldpass", "qwerty", login_checks::kCommonPasswordText},
        {"holds the name", "oldpass", "alice2024", login_checks::kContainsUserNameText},
        {"no old password", "", "Str0ngPass", "Bạn chưa nhập password cũ"},
        {"6 bytes", "oldpass", "Zq9!mk", ""},
        {"20 bytes", "oldpass", std::string(20, 'y'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pending password and toast are emptied for each case: the rows with 5 and 21 bytes
        // expect the same toast, so the second could otherwise pass on the text left by the first.
        lobby_->setPendingPassword("");
        Toast::getInstance()->toast("", 0, false);
        lobby_->showChangePassLayer(true);
        type("tfOldPassword", c.oldPassword);
        type("tfNewPassword", c.newPassword);
        ASSERT_TRUE(tapNamed("btnChangePassword"));
        // Sent means the new password is pending, the dialog is closed and the old password is
        // gone from its field. Refused means nothing is pending and the dialog stays open with the
        // old password, so the player can try another new one.
        if (c.toast.empty()) {
            EXPECT_EQ(lobby_->getPendingPassword(), c.newPassword);
            EXPECT_FALSE(lobby_->changePassLayer->isVisible());
            EXPECT_EQ(named<TextField>("tfOldPassword")->getString(), "");
        } else {
            EXPECT_EQ(toastText(), c.toast);
            EXPECT_EQ(lobby_->getPendingPassword(), "");
            EXPECT_TRUE(lobby_->changePassLayer->isVisible());
            EXPECT_EQ(named<TextField>("tfOldPassword")->getString(), c.oldPassword) << "the old one stays";
        }
    }
}

}  // namespace
}  // namespace lobbytest
