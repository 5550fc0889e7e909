/*
 * Prepares jackpot history for display: it sorts the entries, turns millisecond timestamps into
 * local date and time texts, and computes the sideways offset of each row, at rest and while
 * scrolling.
 */
#include "3_table/jackpot/jar_history.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "5_services/ConstString.h"
#include "7_wire/connection_object.h"

namespace jar_history {

namespace {

bool localTime(int64_t milliseconds, std::tm& out) {
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    return localtime_r(&seconds, &out) != nullptr;
}

}  // namespace

bool compareJarHistoryByTime(const std::shared_ptr<connection_object>& a,
                             const std::shared_ptr<connection_object>& b) {
    // The strict comparison lets the stable sort keep entries with equal times in their incoming
    // order. Both pointers must be non-null, which newestFirst ensures by filtering before it
    // sorts.
    return a->getLong("timestamp") > b->getLong("timestamp");
}

Entries newestFirst(const Entries& entries) {
    Entries sorted;
    for (const auto& entry : entries) {
        if (entry) sorted.push_back(entry);
    }
    std::stable_sort(sorted.begin(), sorted.end(), compareJarHistoryByTime);
    return sorted;
}

std::string dateText(int64_t milliseconds) {
    std::tm t{};
    if (!localTime(milliseconds, t)) return "";
    // tm_mon counts from 0 and tm_year from 1900. Nothing is padded: 5 March 2024 gives "5-3-24".
    return std::to_string(t.tm_mday) + "-" + std::to_string(t.tm_mon + 1) + "-" +
           std::to_string((t.tm_year + 1900) % 100);
}

std::string timeText(int64_t milliseconds) {
    std::tm t{};
    if (!localTime(milliseconds, t)) return "";
    return std::to_string(t.tm_hour) + ":" + std::to_string(t.tm_min) + ":" + std::to_string(t.tm_sec);
}

std::string gameName(int game) {
    ConstString* strings = ConstString::getInstance();
    switch (game) {
        case 1: return strings->getString(strings->PHOM);
        case 2: return "TLMN";
        case 3: return strings->getString(strings->BACAY);
        case 4: return strings->getString(strings->SAM);
        case 7: return strings->getString(strings->LIENG);
        case 11: return "Mậu Binh";
        // Every number not listed above gets this name.
        default: return "TLDL";
    }
}

float restingRowX(int i, float rowWidth) {
    // Each row sits 8 further left than the one above: for a width of 1000 the rows start at 550,
    // 542, 534.
    return rowWidth / 2 + 50 - 8.0f * i;
}

float slidingRowX(int i, float rowWidth, float scrollRange, float currentY) {
    const float a = std::fabs(scrollRange);
    // The factor grows from 0 at currentY = -a to a / 457 * 69 at currentY = 0. With a = 457 and a
    // width of 1000, row 0 moves from 550 to 619. A zero range would divide by zero, so it gives
    // no shift.
    const float factor = a == 0 ? 0 : (a / 457 * 69) * ((a + currentY) / a);
    return rowWidth / 2 + (50 - 12.0f * i) + factor;
}

}  // namespace jar_history
