#pragma once

#include <string>

// The server addresses in use: the metadata address and the two avatar addresses of game_config.
namespace server_profile {

// Makes the three given addresses the current ones.
void useAddresses(const std::string& meta, const std::string& downloadAvatar,
                  const std::string& uploadAvatar);

// Profile 0 (test) also switches the package name and the login version to the test values, and no other
// profile restores them; 1 is the product, 2 the local server. Any other profile changes nothing and says
// so in the log. Returns whether the profile is known.
bool select(int profile);

// What a profile switch changes: the three current addresses, the package name and the login version.
struct Selection {
    std::string meta, downloadAvatar, uploadAvatar, packageName;
    int loginVersion = 0;
};
Selection current();
// Puts back what `current` read, as it was (no redirect applied again).
void restore(const Selection& selection);

// Sends the three current addresses, and every address made current after this, to another origin
// ("http://127.0.0.1:8080"), each keeping its path and query: the desktop's local server session uses it
// so that a fallback or a profile switch also reaches the local server. An address without a scheme and
// host is replaced by the origin alone. An empty origin ends the redirect for the addresses made current
// after it.
void redirectTo(const std::string& origin);

}  // namespace server_profile
