/*
 * Holds the match rules as functions of their arguments alone, without state or drawing. The
 * result number ties them together: it selects the red coins, the winning doors and the history
 * code, so these three must agree on it. History strings are handled in groups of three
 * characters.
 */
#include "2_games/xocdia/XDOutcome.h"

#include <algorithm>
#include <numeric>

namespace xd_outcome {

int chipMultiplier(int chip) {
    switch (chip) {
        case 2: return 5;
        case 3: return 10;
        case 4: return 20;
        default: return 1;
    }
}

std::array<bool, 4> redCoins(int result) {
    switch (result) {
        case 2: return {false, false, false, true};
        case 3: return {false, false, true, true};
        case 4: return {true, true, true, false};
        case 5: return {true, true, true, true};
        default: return {false, false, false, false};
    }
}

// Door 2 wins on an even number of red coins (results 1, 3, 5), door 1 on an odd one (2, 4). Two
// reds, result 3, have no further door.
std::vector<int> winningDoors(int result) {
    switch (result) {
        case 1: return {2, 3};
        case 2: return {1, 5};
        case 3: return {2};
        case 4: return {1, 6};
        case 5: return {2, 4};
        default: return {};
    }
}

std::string historyCode(int result) {
    if (result < 1 || result > 5) return "";
    std::string code;
    for (int bit = 2; bit >= 0; --bit) code += ((result >> bit) & 1) ? '1' : '0';
    return code;
}

// 10 is binary 1010 and becomes "001010", the codes of results 1 and 2. A negative value counts as
// 0.
std::string convertToBase(int64_t value) {
    std::string digits;
    for (uint64_t rest = value < 0 ? 0 : static_cast<uint64_t>(value); rest > 0; rest /= 2)
        digits.insert(digits.begin(), static_cast<char>('0' + rest % 2));
    while (digits.size() % 3 != 0) digits.insert(digits.begin(), '0');
    return digits;
}

std::string trimHistory(const std::string& history) {
    if (history.size() <= kHistoryLimit) return history;
    return history.substr(0, history.size() - 3);
}

// "010001" gives {0, 1}: the last group is read first. One or two characters left over at the
// front are ignored.
std::vector<int> historyMatches(const std::string& history) {
    std::vector<int> matches;
    for (std::size_t end = history.size(); end >= 3; end -= 3) {
        const std::string group = history.substr(end - 3, 3);
        for (int result = 1; result <= 5; ++result) {
            if (group == historyCode(result)) matches.push_back(result - 1);
        }
    }
    return matches;
}

std::vector<std::size_t> refundChips(const std::vector<int>& values, int64_t units) {
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The stable sort keeps chips of equal value in index order. Values {1, 10, 5} with 11 units
    // take index 1, skip the 5 and then take index 0.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] > values[b]; });
    std::vector<std::size_t> taken;
    for (std::size_t index : order) {
        if (values[index] <= units) {
            taken.push_back(index);
            units -= values[index];
        }
    }
    return taken;
}

}  // namespace xd_outcome
