/*
 * Turns raw history entries into the rows that the list draws, and timestamps into short texts.
 * The functions keep no state, but their order matters: newestAnnounced takes the first match, so
 * it needs the newest-first result of shownRows.
 */
#include "2_lobby/money/cashout_rows.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "5_services/local_time.h"
#include "7_wire/connection_object.h"

namespace cashout_rows {

Entries shownRows(const Entries& entries) {
    Entries sorted;
    for (const auto& entry : entries) {
        if (entry) sorted.push_back(entry);
    }
    // A stable sort keeps entries with equal timestamps in their incoming order, which decides who
    // is whose neighbour below.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a->getLong("timestamp") > b->getLong("timestamp");
    });
    std::vector<bool> dropped(sorted.size(), false);
    // Written as k + 1 < size because size - 1 would wrap around on an empty list.
    for (std::size_t k = 0; k + 1 < sorted.size(); ++k) {
        const connection_object& first = *sorted[k];
        const connection_object& second = *sorted[k + 1];
        if (*first.getString("code") != *second.getString("code")) continue;
        const bool firstPaid = first.getInt("status") == kPaid;
        const bool secondPaid = second.getInt("status") == kPaid;
        if (firstPaid == secondPaid) continue;
        // A waiting entry next to a paid one with the same code goes, whichever comes first.
        dropped[firstPaid ? k + 1 : k] = true;
    }
    Entries rows;
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        if (!dropped[k]) rows.push_back(sorted[k]);
    }
    return rows;
}

bool announces(const connection_object& entry) {
    // Strictly above the limit: 20000 is not announced, 20001 is.
    return entry.getInt("status") == kPaid && entry.getInt("cardValue") > kAnnouncedValue;
}

std::shared_ptr<connection_object> newestAnnounced(const Entries& rows) {
    for (const auto& row : rows) {
        if (row && announces(*row)) return row;
    }
    return nullptr;
}

namespace {

std::tm localTime(long long milliseconds) {
    std::tm parts{};
    local_time::ofMilliseconds(milliseconds, parts);
    return parts;
}

}  // namespace

std::string rowDate(long long milliseconds) {
    const std::tm parts = localTime(milliseconds);
    char text[32];
    // tm_mon counts from 0 and tm_year from 1900, so 2025 is stored as 125 and prints as 25.
    std::snprintf(text, sizeof text, "%d-%d-%d", parts.tm_mday, parts.tm_mon + 1, parts.tm_year % 100);
    return text;
}

std::string rowTime(long long milliseconds) {
    const std::tm parts = localTime(milliseconds);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%d:%d", parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

}  // namespace cashout_rows
