// The lobby's login choice strip, login form and register form, the account checks before anything is
// sent, automatic login, the reconnect dialog, the forgotten-password SMS and the hidden profile switch.
#include "5_services/AudioManager.h"
#include "5_services/ConstString.h"
#include "5_services/dialogs/DialogFactory.h"
#include "5_services/dialogs/DialogParts.h"
#include "4_net/GameTransition.h"
#include "5_services/bridges/PaymentBridge.h"
#include "5_services/SoundName.h"
#include "5_services/dialogs/Toast.h"
#include "6_state/game_config.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/settings/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextField.h"
#include "2_lobby/SelectScreen.h"
#include "6_state/lobby_info.h"
#include "2_lobby/login/input_row.h"
#include "2_lobby/login/login_checks.h"
#include "2_lobby/raw_string.h"
#include "4_net/Connector.h"

namespace {

// The forms place their rows downwards from this height: top - 130 is y 350 in a panel 480 high.
const engine::Size kFormPanelSize(700, 480);
const engine::Size kFormBarSize(700, 60);
const engine::Size kInputSize(471, 61);
const engine::Color3B kGold(234, 197, 71);
const engine::Color3B kCyan(90, 235, 219);
const engine::Color3B kMint(111, 217, 182);
constexpr int kFieldMaxLength = 18;
constexpr int kPhoneMaxLength = 11;
constexpr float kToastSeconds = 2.0f;
constexpr float kSwitchToastSeconds = 1.0f;
constexpr float kShowLoginDelaySeconds = 1.0f;
constexpr int kTwoButtons = 1;
// Indexed by the profile number that login_checks::profileSwitch returns, 0 to 2, so the order
// must follow the profiles there and a new profile needs a text here.
const char* const kSwitchTexts[] = {"Switch to test server", "Switch to product server",
                                    "Switch to local server"};

// Looks up a display text by its ConstString key. Texts that are already worded for the user go to
// toast directly.
std::string text(const char* key) {
    return ConstString::getInstance()->getString(key);
}

void toast(const std::string& message, float seconds = kToastSeconds) {
    Toast::getInstance()->toast(message.c_str(), seconds, false);
}

engine::ui::Button* addButton(engine::Node* parent, const char* name, const dialog_parts::ButtonLook& look,
                              const engine::Vec2& position, std::function<void()> action) {
    // The parent gets the button as a child, and the returned pointer lets the caller measure or
    // decorate it afterwards. createLoginLayer relies on this to place its buttons by their real
    // width.
    engine::ui::Button* button = dialog_parts::createButton(look);
    button->setName(name);
    button->setPosition(position);
    button->addClickEventListener([action](engine::Ref*) { action(); });
    parent->addChild(button);
    return button;
}

// The frame both forms share: a full-window background that takes the touches, the dialog with its title,
// a close button at the bar's right end and a support button at the bottom centre.
engine::ui::Layout* addFormFrame(engine::Node* layer, const std::string& title, const char* closeName,
                                 std::function<void()> close, std::function<void()> support) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre(window.width / 2, window.height / 2);
    engine::ui::ImageView* background = engine::ui::ImageView::create("bg.png");
    // Nine-slice scaling has to be on for the content size to stretch the picture over the whole
    // window.
    background->setScale9Enabled(true);
    background->setContentSize(window);
    background->setPosition(centre);
    background->setTouchEnabled(true);
    layer->addChild(background);

    engine::ui::Layout* panel = dialog_parts::createPanel(kFormPanelSize, centre);
    layer->addChild(panel);
    // addTitle returns the height of the title bar's line, which puts the close button level with
    // the title.
    const float barY = dialog_parts::addTitle(panel, title, kFormBarSize);
    addButton(panel, closeName, {"close_icon.png", "close_icon.png", "", 20, kGold},
              engine::Vec2(kFormPanelSize.width - 30, barY), std::move(close));
    // This button goes on the layer and not on the panel, so its position is in window
    // coordinates, 50 above the bottom edge.
    addButton(layer, "btnFormSupport", {"support_icon.png", "support_icon.png", "", 20, kGold},
              engine::Vec2(window.width / 2, 50), std::move(support));
    return panel;
}

// A row of a form's panel at the height y.
engine::ui::TextField* addField(engine::Node* panel, const char* name, const std::string& label, float y,
                                const std::string& placeholder, bool password, int maxLength) {
    // The shift of 80 makes room for the label. The plate is centred at x 430 and runs from 194.5
    // to 665.5 in the panel of 700, which leaves the left part for the right-aligned caption.
    return addInputRow(panel, {name, label, engine::Vec2(kFormPanelSize.width / 2 + 80, y), kInputSize,
                               placeholder, 24, password, maxLength, game_config::__SF_TITLE_FONT__});
}

}  // namespace

void SelectScreen::createLoginLayer() {
    // The strip starts visible only for a user who is not logged in yet. Later changes go through
    // showLoginLayer.
    loginLayer = addLobbyLayer("loginLayer", kZLoginChoice, !lobby_info::__LOGINED__);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Sprite* strip = engine::Sprite::createWithSpriteFrameName("top_bg.png");
    // An empty sprite stands in for a missing frame, so the layout below can still read a size.
    // That size is then zero, and the buttons are centred on the window's top edge.
    if (!strip) strip = engine::Sprite::create();
    strip->setName("loginStrip");
    strip->setAnchorPoint(engine::Vec2(0.5f, 1));
    strip->setPosition(engine::Vec2(window.width / 2, window.height));
    loginLayer->addChild(strip);
    const dialog_parts::ButtonLook look{"dang_nhap_button.png", "dang_ky_button.png", text("LOGIN"), 30, kGold};
    // The position is a placeholder, because the final one depends on the width of the button that
    // is being created.
    engine::ui::Button* login =
        addButton(loginLayer, "btnLoginChoice", look, engine::Vec2(), [this] { showDangNhapLayer(true); });
    const float width = login->getContentSize().width;
    const float y = window.height - strip->getContentSize().height / 2;
    const float left = window.width / 2 - strip->getContentSize().width / 2;
    // Both centres are multiples of the button width from the strip's left edge. With a width of
    // 200 they lie at 120 and 340, which leaves a margin of 20 on the left and a gap of 20 between
    // the buttons.
    login->setPosition(engine::Vec2(left + 0.6f * width, y));
    dialog_parts::ButtonLook registerLook = look;
    registerLook.title = text("REGISTER");
    addButton(loginLayer, "btnRegisterChoice", registerLook, engine::Vec2(left + 1.7f * width, y),
              [this] { showDangkyLayer(true); });
}

// Builds the login form hidden. It must run before showDangNhapLayer(true), which writes the
// remembered account into the two fields created here.
void SelectScreen::createDangNhapLayer() {
    dangNhapLayer = addLobbyLayer("dangNhapLayer", kZLoginForm, false);
    engine::ui::Layout* panel = addFormFrame(
        dangNhapLayer, "Đăng nhập", "btnCloseLogin", [this] { showDangNhapLayer(false); },
        [this] { showSupportLayer(true); });
    const float top = kFormPanelSize.height;
    loginUserField = addField(panel, "tfLoginUser", "Tên đăng nhập", top - 130, text("USER_NAME_PLACE_HOLDER"),
                              false, kFieldMaxLength);
    loginPasswordField = addField(panel, "tfLoginPassword", "Mật khẩu", top - 210,
                                  text("PASSWORD_PLACE_HOLDER"), true, kFieldMaxLength);
    const float centre = kFormPanelSize.width / 2;
    addButton(panel, "btnLogin", {"buttonA.png", "buttonA.png", text("LOGIN"), 30, kGold},
              engine::Vec2(centre - 150, top - 300), [this] { onLogin(); });
    // The button's own title stays empty because a separate label is added below, where it can be
    // centred together with the picture.
    engine::ui::Button* social = addButton(panel, "btnLoginFacebook", {"buttonB.png", "buttonB.png", "", 30, kCyan},
                                           engine::Vec2(centre + 150, top - 300), [this] { onLoginFacebook(); });
    // The title and, after it, the social network's picture, centred together on the button.
    engine::Label* title = engine::Label::createWithTTF("Đăng nhập bằng", dialog_parts::kTextFont, 30);
    title->setColor(kCyan);
    social->addChild(title);
    if (engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("login_facebook.png")) {
        mark->setName("loginFacebookMark");
        const engine::Size size = social->getContentSize();
        const float titleWidth = title->getContentSize().width;
        const float markWidth = mark->getContentSize().width;
        // Left margin of the pair, with a gap of 6 between title and picture. On a button 300 wide
        // with a title of 180 and a picture of 40 it is 37: the title is centred at 127, the
        // picture at 243, and 37 remain on the right.
        const float left = (size.width - titleWidth - 6 - markWidth) / 2;
        title->setPosition(engine::Vec2(left + titleWidth / 2, size.height / 2));
        mark->setPosition(engine::Vec2(left + titleWidth + 6 + markWidth / 2, size.height / 2));
        social->addChild(mark);
    }
    if (engine::Sprite* separator = engine::Sprite::createWithSpriteFrameName("vach2.png")) {
        separator->setName("loginSeparator");
        separator->setPosition(engine::Vec2(centre, top - 340));
        panel->addChild(separator);
    }
    // A text-only button: no picture, its size is its title's.
    engine::ui::Button* forgot = addButton(panel, "btnForgotPassword", {"", "", text("FORGET_PASSWORD"), 26, kMint},
                                           engine::Vec2(centre - 150, top - 380), [this] { onForgotPassword(); });
    // Adapting to the picture is switched off first, so that the size set next is kept. With no
    // picture, the title's size is what gives the button an area to tap.
    forgot->ignoreContentAdaptWithSize(false);
    forgot->setContentSize(forgot->getTitleRenderer()->getContentSize());
    addButton(panel, "btnOpenRegister", {"buttonA.png", "buttonA.png", text("REGISTER"), 30, kGold},
              engine::Vec2(centre + 150, top - 380), [this] { onOpenRegisterForm(); });
}

// Builds the register form hidden. It has three rows, so they stand 75 apart, at y 360, 285 and
// 210, with the buttons at 130 and the notice at 50. onRegister reads the three fields kept here.
void SelectScreen::createDangkyLayer() {
    dangKyLayer = addLobbyLayer("dangKyLayer", kZLoginForm, false);
    engine::ui::Layout* panel = addFormFrame(
        dangKyLayer, "Đăng ký", "btnCloseRegister", [this] { showDangkyLayer(false); },
        [this] { showSupportLayer(true); });
    const float top = kFormPanelSize.height;
    registerUserField = addField(panel, "tfRegisterUser", "Tên đăng nhập", top - 120, "", false, kFieldMaxLength);
    registerPasswordField = addField(panel, "tfRegisterPassword", "Mật khẩu", top - 195, "", true, kFieldMaxLength);
    registerPhoneField = addField(panel, "tfRegisterPhone", "Số điện thoại", top - 270, "", false, kPhoneMaxLength);
    const float centre = kFormPanelSize.width / 2;
    addButton(panel, "btnRegister", {"buttonA.png", "buttonA.png", text("REGISTER"), 30, kGold},
              engine::Vec2(centre - 150, top - 350), [this] { onRegister(); });
    addButton(panel, "btnOpenLogin", {"buttonB.png", "buttonB.png", text("LOGIN"), 30, kCyan},
              engine::Vec2(centre + 150, top - 350), [this] { onOpenLoginForm(); });
    engine::Label* notice =
        engine::Label::createWithTTF(text("NOTICE_REGISTER"), game_config::__GAMEFONT_TTF__, 24);
    notice->setName("registerNotice");
    notice->setColor(kMint);
    // The notice wraps at 580, which leaves 60 free on each side of the panel.
    notice->setMaxLineWidth(kFormPanelSize.width - 120);
    notice->setPosition(engine::Vec2(centre, 50));
    panel->addChild(notice);
}

// A null layer is ignored, so a call without a login strip does nothing.
void SelectScreen::showLoginLayer(bool show) {
    if (loginLayer) loginLayer->setVisible(show);
}

// Opening the form reloads the remembered account and overwrites whatever was typed in its fields.
// Hiding it changes neither the fields nor the remembered values.
void SelectScreen::showDangNhapLayer(bool show) {
    showFullScreenLayer(dangNhapLayer, show);
    if (!show) return;
    AudioManager::getInstance()->playSound(SoundName::POP, false);
    // A device with no stored name gives an empty string, and the field then shows its
    // placeholder.
    rememberedUserName_ = engine::UserDefault::getInstance()->getStringForKey("t53id", "");
    rememberedPassword_ = Connector::getRememberedPassword();
    loginUserField->setString(rememberedUserName_);
    loginPasswordField->setString(rememberedPassword_);
}

// Unlike the login form, this one is not refilled on opening, so the text typed earlier is still
// there when the user comes back.
void SelectScreen::showDangkyLayer(bool show) {
    showFullScreenLayer(dangKyLayer, show);
    if (show) AudioManager::getInstance()->playSound(SoundName::POP, false);
}

void SelectScreen::onOpenRegisterForm() {
    showDangNhapLayer(false);
    showDangkyLayer(true);
}

void SelectScreen::onOpenLoginForm() {
    showDangNhapLayer(true);
    showDangkyLayer(false);
}

// Returns true when the password is refused. The user has then already seen the reason, so the
// caller only has to stop. The problem is a finished text here, while accountProblem returns a key
// that must go through text().
bool SelectScreen::checkWeakPassword(const std::string& userName, const std::string& password) {
    const std::string problem = login_checks::weakPasswordProblem(userName, password);
    if (problem.empty()) return false;
    toast(problem);
    return true;
}

// Checks the host first, then the account, and only then connects. The name and password are not
// passed to connect; they are left in the remembered fields.
void SelectScreen::onLogin() {
    const std::string userName = loginUserField->getString();
    const std::string password = loginPasswordField->getString();
    if (game_config::__HOST__.empty()) {
        // The metadata never arrived: load again with the product's addresses.
        GameTransition::getInstance()->goToLoadingScene(1);
        return;
    }
    const std::string problem = login_checks::accountProblem(userName, password);
    if (!problem.empty()) {
        toast(text(problem.c_str()));
        return;
    }
    // Only an account that passed the checks replaces the remembered one.
    rememberedUserName_ = userName;
    rememberedPassword_ = password;
    showMarquee(true);
    setRotating(true);
    // Set before connect, so that the kind of login is known by the time the connection answers.
    // gameAuthen reads it as well, to repeat the same login after a reconnect.
    loginType_ = kLoginUserName;
    GameTransition::getInstance()->getConnector()->connect();
}

void SelectScreen::onLoginFacebook() {
    // There is no name or password to check on this path, so a known host is the only condition.
    // When it is missing, hostKnown has already told the user.
    if (!hostKnown()) return;
    showMarquee(true);
    setRotating(true);
    loginType_ = kLoginSocial;
    GameTransition::getInstance()->getConnector()->connect();
}

void SelectScreen::onRegister() {
    const std::string userName = registerUserField->getString();
    const std::string password = registerPasswordField->getString();
    // Tested before the account checks, so a switching name works without a password and is never
    // registered. A result of -1 means an ordinary name.
    const int profile = login_checks::profileSwitch(userName);
    if (profile >= 0) {
        // The same number selects the profile to load and the text to show: a result of 0 loads
        // profile 0 and shows the first text.
        GameTransition::getInstance()->goToLoadingScene(profile);
        toast(kSwitchTexts[profile], kSwitchToastSeconds);
        return;
    }
    // Runs before the length checks, so 123456 is refused as too common although its six
    // characters are enough for accountProblem. Only the password is cleared and the name stays.
    // An empty password passes here and is reported by accountProblem below.
    if (checkWeakPassword(userName, password)) {
        registerPasswordField->setString("");
        return;
    }
    const std::string problem = login_checks::accountProblem(userName, password);
    if (!problem.empty()) {
        toast(text(problem.c_str()));
        return;
    }
    // Comes after the checks on the form, so a user with a wrong entry hears about that first. In
    // onLogin the host is tested before the account.
    if (!hostKnown()) return;
    // The fields as they were when the button was tapped; "connection_success" sends these.
    registerUserName_ = userName;
    registerPassword_ = password;
    registerPhone_ = registerPhoneField->getString();
    showMarquee(true);
    setRotating(true);
    loginType_ = kLoginRegister;
    GameTransition::getInstance()->getConnector()->connect();
}

// More than a query: when the host is empty it also ends the busy state, shows a toast and brings
// back the login strip. Callers should return at once on false.
bool SelectScreen::hostKnown() {
    if (!game_config::__HOST__.empty()) return true;
    // No metadata: there is no server to connect to, so the user chooses again.
    busyOff();
    toast(text("NETWORK_ERROR"));
    showLoginLayer(true);
    return false;
}

// Continues with the login kind chosen last. With none chosen it opens the login form after a
// second; a user name or social login connects again without asking. The busy display is switched
// on first, and hostKnown or onShowLoginLayers switches it off when no connection is started.
void SelectScreen::gameAuthen() {
    showMarquee(true);
    setRotating(true);
    switch (loginType_) {
        case kLoginNone:
            runAction(engine::Sequence::create(engine::DelayTime::create(kShowLoginDelaySeconds),
                                               engine::CallFunc::create([this] { onShowLoginLayers(); }),
                                               nullptr));
            break;
        case kLoginUserName:
        case kLoginSocial:
            if (hostKnown()) GameTransition::getInstance()->getConnector()->connect();
            break;
        default: break;
    }
}

// Ends the busy state that gameAuthen started, then shows the strip and the form, which also
// refills the remembered account.
void SelectScreen::onShowLoginLayers() {
    busyOff();
    showLoginLayer(true);
    showDangNhapLayer(true);
}

// The value in lobby_info decides how the lobby resumes: 0 logs in again at once, 1 only opens the
// login form, 2 opens the form and asks with a dialog whose confirmation leads to onReconnect.
// Other values do nothing.
void SelectScreen::showDialogReconnect() {
    switch (lobby_info::__SHOW_DIALOG_DISCONNECT__) {
        case 0: gameAuthen(); break;
        case 1: showDangNhapLayer(true); break;
        case 2:
            showDangNhapLayer(true);
            openDialog(
                kZMenu, text("DISCONNECT_CONTENT"), kTwoButtons,
                [this](DialogFactory* dialog) { onReconnect(dialog); }, nullptr, text("DISCONNECT"));
            break;
        default: break;
    }
}

// The old connection is closed before gameAuthen, which may open a new one on the same connector.
// A null dialog is accepted.
void SelectScreen::onReconnect(DialogFactory* dialog) {
    GameTransition::getInstance()->getConnector()->disconnect();
    if (dialog) dialog->remove();
    gameAuthen();
}

// Shows the user what the SMS will look like before it is sent. With the command ABC the last line
// reads ABC [username], where the bracketed word stands for the real name.
void SelectScreen::onForgotPassword() {
    const std::string content = raw_string::text(raw_string::FORGET_PASSWORD_TEXT) + "\n" +
                                game_config::__FORGETPASS_COMMAND__ + " [username]";
    openDialog(kZDialog, content, kTwoButtons,
               [this](DialogFactory* dialog) { onSendForgotPasswordSms(dialog); });
}

void SelectScreen::onSendForgotPasswordSms(DialogFactory* /*dialog*/) {
    // The name comes from the login form's field, read when the dialog is confirmed and not when
    // it was opened. It need not be a remembered account.
    const std::string userName = loginUserField->getString();
    if (userName.empty()) {
        toast("Vui lòng điền tên đăng nhập");
        return;
    }
    if (game_config::__FORGETPASS_SHORCODE__.empty()) {
        // Without metadata there is no number to send the SMS to.
        toast(text("NETWORK_ERROR"));
        return;
    }
    // One space separates command and name: ABC and player1 give the message ABC player1. The
    // shortcode is the number it goes to.
    PaymentBridge::smsPayment(game_config::__FORGETPASS_SHORCODE__,
                              game_config::__FORGETPASS_COMMAND__ + " " + userName);
}

// Changes only the visible field, not rememberedPassword_. The next showDangNhapLayer(true)
// overwrites it with the stored password.
void SelectScreen::setLoginPasswordField(const std::string& password) {
    if (loginPasswordField) loginPasswordField->setString(password);
}
