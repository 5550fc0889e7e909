#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "5_services/Response.h"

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
// The queue is defined in GameTransition.cpp; the pump, which needs the session, with the server connection
// (4_net/GameTransitionPump.cpp); the scene switches, which need every screen, with the application
// (1_app/GameTransitionScenes.cpp).
class GameTransition : public engine::Ref {
public:
    // A consumer's answer to one queued entry: true when it takes the entry.
    using ResponseHandler = std::function<bool(const char* cmd, std::shared_ptr<connection_object> obj)>;

    // The single instance, created on first use and never released.
    static GameTransition* getInstance();
    static GameTransition* instance;

    // Starts the server session's client (no connection is opened) and schedules the per-frame pump.
    bool init();
    // The per-frame pump: lets the session dispatch what its network thread queued; its handlers append
    // their responses here.
    void update(float dt);
    // The server session; every sender reaches it this way.
    Connector* getConnector();

    // ---- Response queue --------------------------------------------------------------------------------
    // Untaken entries wait however long it takes for their screen (an announcement pushed while the player
    // sits at a table reaches the lobby an hour later). Pushes that no screen takes (dice results while
    // the dice layer is closed, a closed table's pushes) must not pile up for the whole session, so at most
    // this many entries of one code wait; a newer one past it drops the oldest of that code, with a log line.
    static constexpr std::size_t kMaxUntakenPerCode = 32;

    // Appends at the back; the queue holds a reference until a consumer takes the entry (or until
    // kMaxUntakenPerCode newer entries of its code have arrived). Null is ignored.
    void addResponse(Response* response);
    const engine::Vector<Response*>& getResponseQueue() const { return responseQueue_; }

    // The one consumption step every consumer runs once per frame: offers the entries, oldest first, to the
    // handler and removes the first one it takes; returns whether one was taken. The handler may append
    // entries, consume from the queue itself or switch the scene: the offered entry stays alive for the
    // call and is removed by identity afterwards, never by a position that may have moved.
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
    // Each replaces the running scene with a new one and plays the screen-change sound.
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

    void switchTo(engine::Scene* scene);
    // Makes room for one more entry of `cmd`: drops the oldest of that code when the cap is reached.
    void dropOldestBeyondCap(const std::string& cmd);

    engine::Vector<Response*> responseQueue_;
};
