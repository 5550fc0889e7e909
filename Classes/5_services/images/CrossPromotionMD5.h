#pragma once

#include <string>

#include "5_services/images/crosspromotion.h"

// MD5 digest (RFC 1321) of a byte string. Constructing from a text computes and finalises the digest; a
// default-constructed digest is not finalised and gives an empty hexdigest.
class crosspromotion::MD5 {
public:
    MD5() = default;
    explicit MD5(const std::string& text);

    // The 32 lower-case hexadecimal digits of the digest, or an empty text when it is not finalised.
    std::string hexdigest() const;

private:
    unsigned char _digest[16] = {};
    bool _finalized = false;
};
