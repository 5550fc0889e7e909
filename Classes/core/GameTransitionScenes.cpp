// The hub's scene switches: every screen the application runs, by the switch that opens it.
#include "core/GameTransition.h"

#include "core/AudioManager.h"
#include "core/ServerProfile.h"
#include "core/SoundName.h"
#include "core/game_config.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/node/Scene.h"
#include "games/bacay/BacayScreen.h"
#include "games/lieng/LiengScreen.h"
#include "games/maubinh/MBScreen.h"
#include "games/phom/TalaScreen.h"
#include "games/sam/SamScreen.h"
#include "games/tienlen/TLMNScreen.h"
#include "games/xocdia/XDScreen.h"
#include "lobby/LoadingGame.h"
#include "lobby/LoginScreen.h"
#include "lobby/SelectScreen.h"

// The scene switches below all end here. A null scene is logged and dropped before the director is
// touched, so a failed createScene() leaves the current screen running and plays no sound.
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
// Opens the same TLMNScreen as goToTLMNScene(), so a change to that screen reaches both switches.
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

// The flag is written before createScene(), so code that runs while the lobby is being built
// already sees the new value. It keeps that value even if no scene comes back.
void GameTransition::goToLobbyScene(bool selectGame) {
    game_config::__SELECT_GAME__ = selectGame;
    switchTo(SelectScreen::createScene());
}

void GameTransition::goToLoginScene() {
    switchTo(LoginScreen::createScene());
}

// The profile is selected first so that the addresses are in place while the scene is built. The
// result of select() is not used: an unknown profile is logged there and the loading scene opens
// with the addresses unchanged.
void GameTransition::goToLoadingScene(int profile) {
    server_profile::select(profile);
    switchTo(LoadingGame::createScene());
}
