/*
 * Switches the current server addresses in game_config between profiles and can divert them to
 * another origin. select and redirectTo both go through useAddresses, which passes each address
 * through withOrigin, so a redirect stays in force across profile switches. current and restore
 * copy the state out and back without that step.
 */
#include "6_state/ServerProfile.h"

#include "6_state/game_config.h"
#include "engine/base/Log.h"

namespace server_profile {

namespace {

// The origin every address goes to instead of its own, once redirectTo has named one.
std::string& redirectOrigin() {
    static std::string origin;
    return origin;
}

std::string withOrigin(const std::string& address) {
    const std::string& origin = redirectOrigin();
    if (origin.empty()) return address;
    const std::size_t scheme = address.find("://");
    if (scheme == std::string::npos) return origin;
    // For an address starting with "http", the separator is at 4, so the search starts at 7, the
    // first host character, and skips the two slashes. What follows the host is kept; without a
    // path the origin stands alone.
    const std::size_t path = address.find('/', scheme + 3);
    return origin + (path == std::string::npos ? std::string() : address.substr(path));
}

}  // namespace

void useAddresses(const std::string& meta, const std::string& downloadAvatar,
                  const std::string& uploadAvatar) {
    game_config::__CURRENT_META__ = withOrigin(meta);
    game_config::__CURRENT_URL_DOWNLOAD_AVATAR__ = withOrigin(downloadAvatar);
    game_config::__CURRENT_URL_UPLOAD_AVATAR__ = withOrigin(uploadAvatar);
}

void redirectTo(const std::string& origin) {
    using namespace game_config;
    // Must be stored first, since useAddresses reads it through withOrigin.
    redirectOrigin() = origin;
    // The arguments are the very globals being assigned. This works because withOrigin builds a
    // new string and each global is computed only from itself.
    useAddresses(__CURRENT_META__, __CURRENT_URL_DOWNLOAD_AVATAR__, __CURRENT_URL_UPLOAD_AVATAR__);
}

bool select(int profile) {
    using namespace game_config;
    switch (profile) {
        case 0:
            useAddresses(__TEST_META__, __TEST_URL_DOWNLOAD_AVATAR__, __TEST_URL_UPLOAD_AVATAR__);
            PACKAGE_NAME = "sg.gamelomvarisketundax.r73";
            __VERSION_LOGIN__ = 10000;
            return true;
        case 1:
            useAddresses(__PRODUCT_META__, __PRODUCT_URL_DOWNLOAD_AVATAR__, __PRODUCT_URL_UPLOAD_AVATAR__);
            return true;
        case 2:
            useAddresses(__LOCAL_META__, __LOCAL_URL_DOWNLOAD_AVATAR__, __LOCAL_URL_UPLOAD_AVATAR__);
            return true;
        default:
            engine::log("server profile %d is unknown; the addresses stay as they are", profile);
            return false;
    }
}

Selection current() {
    using namespace game_config;
    // Filled by position, so the order must follow the members of Selection; swapped addresses
    // would still compile.
    return {__CURRENT_META__, __CURRENT_URL_DOWNLOAD_AVATAR__, __CURRENT_URL_UPLOAD_AVATAR__, PACKAGE_NAME,
            __VERSION_LOGIN__};
}

void restore(const Selection& selection) {
    using namespace game_config;
    __CURRENT_META__ = selection.meta;
    __CURRENT_URL_DOWNLOAD_AVATAR__ = selection.downloadAvatar;
    __CURRENT_URL_UPLOAD_AVATAR__ = selection.uploadAvatar;
    PACKAGE_NAME = selection.packageName;
    __VERSION_LOGIN__ = selection.loginVersion;
}

}  // namespace server_profile
