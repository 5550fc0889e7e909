// The hub's per-frame pump of the server session.
#include "5_services/GameTransition.h"

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "4_net/Connector.h"

bool GameTransition::init() {
    // The client is initialised before update is scheduled, so the pump never runs ahead of it.
    // Without a connector the update is scheduled all the same and true is returned.
    if (Connector* connector = getConnector()) connector->init();
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false);
    return true;
}

void GameTransition::update(float dt) {
    if (Connector* connector = getConnector()) connector->update(dt);
}

Connector* GameTransition::getConnector() {
    return Connector::getInstance();
}
