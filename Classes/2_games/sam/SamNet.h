#pragma once
// The Sam messages from the server as the table reads them: card strings decoded (bad characters and
// repeats dropped) and capped at ten, the finish's hands with positions checked against the four seats.
// Positions of throws, passes and turns are checked by the screen against its seats.

#include <cstddef>
#include <vector>

#include "3_table/shedding/TienLenNet.h"

class connection_object;

namespace sam_net {

constexpr std::size_t kHandSize = 10;

using tienlen_net::PlayerHand;

// The cards of a server card string, at most a hand.
std::vector<int> cardsOf(const connection_object& obj, const char* key);

// A "finish" object of a deal, a pass or a throw: present or not, and its hands (PB_Sam_Finish).
struct Finish {
    bool present = false;
    std::vector<PlayerHand> hands;
};
Finish finishOf(const connection_object& obj);
// The hands of a finish message itself ("2g").
std::vector<PlayerHand> handsOf(const connection_object& finish);

// "2f": a set thrown onto the table.
struct ThrowCards {
    int throwPosition = -1;
    std::vector<int> cards;
    int nextPosition = -1;
    bool oneCard = false;
    Finish finish;
};
ThrowCards decodeThrowCards(const connection_object& obj);

// "2e": a pass.
struct GiveUp {
    int position = -1;
    bool newRound = false;
    int nextPosition = -1;
    Finish finish;
};
GiveUp decodeGiveUp(const connection_object& obj);

// "2a": the deal (no payload gives no cards).
struct DealCards {
    std::vector<int> cards;
    Finish finish;
};
DealCards decodeDealCards(const connection_object& obj);

}  // namespace sam_net
