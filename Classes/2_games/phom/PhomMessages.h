#pragma once
// The Phom messages of the server, read from their converted objects into plain records. Everything is
// checked on the way in: positions must be seats 0..3 (a record that needs one and lacks it is dropped),
// card characters outside the code table and repeated cards are skipped, list lengths are capped.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "2_games/phom/MeldRules.h"
#include "2_games/phom/PhomInfo.h"

class connection_object;

namespace phom_msg {

using phom_rules::CardList;

// A seated player ("position" is the server position).
struct Player {
    int position = -1;
    int userId = 0;
    std::string username;
    int64_t gold = 0;
    int64_t coin = 0;
    std::string avatar;
    long long fbId = 0;
    std::string fullname;
    int winCount = 0;
    int loseCount = 0;
};

// One player of a running match in a room state.
struct SeatCards {
    Player player;
    CardList thrown;
    CardList taken;
    std::vector<PhomInfo> melds;
    CardList onHand;
    // The server sent a non-empty hand string (the player is me and I hold cards).
    bool hasHandCards = false;
};

struct FinishSeat {
    int position = -1;
    CardList onHand;
    int rank = -1;
    std::vector<PhomInfo> melds;
};

struct Finish {
    std::vector<FinishSeat> players;
};

struct RoomState {
    int stakes = 0;
    int state = 0;
    std::vector<Player> positions;
    std::vector<Player> pending;
    std::vector<SeatCards> players;
    int nocSize = 0;
    std::optional<int> turnType;
    bool hasCountdown = false;
    int countdownPosition = -1;
    int countdownSeconds = 0;
};

struct Deal {
    CardList cards;
    int firstPosition = -1;
    std::optional<Finish> finish;
};

struct Pick {
    int pickCard = -1;  // my drawn card, -1 for another player's draw
    int pickPosition = -1;
    std::optional<Finish> finish;
};

struct Throw {
    int throwCard = -1;
    int throwPosition = -1;
    bool revealTurn = false;
    bool sendCardTurn = false;
    CardList sendCards;
    int pickPosition = -1;
    std::optional<Finish> finish;
};

struct Take {
    int takePosition = -1;
    int takeCard = -1;
    int moveFrom = -1;
    int moveTo = -1;
    int moveCard = -1;  // -1: no card changes piles
    std::optional<Finish> finish;
};

struct Reveal {
    int revealPosition = -1;
    std::vector<PhomInfo> phoms;
    bool sendCardTurn = false;
    CardList sendCards;
    int pickPosition = -1;
    std::optional<Finish> finish;
};

struct SendEntry {
    CardList cards;
    int toPlayer = -1;
    int toPhom = 0;
};

struct Send {
    int sendPosition = -1;
    std::vector<SendEntry> sendCards;
    int pickPosition = -1;
    std::optional<Finish> finish;
};

// A seat position 0..3 from an integer entry, or -1 (logged) for a missing key or another value.
int position(const connection_object& obj, const char* key);
// The player of a player object; nullopt when it carries no valid position.
std::optional<Player> player(const connection_object& obj);
// The first card of a card string, or -1.
int firstCard(const std::string& codes);

RoomState roomState(const connection_object& obj);
Deal deal(const connection_object& obj);
Pick pick(const connection_object& obj);
Throw throwCard(const connection_object& obj);
Take take(const connection_object& obj);
Reveal reveal(const connection_object& obj);
Send send(const connection_object& obj);
Finish finish(const connection_object& obj);
std::vector<Player> players(const connection_object& obj, const char* key);

}  // namespace phom_msg
