#pragma once

#include <memory>
#include <string>
#include <vector>

class connection_object;

// The cash-out history as the list shows it: the server's entries newest first, a paid card kept over
// its neighbour of the same request, and which paid card deserves an announcement.
namespace cashout_rows {

using Entries = std::vector<std::shared_ptr<connection_object>>;

constexpr int kWaiting = 1;
constexpr int kPaid = 2;
constexpr int kCancelled = 3;
// Paid cards above this face value are announced once.
constexpr int kAnnouncedValue = 20000;

// The entries sorted newest first by "timestamp"; of two neighbours with one "code" of which exactly one
// is paid, the other one goes. Every drop is decided on the sorted list before any is made. Null entries
// are left out.
Entries shownRows(const Entries& entries);

// Whether a history entry is a paid card that the lobby announces: paid and worth more than 20.000.
bool announces(const connection_object& entry);

// The newest announced card of the shown rows (the first that `announces`), or null.
std::shared_ptr<connection_object> newestAnnounced(const Entries& rows);

// The date "d-m-yy" and the time "h:m:s" of a timestamp in milliseconds, in local time, without leading
// zeros: 3 January 2025 09:05:03 gives "3-1-25" and "9:5:3".
std::string rowDate(long long milliseconds);
std::string rowTime(long long milliseconds);

}  // namespace cashout_rows
