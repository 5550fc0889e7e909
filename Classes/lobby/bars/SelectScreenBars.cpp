// The lobby's top bar (user, gold, jackpot), bottom bar, expand menu and marquee strip.
#include "core/Utils.h"
#include "core/game_config.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "lobby/SelectScreen.h"
#include "lobby/lobby_info.h"
#include "lobby/user_info.h"

namespace {

constexpr float kTopBarHeight = 80.0f;

// The label starts empty and is found again by its name, so a name used here must match the one
// passed to setText() or showChild() later.
engine::Label* addLabel(engine::Node* parent, const char* name, const engine::Vec2& position) {
    engine::Label* label = engine::Label::createWithTTF("", game_config::__GAMEFONT_TTF__, 26);
    label->setName(name);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

// createOptionBotLayer() adds these as hidden nodes and showMoneyButtons() reveals them by the
// same names, so a new button needs only an entry here to take part in both.
const char* const kMoneyButtons[] = {"btnBuyCard", "btnTransfer", "btnSupport", "btnMessage", "btnGift"};

// A null parent, a missing child or a child that is not a label is skipped without a message.
// Callers can therefore refresh texts of layers that do not exist yet, but a misspelt name also
// goes unnoticed.
void setText(engine::Node* parent, const char* name, const std::string& text) {
    if (!parent) return;
    if (auto* label = dynamic_cast<engine::Label*>(parent->getChildByName(name))) label->setString(text);
}

}  // namespace

void SelectScreen::createMarqueeText() {
    marqueeStrip = addLobbyLayer("marqueeStrip", kZBase, false);
}

void SelectScreen::createUserInfoLayer() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    userInfoLayer = addLobbyLayer("userInfoLayer", kZTopBar, lobby_info::__LOGINED__);
    // Centres the labels in the bar: in a window 720 high, y is 720 - 80 / 2 = 680.
    const float y = window.height - kTopBarHeight / 2;
    addLabel(userInfoLayer, "lbUserName", engine::Vec2(window.width * 0.2f, y));
    addLabel(userInfoLayer, "lbGold", engine::Vec2(window.width * 0.45f, y));
    addLabel(userInfoLayer, "lbJar", engine::Vec2(window.width * 0.7f, y))->setVisible(lobby_info::__ENABLE_JAR__);
    // The labels must exist before this call, since it fills them by name. Without a login they
    // stay empty until showUserLabels() runs.
    if (lobby_info::__LOGINED__) showUserLabels();
}

void SelectScreen::createOptionBotLayer() {
    optionBotLayer = addLobbyLayer("optionBotLayer", kZBase, true);
    for (const char* name : kMoneyButtons) addHiddenNode(optionBotLayer, name);
}

void SelectScreen::createExpandLayer() {
    expandLayer = addLobbyLayer("expandLayer", kZMenu, false);
}

void SelectScreen::showTopBar(bool show) {
    if (userInfoLayer) userInfoLayer->setVisible(show);
}

void SelectScreen::showBottomBar(bool show) {
    if (optionBotLayer) optionBotLayer->setVisible(show);
}

void SelectScreen::showMarqueeStrip(bool show) {
    if (marqueeStrip) marqueeStrip->setVisible(show);
}

void SelectScreen::showExpandLayer(bool show) {
    if (expandLayer) expandLayer->setVisible(show);
}

// The balance appears in three layers, two of which are built with the money layers. Call this
// after user_info::gold changes, as the labels hold a formatted copy and do not follow the value.
void SelectScreen::setGoldLabels() {
    const std::string gold = Utils::formatNumberDisplay(user_info::gold);
    setText(userInfoLayer, "lbGold", gold);
    setText(transactionLayer, "goldtranlb", gold);
    setText(buyGoldLayer, "goldbuylb", gold);
}

void SelectScreen::showJarButton(bool show) {
    if (!userInfoLayer) return;
    showChild(userInfoLayer, "lbJar", show);
    // The amount is refreshed only when the label is being shown; hiding it leaves the old text in
    // place.
    if (show) setText(userInfoLayer, "lbJar", Utils::formatNumberDisplay(lobby_info::__JAR__));
}

void SelectScreen::showUserLabels() {
    // The full name wins and the user name stands in when it is empty; the result is shortened
    // through stringFirst() with a limit of 10.
    const std::string& name = user_info::fullname.empty() ? user_info::username : user_info::fullname;
    setText(userInfoLayer, "lbUserName", Utils::stringFirst(name, 10));
    setGoldLabels();
}

void SelectScreen::showTopupShortcut() {}

// Only reveals and never hides: a call with false leaves an agencies tab that is already showing
// as it is.
void SelectScreen::showMoneyButtons(bool withAgencies) {
    for (const char* name : kMoneyButtons) showChild(optionBotLayer, name, true);
    showChild(infomeLayer, "btnProfileTransfer", true);
    if (withAgencies) showAgenciesTab();
}
