#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The arithmetic of the money layers on numbers from the server and on what the player types. Every
// product is taken in 64 bits; a division by a zero amount gives no result instead of a fault.
namespace money_math {

// The leading decimal digits of a text as a number (0 when it starts with none), saturating at the
// largest 64-bit value: "12ab" is 12, "abc" is 0.
int64_t leadingNumber(const std::string& text);

// A typed amount for a 32-bit request field: the leading number, or nothing when it does not fit.
std::optional<int32_t> requestAmount(const std::string& text);

// The top-up card bonus in percent, ((gold - amount) * 100) / amount truncated: nothing for an amount of
// 0 or a bonus that is not positive.
std::optional<int64_t> cardBonusPercent(int32_t cardAmount, int32_t goldAmount);

// The cash-out discount in percent against 1.2 gold per unit of face value,
// (((value / 10) * 12 - cost) * 100) / value truncated: nothing for a value of 0 or a discount that is not
// positive.
std::optional<int64_t> cashoutDiscountPercent(int32_t cardValue, int32_t goldCost);

// The transfer fee shown under the amount: the product amount * percent (64 bits, saturating) scaled by
// 0.01 in single precision and truncated toward zero.
int64_t transferFee(int64_t amount, int32_t percent);

// The price word of an SMS short code: "10K" for 8600 ... 8699 (its leading number), else "15K".
const char* smsPriceWord(const std::string& shortCode);

}  // namespace money_math
