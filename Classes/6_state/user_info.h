#pragma once

#include <cstdint>
#include <string>

// The logged-in user, filled by the login response "auth". A new login overwrites it; logging out keeps the
// last user's values.
namespace user_info {

extern int userId;
extern std::string username;
extern std::string fullname;
extern std::string avatar;  // the full download or social-picture address
extern int64_t gold;
extern int coin;
extern int64_t fbId;  // -1 when the account has no social id
extern std::string mobile;
extern std::string sessionId;  // a secret: never log it
extern bool transferXuDisabled;
extern bool giftCodeDisabled;

}  // namespace user_info
