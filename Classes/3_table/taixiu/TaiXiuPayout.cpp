/*
 * Computes which lines the payout panel shows and their texts from the figures of a finished roll,
 * without touching a widget.
 */
#include "3_table/taixiu/TaiXiuPayout.h"

#include "5_services/Utils.h"

namespace tx_payout {

Lines lines(const Finish& f, const std::string& refundWord, const std::string& winWord) {
    Lines out;
    // The cast widens the sum to 64 bits before anything is added, so two large 32-bit refunds
    // cannot overflow.
    out.net = static_cast<int64_t>(f.returnTai) + f.returnXiu - f.ownTai - f.ownXiu;
    const bool won = f.winTai != 0 || f.winXiu != 0;
    // A stake of 1000 with nothing back nets -1000 and reads "Thua: -1000"; fully refunded it nets
    // 0, so only the refund line shows.
    const bool lost = !won && out.net < 0;
    out.refund = f.returnTai != 0 || f.returnXiu != 0;
    out.win = won || lost;
    out.panel = out.refund || out.win;
    out.refundText = refundWord + ": " + Utils::formatNumberDisplay(f.returnTai != 0 ? f.returnTai : f.returnXiu);
    out.winText = lost ? "Thua: " + std::to_string(out.net)
                       : winWord + ": " + Utils::formatNumberDisplay(f.winTai != 0 ? f.winTai : f.winXiu);
    return out;
}

}  // namespace tx_payout
