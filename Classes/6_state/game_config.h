#pragma once

#include <string>

#include "engine/math/Size.h"

// The configuration of the client as plain globals. Start values are set during static initialisation;
// start-up, the profile switch, the metadata handler and the lobby overwrite some of them on the GL thread.
namespace game_config {

// Fonts.
extern const std::string __GAMEFONT_TTF__;
extern const std::string __GAMEFONT_BOLD_TTF__;
extern const std::string __GAMEFONT_ITALIC_BOLD_TTF__;
extern const std::string __COIN_MINUS_FONT__;
extern const std::string __COIN_PLUS_FONT__;
extern const std::string __BUTTON_FONT__;
extern const std::string __DIEM_FONT__;
extern const std::string __SF_SEMIBOLD_FONT__;
extern const std::string __SF_TITLE_FONT__;
extern const std::string __SF_30_FONT__;
extern const std::string __INGAME_FONT__;

// Fixed sizes of the layout.
extern const engine::Size __CARD_SIZE__;              // the card widget's content size
extern const engine::Size __PLAYER_CONTENTSIZE__;     // the seat widget's content size
extern const engine::Size __DESIGN_RESOLUTIONSIZE__;  // the design resolution

// (16 / 9) divided by the window's aspect ratio; set by start-up.
extern float __SCALE_FACTOR__;

// Game server and login.
extern std::string __HOST__;  // dotted IPv4 address from the metadata; empty until it arrives
extern int __PORT__;
extern std::string __ZONE__;
extern int __VERSION_LOGIN__;
extern std::string PACKAGE_NAME;

// Metadata and avatar addresses of the three server profiles. The two product metadata addresses carry the
// start values of PACKAGE_NAME and __VERSION_LOGIN__ and do not follow later changes of them.
extern std::string __PRODUCT_META_K7__;
extern std::string __PRODUCT_URL_DOWNLOAD_AVATAR_K7__;
extern std::string __PRODUCT_URL_UPLOAD_AVATAR_K7__;
extern std::string __PRODUCT_META__;
extern std::string __PRODUCT_URL_DOWNLOAD_AVATAR__;
extern std::string __PRODUCT_URL_UPLOAD_AVATAR__;
extern std::string __TEST_META__;
extern std::string __TEST_URL_DOWNLOAD_AVATAR__;
extern std::string __TEST_URL_UPLOAD_AVATAR__;
extern std::string __LOCAL_META__;
extern std::string __LOCAL_URL_DOWNLOAD_AVATAR__;
extern std::string __LOCAL_URL_UPLOAD_AVATAR__;

// The addresses in use; empty until start-up selects a profile.
extern std::string __CURRENT_META__;
extern std::string __CURRENT_URL_DOWNLOAD_AVATAR__;
extern std::string __CURRENT_URL_UPLOAD_AVATAR__;

// Texts from the server metadata.
extern std::string __FORGETPASS_SHORCODE__;
extern std::string __FORGETPASS_COMMAND__;
extern std::string __PHONE__;
extern std::string __FBSUPPORT__;
extern std::string __FB_PAGEID__;

// Values from the server's game configuration ("cfg").
extern int STARTGAMECOUNTDOWNSECONDS;
extern int TRANSFERFEEPERCENT;
extern int AGENCYTRANSFERFEEPERCENT;

// Flags.
extern bool __SELECT_GAME__;
extern bool __GET_DEEP_LINK__;

// Sets the zone name; start-up calls it once.
void setup();

}  // namespace game_config
