#pragma once

#include <cstdint>

// The rules of a Tài xỉu bet: the chips, the amount being composed (chips, doubling, keypad), whether a
// confirmed amount may be sent, and the request value that carries it.
namespace tx_bets {

// The fixed chip table; five consecutive entries are offered, from kRichFirstChip when the gold reaches
// kRichGold.
constexpr int kChipCount = 9;
constexpr int64_t kChips[kChipCount] = {20, 100, 1'000, 2'000, 5'000, 10'000, 20'000, 50'000, 100'000};
constexpr int kChipButtons = 5;
constexpr int kRichFirstChip = 4;
constexpr int64_t kRichGold = 100'000;
// The keypad's own ceiling, which chips and doubling respect too.
constexpr int64_t kCeiling = 999'999'999;
// The smallest amount the keypad confirms.
constexpr int64_t kKeypadMinimum = 20;

// The first chip entry offered with that much gold (0 or kRichFirstChip).
int firstChip(int64_t gold);
// The chip value of button 0..4 with that much gold; 0 for another button.
int64_t chipValue(int button, int64_t gold);

// The pending amount after adding `amount` (a chip, or the pending amount itself for "X2"); unchanged when
// the sum would pass kCeiling or `amount` is not positive.
int64_t increased(int64_t pending, int64_t amount);

// Keypad keys: 0..9 the digits, kKeyThousand "000", kKeyDelete "XÓA".
constexpr int kKeyThousand = 10;
constexpr int kKeyDelete = 11;
// The pending amount after a keypad key; an unknown key leaves it.
int64_t keyed(int64_t pending, int key);

// What a confirm does with the pending amount.
enum class Verdict {
    kSend,          // the request goes out
    kAboveGold,     // "Số tiền cược không được lớn hơn số vàng đang có"
    kBelowMinimum,  // keypad only: "Số tiền cược mỗi lần không được nhỏ hơn 20"
    kNothing        // nothing to bet: not sent, no toast
};
Verdict confirm(int64_t amount, int64_t gold, bool keypad);

// The value of a bet request: the match id in the high 32 bits, the amount in the low 32 bits, each
// masked to 32 bits first so that neither can spill into the other.
int64_t encodeBet(int64_t matchId, int64_t amount);

}  // namespace tx_bets
