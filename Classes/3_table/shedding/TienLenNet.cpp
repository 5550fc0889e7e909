/*
 * Turns the server's message objects into plain structs for the Tien len table. The throw and deal
 * decoders read their cards through cardsOf and the hands of finished players through handsOf,
 * which calls cardsOf again for each entry. The presence of the "finish" key decides whether the
 * closing hands are read.
 */
#include "3_table/shedding/TienLenNet.h"

#include "engine/base/Log.h"
#include "7_wire/connection_object.h"
#include "3_table/card_code.h"

namespace tienlen_net {

std::vector<int> cardsOf(const connection_object& obj, const char* key, std::size_t handSize) {
    return decode_card::list(*obj.getString(key), handSize);
}

std::vector<PlayerHand> handsOf(const connection_object& obj, const char* key, std::size_t handSize) {
    std::vector<PlayerHand> hands;
    const auto entries = obj.getObjectArray(key);
    for (const auto& entry : *entries) {
        if (!entry) continue;
        // Only stored hands count toward the cap, since null entries and bad positions are skipped
        // without growing the list. Positions 0, 1, 7, 2, 3 therefore give four hands, and nothing
        // is cut.
        if (hands.size() == static_cast<std::size_t>(kSeats)) {
            engine::log("tienlen: hands under \"%s\" cut at %d", key, kSeats);
            break;
        }
        PlayerHand hand;
        hand.position = entry->getInt("position");
        if (!validPosition(hand.position)) {
            engine::log("tienlen: hand of position %d dropped, not a seat of the table", hand.position);
            continue;
        }
        hand.rank = entry->getInt("rank");
        hand.cards = cardsOf(*entry, "cards", handSize);
        hands.push_back(std::move(hand));
    }
    return hands;
}

ThrowCards decodeThrowCards(const connection_object& obj) {
    ThrowCards t;
    t.cards = cardsOf(obj, "throwCards");
    t.throwPosition = obj.getInt("throwPosition");
    t.nextPosition = obj.getInt("nextPosition");
    t.newRound = obj.getBool("newRound");
    t.finishedHands = handsOf(obj, "finishedHands");
    t.finished = obj.containsKey("finish");
    // The nested object is looked up only once its key is known to exist; otherwise finishHands
    // stays empty.
    if (t.finished) t.finishHands = handsOf(*obj.getObject("finish"), "hands");
    return t;
}

GiveUp decodeGiveUp(const connection_object& obj) {
    return {obj.getInt("giveUpPosition"), obj.getBool("newRound"), obj.getInt("nextPosition")};
}

DealCards decodeDealCards(const connection_object& obj) {
    DealCards d;
    d.cards = cardsOf(obj, "cards");
    d.nextPosition = obj.getInt("nextPosition");
    d.finished = obj.containsKey("finish");
    if (d.finished) d.finishHands = handsOf(*obj.getObject("finish"), "hands");
    return d;
}

}  // namespace tienlen_net
