// The lobby's game tiles, table list with its right-hand panel, and the make-room popup; the switch to a
// joined table's scene.
#include "core/GameTransition.h"
#include "engine/base/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrameCache.h"
#include "lobby/SelectScreen.h"
#include "lobby/room_info.h"

namespace {

// The banner frame of each game type; types without one keep the banner shown.
const char* bannerFrame(int gameType) {
    // The case numbers are the ones goToTableScene switches on, so a new game type needs an entry
    // in both. 8 gives "lieng.png"; 6 gives null, which showTableBanner takes as "leave the banner
    // alone".
    switch (gameType) {
        case 1: return "phom.png";
        case 2: return "tlmn.png";
        case 3: return "bacay.png";
        case 4: return "sam.png";
        case 5: return "tldl.png";
        case 8: return "lieng.png";
        case 9: return "xocdia.png";
        case 11: return "maubinh.png";
        default: return nullptr;
    }
}

}  // namespace

void SelectScreen::createSelectGameLayer() {
    selectGameLayer = addLobbyLayer("selectGameLayer", kZBase, false);
}

void SelectScreen::createSelectTableLayer() {
    selectTableLayer = addLobbyLayer("selectTableLayer", kZBase, false);
    // The panel is a layer of its own beside the table list, not a child of it, so
    // showSelectTableLayer leaves it as it is and showTablePanel has to be called as well.
    tablePanel = addLobbyLayer("tablePanel", kZBase, false);
    engine::Sprite* banner = engine::Sprite::create();
    banner->setName("tableBanner");
    // No game type in bannerFrame is -1, so this tag means that no banner has been chosen yet.
    banner->setTag(-1);
    tablePanel->addChild(banner);
}

void SelectScreen::createMakeRoomLayer() {
    makeRoomLayer = addLobbyLayer("makeRoomLayer", kZPopup, false);
}

// The null test lets this be called before createSelectGameLayer has run; the call then does
// nothing.
void SelectScreen::showSelectGameLayer(bool show) {
    if (selectGameLayer) selectGameLayer->setVisible(show);
}

void SelectScreen::showSelectTableLayer(bool show) {
    if (selectTableLayer) selectTableLayer->setVisible(show);
}

void SelectScreen::showTablePanel(bool show) {
    if (tablePanel) tablePanel->setVisible(show);
}

void SelectScreen::showTableBanner(int gameType) {
    const char* frame = bannerFrame(gameType);
    // The lookup depends on the name given in createSelectTableLayer. Before that method has run,
    // the panel is null and so is the banner.
    auto* banner = tablePanel ? dynamic_cast<engine::Sprite*>(tablePanel->getChildByName("tableBanner")) : nullptr;
    // Leaving here keeps both the picture and the tag of the previous game.
    if (!frame || !banner) return;
    if (engine::SpriteFrame* found = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)) {
        banner->setSpriteFrame(found);
    }
    // The tag tells scripts and tests which game the banner shows.
    banner->setTag(gameType);
}

void SelectScreen::clearTableRows() {}

void SelectScreen::sortByBetValue() {}

void SelectScreen::goToTableScene() {
    GameTransition* transition = GameTransition::getInstance();
    // The game type comes from the shared room_info, not from a parameter, so it must hold the
    // joined room's type before this call.
    switch (room_info::gameType) {
        case 1: transition->goToTalaScene(); break;
        case 2: transition->goToTLMNScene(); break;
        case 5: transition->goToTLDLScene(); break;
        case 3: transition->goToBaCayScene(); break;
        case 4: transition->goToSamScene(); break;
        case 8: transition->goToLiengScene(); break;
        case 9: transition->goToXDScene(); break;
        case 11: transition->goToMBScene(); break;
        // An unlisted type only writes a log line; no scene change is requested.
        default: engine::log("lobby: game type %d has no table screen", room_info::gameType); break;
    }
}
