/*
 * Turns the entries of the bet log into rows of text and computes where they stand.
 * byIdDescending() orders and bounds the entries, row() formats one of them, and the two x
 * functions place a row at rest and while scrolling. Nothing is kept between calls.
 */
#include "3_table/taixiu/TaiXiuLog.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "7_wire/connection_object.h"
#include "3_table/jackpot/jar_history.h"

namespace tx_log {

namespace {

// Tài is looked at first, so it wins if both amounts are positive; amounts of zero or less give
// the dash.
std::string sideAmount(const std::string& tai, int32_t onTai, const std::string& xiu, int32_t onXiu) {
    if (onTai > 0) return tai + ": " + std::to_string(onTai);
    if (onXiu > 0) return xiu + ": " + std::to_string(onXiu);
    return "--";
}

std::string orDash(std::string text) {
    return text.empty() ? "--" : text;
}

}  // namespace

bool compareTaiXiuLogById(const std::shared_ptr<connection_object>& a, const std::shared_ptr<connection_object>& b) {
    return a->getInt("id") > b->getInt("id");
}

Entries byIdDescending(const Entries& entries) {
    Entries sorted;
    for (const auto& entry : entries) {
        // Nulls go before the sort, because the comparison dereferences both pointers.
        if (entry) sorted.push_back(entry);
    }
    std::stable_sort(sorted.begin(), sorted.end(), compareTaiXiuLogById);
    if (sorted.size() > kMaxRows) {
        engine::log("Tai xiu: bet log of %zu entries, the oldest %zu dropped", sorted.size(), sorted.size() - kMaxRows);
        // The highest ids come first, so this cuts the lowest.
        sorted.resize(kMaxRows);
    }
    return sorted;
}

Row row(const connection_object& e, const std::string& tai, const std::string& xiu) {
    Row r;
    r.match = "#" + std::to_string(e.getInt("id"));
    const int64_t date = e.getLong("date");
    r.date = orDash(jar_history::dateText(date));
    r.time = orDash(jar_history::timeText(date));
    r.bet = sideAmount(tai, e.getInt("tai"), xiu, e.getInt("xiu"));
    // The flag is set for xỉu.
    r.result = e.getBool("result") ? xiu : tai;
    r.refund = sideAmount(tai, e.getInt("returnTai"), xiu, e.getInt("returnXiu"));
    const int32_t win = e.getInt("win");
    const int32_t lose = e.getInt("lose");
    r.outcome = win > 0 ? "+" + std::to_string(win) : lose > 0 ? "-" + std::to_string(lose) : "--";
    return r;
}

float restingX(int i, float w) {
    return w / 2 + 50 - 8.0f * i;
}

// With b = 457 the slide grows from 0 at currentY -457 to 72 at currentY 0. The check for b == 0
// avoids a division by zero.
float slidingX(int i, float w, float scrollRange, float currentY) {
    const float b = std::fabs(scrollRange);
    const float slide = b == 0 ? 0 : (72 * b / 457) * ((b + currentY) / b);
    return w / 2 + 50 - 13.0f * i + slide;
}

}  // namespace tx_log
