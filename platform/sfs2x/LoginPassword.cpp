/*
 * Computes the digest that stands in for a password at login, hashing token and password joined in
 * that order.
 */
#include "sfs2x/LoginPassword.h"

#include <openssl/evp.h>

namespace Sfs2X {

std::string LoginPasswordHash(const std::string& sessionToken, const std::string& password) {
    if (password.empty()) return std::string();
    const std::string text = sessionToken + password;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) return std::string();
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0x3f adds "3", then "f", so MD5's 16 bytes give 32 characters.
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 0x0f];
    }
    return hex;
}

}  // namespace Sfs2X
