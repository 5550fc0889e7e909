// libFuzzer target of the whole receive path: the bytes a server sends, through the protocol decoder, the
// conversion to the system's tree, the dispatcher's routes and the message flatteners, onto the response
// queue, which is then emptied the way a screen takes its entries.
//
// Input: one byte L (0..15 used), L bytes of command code, one byte choosing how the rest is carried, then
// the rest:
//   0  an encoded object: the response's parameters as the server would send them
//   1  a byte list under "m" (a protobuf message)
//   2  a byte list under the empty key
//   3  a single byte under the empty key
//   4  a byte list under "c"
//   5  a packet stream off the socket; every extension response in it goes the same road
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "4_net/GameTransition.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "4_net/Connector.h"
#include "4_net/ExtensionDispatcher.h"
#include "7_wire/connection_object.h"
#include "sfs2x/ByteArray.h"
#include "sfs2x/SFSObject.h"
#include "sfs2x/protocol/Message.h"
#include "sfs2x/protocol/ObjectCodec.h"
#include "sfs2x/protocol/Packet.h"

namespace {

void deliver(const std::string& cmd, const boost::shared_ptr<Sfs2X::ISFSObject>& params) {
    dispatchExtensionResponse(cmd, std::make_shared<connection_object>(Connector::convertSMFObject(params)));
}

// The extension responses of a packet stream, taken out of their envelopes as the client's session does.
void deliverStream(const std::uint8_t* data, std::size_t size) {
    Sfs2X::Protocol::PacketReader reader(64 * 1024);
    reader.Feed(data, size);
    std::vector<std::uint8_t> payload;
    std::string error;
    while (reader.Next(payload) == Sfs2X::Protocol::PacketReader::Status::kPacket) {
        Sfs2X::Protocol::Message message;
        if (!Sfs2X::Protocol::DecodeMessage(payload, message, error)) continue;
        if (message.controller != Sfs2X::Protocol::kExtensionController) continue;
        auto command = message.params->GetUtfString("c");
        auto body = message.params->GetSFSObject("p");
        if (command && body) deliver(*command, body);
    }
}

boost::shared_ptr<Sfs2X::ByteArray> bytes(const std::uint8_t* data, std::size_t size) {
    return boost::make_shared<Sfs2X::ByteArray>(std::vector<std::uint8_t>(data, data + size));
}

// Takes every queued entry as a screen would, reading each value of the tree.
void drainQueue() {
    auto* hub = GameTransition::getInstance();
    while (hub->consumeResponse([](const char*, std::shared_ptr<connection_object> obj) {
        if (!obj) std::abort();  // the queue never hands out a null tree
        return true;
    })) {
    }
    if (!hub->getResponseQueue().empty()) std::abort();
    engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t length = data[0] & 0x0f;
    if (size < 2 + length) return 0;
    const std::string cmd(reinterpret_cast<const char*>(data + 1), length);
    const std::uint8_t mode = data[1 + length];
    const std::uint8_t* rest = data + 2 + length;
    const std::size_t restSize = size - 2 - length;

    auto params = Sfs2X::SFSObject::NewInstance();
    std::string error;
    switch (mode % 6) {
        case 0:
            if (auto decoded = Sfs2X::Protocol::DecodeObject(rest, restSize, error)) deliver(cmd, decoded);
            break;
        case 1:
            params->PutByteArray("m", bytes(rest, restSize));
            deliver(cmd, params);
            break;
        case 2:
            params->PutByteArray("", bytes(rest, restSize));
            deliver(cmd, params);
            break;
        case 3:
            if (restSize > 0) params->PutByte("", rest[0]);
            deliver(cmd, params);
            break;
        case 4:
            params->PutByteArray("c", bytes(rest, restSize));
            deliver(cmd, params);
            break;
        default:
            deliverStream(rest, restSize);
            break;
    }
    drainQueue();
    return 0;
}
