/*
 * Unpacks the dice and the past results from integers, and keeps history strings at fixed lengths
 * by dropping characters from the front.
 */
#include "3_table/taixiu/TaiXiuDice.h"

#include "engine/base/Log.h"

namespace tx_dice {

std::optional<Roll> decode(int32_t dices) {
    const uint32_t bits = static_cast<uint32_t>(dices);
    Roll roll;
    for (int k = 0; k < 3; ++k) {
        // Each die takes three bits, the first one lowest. 346 is 2 + 3 * 8 + 5 * 64, so the dice
        // are 2, 3, 5 and the sum is 10.
        const int die = static_cast<int>((bits >> (3 * k)) & 7u);
        if (die < 1 || die > 6) {
            engine::log("Tai xiu: dice value %u ignored, die %d is %d", bits, k + 1, die);
            return std::nullopt;
        }
        roll.dice[k] = die;
        roll.sum += die;
    }
    return roll;
}

// Writes the lowest bit first, so 6 gives "011", and zero gives no digits. char2b writes the
// highest bit first.
std::string toBinary(int32_t value) {
    std::string digits;
    for (uint32_t bits = static_cast<uint32_t>(value); bits != 0; bits >>= 1) digits += (bits & 1u) ? '1' : '0';
    return digits;
}

std::string char2b(unsigned char byte) {
    std::string digits;
    for (int bit = 7; bit >= 0; --bit) digits += ((byte >> bit) & 1) ? '1' : '0';
    return digits;
}

std::string fitPast(std::string history) {
    if (history.size() > kPastResults) history.erase(0, history.size() - kPastResults);
    history.resize(kPastResults, kTai);
    return history;
}

std::string fromHistories(int32_t histories) {
    return fitPast(toBinary(histories));
}

std::string appended(std::string history, bool tai) {
    history += tai ? kTai : kXiu;
    if (history.size() > kStripSlots) history.erase(0, history.size() - kStripSlots);
    return history;
}

}  // namespace tx_dice
