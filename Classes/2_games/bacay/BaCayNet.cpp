/*
 * Packs each player action into a connection_object and sends it to the room under its command
 * code. Nothing is returned; the table changes when BacayScreen handles the server's message.
 */
#include "2_games/bacay/BaCayNet.h"

#include <memory>

#include "4_net/GameTransition.h"
#include "2_games/bacay/BacayBets.h"
#include "4_net/Connector.h"
#include "7_wire/connection_object.h"

namespace {

void sendToRoom(const char* cmd, std::shared_ptr<connection_object> body) {
    GameTransition::getInstance()->getConnector()->send(cmd, std::move(body), true);
}

std::shared_ptr<connection_object> body() { return std::make_shared<connection_object>(); }

}  // namespace

void BaCayNet::sendBet(int64_t amount) {
    auto b = body();
    // The field has 32 bits, so a larger amount is sent as the limit instead of wrapping.
    b->putInt("$", bacay_bets::toWire(amount));
    sendToRoom("3b", b);
}

void BaCayNet::sendRevealOne(const std::string& card) {
    auto b = body();
    b->putString("c", card);
    sendToRoom("3c", b);
}

void BaCayNet::sendRevealAll() { sendToRoom("3a", body()); }

void BaCayNet::sendContributeChicken() { sendToRoom("3m", body()); }

void BaCayNet::sendInviteBoder(int position, int64_t amount) {
    auto b = body();
    // Positions 0..6 survive the cast, but -1 would go out as 255; BCPlayerAvatar::invite
    // therefore checks its target first.
    b->putByte("i", static_cast<uint8_t>(position));
    b->putInt("$", bacay_bets::toWire(amount));
    sendToRoom("3k", b);
}

void BaCayNet::sendReplyBoder(int position, bool accept) {
    auto b = body();
    b->putByte("i", static_cast<uint8_t>(position));
    b->putBool("a", accept);
    sendToRoom("3l", b);
}
