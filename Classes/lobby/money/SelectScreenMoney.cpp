// The lobby's top-up, cash-out, gold transfer and history layers.
#include "core/DialogFactory.h"
#include "core/game_config.h"
#include "engine/label/Label.h"
#include "lobby/SelectScreen.h"

namespace {

// Sets no text and no position. The text comes later from setGoldLabels(), which finds the label
// by this name.
void addGoldLabel(engine::Node* layer, const char* name) {
    engine::Label* label = engine::Label::createWithTTF("", game_config::__GAMEFONT_TTF__, 26);
    label->setName(name);
    layer->addChild(label);
}

}  // namespace

void SelectScreen::createChuyenVangLayer() {
    chuyenVangLayer = addLobbyLayer("chuyenVangLayer", kZTopBar, false);
}

void SelectScreen::createChoiceTelcosLayer() {
    choiceTelcosLayer = addLobbyLayer("choiceTelcosLayer", kZFloating, false);
}

void SelectScreen::createChoiceCostLayer() {
    choiceCostLayer = addLobbyLayer("choiceCostLayer", kZFloating, false);
}

// Shares kZBusy with the transaction and daily gift layers, so moving that constant moves all
// three.
void SelectScreen::createBuyGoldLayer() {
    buyGoldLayer = addLobbyLayer("buyGoldLayer", kZBusy, false);
    addGoldLabel(buyGoldLayer, "goldbuylb");
}

// The child names are a contract with other methods: setGoldLabels() writes "goldtranlb" and
// showAgenciesTab() reveals "tabAgencies". Renaming one here alone would make those updates miss
// their target.
void SelectScreen::createTransactionLayer() {
    transactionLayer = addLobbyLayer("transactionLayer", kZBusy, false);
    addGoldLabel(transactionLayer, "goldtranlb");
    addHiddenNode(transactionLayer, "tabAgencies");
}

void SelectScreen::showTransactionLayer(bool show, int /*tab*/) {
    showFullScreenLayer(transactionLayer, show);
}

void SelectScreen::showChuyenVangLayer(bool show, const std::string& /*receiver*/) {
    showFullScreenLayer(chuyenVangLayer, show);
}

void SelectScreen::showBuyGoldLayer(bool show) {
    showFullScreenLayer(buyGoldLayer, show);
}

void SelectScreen::showTopupConfig() {}

void SelectScreen::showCashout() {}

void SelectScreen::showHistoriesCashout() {}

void SelectScreen::showDailyCashout() {}

// The tab begins hidden and is revealed only through this method, which showMoneyButtons() calls
// when agencies are wanted.
void SelectScreen::showAgenciesTab() {
    showChild(transactionLayer, "tabAgencies", true);
}

// A null dialog is accepted, so the layer can also be opened without one. The removal comes last,
// so nothing here uses the dialog after it is gone.
void SelectScreen::onOpenBuyGold(DialogFactory* dialog) {
    showBuyGoldLayer(true);
    if (dialog) dialog->remove();
}

void SelectScreen::onOpenCashoutHistory(DialogFactory* dialog) {
    showTransactionLayer(true, 1);
    if (dialog) dialog->remove();
}
