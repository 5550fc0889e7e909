/*
 * Passes responses from the session to the screens and changes the running scene. After init has
 * scheduled it, update trims the queue before it pumps the session, so what the session appends in
 * one frame meets a trim only after the screens had a chance at it. Screens take entries through
 * consumeResponse. The scene methods all end in switchTo, which touches the queue and the director
 * only once the new scene exists.
 */
#include "4_net/GameTransition.h"

#include <new>

#include "desktop/SessionHooks.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/node/Scene.h"
#include "4_net/Connector.h"
#include "5_services/AudioManager.h"
#include "5_services/SoundName.h"
#include "6_state/ServerProfile.h"
#include "6_state/game_config.h"

GameTransition* GameTransition::instance = nullptr;

GameTransition* GameTransition::getInstance() {
    if (!instance) {
        // With nothrow a failed allocation leaves the pointer null, and the next call tries again.
        instance = new (std::nothrow) GameTransition();
    }
    return instance;
}

// ---- The session's per-frame pump ------------------------------------------------------------------------

bool GameTransition::init() {
    if (Connector* connector = getConnector()) connector->init();
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false);
    return true;
}

void GameTransition::update(float dt) {
    // Every consumer of the frame before has run by now, on that frame's time step; the session's backlog
    // comes after, untrimmed.
    queue_.trim(lastFrameSeconds_);
    // Stored after the trim, so each trim works with the step of the frame before. With steps
    // 0.016 and then 0.050, the first update trims with 0, the second with 0.016 and the third
    // with 0.050.
    lastFrameSeconds_ = dt;
    if (Connector* connector = getConnector()) connector->update(dt);
}

Connector* GameTransition::getConnector() {
    return Connector::getInstance();
}

// ---- Response queue ----------------------------------------------------------------------------------------

bool GameTransition::consumeResponse(const ResponseHandler& handler) {
    return consumeResponse(handler, nullptr);
}

bool GameTransition::consumeResponse(const ResponseHandler& handler, const char* consumerType) {
    std::string taken;
    if (!queue_.consume(handler, &taken)) return false;
    // The type name is made readable only when an observer is there to receive it. A null type, as
    // passed by the shorter overload, is reported as "a consumer".
    if (platform::sessionObserver()) {
        platform::reportResponseTaken(taken, consumerType ? platform::readableTypeName(consumerType)
                                                          : std::string("a consumer"));
    }
    return true;
}

// ---- Scene switches ----------------------------------------------------------------------------------------

void GameTransition::registerSceneFactory(SceneId scene, SceneFactory factory) {
    // Count is the array's size, not a scene: the eleven scenes use indexes 0 to 10, and Count
    // would index slot 11, one past the end.
    if (scene == SceneId::Count) return;
    sceneFactories_[static_cast<std::size_t>(scene)] = std::move(factory);
}

void GameTransition::switchTo(SceneId id, const SceneSetting& setting) {
    // A switch that opens no scene leaves everything as it was: the running scene, and what the switch
    // would have set for the new one (the lobby's starting view, the server profile).
    const SceneFactory& factory = sceneFactories_[static_cast<std::size_t>(id)];
    if (!factory) {
        engine::log("GameTransition: no scene is registered for switch %d; the running scene stays",
                    static_cast<int>(id));
        return;
    }
    // Runs before the factory so that the new scene is already built with these values; undo takes
    // them back if no scene comes out.
    if (setting.set) setting.set();
    engine::Scene* scene = factory();
    if (!scene) {
        if (setting.undo) setting.undo();
        engine::log("GameTransition: the new scene could not be created; the running scene stays");
        return;
    }
    queue_.reportCuts();
    // What waits is judged afresh for the screens of the new scene.
    queue_.restartSpans();
    engine::Director::getInstance()->replaceScene(scene);
    AudioManager::getInstance()->playSound(SoundName::CHANGE_SCREEN, false);
}

void GameTransition::goToTalaScene() {
    switchTo(SceneId::Tala);
}
void GameTransition::goToTLMNScene() {
    switchTo(SceneId::TLMN);
}
void GameTransition::goToTLDLScene() {
    switchTo(SceneId::TLDL);
}
void GameTransition::goToBaCayScene() {
    switchTo(SceneId::BaCay);
}
void GameTransition::goToSamScene() {
    switchTo(SceneId::Sam);
}
void GameTransition::goToLiengScene() {
    switchTo(SceneId::Lieng);
}
void GameTransition::goToXDScene() {
    switchTo(SceneId::XD);
}
void GameTransition::goToMBScene() {
    switchTo(SceneId::MB);
}

void GameTransition::goToLobbyScene(bool selectGame) {
    // Read before the switch, because set overwrites it. If the flag is false and
    // goToLobbyScene(true) gets a null scene, set makes it true and undo puts false back; with no
    // factory registered neither runs.
    const bool before = game_config::__SELECT_GAME__;
    switchTo(SceneId::Lobby, {[selectGame] { game_config::__SELECT_GAME__ = selectGame; },
                              [before] { game_config::__SELECT_GAME__ = before; }});
}

void GameTransition::goToLoginScene() {
    switchTo(SceneId::Login);
}

void GameTransition::goToLoadingScene(int profile) {
    // Keeps the whole selection rather than a profile number, so undo can put back exactly what
    // was current.
    const server_profile::Selection before = server_profile::current();
    switchTo(SceneId::Loading, {[profile] { server_profile::select(profile); },
                                [before] { server_profile::restore(before); }});
}
