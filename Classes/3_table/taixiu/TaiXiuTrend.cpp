/*
 * Turns a packed payload of dice sums into positioned cells for the trend board. The work runs in
 * three stateless steps, each fed by the one before: sums unpacks the bits, columns groups the
 * runs and cells places them. The side test in isTai drives both the grouping and the placing, so
 * the two agree on where a run ends. Empty input gives an empty result at each step.
 */
#include "3_table/taixiu/TaiXiuTrend.h"

#include <cstddef>

#include "engine/base/Log.h"

namespace tx_trend {

std::vector<int> sums(const std::vector<uint8_t>& payload) {
    std::vector<int> out;
    const std::size_t bits = payload.size() * 8;
    for (std::size_t start = 0; start + 5 <= bits; start += 5) {
        int value = 0;
        for (std::size_t bit = start; bit < start + 5; ++bit) {
            // The bytes 0x5A 0xC0 read as 01011 01011 00000 0: two sums of 11, a zero group that
            // is dropped and one bit left over.
            value = (value << 1) | ((payload[bit / 8] >> (7 - bit % 8)) & 1);
        }
        if (value < 3 || value > 18) {
            engine::log("Tai xiu: trend group %zu holds %d, not a dice sum; dropped", start / 5, value);
            continue;
        }
        out.push_back(value);
    }
    return out;
}

bool isTai(int sum) {
    return sum > 10;
}

std::vector<Column> columns(const std::vector<int>& sums) {
    std::vector<Column> out;
    if (sums.empty()) return out;
    Column current{sums[0]};
    bool overflow = false;
    for (std::size_t i = 1; i < sums.size(); ++i) {
        const int sum = sums[i];
        if (isTai(sum) != isTai(sums[i - 1])) {
            out.push_back(current);
            current = {sum};
            overflow = false;
        } else if (overflow) {
            out.push_back(current);
            current = {sum};
        } else if (current.size() >= static_cast<std::size_t>(kColumnHeight)) {
            // Eight sums of one side in a row give columns of 6, 1 and 1: the seventh closes the
            // full column and sets overflow, and the eighth then gets a column of its own.
            out.push_back(current);
            current = {sum};
            overflow = true;
        } else {
            current.push_back(sum);
        }
    }
    out.push_back(current);
    return out;
}

std::vector<Cell> cells(const std::vector<Column>& all) {
    std::vector<Cell> out;
    const std::size_t first = all.size() > kDrawnColumns ? all.size() - kDrawnColumns : 0;
    for (std::size_t c = first; c < all.size(); ++c) {
        const Column& column = all[c];
        const int drawn = static_cast<int>(c - first);
        bool tail = false;
        // The first drawn column has no drawn neighbour, so it starts at row 0 even when it goes
        // on a run that was cut off. For the others drawn > 0 also keeps c - 1 in range.
        if (drawn > 0 && !column.empty()) {
            const Column& previous = all[c - 1];
            tail = (previous.size() == static_cast<std::size_t>(kColumnHeight) || column.size() == 1) &&
                   !previous.empty() && isTai(previous.back()) == isTai(column.front());
        }
        for (std::size_t j = 0; j < column.size(); ++j) {
            out.push_back({column[j], drawn, tail ? kTailRow : static_cast<int>(j)});
        }
    }
    return out;
}

}  // namespace tx_trend
