/*
 * Turns the server's objects into plain records, one function per kind of message. Seats go
 * through position, card strings through the card decoder and arrays through a length cap, so
 * later code can test for -1 or an empty list. Small readers for a player, a meld list or a finish
 * are shared by the larger ones. A finish can arrive by itself or embedded in another message, and
 * both ways end in the same reader.
 */
#include "2_games/phom/PhomMessages.h"

#include "engine/base/Log.h"
#include "7_wire/connection_object.h"
#include "3_table/card_code.h"

namespace phom_msg {
namespace {

constexpr std::size_t kMaxPlayers = 4;
constexpr std::size_t kMaxMelds = 16;
constexpr std::size_t kMaxSendEntries = 16;

CardList cardsOf(const connection_object& obj, const char* key) { return decode_card::list(*obj.getString(key)); }

// The objects of an array entry, at most `cap` of them (the rest logged and dropped).
connection_object::object_list objects(const connection_object& obj, const char* key, std::size_t cap) {
    // The cap counts raw entries, before callers drop null or seatless ones: of five players whose
    // first has no valid seat, four remain after the cut and three come out.
    connection_object::object_list list = *obj.getObjectArray(key);
    if (list.size() > cap) {
        engine::log("phom: \"%s\" cut from %zu to %zu entries", key, list.size(), cap);
        list.resize(cap);
    }
    return list;
}

std::vector<PhomInfo> melds(const connection_object& obj, const char* key) {
    std::vector<PhomInfo> out;
    for (const auto& meld : objects(obj, key, kMaxMelds)) {
        if (meld) out.emplace_back(cardsOf(*meld, "cards"), meld->getInt("phomId"));
    }
    return out;
}

// nullopt means the match goes on, which differs from a finish that is present but lists no seats.
std::optional<Finish> embeddedFinish(const connection_object& obj) {
    if (!obj.containsKey("finish")) return std::nullopt;
    return finish(*obj.getObject("finish"));
}

}  // namespace

int position(const connection_object& obj, const char* key) {
    if (!obj.containsKey(key)) {
        engine::log("phom: no \"%s\"", key);
        return -1;
    }
    const int value = obj.getInt(key);
    if (value < 0 || value > 3) {
        engine::log("phom: \"%s\" %d is not a seat", key, value);
        return -1;
    }
    return value;
}

std::optional<Player> player(const connection_object& obj) {
    Player out;
    out.position = position(obj, "position");
    // The seat is checked first because a player without one cannot be placed; the other fields
    // are then not read.
    if (out.position < 0) return std::nullopt;
    out.userId = obj.getInt("userid");
    out.username = *obj.getString("username");
    out.gold = obj.getLong("gold");
    out.coin = obj.getLong("coin");
    out.avatar = *obj.getString("avatar");
    out.fbId = obj.getLong("fbId");
    out.fullname = *obj.getString("fullname");
    out.winCount = obj.getInt("winCount");
    out.loseCount = obj.getInt("loseCount");
    return out;
}

int firstCard(const std::string& codes) {
    // The limit of 1 stops at one card; a string that yields none becomes -1, the value callers
    // test for no card.
    const CardList list = decode_card::list(codes, 1);
    return list.empty() ? -1 : list.front();
}

std::vector<Player> players(const connection_object& obj, const char* key) {
    std::vector<Player> out;
    for (const auto& entry : objects(obj, key, kMaxPlayers)) {
        if (!entry) continue;
        if (auto p = player(*entry)) out.push_back(*p);
    }
    return out;
}

RoomState roomState(const connection_object& obj) {
    RoomState out;
    out.stakes = obj.getObject("roomData")->getInt("roomStakes");
    out.state = obj.getInt("state");
    out.positions = players(obj, "positions");
    out.pending = players(obj, "pendingPositions");
    for (const auto& entry : objects(obj, "players", kMaxPlayers)) {
        // The outer "position" is a whole player object, and the seat number is the "position"
        // inside it. An entry is dropped if either is missing or the number is not a seat.
        if (!entry || !entry->containsKey("position")) continue;
        auto p = player(*entry->getObject("position"));
        if (!p) continue;
        SeatCards seat;
        seat.player = *p;
        seat.thrown = cardsOf(*entry, "thrownCards");
        seat.taken = cardsOf(*entry, "takenCards");
        seat.melds = melds(*entry, "revealedPhoms");
        // Tests the raw string rather than the decoded list, so a non-empty string whose
        // characters are all skipped still sets the flag while onHand stays empty.
        seat.hasHandCards = !entry->getString("onHandCards")->empty();
        seat.onHand = cardsOf(*entry, "onHandCards");
        out.players.push_back(std::move(seat));
    }
    out.nocSize = obj.getInt("nocSize");
    // Left unset when the key is absent, so a reader can tell no turn type from a turn type of 0.
    if (obj.containsKey("turnType")) out.turnType = obj.getInt("turnType");
    if (obj.containsKey("countdown")) {
        const auto countdown = obj.getObject("countdown");
        // Set by the presence of the object alone; countdownPosition can still be -1 when its seat
        // is invalid.
        out.hasCountdown = true;
        out.countdownPosition = position(*countdown, "position");
        out.countdownSeconds = countdown->getInt("seconds");
    }
    return out;
}

Deal deal(const connection_object& obj) {
    Deal out;
    // Ten is the largest hand dealt in Phom: the player who starts gets ten cards, the others
    // nine.
    out.cards = decode_card::list(*obj.getString("cards"), 10);
    out.firstPosition = position(obj, "firstPosition");
    out.finish = embeddedFinish(obj);
    return out;
}

Pick pick(const connection_object& obj) {
    Pick out;
    out.pickCard = firstCard(*obj.getString("pickCard"));
    out.pickPosition = position(obj, "pickPosition");
    out.finish = embeddedFinish(obj);
    return out;
}

Throw throwCard(const connection_object& obj) {
    Throw out;
    out.throwCard = firstCard(*obj.getString("throwCard"));
    out.throwPosition = position(obj, "throwPosition");
    out.revealTurn = obj.getBool("revealTurn");
    out.sendCardTurn = obj.getBool("sendCardTurn");
    out.sendCards = cardsOf(obj, "sendCards");
    // Read whatever the two turn flags say, so it is -1, with a log line, when the message names
    // no seat to draw next.
    out.pickPosition = position(obj, "pickPosition");
    out.finish = embeddedFinish(obj);
    return out;
}

Take take(const connection_object& obj) {
    Take out;
    out.takePosition = position(obj, "takePosition");
    out.takeCard = firstCard(*obj.getString("takeCard"));
    out.moveCard = firstCard(*obj.getString("moveCard"));
    // The pile seats matter only when a card moves; reading them otherwise would log missing keys.
    // Either may still be -1, which PhomBoard::moveBetweenPiles refuses.
    if (out.moveCard >= 0) {
        out.moveFrom = position(obj, "moveFrom");
        out.moveTo = position(obj, "moveTo");
    }
    out.finish = embeddedFinish(obj);
    return out;
}

Reveal reveal(const connection_object& obj) {
    Reveal out;
    out.revealPosition = position(obj, "revealPosition");
    out.phoms = melds(obj, "phoms");
    out.sendCardTurn = obj.getBool("sendCardTurn");
    out.sendCards = cardsOf(obj, "sendCards");
    out.pickPosition = position(obj, "pickPosition");
    out.finish = embeddedFinish(obj);
    return out;
}

Send send(const connection_object& obj) {
    Send out;
    out.sendPosition = position(obj, "sendPosition");
    for (const auto& entry : objects(obj, "sendCards", kMaxSendEntries)) {
        if (!entry) continue;
        SendEntry send;
        send.cards = cardsOf(*entry, "cards");
        send.toPlayer = position(*entry, "toPlayer");
        send.toPhom = entry->getInt("toPhom");
        // A lay-off needs a seat and at least one card. toPhom is passed on unchecked, as only the
        // board knows the melds: PhomBoard::findMeld returns null for an id the seat does not
        // have.
        if (send.toPlayer >= 0 && !send.cards.empty()) out.sendCards.push_back(std::move(send));
    }
    out.pickPosition = position(obj, "pickPosition");
    out.finish = embeddedFinish(obj);
    return out;
}

Finish finish(const connection_object& obj) {
    Finish out;
    for (const auto& entry : objects(obj, "players", kMaxPlayers)) {
        if (!entry) continue;
        FinishSeat seat;
        seat.position = position(*entry, "position");
        // Seats are skipped here, so the list may be shorter than the table and its index is not
        // the seat; use the position field.
        if (seat.position < 0) continue;
        seat.onHand = cardsOf(*entry, "onHandCards");
        seat.rank = entry->getInt("rank");
        seat.melds = melds(*entry, "phoms");
        out.players.push_back(std::move(seat));
    }
    return out;
}


}  // namespace phom_msg
