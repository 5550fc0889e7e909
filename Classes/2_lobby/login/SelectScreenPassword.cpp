// The lobby's password change popup: the old and the new password, checked here, sent as "pp"; the server's
// confirmation makes the new one the remembered password.
#include "5_services/ConstString.h"
#include "5_services/dialogs/DialogParts.h"
#include "4_net/GameTransition.h"
#include "5_services/dialogs/Toast.h"
#include "6_state/game_config.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextField.h"
#include "2_lobby/SelectScreen.h"
#include "2_lobby/login/input_row.h"
#include "2_lobby/login/login_checks.h"
#include "6_state/user_info.h"
#include "4_net/Connector.h"
#include "7_wire/connection_object.h"
#include "4_net/extcmd.h"

namespace {

// The rows are placed from this size: the old password at y 230 and the new one at 150, above the
// send button at 60.
const engine::Size kPanelSize(601, 360);
const engine::Size kBarSize(601, 60);
const engine::Size kInputSize(380, 61);
constexpr float kToastSeconds = 2.0f;

void toast(const std::string& message) {
    Toast::getInstance()->toast(message.c_str(), kToastSeconds, false);
}

engine::ui::TextField* addPasswordRow(engine::Node* panel, const char* name, const char* label, float y,
                                      float fontSize) {
    // The length of 0 sets no limit in the field, so a password that is too long is caught only on
    // sending, by newPasswordProblem. The empty font name selects the TrueType caption.
    return addInputRow(panel, {name, label, engine::Vec2(kPanelSize.width / 2 + 90, y), kInputSize, "",
                               fontSize, true, 0, ""});
}

}  // namespace

// Builds the popup hidden and keeps its two fields for onSendChangePassword.
void SelectScreen::createChangePassLayer() {
    changePassLayer = addLobbyLayer("changePassLayer", kZPopup, false);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre(window.width / 2, window.height / 2);
    engine::ui::ImageView* dim = dialog_parts::createBackdrop(window, centre);
    // The backdrop itself stays visible, and showing or hiding the layer is what makes it appear
    // or vanish.
    dim->setVisible(true);
    // A tap on the backdrop closes the popup just as the close button does. Neither clears the
    // fields.
    dim->addClickEventListener([this](engine::Ref*) { showChangePassLayer(false); });
    changePassLayer->addChild(dim);

    engine::ui::Layout* panel = dialog_parts::createPanel(kPanelSize, centre);
    changePassLayer->addChild(panel);
    const float barY = dialog_parts::addTitle(panel, "ĐỔI MẬT KHẨU", kBarSize);
    engine::ui::Button* close = dialog_parts::createButton({"close_icon.png", "close_icon.png", "", 20,
                                                            engine::Color3B::WHITE});
    close->setName("btnCloseChangePass");
    close->setPosition(engine::Vec2(kPanelSize.width - 30, barY));
    close->addClickEventListener([this](engine::Ref*) { showChangePassLayer(false); });
    panel->addChild(close);

    oldPasswordField = addPasswordRow(panel, "tfOldPassword", "Mật khẩu cũ:", kPanelSize.height - 130, 18);
    newPasswordField = addPasswordRow(panel, "tfNewPassword", "Mật khẩu mới:", kPanelSize.height - 210, 24);

    ConstString* texts = ConstString::getInstance();
    engine::ui::Button* send = dialog_parts::createButton(
        {"button2.png", "button2_dis.png", texts->getString("CHANGEPASS"), 30, engine::Color3B(9, 247, 245)});
    send->getTitleRenderer()->enableOutline(engine::Color4B(33, 19, 11, 255), 2);
    send->setName("btnChangePassword");
    send->setPosition(engine::Vec2(kPanelSize.width / 2, 60));
    send->addClickEventListener([this](engine::Ref*) { onSendChangePassword(); });
    panel->addChild(send);
}

// The marquee follows the popup: it is switched on when the popup opens and off when it closes,
// also when it closes because the request is being sent.
void SelectScreen::showChangePassLayer(bool show) {
    showMarquee(show);
    showFullScreenLayer(changePassLayer, show);
}

// Each failed check shows one message and leaves the popup open. Nothing is sent until all of them
// pass.
void SelectScreen::onSendChangePassword() {
    const std::string oldPassword = oldPasswordField->getString();
    const std::string newPassword = newPasswordField->getString();
    // Compared with the name of the logged-in user, since this popup has no name field. An empty
    // new password passes this check and gets its own message further down.
    if (checkWeakPassword(user_info::username, newPassword)) {
        newPasswordField->setString("");
        return;
    }
    if (oldPassword.empty()) {
        toast("Bạn chưa nhập password cũ");
        return;
    }
    if (newPassword.empty()) {
        toast("Bạn chưa nhập password mới");
        return;
    }
    // Returns a text key, unlike the weak-password check. New passwords of 6 to 20 bytes pass, so
    // 5 or 21 are refused.
    const std::string problem = login_checks::newPasswordProblem(newPassword);
    if (!problem.empty()) {
        toast(ConstString::getInstance()->getString(problem.c_str()));
        return;
    }
    showChangePassLayer(false);
    auto request = std::make_shared<connection_object>();
    request->putString("o", oldPassword);
    request->putString("n", newPassword);
    GameTransition::getInstance()->getConnector()->send(extcmd::__CHANGEPASS__, request, false);
    // Kept apart from rememberedPassword_, because the server may still refuse the change and the
    // old password must then remain the remembered one.
    pendingPassword_ = newPassword;
    // Both fields are emptied once the request holds its copies, so the popup opens blank next
    // time.
    oldPasswordField->setString("");
    newPasswordField->setString("");
}
