/*
 * Turns typed text and server numbers into the figures the money layers need, through pure
 * functions that share no state. Digit parsing feeds both the request amount and the SMS price
 * word, and the two percentages pass through one filter that drops zero and below.
 */
#include "2_lobby/money/money_math.h"

#include <cmath>
#include <limits>

namespace money_math {

int64_t leadingNumber(const std::string& text) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        const int digit = c - '0';
        // Tested before multiplying so the next step cannot overflow; with digit 7 the largest
        // value let through lands exactly on kMax.
        if (value > (kMax - digit) / 10) return kMax;
        value = value * 10 + digit;
    }
    return value;
}

std::optional<int32_t> requestAmount(const std::string& text) {
    const int64_t value = leadingNumber(text);
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

namespace {

std::optional<int64_t> positive(int64_t percent) {
    if (percent <= 0) return std::nullopt;
    return percent;
}

}  // namespace

std::optional<int64_t> cardBonusPercent(int32_t cardAmount, int32_t goldAmount) {
    if (cardAmount == 0) return std::nullopt;
    const int64_t amount = cardAmount;
    return positive(((int64_t{goldAmount} - amount) * 100) / amount);
}

std::optional<int64_t> cashoutDiscountPercent(int32_t cardValue, int32_t goldCost) {
    if (cardValue == 0) return std::nullopt;
    const int64_t value = cardValue;
    // Cost 10800 for value 10000 gives (12000 - 10800) * 100 / 10000 = 12.
    return positive((((value / 10) * 12 - goldCost) * 100) / value);
}

int64_t transferFee(int64_t amount, int32_t percent) {
    int64_t product = 0;
    if (__builtin_mul_overflow(amount, static_cast<int64_t>(percent), &product)) {
        // Equal signs mean the product overflowed upward, unequal signs downward.
        product = (amount < 0) == (percent < 0) ? std::numeric_limits<int64_t>::max()
                                                : std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(std::trunc(static_cast<float>(product) * 0.01f));
}

const char* smsPriceWord(const std::string& shortCode) {
    const int64_t code = leadingNumber(shortCode);
    return code >= 8600 && code <= 8699 ? "10K" : "15K";
}

}  // namespace money_math
