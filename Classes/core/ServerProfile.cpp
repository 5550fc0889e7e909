/*
 * Chooses which set of server addresses the application uses, by copying one of the configured
 * sets into the current addresses in game_config. select() picks a set by number, and redirectTo()
 * moves the current and product sets to another server while keeping their paths. All of this is
 * shared global state, so code that read an address earlier has to read it again after a switch.
 */
#include "core/ServerProfile.h"

#include "core/game_config.h"
#include "engine/base/Log.h"

namespace server_profile {

void useAddresses(const std::string& meta, const std::string& downloadAvatar,
                  const std::string& uploadAvatar) {
    game_config::__CURRENT_META__ = meta;
    game_config::__CURRENT_URL_DOWNLOAD_AVATAR__ = downloadAvatar;
    game_config::__CURRENT_URL_UPLOAD_AVATAR__ = uploadAvatar;
}

namespace {

std::string withOrigin(const std::string& address, const std::string& origin) {
    const std::size_t scheme = address.find("://");
    if (scheme == std::string::npos) return origin;
    const std::size_t path = address.find('/', scheme + 3);
    return origin + (path == std::string::npos ? std::string() : address.substr(path));
}

}  // namespace

// The test and local sets are not rewritten, so a later select(0) or select(2) leaves the
// redirected server, while select(1) stays on it.
void redirectTo(const std::string& origin) {
    using namespace game_config;
    useAddresses(withOrigin(__CURRENT_META__, origin), withOrigin(__CURRENT_URL_DOWNLOAD_AVATAR__, origin),
                 withOrigin(__CURRENT_URL_UPLOAD_AVATAR__, origin));
    // The loading scene's fallback goes to the product addresses: they follow, so it reaches the same server.
    __PRODUCT_META__ = withOrigin(__PRODUCT_META__, origin);
    __PRODUCT_URL_DOWNLOAD_AVATAR__ = withOrigin(__PRODUCT_URL_DOWNLOAD_AVATAR__, origin);
    __PRODUCT_URL_UPLOAD_AVATAR__ = withOrigin(__PRODUCT_URL_UPLOAD_AVATAR__, origin);
}

bool select(int profile) {
    using namespace game_config;
    switch (profile) {
        // Only this profile also sets PACKAGE_NAME and __VERSION_LOGIN__; the other cases leave
        // both as they find them.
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

}  // namespace server_profile
