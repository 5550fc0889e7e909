/*
 * Converts between payload bytes and a Message through an envelope object that ObjectCodec decodes
 * or encodes.
 */
#include "sfs2x/protocol/Message.h"

#include "sfs2x/SFSObject.h"
#include "sfs2x/protocol/ObjectCodec.h"

namespace Sfs2X {
namespace Protocol {

bool DecodeMessage(const std::vector<std::uint8_t>& payload, Message& message, std::string& error) {
    auto envelope = DecodeObject(payload.data(), payload.size(), error);
    if (!envelope) return false;
    auto controller = envelope->GetByte("c");
    auto action = envelope->GetShort("a");
    auto params = envelope->GetSFSObject("p");
    // The message is written only after all three entries pass, so a failed decode leaves it as it
    // was.
    if (!controller || !action || !params) {
        error = "message without its controller, action or parameters";
        return false;
    }
    message.controller = *controller;
    message.action = *action;
    message.params = params;
    return true;
}

bool EncodeMessage(const Message& message, std::vector<std::uint8_t>& payload, std::string& error) {
    auto envelope = SFSObject::NewInstance();
    envelope->PutByte("c", message.controller);
    envelope->PutShort("a", message.action);
    // Null params go out as an empty object, because DecodeMessage rejects an envelope without
    // "p".
    envelope->PutSFSObject("p", message.params ? message.params : SFSObject::NewInstance());
    return EncodeObject(*envelope, payload, error);
}

}  // namespace Protocol
}  // namespace Sfs2X
