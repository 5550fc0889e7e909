#pragma once

#include <cstdint>
#include <string>

#include "7_wire/connection_object.h"

// What the leaderboard shows of one entry of "golds": its picture address, its name and its initial.
namespace leaderboard_entry {

constexpr std::size_t kMaxEntries = 200;

// The social network's public picture when the entry has a "fbId" other than -1, else the downloaded avatar
// when "avatar" is not empty, else empty (no picture).
std::string pictureAddress(const connection_object& entry, const std::string& downloadPrefix);
// The full name cut to 18 characters, or the user name cut to 20 when the full name is empty.
std::string shownName(const connection_object& entry);
// The first whole character of the full name (of the user name when the full name is empty).
std::string initial(const connection_object& entry);

}  // namespace leaderboard_entry
