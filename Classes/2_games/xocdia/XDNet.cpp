/*
 * Turns the player's table actions into short commands for the room, sent through the connector
 * that GameTransition holds. Only a bet carries data.
 */
#include "2_games/xocdia/XDNet.h"

#include <cstdint>
#include <memory>

#include "4_net/GameTransition.h"
#include "engine/base/Log.h"
#include "2_games/xocdia/XDPayloads.h"
#include "4_net/Connector.h"
#include "7_wire/connection_object.h"

namespace {

// The default body is built anew on each call, so requests without data do not share an object.
void sendToRoom(const char* cmd, std::shared_ptr<connection_object> body = std::make_shared<connection_object>()) {
    GameTransition::getInstance()->getConnector()->send(cmd, std::move(body), true);
}

}  // namespace

void XDNet::sendBet(int chip, int door) {
    if (!xd_payloads::validChip(chip) || !xd_payloads::validDoor(door)) {
        engine::log("xocdia: bet of chip %d on door %d not sent", chip, door);
        return;
    }
    auto body = std::make_shared<connection_object>();
    // Chip 4 on door 6 gives 4 * 8 + 6 = 38; a door below 8 stays clear of the chip's bits.
    body->putByte("", static_cast<uint8_t>(chip * 8 + door));
    sendToRoom("5a", body);
}

void XDNet::sendBetReset() { sendToRoom("5b"); }
void XDNet::sendSellOdd() { sendToRoom("5e"); }
void XDNet::sendSellEven() { sendToRoom("5f"); }
void XDNet::sendDefyAll() { sendToRoom("5g"); }
void XDNet::sendEnterMaster() { sendToRoom("5h"); }
void XDNet::sendCancelMaster() { sendToRoom("5n"); }
