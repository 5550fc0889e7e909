/*
 * Turns the player's choices into room requests: each sender builds a body and hands it with its
 * code to one helper, which passes it to the game's connector. Only a raise carries a value; calls
 * and folds send an empty object.
 */
#include "2_games/lieng/LiengNet.h"

#include <memory>

#include "4_net/GameTransition.h"
#include "4_net/Connector.h"
#include "7_wire/connection_object.h"

namespace {

const char* const kRaise = "4a";
const char* const kCall = "4b";
const char* const kFold = "4c";

void sendToRoom(const char* cmd, std::shared_ptr<connection_object> body) {
    GameTransition::getInstance()->getConnector()->send(cmd, std::move(body), true);
}

}  // namespace

void LiengNet::sendRaise(int32_t amount) {
    auto body = std::make_shared<connection_object>();
    body->putInt("b", amount);
    sendToRoom(kRaise, body);
}

void LiengNet::sendCall() { sendToRoom(kCall, std::make_shared<connection_object>()); }

void LiengNet::sendFold() { sendToRoom(kFold, std::make_shared<connection_object>()); }
