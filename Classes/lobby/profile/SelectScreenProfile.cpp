// The lobby's profile, settings, support and rule layers, messages and announcements, gifts and the
// leaderboard.
#include <string>

#include "engine/ui/WebView.h"
#include "lobby/SelectScreen.h"

namespace {

// The rules site: its address is configuration that this build does not carry yet, so the rule web view
// stays empty. Each game's page is the site followed by its page name.
const std::string kRulesSite;

// Maps the numeric game type to its page name. Types outside the list, such as 6 or 10, give a
// null pointer, which the caller has to test before building an address. Types 2 and 5 have
// separate pages.
const char* rulePage(int gameType) {
    switch (gameType) {
        case 1: return "phom.html";
        case 2: return "tlmn.html";
        case 3: return "bacay.html";
        case 4: return "sam.html";
        case 5: return "tldl.html";
        case 8: return "lieng.html";
        case 9: return "xocdia.html";
        case 11: return "maubinh.html";
        default: return nullptr;
    }
}

}  // namespace

void SelectScreen::createRuleLayer() {
    ruleLayer = addLobbyLayer("ruleLayer", kZRule, false);
}

// The transfer button starts hidden; showMoneyButtons() in the bars code reveals it by this name
// together with the bottom bar's buttons. The profile, settings, support, gift, rank and
// notification layers all sit at kZFullLayer.
void SelectScreen::createInfomeLayer() {
    infomeLayer = addLobbyLayer("infomeLayer", kZFullLayer, false);
    addHiddenNode(infomeLayer, "btnProfileTransfer");
}

void SelectScreen::createSettingLayer() {
    settingLayer = addLobbyLayer("settingLayer", kZFullLayer, false);
}

void SelectScreen::createSupportLayer() {
    supportLayer = addLobbyLayer("supportLayer", kZFullLayer, false);
}

void SelectScreen::createGiftLayer() {
    giftLayer = addLobbyLayer("giftLayer", kZFullLayer, false);
}

void SelectScreen::createRankLayer() {
    rankLayer = addLobbyLayer("rankLayer", kZFullLayer, false);
}

void SelectScreen::createNotifycationLayer() {
    notifycationLayer = addLobbyLayer("notifycationLayer", kZFullLayer, false);
}

// Sits at kZMenu like the expand menu and the reconnect dialog, not with the full-screen account
// layers.
void SelectScreen::createMessageLayer() {
    messageLayer = addLobbyLayer("messageLayer", kZMenu, false);
}

void SelectScreen::createDailyGiftLayer() {
    dailyGiftLayer = addLobbyLayer("dailyGiftLayer", kZBusy, false);
}

void SelectScreen::setAccountButtons(bool /*userNameAccount*/) {}

void SelectScreen::showInfomeLayer(bool show) {
    showFullScreenLayer(infomeLayer, show);
}

void SelectScreen::showSettingLayer(bool show) {
    showFullScreenLayer(settingLayer, show);
}

void SelectScreen::showSupportLayer(bool show) {
    showFullScreenLayer(supportLayer, show);
}

void SelectScreen::showRankLayer(bool show) {
    showFullScreenLayer(rankLayer, show);
}

void SelectScreen::showGiftLayer(bool show) {
    showFullScreenLayer(giftLayer, show);
}

void SelectScreen::showLeaderboard() {}

void SelectScreen::showMessageList() {}

void SelectScreen::newMessage(std::shared_ptr<connection_object> /*message*/) {}

void SelectScreen::seenMessage(int /*id*/) {}

void SelectScreen::deleteMessage(int /*id*/) {}

void SelectScreen::showNotifycationList() {}

void SelectScreen::showNotifycationLayer(bool show, int /*tab*/) {
    showFullScreenLayer(notifycationLayer, show);
}

// A layer that is still null counts as not shown, so this can be asked before
// createNotifycationLayer() has run.
bool SelectScreen::isNotifycationLayerShown() const {
    return notifycationLayer && notifycationLayer->isVisible();
}

void SelectScreen::showDailyGift(std::shared_ptr<connection_object> /*gift*/) {
    showFullScreenLayer(dailyGiftLayer, true);
}

void SelectScreen::loadRulePage(int gameType) {
    const char* page = rulePage(gameType);
    // Both conditions are tested before the web view is touched, and the page test also keeps a
    // null pointer out of the string addition. The two parts are joined with nothing between them,
    // so a configured site has to end with its own slash. With a site set, type 2 loads the site
    // followed by "tlmn.html" and type 6 loads nothing.
    if (page && !kRulesSite.empty()) ruleWebView->loadURL(kRulesSite + page);
}

// Closes the listed layers through the same showFullScreenLayer() path that their own show methods
// use. The list is kept by hand, so a new account layer has to be added here to be closed with the
// rest. The gold transfer layer, the message layer and the login forms are not in it and keep
// their state.
void SelectScreen::hideAccountLayers() {
    // The braced list compiles only while its entries share one pointer type.
    for (engine::Node* layer : {transactionLayer, giftLayer, rankLayer, buyGoldLayer, supportLayer,
                                notifycationLayer, settingLayer, infomeLayer, dailyGiftLayer, changePassLayer,
                                ruleLayer}) {
        showFullScreenLayer(layer, false);
    }
}
