/*
 * Sets up the client's configuration during static initialisation, joining the deployment hosts
 * with fixed paths into metadata and avatar addresses for the product, test and local servers. The
 * current addresses start empty and are filled by server_profile, so a profile must be selected
 * before they are used. The rest are constants and plain globals with starting values.
 */
#include "6_state/game_config.h"

#include "6_state/DeploymentSettings.h"

// Every global of the configuration is defined in this one file, in dependency order: the metadata
// addresses below are built from PACKAGE_NAME and __VERSION_LOGIN__, which are defined before them. The
// hosts come from the deployment settings, which are function-local statics and safe to read here.
namespace game_config {
namespace {

// Adds no separator, so the path must bring its leading slash.
std::string address(const std::string& host, const std::string& path) {
    return "http://" + host + path;
}

// The test metadata is served on port 80 unless the host setting names its own port.
std::string withPort80(const std::string& host) {
    // "h" becomes "h:80", while "h:8080" stays as it is.
    return host.find(':') == std::string::npos ? host + ":80" : host;
}

std::string productMetaQuery(const std::string& packageName, int version) {
    // Package "p" and version 7 give "meta?d=a&i=p&&v=7".
    return "meta?d=a&i=" + packageName + "&&v=" + std::to_string(version);
}

}  // namespace

const std::string __GAMEFONT_TTF__ = "fonts/helveticaneue.ttf";
const std::string __GAMEFONT_BOLD_TTF__ = "fonts/helveticaneuebold.ttf";
const std::string __GAMEFONT_ITALIC_BOLD_TTF__ = "fonts/helveticaneuebolditalic.ttf";
const std::string __COIN_MINUS_FONT__ = "fonts/trucoin.fnt";
const std::string __COIN_PLUS_FONT__ = "fonts/congcoin.fnt";
const std::string __BUTTON_FONT__ = "fonts/sf_18_heavy.fnt";
const std::string __DIEM_FONT__ = "fonts/diem.fnt";
const std::string __SF_SEMIBOLD_FONT__ = "fonts/sf_18_semibold.fnt";
const std::string __SF_TITLE_FONT__ = "fonts/sf_title.fnt";
const std::string __SF_30_FONT__ = "fonts/sf_30.fnt";
const std::string __INGAME_FONT__ = "fonts/ingame.fnt";

const engine::Size __CARD_SIZE__(120.0f, 147.8f);
const engine::Size __PLAYER_CONTENTSIZE__(175.0f, 185.0f);
const engine::Size __DESIGN_RESOLUTIONSIZE__(1280.0f, 720.0f);

float __SCALE_FACTOR__ = 1.0f;

std::string __HOST__;
int __PORT__ = 443;
std::string __ZONE__ = "1w";
int __VERSION_LOGIN__ = 10901;
// Must stay above the metadata addresses: a string read before its own initialisation in this file
// would not be constructed yet.
std::string PACKAGE_NAME = "com.lomvarisketundax.w518";

// Built once at start. When server_profile::select later changes PACKAGE_NAME or
// __VERSION_LOGIN__, the query in this address keeps the old values.
std::string __PRODUCT_META_K7__ =
    address(deployment::productHost(), "/k7/" + productMetaQuery(PACKAGE_NAME, __VERSION_LOGIN__));
std::string __PRODUCT_URL_DOWNLOAD_AVATAR_K7__ = address(deployment::productHost(), "/uk7/u/");
std::string __PRODUCT_URL_UPLOAD_AVATAR_K7__ =
    address(deployment::productHost(), "/k7/account/upload-avatar");
// Profile 1 of server_profile uses this address and the two avatar addresses below it, which lie
// on the sibling host, not the _K7 ones.
std::string __PRODUCT_META__ =
    address(deployment::siblingHost(), "/r73/" + productMetaQuery(PACKAGE_NAME, __VERSION_LOGIN__));
std::string __PRODUCT_URL_DOWNLOAD_AVATAR__ = address(deployment::siblingHost(), "/ur73/u/");
std::string __PRODUCT_URL_UPLOAD_AVATAR__ = address(deployment::siblingHost(), "/r73/account/upload-avatar");
// The test and local queries carry their own fixed package and version, independent of the globals
// above.
std::string __TEST_META__ =
    address(withPort80(deployment::productTestHost()), "/k7/meta?d=i&v=10001&i=velk.atelier.k7");
std::string __TEST_URL_DOWNLOAD_AVATAR__ = address(deployment::siblingTestHost(), "/ur73/u/");
std::string __TEST_URL_UPLOAD_AVATAR__ = address(deployment::siblingTestHost(), "/r73/account/upload-avatar");
std::string __LOCAL_META__ =
    address(deployment::localMetaHost(), "/k7/meta?d=a&i=sg.gamelomvarisketundax.r73&&v=10000");
// Only the metadata of the local profile comes from the local host; its avatars use the product
// test host.
std::string __LOCAL_URL_DOWNLOAD_AVATAR__ = address(deployment::productTestHost(), "/uk7/u/");
std::string __LOCAL_URL_UPLOAD_AVATAR__ = address(deployment::productTestHost(), "/k7/account/upload-avatar");

// Written by server_profile through useAddresses and restore.
std::string __CURRENT_META__;
std::string __CURRENT_URL_DOWNLOAD_AVATAR__;
std::string __CURRENT_URL_UPLOAD_AVATAR__;

std::string __FORGETPASS_SHORCODE__;
std::string __FORGETPASS_COMMAND__;
std::string __PHONE__;
std::string __FBSUPPORT__;
std::string __FB_PAGEID__;

int STARTGAMECOUNTDOWNSECONDS = 0;
int TRANSFERFEEPERCENT = 0;
int AGENCYTRANSFERFEEPERCENT = 0;

bool __SELECT_GAME__ = false;
bool __GET_DEEP_LINK__ = false;

void setup() {
    // Puts the zone back to its starting value; no other setting is touched.
    __ZONE__ = "1w";
}

}  // namespace game_config
