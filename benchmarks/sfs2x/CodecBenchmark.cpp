// Encoding and decoding of a representative room state: the envelope of an extension response carrying
// a four-seat table (player records, the cards on the table, a betting history) and its protobuf bytes.
#include <benchmark/benchmark.h>

#include "sfs2x/SFSArray.h"
#include "sfs2x/SFSObject.h"
#include "sfs2x/protocol/Message.h"
#include "sfs2x/protocol/ObjectCodec.h"
#include "sfs2x/protocol/Packet.h"

using namespace Sfs2X;

namespace {

// The result has two levels: the inner object holds the room's fields, and the outer one wraps it
// under "p" next to the command "c". The inner object mixes scalars, strings, typed arrays and
// nested objects, so one message drives many branches of the codec.
Protocol::Message RoomState() {
    auto players = SFSArray::NewInstance();
    for (int seat = 0; seat < 4; ++seat) {
        auto player = SFSObject::NewInstance();
        player->PutInt("id", 100000 + seat);
        player->PutUtfString("n", "người chơi " + std::to_string(seat));
        // Seat 3 gets 4938271560492, which needs the 64-bit type; PutInt would not hold it.
        player->PutLong("g", 1234567890123LL * (seat + 1));
        player->PutByte("s", static_cast<std::uint8_t>(seat));
        player->PutBool("r", seat % 2 == 0);
        player->PutUtfString("a", "https://127.0.0.1/avatars/" + std::to_string(seat) + ".png");
        player->PutShort("c", 13);
        players->AddSFSObject(player);
    }
    auto params = SFSObject::NewInstance();
    // These 320 bytes alone take the payload past the 256 that BM_ReadPacket passes for its
    // compressed case. Being all equal they also deflate very well, so that case shows a better
    // ratio than varied data would.
    params->PutByteArray("m", boost::make_shared<ByteArray>(std::vector<std::uint8_t>(320, 0x2A)));
    params->PutInt("rid", 5);
    params->PutByte("gt", 2);
    params->PutLong("bet", 100000);
    params->PutSFSArray("pl", players);
    params->PutUtfString("tc", "0a1bP");
    params->PutIntArray("h", std::vector<std::int32_t>(20, 7));
    params->PutBoolArray("ready", {true, false, true, true});
    params->PutDouble("jar", 98765432.5);

    Protocol::Message message;
    message.controller = Protocol::kExtensionController;
    message.action = Protocol::kActionCallExtension;
    message.params = SFSObject::NewInstance();
    message.params->PutUtfString("c", "0");
    message.params->PutInt("r", 5);
    message.params->PutSFSObject("p", params);
    return message;
}

std::vector<std::uint8_t> Payload() {
    std::vector<std::uint8_t> payload;
    std::string error;
    Protocol::EncodeMessage(RoomState(), payload, error);
    return payload;
}

void BM_EncodeRoomState(benchmark::State& state) {
    // The message is built once, before the loop, so the timing covers encoding and not the
    // building of the tree.
    const auto message = RoomState();
    std::vector<std::uint8_t> payload;
    std::string error;
    for (auto _ : state) {
        // Each pass starts from an empty buffer, while clear() keeps the capacity the vector
        // already has.
        payload.clear();
        Protocol::EncodeMessage(message, payload, error);
        benchmark::DoNotOptimize(payload.data());
    }
    // The payload is cleared only at the start of a pass, so after the loop it still holds one
    // whole encoded message, and its size times the iterations gives the bytes written.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
    state.counters["bytes"] = static_cast<double>(payload.size());
}
BENCHMARK(BM_EncodeRoomState);

void BM_DecodeRoomState(benchmark::State& state) {
    const auto payload = Payload();
    std::string error;
    for (auto _ : state) {
        // A fresh message per pass means that nothing decoded earlier is reused; freeing the
        // decoded tree at the end of the pass is timed too.
        Protocol::Message message;
        benchmark::DoNotOptimize(Protocol::DecodeMessage(payload, message, error));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
}
BENCHMARK(BM_DecodeRoomState);

// The packet layer on top: framing, and inflating when the server compressed the payload.
void BM_ReadPacket(benchmark::State& state) {
    const bool compressed = state.range(0) != 0;
    std::vector<std::uint8_t> stream;
    // The packet is framed once outside the loop, so only the reading side is measured.
    Protocol::AppendPacket(Payload(), compressed ? 256 : Protocol::kNoCompression, stream);
    std::vector<std::uint8_t> payload;
    for (auto _ : state) {
        // A new reader starts without buffered bytes or a half-read header, so each pass does the
        // same work.
        Protocol::PacketReader reader;
        reader.Feed(stream.data(), stream.size());
        // One call is enough because the stream holds exactly one packet.
        benchmark::DoNotOptimize(reader.Next(payload));
    }
    state.counters["wire_bytes"] = static_cast<double>(stream.size());
}
// Argument 0 reads the plain packet and 1 the compressed one; comparing their wire_bytes shows
// what compression saves.
BENCHMARK(BM_ReadPacket)->Arg(0)->Arg(1);

}  // namespace
