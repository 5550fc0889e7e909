/*
 * Defines the lobby's shared state as it stands before any login or server message. The flags and
 * numbers start from constants, while the cached lists start as empty objects that later code
 * replaces or edits.
 */
#include "6_state/lobby_info.h"

namespace lobby_info {

bool __LOGINED__ = false;
int __SHOW_DIALOG_DISCONNECT__ = 0;
int __GAME_TYPE__ = 1;
bool __SHOW_NOTI__ = true;
bool __MUSIC__ = true;
bool __VIBRATION__ = true;
bool __ENABLE_JAR__ = true;
int64_t __JAR__ = 0;
bool __ENABLE_NAP__ = false;
bool __ENABLE_DOI__ = false;
bool __ENABLE_DAILY__ = false;
bool __CHECK_MATCH__ = false;
std::string __MARQUEE__;

// Empty objects instead of null pointers: a lobby that reads a list before the server sent one
// finds no keys and gets empty values, with no null check needed.
std::shared_ptr<connection_object> roomSizeObj = std::make_shared<connection_object>();
std::shared_ptr<connection_object> chatmessagesObj = std::make_shared<connection_object>();
std::shared_ptr<connection_object> leaderboardObj = std::make_shared<connection_object>();
std::shared_ptr<connection_object> messagesObj = std::make_shared<connection_object>();
std::shared_ptr<connection_object> announcementsObj = std::make_shared<connection_object>();
std::shared_ptr<connection_object> topupConfigObj = std::make_shared<connection_object>();
std::shared_ptr<connection_object> cashOutObj = std::make_shared<connection_object>();
std::shared_ptr<connection_object> historiescashOutObj = std::make_shared<connection_object>();
std::shared_ptr<connection_object> dailycashOutObj = std::make_shared<connection_object>();

}  // namespace lobby_info
