#pragma once

#include <cstdint>
#include <string>

// The payout panel shown after a Tài xỉu roll: which lines it holds and their texts.
namespace tx_payout {

struct Finish {
    int32_t winTai = 0, winXiu = 0, returnTai = 0, returnXiu = 0;
    int64_t ownTai = 0, ownXiu = 0;  // the user's confirmed stakes of the match
};

struct Lines {
    int64_t net = 0;          // refunds less the stakes
    bool refund = false;      // the refund line is shown
    bool win = false;         // the win (or loss) line is shown
    bool panel = false;       // the panel is shown at all
    std::string refundText;   // "<RETURN>: 1.000"
    std::string winText;      // "<WIN>: 1.900", or "Thua: -1000" when nothing was won and the net is negative
};

// `refundWord` and `winWord` are the texts of "RETURN" and "WIN".
Lines lines(const Finish& finish, const std::string& refundWord, const std::string& winWord);

}  // namespace tx_payout
