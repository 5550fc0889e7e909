// The lobby's profile, settings, support and rule layers, messages and announcements, gifts and the
// leaderboard.
#include "engine/ui/WebView.h"
#include "lobby/SelectScreen.h"

namespace {

// The rules site's page of each game; types without one keep the page shown.
const char* rulePage(int gameType) {
    switch (gameType) {
        case 1: return "about:blank#phom";
        case 2: return "about:blank#tlmn";
        case 3: return "about:blank#bacay";
        case 4: return "about:blank#sam";
        case 5: return "about:blank#tldl";
        case 8: return "about:blank#lieng";
        case 9: return "about:blank#xocdia";
        case 11: return "about:blank#maubinh";
        default: return nullptr;
    }
}

}  // namespace

void SelectScreen::createRuleLayer() {
    ruleLayer = addLobbyLayer("ruleLayer", kZRule, false);
}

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

bool SelectScreen::isNotifycationLayerShown() const {
    return notifycationLayer && notifycationLayer->isVisible();
}

void SelectScreen::showDailyGift(std::shared_ptr<connection_object> /*gift*/) {
    showFullScreenLayer(dailyGiftLayer, true);
}

void SelectScreen::loadRulePage(int gameType) {
    if (const char* page = rulePage(gameType)) ruleWebView->loadURL(page);
}

void SelectScreen::hideAccountLayers() {
    for (engine::Node* layer : {transactionLayer, giftLayer, rankLayer, buyGoldLayer, supportLayer,
                                notifycationLayer, settingLayer, infomeLayer, dailyGiftLayer, changePassLayer,
                                ruleLayer}) {
        showFullScreenLayer(layer, false);
    }
}
