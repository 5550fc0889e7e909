/*
 * Defines the user's shared values before the first login; both ids start at -1.
 */
#include "6_state/user_info.h"

namespace user_info {

int userId = -1;
std::string username;
std::string fullname;
std::string avatar;
int64_t gold = 0;
int coin = 0;
int64_t fbId = -1;
std::string mobile;
std::string sessionId;
bool transferXuDisabled = false;
bool giftCodeDisabled = false;

}  // namespace user_info
