#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "5_services/Response.h"
#include "5_services/ResponseQueue.h"

class Connector;
class connection_object;

namespace engine {
class Scene;
}

// The hub between the server session and the screens. It owns the response queue, on which every server
// event, decoded extension response and local event lands as a Response; it pumps the session once per
// frame so that server events are handled on the GL thread; and it is the only way to change the running
// scene. GL thread only: producers on other threads hand their work over through
// Scheduler::runOnGLThread first.
// It stands on the connection's floor, where the session may be used; the queue it holds stands below the
// session, which pushes onto it. It knows no screen: the application registers a factory for each scene
// at start-up.
class GameTransition : public engine::Ref {
public:
    // A consumer's answer to one queued entry: true when it takes the entry.
    using ResponseHandler = ResponseQueue::Handler;

    // The scenes a switch can open, one a switch.
    enum class SceneId { Tala, TLMN, TLDL, BaCay, Sam, Lieng, XD, MB, Lobby, Login, Loading, Count };
    // Makes a new scene, or null when it cannot be made.
    using SceneFactory = std::function<engine::Scene*()>;

    // The single instance, created on first use and never released.
    static GameTransition* getInstance();
    static GameTransition* instance;

    // Starts the server session's client (no connection is opened) and schedules the per-frame pump.
    bool init();
    // The per-frame pump: trims what no screen took in the frame before, then lets the session dispatch
    // what its network thread queued; its handlers append their responses here.
    void update(float dt);
    // The server session; every sender reaches it this way.
    Connector* getConnector();

    // ---- Response queue (ResponseQueue says what bounds it) ---------------------------------------------
    // Appends at the back; the queue holds a reference until a consumer takes the entry. Null is ignored.
    void addResponse(Response* response) { queue_.add(response); }
    const engine::Vector<Response*>& getResponseQueue() const { return queue_.entries(); }

    // The one consumption step every consumer runs once per frame: offers the entries, oldest first, to the
    // handler and removes the first one it takes; returns whether one was taken.
    bool consumeResponse(const ResponseHandler& handler);
    // The same, naming the consumer's type (as typeid spells it) to the session observer.
    bool consumeResponse(const ResponseHandler& handler, const char* consumerType);

    // The same for a consumer object with `bool onUpdateResponseQueue(const char*, std::shared_ptr<...>)`.
    template <class Consumer>
    bool consumeResponseFor(Consumer* consumer) {
        return consumeResponse(
            [consumer](const char* cmd, std::shared_ptr<connection_object> obj) {
                return consumer->onUpdateResponseQueue(cmd, std::move(obj));
            },
            typeid(*consumer).name());
    }

    // ---- Scene switches --------------------------------------------------------------------------------
    // The application hands over how each scene is made, once at start-up; a later call replaces it.
    void registerSceneFactory(SceneId scene, SceneFactory factory);

    // Each replaces the running scene with a new one and plays the screen-change sound. A scene whose
    // factory was never registered, or that cannot be made, is logged, and the running scene and the
    // state the switch sets for the new one (the lobby's starting view, the server profile) stay as they
    // were.
    void goToTalaScene();
    void goToTLMNScene();
    // Tien len dem la runs on the same table screen as mien Nam.
    void goToTLDLScene();
    void goToBaCayScene();
    void goToSamScene();
    void goToLiengScene();
    void goToXDScene();
    void goToMBScene();
    // selectGame: the lobby opens on the chosen game's table list (true) or on the game list (false).
    void goToLobbyScene(bool selectGame);
    // The empty second login layer; nothing calls it, the login flows live in the lobby.
    void goToLoginScene();
    // Selects the server profile (0 test, 1 product, 2 local; any other leaves the addresses as they are),
    // then restarts the loading scene, which fetches the metadata from the now current address.
    void goToLoadingScene(int profile);

private:
    GameTransition() = default;

    // What a switch sets for the scene it opens, just before the scene is made; undone when none is made.
    struct SceneSetting {
        std::function<void()> set;
        std::function<void()> undo;
    };
    void switchTo(SceneId scene, const SceneSetting& setting = {});

    ResponseQueue queue_;
    float lastFrameSeconds_ = 0;  // the time step of the frame whose consumers the next trim judges
    std::array<SceneFactory, static_cast<std::size_t>(SceneId::Count)> sceneFactories_;
};
