#pragma once

#include <ctime>
#include <string>

// The pieces of an avatar upload that do not touch the screen: the file name sent in the multipart header
// and the address of the picture the service answers with.
namespace avatar_upload {

constexpr const char* kPickedFile = "pick_avatar.jpg";
constexpr const char* kGameField = "k7";

// The user name made safe for a quoted header value: CR, LF, '"', '\', '/' and every other control
// character (below 0x20, and 0x7F) become '_'; every other byte stays.
std::string safeUserName(const std::string& userName);
// "<name>_avatar_<hour>_<minute>_<second>_<day>_<month from 0>_<years since 1900>.jpg", unpadded.
std::string fileName(const std::string& userName, const std::tm& local);
// The new avatar's address from the service's answer (the picture's name); empty for an empty answer.
std::string avatarAddress(const std::string& downloadPrefix, const std::string& answer);

}  // namespace avatar_upload
