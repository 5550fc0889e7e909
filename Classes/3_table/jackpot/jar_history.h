#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class connection_object;

// The rules of the jackpot winners list ("jh"): the order of the entries, the texts of a row and the
// slide of the rows while the list scrolls.
namespace jar_history {

using Entries = std::vector<std::shared_ptr<connection_object>>;

// Newest first by the 64-bit "timestamp" (milliseconds since 1970); null entries are dropped.
Entries newestFirst(const Entries& entries);
bool compareJarHistoryByTime(const std::shared_ptr<connection_object>& a,
                             const std::shared_ptr<connection_object>& b);

// The local date "day-month-yy" and time "h:m:s" of an instant, without leading zeros; "" when the
// instant has no local time.
std::string dateText(int64_t milliseconds);
std::string timeText(int64_t milliseconds);

// The game's name in the list.
std::string gameName(int game);

// The x of row i of width rowWidth when the list scrolls: the rows lean left by 12 a row and slide right
// as the inner container (built at y = -scrollRange, now at `currentY`) scrolls towards the bottom.
// With no scroll range the slide is 0.
float slidingRowX(int i, float rowWidth, float scrollRange, float currentY);
// The x of row i when the list does not scroll.
float restingRowX(int i, float rowWidth);

}  // namespace jar_history
