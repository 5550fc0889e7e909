// The lobby's login choice, login form, register form and password change: the layers, and the arrival and
// connection steps of the login.
#include "core/ConstString.h"
#include "core/DialogFactory.h"
#include "core/GameTransition.h"
#include "core/Toast.h"
#include "core/game_config.h"
#include "lobby/SelectScreen.h"
#include "lobby/lobby_info.h"
#include "net/Connector.h"

// Starts as the opposite of the user bar: the login choice gets the negated login flag,
// createUserInfoLayer() the flag itself.
void SelectScreen::createLoginLayer() {
    loginLayer = addLobbyLayer("loginLayer", kZLoginChoice, !lobby_info::__LOGINED__);
}

void SelectScreen::createDangNhapLayer() {
    dangNhapLayer = addLobbyLayer("dangNhapLayer", kZLoginForm, false);
}

void SelectScreen::createDangkyLayer() {
    dangKyLayer = addLobbyLayer("dangKyLayer", kZLoginForm, false);
}

void SelectScreen::createChangePassLayer() {
    changePassLayer = addLobbyLayer("changePassLayer", kZPopup, false);
}

void SelectScreen::showLoginLayer(bool show) {
    if (loginLayer) loginLayer->setVisible(show);
}

void SelectScreen::showDangNhapLayer(bool show) {
    showFullScreenLayer(dangNhapLayer, show);
}

void SelectScreen::showDangkyLayer(bool show) {
    showFullScreenLayer(dangKyLayer, show);
}

void SelectScreen::showChangePassLayer(bool show) {
    showFullScreenLayer(changePassLayer, show);
}

// The stored mode decides how the player gets back in: 0 tries to log in again without asking, 1
// opens the login form, and other values ask through a dialog.
void SelectScreen::showDialogReconnect() {
    switch (lobby_info::__SHOW_DIALOG_DISCONNECT__) {
        case 0:
            // A user-name login can be repeated only with a remembered name; a social login needs
            // none. With kLoginUserName and an empty name, the login choice is shown instead.
            if ((loginType_ == kLoginUserName && !rememberedUserName_.empty()) || loginType_ == kLoginSocial) {
                gameAuthen();
            } else {
                showLoginLayer(true);
            }
            break;
        case 1: showDangNhapLayer(true); break;
        default: {
            ConstString* texts = ConstString::getInstance();
            // The callback captures this screen, so the screen has to outlive the dialog. The
            // dialog is removed before the new attempt starts.
            openDialog(kZMenu, texts->getString("DISCONNECT_CONTENT"), 1, [this](DialogFactory* dialog) {
                if (dialog) dialog->remove();
                gameAuthen();
            });
            // Runs right after the dialog is opened, without waiting for an answer, so the login
            // choice is already there behind it.
            showLoginLayer(true);
            break;
        }
    }
}

void SelectScreen::gameAuthen() {
    if (game_config::__HOST__.empty()) {
        // No metadata reached us: there is no server to connect to.
        Toast::getInstance()->toast(ConstString::getInstance()->getString("NETWORK_ERROR").c_str(), 2.0f, false);
        showLoginLayer(true);
        return;
    }
    // The waiting display is switched on before connect(), so that a result handler finds it on
    // even if the outcome arrives at once. This method only starts the connection.
    showMarquee(true);
    setRotating(true);
    GameTransition::getInstance()->getConnector()->connect();
}

void SelectScreen::setLoginPasswordField(const std::string& /*password*/) {}
