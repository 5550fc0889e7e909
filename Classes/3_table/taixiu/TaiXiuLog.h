#pragma once

#include <memory>
#include <string>
#include <vector>

class connection_object;

// The rows of the Tài xỉu bet log ("o"): their order, their texts and their slide while the list scrolls.
namespace tx_log {

using Entries = std::vector<std::shared_ptr<connection_object>>;

bool compareTaiXiuLogById(const std::shared_ptr<connection_object>& a, const std::shared_ptr<connection_object>& b);
// Highest match id first; null entries dropped; at most kMaxRows (the newest), the rest dropped with a
// log line.
constexpr std::size_t kMaxRows = 200;
Entries byIdDescending(const Entries& entries);

struct Row {
    std::string match;   // "#1234"
    std::string date;    // "27-12-26", or "--" when the instant has no local time
    std::string time;    // "16:5:9", or "--"
    std::string bet;     // "T: 1000", "X: 500" or "--"
    std::string result;  // "T" or "X"
    std::string refund;  // "T: 200", "X: 200" or "--"
    std::string outcome; // "+1900", "-1000" or "--"
};
// `tai` and `xiu` are the texts of "T" and "X".
Row row(const connection_object& entry, const std::string& tai, const std::string& xiu);

// The x of row i of width w while the list does not scroll, and while it scrolls (inner container built at
// y = -scrollRange, now at currentY; no slide without a scroll range).
float restingX(int i, float w);
float slidingX(int i, float w, float scrollRange, float currentY);

}  // namespace tx_log
