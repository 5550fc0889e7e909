/*
 * Turns slider positions into bets, fits amounts to the wire and remembers what each seat has paid
 * this round.
 */
#include "2_games/bacay/BacayBets.h"

#include <algorithm>
#include <limits>

namespace bacay_bets {

int64_t betForSlider(int percent, int64_t stake) {
    percent = std::clamp(percent, 0, 100);
    if (percent <= 9) return stake;
    // The integer division drops the units, so 10 to 19 percent all give twice the stake.
    return 2 * static_cast<int64_t>(percent / 10) * stake;
}

int32_t toWire(int64_t amount) {
    return static_cast<int32_t>(std::clamp<int64_t>(amount, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace bacay_bets

int64_t BacayTakings::takeBet(int position, int64_t bet) {
    if (position < 0 || position >= bacay_bets::kSeats) return 0;
    int64_t& taken = taken_[static_cast<std::size_t>(position)];
    // With 100 taken, a bet of 400 returns 300; a later 200 returns 0 and the record stays at 400.
    const int64_t more = std::max<int64_t>(bet - taken, 0);
    taken += more;
    return more;
}

int64_t BacayTakings::taken(int position) const {
    if (position < 0 || position >= bacay_bets::kSeats) return 0;
    return taken_[static_cast<std::size_t>(position)];
}
