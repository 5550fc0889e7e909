/*
 * Tracks one match's bets, summing in 64 bits and storing the pot clamped. setStakes has to come
 * first, because the deal, the slider, a restart and a zero bet in a room state all read the
 * stakes. The pot is computed in three ways: as a product at the deal, over the seats on a raise
 * or call, and as a running total while a room state is read.
 */
#include "2_games/lieng/LiengBets.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"

namespace lieng_bets {

int32_t clamp32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int32_t raiseForSlider(int percent, int32_t stakes) {
    percent = std::clamp(percent, 0, 100);
    if (percent < 10) return stakes;
    // Integer division moves in steps of ten: 57 gives 5 x 2 = 10 times the stakes. Below 10 it
    // would give 0, hence the early return.
    return clamp32(static_cast<int64_t>(percent / 10) * 2 * stakes);
}

Confirm confirmRaise(int64_t gold, int32_t currentBet, int32_t chosenRaise) {
    int64_t raise = chosenRaise;
    // With 500 gold, a current bet of 300 and a raise of 400, the raise becomes 200; with 300 gold
    // it becomes 0 and a call is returned.
    if (gold < static_cast<int64_t>(currentBet) + raise) raise = gold - currentBet;
    if (raise > 0) return {true, clamp32(raise)};
    return {false, 0};
}

}  // namespace lieng_bets

bool LiengBets::seat(int position) {
    if (position >= 0 && position < lieng_bets::kSeats) return true;
    engine::log("Lieng: bet for position %d ignored, not a seat of the table", position);
    return false;
}

void LiengBets::sumPot() {
    int64_t sum = 0;
    for (int32_t b : bets_) sum += b;
    pot_ = lieng_bets::clamp32(sum);
}

void LiengBets::setStakes(int32_t stakes) {
    stakes_ = stakes;
    currentBet_ = stakes;
}

void LiengBets::deal(const std::vector<int>& seatedPositions) {
    int64_t seated = 0;
    for (int p : seatedPositions) {
        if (!seat(p)) continue;
        bets_[static_cast<std::size_t>(p)] = stakes_;
        ++seated;
    }
    pot_ = lieng_bets::clamp32(seated * stakes_);
}

void LiengBets::raiseOrCall(int position, int32_t betAmount) {
    if (!seat(position)) return;
    bets_[static_cast<std::size_t>(position)] = betAmount;
    currentBet_ = betAmount;
    sumPot();
}

void LiengBets::fold(int position, int32_t betAmount) {
    if (!seat(position)) return;
    // The pot keeps its value here; the next raiseOrCall sums this bet in.
    bets_[static_cast<std::size_t>(position)] = betAmount;
}

void LiengBets::startRoomState() {
    roomStateSum_ = 0;
    pot_ = 0;
}

int32_t LiengBets::addPlayerBet(int position, int32_t betAmount) {
    if (!seat(position)) return 0;
    const int32_t bet = betAmount != 0 ? betAmount : stakes_;
    bets_[static_cast<std::size_t>(position)] = bet;
    // The total itself stays unclamped; each call adds to it, so pass a player once per
    // startRoomState.
    roomStateSum_ += bet;
    pot_ = lieng_bets::clamp32(roomStateSum_);
    return bet;
}

void LiengBets::restart() {
    pot_ = 0;
    currentBet_ = stakes_;
    bets_.fill(0);
}

void LiengBets::openRaise() { chosenRaise_ = stakes_; }

void LiengBets::slideRaise(int percent) { chosenRaise_ = lieng_bets::raiseForSlider(percent, stakes_); }

lieng_bets::Confirm LiengBets::confirm(int64_t gold) const {
    return lieng_bets::confirmRaise(gold, currentBet_, chosenRaise_);
}

int32_t LiengBets::bet(int position) const {
    if (position < 0 || position >= lieng_bets::kSeats) return 0;
    return bets_[static_cast<std::size_t>(position)];
}
