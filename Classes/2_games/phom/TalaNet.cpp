/*
 * Sends the player's Phom moves to the server: each public method passes its command to one
 * helper, which builds the message.
 */
#include "2_games/phom/TalaNet.h"

#include <memory>

#include "4_net/GameTransition.h"
#include "4_net/Connector.h"
#include "7_wire/connection_object.h"

namespace {

void sendToRoom(const char* cmd, const std::string* codes) {
    auto obj = std::make_shared<connection_object>();
    // A draw has no "c" key, whereas an empty string is still sent under it.
    if (codes) obj->putString("c", *codes);
    GameTransition::getInstance()->getConnector()->send(cmd, obj, true);
}

}  // namespace

void TalaNet::sendPickCard() { sendToRoom("1a", nullptr); }
void TalaNet::sendThrowCard(std::string code) { sendToRoom("1b", &code); }
void TalaNet::sendTakeCard(std::string code) { sendToRoom("1c", &code); }
void TalaNet::sendRevealPhoms(std::string codes) { sendToRoom("1d", &codes); }
void TalaNet::sendSendCards(std::string codes) { sendToRoom("1e", &codes); }
