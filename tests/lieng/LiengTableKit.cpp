/*
 * Builds the game's server messages for the tests and feeds them to an open table screen. The
 * message helpers fill a wire message, send it under its command and deliver it before returning,
 * so a test can check the screen right after the call. The table has to be opened first, since the
 * screen pointer is null until then.
 */
#include "LiengTableKit.h"

#include "ReadableCards.h"
#include "2_games/lieng/LiengPlayerAvatar.h"
#include "2_games/lieng/LiengScreen.h"
#include "6_state/game_timing_config.h"

namespace lieng_kit {

table_kit::Tree playerAt(int position, int userId) {
    table_kit::Player p;
    p.position = position;
    p.userId = userId;
    p.username = "u" + std::to_string(userId);
    p.gold = 1'000'000;
    return table_kit::player(p);
}

LiengScreen* LiengTableTest::openTable(int64_t gold) {
    table_kit::OwnPlayer own;
    own.userId = kOwnId;
    own.gold = gold;
    // The own player, the room and the turn length are set before the screen opens, so they are in
    // place when it starts.
    ownPlayer(own);
    table_kit::Room table;
    table.roomId = 40;
    table.gameType = 8;
    table.roomNumber = 5;
    table.stake = kStakes;
    room(table);
    config_lieng::TURNSECONDS = 20;
    screen = open<LiengScreen>();
    return screen;
}

void LiengTableTest::fill(wire::PBPlayerPosition* out, const Seat& seat) {
    out->set_position(seat.position);
    out->set_userid(seat.userId);
    out->set_username(seat.name);
    out->set_gold(1'000'000);
}

void LiengTableTest::waitingRoom(const std::vector<Seat>& seats, int stakes) {
    wire::PB_Lieng_RoomState state;
    state.mutable_roomdata()->set_roomstakes(stakes);
    // State 1 lists its players as bare positions; a running match uses state 3 and the players
    // list, which adds cards, bet and action.
    state.set_state(1);
    for (const Seat& seat : seats) fill(state.add_positions(), seat);
    serverSendsMessage("40", state);
    deliver();
}

void LiengTableTest::runningMatch(const std::vector<Playing>& players, int turn, int seconds, int stakes) {
    wire::PB_Lieng_RoomState state;
    state.mutable_roomdata()->set_roomstakes(stakes);
    state.set_state(3);
    for (const Playing& p : players) {
        wire::PB_Lieng_Player* player = state.add_players();
        fill(player->mutable_position(), p.seat);
        // An empty hand leaves the field unset instead of sending an empty text.
        if (!p.cards.empty()) player->set_onhandcards(cards::wire(p.cards));
        player->set_betamount(p.bet);
        player->set_action(p.action);
    }
    // Position 0 is a real seat, so only a negative turn leaves the countdown out of the message.
    if (turn >= 0) {
        state.mutable_countdown()->set_position(turn);
        state.mutable_countdown()->set_seconds(seconds);
    }
    serverSendsMessage("40", state);
    deliver();
}

void LiengTableTest::deal(const std::string& hand, int nextPosition) {
    wire::PB_Lieng_DealCards message;
    message.set_cards(cards::wire(hand));
    message.set_nextposition(nextPosition);
    serverSendsMessage("4a", message);
    deliver();
}

namespace {
// Raise, call and fold are separate message types with the same setters, so one template fills all
// three.
template <class Message>
Message actionMessage(int position, int64_t bet, int nextPosition, bool raiseDisabled) {
    Message message;
    message.set_position(position);
    message.set_betamount(bet);
    message.set_nextposition(nextPosition);
    if (raiseDisabled) message.set_raisedisabled(true);
    return message;
}
}  // namespace

void LiengTableTest::action(const std::string& cmd, int position, int64_t bet, int nextPosition,
                            bool raiseDisabled) {
    if (cmd == "4b") serverSendsMessage(cmd, actionMessage<wire::PB_Lieng_Raise>(position, bet, nextPosition, raiseDisabled));
    if (cmd == "4c") serverSendsMessage(cmd, actionMessage<wire::PB_Lieng_Call>(position, bet, nextPosition, raiseDisabled));
    if (cmd == "4d") serverSendsMessage(cmd, actionMessage<wire::PB_Lieng_Fold>(position, bet, nextPosition, raiseDisabled));
    deliver();
}

// The next position is -1 because the match ends with this call. Hands are added in the order
// given, with repeated positions and empty hands kept, so a test can send both.
void LiengTableTest::callAndFinish(int position, int64_t bet, const std::vector<std::pair<int, std::string>>& hands) {
    auto message = actionMessage<wire::PB_Lieng_Call>(position, bet, -1, false);
    for (const auto& [handPosition, hand] : hands) {
        wire::PB_Lieng_Hand* h = message.mutable_finish()->add_hands();
        h->set_position(handPosition);
        h->set_cards(cards::wire(hand));
    }
    serverSendsMessage("4c", message);
    deliver();
}

// The place comes from the current seating, so the same position can give another avatar after
// players come or go.
LiengPlayerAvatar* LiengTableTest::placeOf(int position) const {
    return screen->placeLayer(screen->getIndexFromPosition(position));
}

}  // namespace lieng_kit
