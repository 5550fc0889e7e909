#pragma once
// The money a Ba cây round takes from the seats as the table shows it. At the start of betting every
// non-banker seat is staked the table stake; a bet echo names the seat's whole bet, so the seat's gold
// drops only by what was not yet taken from it this round. The server keeps the real accounts.

#include <array>
#include <cstdint>

namespace bacay_bets {

constexpr int kSeats = 7;

// The bet chosen with the slider at `percent` (held to 0..100): the stake below 10 %, else
// 2 x (percent / 10) x the stake: 10 % twice, 55 % ten times, 100 % twenty times.
int64_t betForSlider(int percent, int64_t stake);

// The amount clamped to what a 32-bit request field carries.
int32_t toWire(int64_t amount);

}  // namespace bacay_bets

// What was taken from each seat position this round. Positions outside 0..6 take nothing.
class BacayTakings {
public:
    // A new round: nothing taken yet.
    void startRound() { taken_.fill(0); }
    // The seat's bet is now `bet` in all; returns how much more its gold drops (never below 0).
    int64_t takeBet(int position, int64_t bet);
    int64_t taken(int position) const;

private:
    std::array<int64_t, bacay_bets::kSeats> taken_{};
};
