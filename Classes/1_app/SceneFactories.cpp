/*
 * Fills the scene switcher's table by pairing each scene identifier with the static function that
 * creates its screen. Function addresses are handed over, so registering builds no scene; a screen
 * comes into being when its factory is called. Two identifiers share one screen, and the others
 * have one each.
 */
#include "1_app/SceneFactories.h"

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
#include "4_net/GameTransition.h"

namespace scene_factories {

void registerAll() {
    using Scene = GameTransition::SceneId;
    // Each line uses a different identifier, so their order does not matter. A new scene to be
    // opened through this table needs its own line here.
    GameTransition* switcher = GameTransition::getInstance();
    switcher->registerSceneFactory(Scene::Tala, &TalaScreen::createScene);
    switcher->registerSceneFactory(Scene::TLMN, &TLMNScreen::createScene);
    // Dem la tables run on the mien Nam screen.
    switcher->registerSceneFactory(Scene::TLDL, &TLMNScreen::createScene);
    switcher->registerSceneFactory(Scene::BaCay, &BacayScreen::createScene);
    switcher->registerSceneFactory(Scene::Sam, &SamScreen::createScene);
    switcher->registerSceneFactory(Scene::Lieng, &LiengScreen::createScene);
    switcher->registerSceneFactory(Scene::XD, &XDScreen::createScene);
    switcher->registerSceneFactory(Scene::MB, &MBScreen::createScene);
    switcher->registerSceneFactory(Scene::Lobby, &SelectScreen::createScene);
    switcher->registerSceneFactory(Scene::Login, &LoginScreen::createScene);
    switcher->registerSceneFactory(Scene::Loading, &LoadingGame::createScene);
}

}  // namespace scene_factories
