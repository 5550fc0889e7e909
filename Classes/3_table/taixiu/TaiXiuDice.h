#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The dice of a Tài xỉu roll and the strip of recent results.
namespace tx_dice {

// Three dice in 3-bit fields of "dices" (die 1 in bits 0-2, die 2 in 3-5, die 3 in 6-8).
struct Roll {
    int dice[3] = {0, 0, 0};
    int sum = 0;
    bool tai() const { return sum >= 11; }
};
// The roll, or nothing (with a log line) when a die is outside 1..6.
std::optional<Roll> decode(int32_t dices);

// The strip: one character a match, oldest first, '0' tài and '1' xỉu.
constexpr char kTai = '0';
constexpr char kXiu = '1';
constexpr std::size_t kPastResults = 18;
constexpr std::size_t kStripSlots = 19;

// The binary digits of the value read as unsigned, least significant first, without padding ("" for 0).
std::string toBinary(int32_t value);
// The 8 binary digits of a byte, most significant first.
std::string char2b(unsigned char byte);
// The strip trimmed (oldest first) or padded with tài to the 18 past results.
std::string fitPast(std::string history);
// The strip rebuilt from "histories" (bit i the i-th result from the oldest, set for xỉu).
std::string fromHistories(int32_t histories);
// The strip with one more result; only the newest 19 are kept.
std::string appended(std::string history, bool tai);

}  // namespace tx_dice
