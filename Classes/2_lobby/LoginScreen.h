#pragma once

#include <memory>
#include <string>

#include "engine/node/Layer.h"

class connection_object;

namespace engine {
class Scene;
}

// A second, empty layer beside the lobby, shown only by GameTransition::goToLoginScene, which nothing
// calls: the login flows live in SelectScreen. Its init reports failure, so its scene stays empty; it takes
// no response and does nothing on any key.
class LoginScreen : public engine::Layer {
public:
    static constexpr const char* kSceneName = "LoginScreen";

    static engine::Scene* createScene();
    static LoginScreen* create();

    bool init() override;
    void update(float dt) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event) override;
    bool onUpdateResponseQueue(const char* cmd, std::shared_ptr<connection_object> obj);

    void gameAuthen();
    void showDialogReconnect();
    void showSupportLayer();
    void createSupportLayer();

private:
    // Held and never read.
    std::string userName_;
    std::string password_;
};
