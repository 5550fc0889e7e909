#pragma once

#include <cstdint>
#include <ctime>

// The local calendar time of an instant, with the conversion's failure reported instead of read as garbage.
namespace local_time {

// The local time of the instant in seconds since 1970; false (and `out` zeroed) when it cannot be converted.
bool ofSeconds(int64_t seconds, std::tm& out);
// The same for milliseconds since 1970, floored to the second (instants before 1970 included).
bool ofMilliseconds(int64_t milliseconds, std::tm& out);

}  // namespace local_time
