#pragma once

#include <memory>
#include <string>

#include "7_wire/connection_object.h"

// The operator's notices as the server pushes them: "announcements" (objects of "title", "content" and
// "url") and "marquees", the marquee line wrapped in one character at each end.
namespace announcements {

constexpr std::size_t kMaxAnnouncements = 100;

bool hasAnnouncements(const connection_object* pushed);
// The announcements, null entries dropped, capped.
connection_object::object_list listOf(const connection_object* pushed);
// The text without its first and its last UTF-8 character; empty when it has fewer than two.
std::string withoutEnds(const std::string& text);
// The marquee line of a push: its "marquees" without their ends.
std::string marqueeOf(const connection_object& pushed);

}  // namespace announcements
