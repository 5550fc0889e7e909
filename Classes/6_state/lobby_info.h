#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "7_wire/connection_object.h"

// The lobby's login state, settings flags, jackpot value and selected game.
namespace lobby_info {

extern bool __LOGINED__;
// What the reconnect dialog does: 0 automatic login, 1 the login form, 2 the lost-connection dialog.
extern int __SHOW_DIALOG_DISCONNECT__;
extern int __GAME_TYPE__;
// False once a table was joined: the next lobby refills its lists from the cached objects.
extern bool __SHOW_NOTI__;
extern bool __MUSIC__;      // sound effects on; stored under "t53music"
extern bool __VIBRATION__;  // stored under "t53vibration"
extern bool __ENABLE_JAR__;
extern int64_t __JAR__;  // money: 64-bit although the server sends 32 bits
extern bool __ENABLE_NAP__;
extern bool __ENABLE_DOI__;
extern bool __ENABLE_DAILY__;
extern bool __CHECK_MATCH__;
extern std::string __MARQUEE__;

// The last server lists, kept for the next lobby; each is replaced whole when a newer one arrives, except the
// cash-out history, which single entries also edit.
extern std::shared_ptr<connection_object> roomSizeObj;
extern std::shared_ptr<connection_object> chatmessagesObj;
extern std::shared_ptr<connection_object> leaderboardObj;
extern std::shared_ptr<connection_object> messagesObj;
extern std::shared_ptr<connection_object> announcementsObj;
extern std::shared_ptr<connection_object> topupConfigObj;
extern std::shared_ptr<connection_object> cashOutObj;
extern std::shared_ptr<connection_object> historiescashOutObj;
extern std::shared_ptr<connection_object> dailycashOutObj;

}  // namespace lobby_info
