// The hub's scene switches: every screen the application runs, by the switch that opens it.
#include "5_services/GameTransition.h"

#include "5_services/AudioManager.h"
#include "6_state/ServerProfile.h"
#include "5_services/SoundName.h"
#include "6_state/game_config.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/node/Scene.h"
#include "2_games/bacay/BacayScreen.h"
#include "2_games/lieng/LiengScreen.h"
#include "2_games/maubinh/MBScreen.h"
#include "2_games/phom/TalaScreen.h"
#include "2_games/sam/SamScreen.h"
#include "2_games/tienlen/TLMNScreen.h"
#include "2_games/xocdia/XDScreen.h"
#include "2_lobby/LoadingGame.h"
#include "2_lobby/LoginScreen.h"
#include "2_lobby/SelectScreen.h"

// The common end of the goTo methods. A null scene leaves the running one in place and plays no
// sound, so a screen that cannot be built does not cost the player the current one.
void GameTransition::switchTo(engine::Scene* scene) {
    if (!scene) {
        engine::log("GameTransition: the new scene could not be created; the running scene stays");
        return;
    }
    engine::Director::getInstance()->replaceScene(scene);
    AudioManager::getInstance()->playSound(SoundName::CHANGE_SCREEN, false);
}

void GameTransition::goToTalaScene() {
    switchTo(TalaScreen::createScene());
}
void GameTransition::goToTLMNScene() {
    switchTo(TLMNScreen::createScene());
}
// Opens the same screen as goToTLMNScene; nothing here tells that screen which of the two switches
// was used.
void GameTransition::goToTLDLScene() {
    switchTo(TLMNScreen::createScene());
}
void GameTransition::goToBaCayScene() {
    switchTo(BacayScreen::createScene());
}
void GameTransition::goToSamScene() {
    switchTo(SamScreen::createScene());
}
void GameTransition::goToLiengScene() {
    switchTo(LiengScreen::createScene());
}
void GameTransition::goToXDScene() {
    switchTo(XDScreen::createScene());
}
void GameTransition::goToMBScene() {
    switchTo(MBScreen::createScene());
}

// The flag is written before the screen is created, so it already holds during creation. It keeps
// the new value even if the creation fails and the old scene stays.
void GameTransition::goToLobbyScene(bool selectGame) {
    game_config::__SELECT_GAME__ = selectGame;
    switchTo(SelectScreen::createScene());
}

void GameTransition::goToLoginScene() {
    switchTo(LoginScreen::createScene());
}

// The profile is selected first so that the loading scene is created with it in force.
void GameTransition::goToLoadingScene(int profile) {
    server_profile::select(profile);
    switchTo(LoadingGame::createScene());
}
