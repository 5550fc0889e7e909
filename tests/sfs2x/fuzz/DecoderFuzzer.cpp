// libFuzzer target of the decoder: arbitrary bytes as an object payload, as a packet stream and as a
// message. Whatever decodes must re-encode, and the re-encoding must decode to the same bytes again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "sfs2x/protocol/Message.h"
#include "sfs2x/protocol/ObjectCodec.h"
#include "sfs2x/protocol/Packet.h"

using namespace Sfs2X;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    if (auto object = Protocol::DecodeObject(data, size, error)) {
        std::vector<std::uint8_t> once;
        if (!Protocol::EncodeObject(*object, once, error)) std::abort();
        auto again = Protocol::DecodeObject(once.data(), once.size(), error);
        if (!again) std::abort();
        std::vector<std::uint8_t> twice;
        if (!Protocol::EncodeObject(*again, twice, error) || twice != once) std::abort();
    }

    Protocol::PacketReader reader(64 * 1024);
    reader.Feed(data, size);
    std::vector<std::uint8_t> payload;
    while (reader.Next(payload) == Protocol::PacketReader::Status::kPacket) {
        Protocol::Message message;
        Protocol::DecodeMessage(payload, message, error);
    }
    return 0;
}
