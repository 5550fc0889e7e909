/*
 * Sends a player's requests for a hand through the shared connector. An arrangement is checked and
 * encoded by arrangementText() first, and nothing goes out when that refuses it.
 */
#include "2_games/maubinh/MBNet.h"

#include <bitset>
#include <memory>

#include "4_net/GameTransition.h"
#include "engine/base/Log.h"
#include "2_games/maubinh/MBHandRules.h"
#include "4_net/Connector.h"
#include "7_wire/connection_object.h"
#include "3_table/card_code.h"

namespace MBNet {

namespace {

void sendToRoom(const char* cmd, std::shared_ptr<connection_object> obj) {
    GameTransition::getInstance()->getConnector()->send(cmd, std::move(obj), true);
}

}  // namespace

std::string arrangementText(const std::vector<int>& cards) {
    if (cards.size() != static_cast<std::size_t>(MBHandRules::kHandSize)) return {};
    std::bitset<card_id::kCount> seen;
    for (int id : cards) {
        // The range check has to come first, since std::bitset::test throws for an index past its
        // size.
        if (!card_id::valid(id) || seen.test(id)) return {};
        seen.set(id);
    }
    return encode_card::codes(cards);
}

void sendReady() { sendToRoom("ry", std::make_shared<connection_object>()); }

bool sendDoneHand(const std::vector<int>& cards) {
    const std::string text = arrangementText(cards);
    // Empty text is the refusal mark: a full hand of 13 cards cannot encode to nothing, so one
    // test covers wrong size, invalid card and duplicate.
    if (text.empty()) {
        engine::log("maubinh: arrangement of %zu cards not sent, it is not 13 distinct cards", cards.size());
        return false;
    }
    auto obj = std::make_shared<connection_object>();
    obj->putString("", text);
    sendToRoom("6a", std::move(obj));
    return true;
}

void sendReArrangeCard() { sendToRoom("6b", std::make_shared<connection_object>()); }

}  // namespace MBNet
