#pragma once
// The money of a Liêng match as the table shows it: the stakes, each seat's bet, the pot, the bet a raise
// goes on top of, and the raise the player chose. The server keeps the real accounts; these follow its
// messages. Bets travel as 32-bit values; sums and products are taken in 64 bits and clamped to 32 bits
// for display and sending, so a large table never shows or sends a wrapped amount.

#include <array>
#include <cstdint>
#include <vector>

namespace lieng_bets {

constexpr int kSeats = 5;

// The value clamped into the 32-bit range.
int32_t clamp32(int64_t value);

// The raise chosen with the slider at `percent` (0..100; outside values are held at the ends): the stakes
// below 10 %, else (percent / 10) x 2 x the stakes: 10 % twice the stakes, 100 % twenty times.
int32_t raiseForSlider(int percent, int32_t stakes);

// What the bet layer's confirm button sends: a raise of `amount`, or a call.
struct Confirm {
    bool raise;
    int32_t amount;  // the raise to send; 0 for a call
};
// The chosen raise is cut to what the player's gold allows over the current bet; a raise that comes to
// nothing (or less) is sent as a call.
Confirm confirmRaise(int64_t gold, int32_t currentBet, int32_t chosenRaise);

}  // namespace lieng_bets

// The bet bookkeeping of one table. Positions outside 0..4 are ignored with a log line.
class LiengBets {
public:
    // A room state's stakes; the current bet starts at the stakes.
    void setStakes(int32_t stakes);

    // A deal: every seated position bets the stakes and the pot is the stakes times the seated players.
    void deal(const std::vector<int>& seatedPositions);
    // A raise or a call: the seat's bet and the current bet become `betAmount`; the pot is the bets' sum.
    void raiseOrCall(int position, int32_t betAmount);
    // A fold: only the seat's bet changes.
    void fold(int position, int32_t betAmount);

    // A room state of a running match rebuilds the pot from each player's bet: startRoomState() empties
    // the pot, then addPlayerBet() sets the seat's bet (the stakes when the server says 0), adds it to the
    // pot and returns it.
    void startRoomState();
    int32_t addPlayerBet(int position, int32_t betAmount);

    // A new match (and a reset of the table): no bets, an empty pot, the current bet at the stakes.
    void restart();

    // The bet layer: opening it chooses the stakes; the slider chooses raiseForSlider().
    void openRaise();
    void slideRaise(int percent);
    lieng_bets::Confirm confirm(int64_t gold) const;

    int32_t stakes() const { return stakes_; }
    int32_t pot() const { return pot_; }
    int32_t currentBet() const { return currentBet_; }
    int32_t chosenRaise() const { return chosenRaise_; }
    // The seat's bet; 0 for a position outside the table.
    int32_t bet(int position) const;

private:
    static bool seat(int position);
    void sumPot();

    int32_t stakes_ = 0;
    int32_t pot_ = 0;
    int32_t currentBet_ = 0;
    int32_t chosenRaise_ = 0;
    int64_t roomStateSum_ = 0;
    std::array<int32_t, lieng_bets::kSeats> bets_{};
};
