#pragma once
// The Tien len messages from the server as the table reads them: positions checked against the four seats,
// card strings decoded (bad bytes and repeats dropped) and capped at a hand, lists capped at the table size.
// Entries for a position outside 0..3 are dropped with a log line.

#include <vector>

class connection_object;

namespace tienlen_net {

constexpr int kSeats = 4;
constexpr std::size_t kHandSize = 13;

constexpr bool validPosition(int position) { return position >= 0 && position < kSeats; }

// The cards of a server card string, at most a hand (`handSize` cards; Sam deals ten).
std::vector<int> cardsOf(const connection_object& obj, const char* key, std::size_t handSize = kHandSize);

// A player's cards and rank at the end of a match (PB_TLMN_Hand).
struct PlayerHand {
    int position = -1;
    int rank = 0;
    std::vector<int> cards;
};
std::vector<PlayerHand> handsOf(const connection_object& obj, const char* key, std::size_t handSize = kHandSize);

// "0t": a set thrown onto the table.
struct ThrowCards {
    std::vector<int> cards;
    int throwPosition = -1;
    int nextPosition = 0;
    bool newRound = false;
    std::vector<PlayerHand> finishedHands;
    bool finished = false;
    std::vector<PlayerHand> finishHands;
};
ThrowCards decodeThrowCards(const connection_object& obj);

// "0g": a pass.
struct GiveUp {
    int position = -1;
    bool newRound = false;
    int nextPosition = 0;
};
GiveUp decodeGiveUp(const connection_object& obj);

// "0d": the deal.
struct DealCards {
    std::vector<int> cards;
    int nextPosition = 0;
    bool finished = false;
    std::vector<PlayerHand> finishHands;
};
DealCards decodeDealCards(const connection_object& obj);

}  // namespace tienlen_net
