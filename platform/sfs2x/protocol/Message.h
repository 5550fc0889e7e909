#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "sfs2x/ISFSObject.h"

namespace Sfs2X {
namespace Protocol {

// Controllers and the system actions this library speaks.
constexpr std::uint8_t kSystemController = 0;
constexpr std::uint8_t kExtensionController = 1;
constexpr std::int16_t kActionHandshake = 0;
constexpr std::int16_t kActionLogin = 1;
constexpr std::int16_t kActionLogout = 2;
constexpr std::int16_t kActionJoinRoom = 4;
constexpr std::int16_t kActionPublicMessage = 7;
constexpr std::int16_t kActionCallExtension = 13;
constexpr std::int16_t kActionLeaveRoom = 14;
constexpr std::int16_t kActionPingPong = 29;

// One message: the envelope {"c": BYTE controller, "a": SHORT action, "p": SFS_OBJECT parameters}.
struct Message {
    std::uint8_t controller = kSystemController;
    std::int16_t action = 0;
    boost::shared_ptr<ISFSObject> params;
};

// Decodes a payload into a message; false (with `error` set) when the payload is not an object or lacks
// one of the three envelope entries with its type.
bool DecodeMessage(const std::vector<std::uint8_t>& payload, Message& message, std::string& error);
// Encodes a message into a payload; false when its parameters cannot be encoded.
bool EncodeMessage(const Message& message, std::vector<std::uint8_t>& payload, std::string& error);

}  // namespace Protocol
}  // namespace Sfs2X
