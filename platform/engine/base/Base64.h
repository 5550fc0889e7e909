#pragma once

#include <optional>
#include <string>

namespace engine {

// Standard base64 (RFC 4648 alphabet, '=' padding). Decoding ignores ASCII white space, as property lists
// wrap their data blocks; anything else outside the alphabet, or a bad length or padding, gives nullopt.
std::string base64Encode(const std::string& bytes);
std::optional<std::string> base64Decode(const std::string& text);

}  // namespace engine
