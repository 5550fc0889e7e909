/*
 * Creates the layer and its scene through the screen_factory templates and stubs the rest: init
 * and onUpdateResponseQueue return false, while update, the key handler and the four login and
 * support methods have empty bodies.
 */
#include "2_lobby/LoginScreen.h"

#include "5_services/ScreenFactory.h"

engine::Scene* LoginScreen::createScene() {
    return screen_factory::createScene<LoginScreen>();
}

LoginScreen* LoginScreen::create() {
    return screen_factory::create<LoginScreen>();
}

bool LoginScreen::init() {
    return false;
}

void LoginScreen::update(float /*dt*/) {}

void LoginScreen::onKeyReleased(engine::EventKeyboard::KeyCode /*key*/, engine::Event* /*event*/) {}

bool LoginScreen::onUpdateResponseQueue(const char* /*cmd*/, std::shared_ptr<connection_object> /*obj*/) {
    return false;
}

void LoginScreen::gameAuthen() {}
void LoginScreen::showDialogReconnect() {}
void LoginScreen::showSupportLayer() {}
void LoginScreen::createSupportLayer() {}
