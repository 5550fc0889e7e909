// libFuzzer target of the dice game's decoders: the trend payload gives only dice sums, split into
// columns that hold every sum in order and drawn on the board's 15 columns and 6 rows; the bit decoders
// read every value as unsigned and give back the value they read.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "3_table/taixiu/TaiXiuDice.h"
#include "3_table/taixiu/TaiXiuTrend.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> payload(data, data + size);
    const std::vector<int> sums = tx_trend::sums(payload);
    if (sums.size() > size * 8 / 5) std::abort();
    for (int sum : sums) {
        if (sum < 3 || sum > 18) std::abort();
    }
    const auto columns = tx_trend::columns(sums);
    std::vector<int> joined;
    for (const auto& column : columns) {
        if (column.empty() || column.size() > static_cast<std::size_t>(tx_trend::kColumnHeight)) std::abort();
        for (int sum : column) {
            if (tx_trend::isTai(sum) != tx_trend::isTai(column.front())) std::abort();
            joined.push_back(sum);
        }
    }
    if (joined != sums) std::abort();
    for (const auto& cell : tx_trend::cells(columns)) {
        if (cell.column < 0 || cell.column >= tx_trend::kDrawnColumns) std::abort();
        if (cell.row < 0 || cell.row > tx_trend::kTailRow) std::abort();
    }

    for (std::uint8_t byte : payload) {
        const std::string bits = tx_dice::char2b(byte);
        if (bits.size() != 8 || static_cast<std::uint8_t>(std::stoul(bits, nullptr, 2)) != byte) std::abort();
    }
    if (size >= 4) {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = (value << 8) | data[i];
        const std::string digits = tx_dice::toBinary(static_cast<std::int32_t>(value));
        if (digits.size() > 32) std::abort();
        std::uint32_t back = 0;
        for (std::size_t i = 0; i < digits.size(); ++i) back |= static_cast<std::uint32_t>(digits[i] == '1') << i;
        if (back != value) std::abort();
        if (tx_dice::fromHistories(static_cast<std::int32_t>(value)).size() != tx_dice::kPastResults) std::abort();
        if (const auto roll = tx_dice::decode(static_cast<std::int32_t>(value))) {
            if (roll->sum < 3 || roll->sum > 18) std::abort();
        }
    }
    return 0;
}
