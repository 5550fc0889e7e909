/*
 * Decodes Sam messages into plain structs by reusing the Tien Len decoders with a limit of ten
 * cards. The throw, pass and deal decoders all end in finishOf(), since any of them can close the
 * match.
 */
#include "2_games/sam/SamNet.h"

#include "7_wire/connection_object.h"

namespace sam_net {

std::vector<int> cardsOf(const connection_object& obj, const char* key) {
    return tienlen_net::cardsOf(obj, key, kHandSize);
}

std::vector<PlayerHand> handsOf(const connection_object& finish) {
    return tienlen_net::handsOf(finish, "hands", kHandSize);
}

Finish finishOf(const connection_object& obj) {
    Finish finish;
    // The flag separates a finish without hands from no finish at all; when the key is absent, the
    // hands stay empty.
    finish.present = obj.containsKey("finish");
    if (finish.present) finish.hands = handsOf(*obj.getObject("finish"));
    return finish;
}

ThrowCards decodeThrowCards(const connection_object& obj) {
    ThrowCards t;
    t.throwPosition = obj.getInt("throwPosition");
    t.cards = cardsOf(obj, "throwCards");
    t.nextPosition = obj.getInt("nextPosition");
    t.oneCard = obj.getBool("oneCard");
    t.finish = finishOf(obj);
    return t;
}

GiveUp decodeGiveUp(const connection_object& obj) {
    GiveUp g;
    g.position = obj.getInt("giveUpPosition");
    g.newRound = obj.getBool("newRound");
    g.nextPosition = obj.getInt("nextPosition");
    g.finish = finishOf(obj);
    return g;
}

DealCards decodeDealCards(const connection_object& obj) {
    DealCards d;
    d.cards = cardsOf(obj, "cards");
    d.finish = finishOf(obj);
    return d;
}

}  // namespace sam_net
