/*
 * Converts an instant to local calendar time, bringing milliseconds down to whole seconds first.
 */
#include "5_services/local_time.h"

namespace local_time {

bool ofSeconds(int64_t seconds, std::tm& out) {
    out = std::tm{};
    const std::time_t instant = static_cast<std::time_t>(seconds);
    // Catches a value that a narrower time_t cannot hold.
    if (static_cast<int64_t>(instant) != seconds) return false;
    if (localtime_r(&instant, &out) != nullptr) return true;
    out = std::tm{};
    return false;
}

bool ofMilliseconds(int64_t milliseconds, std::tm& out) {
    int64_t seconds = milliseconds / 1000;
    // Division truncates toward zero: -1500 gives -1, and this step makes it -2, the floor.
    if (milliseconds % 1000 < 0) --seconds;
    return ofSeconds(seconds, out);
}

}  // namespace local_time
