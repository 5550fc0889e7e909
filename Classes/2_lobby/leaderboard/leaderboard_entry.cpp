/*
 * Picks what the leaderboard shows for one player, falling back from the preferred field of the
 * entry to the next one when it is absent or empty.
 */
#include "2_lobby/leaderboard/leaderboard_entry.h"

#include "5_services/Utils.h"
#include "2_lobby/responses/tree_reading.h"

namespace leaderboard_entry {

std::string pictureAddress(const connection_object& entry, const std::string& downloadPrefix) {
    // A missing or non-integer "fbId" becomes -1, the same value an entry can carry for no
    // account, so one test covers both.
    const int64_t fbId = tree_reading::hasInteger(entry, "fbId") ? entry.getLong("fbId") : -1;
    if (fbId != -1) return "https://graph.facebook.com/" + std::to_string(fbId) + "/picture?width=100&height=100";
    const std::string avatar = *entry.getString("avatar");
    // The stored avatar is a name stem: "abc" becomes the prefix followed by "abc128.jpg".
    return avatar.empty() ? std::string() : downloadPrefix + avatar + "128.jpg";
}

std::string shownName(const connection_object& entry) {
    const std::string fullname = *entry.getString("fullname");
    if (!fullname.empty()) return Utils::stringFirst(fullname, 18);
    return Utils::stringFirst(*entry.getString("username"), 20);
}

std::string initial(const connection_object& entry) {
    const std::string fullname = *entry.getString("fullname");
    return Utils::firstCharacter(fullname.empty() ? *entry.getString("username") : fullname);
}

}  // namespace leaderboard_entry
