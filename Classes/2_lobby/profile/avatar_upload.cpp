/*
 * Pure string work around an avatar upload: a cleaned, time-stamped file name for the outgoing
 * picture, and the picture's address put together from the service's answer.
 */
#include "2_lobby/profile/avatar_upload.h"

#include <cstdio>

namespace avatar_upload {

std::string safeUserName(const std::string& userName) {
    std::string safe = userName;
    for (char& c : safe) {
        // Without the cast, a UTF-8 byte such as 0xC3 would be negative where char is signed, pass
        // the < 0x20 test and turn into '_'.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '"' || c == '\\' || c == '/') c = '_';
    }
    return safe;
}

std::string fileName(const std::string& userName, const std::tm& local) {
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, "_avatar_%d_%d_%d_%d_%d_%d.jpg", local.tm_hour, local.tm_min, local.tm_sec,
                  local.tm_mday, local.tm_mon, local.tm_year);
    return safeUserName(userName) + stamp;
}

std::string avatarAddress(const std::string& downloadPrefix, const std::string& answer) {
    return answer.empty() ? std::string() : downloadPrefix + answer + "128.jpg";
}

}  // namespace avatar_upload
