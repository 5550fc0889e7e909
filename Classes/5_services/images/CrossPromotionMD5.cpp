/*
 * Digests a text with OpenSSL on construction and spells the stored bytes in hexadecimal on
 * request.
 */
#include "5_services/images/CrossPromotionMD5.h"

#include <openssl/evp.h>

#include "engine/base/Log.h"

crosspromotion::MD5::MD5(const std::string& text) {
    unsigned int length = 0;
    _finalized = EVP_Digest(text.data(), text.size(), _digest, &length, EVP_md5(), nullptr) == 1 &&
                 length == sizeof(_digest);
    if (!_finalized) engine::log("crosspromotion: MD5 digest failed");
}

std::string crosspromotion::MD5::hexdigest() const {
    if (!_finalized) return {};
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * sizeof(_digest));
    for (unsigned char byte : _digest) {
        // The high half comes first: the byte 0xA7 becomes "a7", and a byte below 16 keeps its
        // leading zero.
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 0x0F]);
    }
    return hex;
}
