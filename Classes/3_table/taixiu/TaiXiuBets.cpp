/*
 * Computes bet amounts without keeping state: the caller passes the pending amount in and stores
 * the result.
 */
#include "3_table/taixiu/TaiXiuBets.h"

namespace tx_bets {

int firstChip(int64_t gold) {
    return gold >= kRichGold ? kRichFirstChip : 0;
}

int64_t chipValue(int button, int64_t gold) {
    if (button < 0 || button >= kChipButtons) return 0;
    return kChips[firstChip(gold) + button];
}

int64_t increased(int64_t pending, int64_t amount) {
    // Comparing against kCeiling - amount tests the limit before any addition, so the sum cannot
    // overflow.
    if (amount <= 0 || pending < 0 || pending > kCeiling - amount) return pending;
    return pending + amount;
}

int64_t keyed(int64_t pending, int key) {
    // The largest accepted value, 99'999'989, becomes at most 999'999'899, still under the
    // ceiling.
    if (key >= 1 && key <= 9) return pending <= 99'999'989 ? pending * 10 + key : pending;
    if (key == 0) return pending <= 99'999'989 ? pending * 10 : pending;
    if (key == kKeyThousand) return pending <= 999'998 ? pending * 1000 : pending;
    if (key == kKeyDelete) return pending / 10;
    return pending;
}

Verdict confirm(int64_t amount, int64_t gold, bool keypad) {
    // Gold is checked first. With gold to spare, a zero is kBelowMinimum from the keypad but
    // kNothing from the chips.
    if (amount > gold) return Verdict::kAboveGold;
    if (keypad && amount < kKeypadMinimum) return Verdict::kBelowMinimum;
    if (amount <= 0) return Verdict::kNothing;
    return Verdict::kSend;
}

int64_t encodeBet(int64_t matchId, int64_t amount) {
    const uint64_t high = static_cast<uint64_t>(matchId) & 0xFFFFFFFFu;
    const uint64_t low = static_cast<uint64_t>(amount) & 0xFFFFFFFFu;
    return static_cast<int64_t>((high << 32) | low);
}

}  // namespace tx_bets
