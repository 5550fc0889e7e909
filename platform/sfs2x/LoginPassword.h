#pragma once

#include <string>

namespace Sfs2X {

// What a login sends as "pw": the lowercase hexadecimal MD5 of the session token (the handshake's "tk")
// followed by the password, so the password itself never travels. An empty password stays empty.
std::string LoginPasswordHash(const std::string& sessionToken, const std::string& password);

}  // namespace Sfs2X
