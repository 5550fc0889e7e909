// One frame of a full Tien len table, and one throw from its bytes to the table updated, on the table kit's
// director and stand-in art (no drawing: the frame is the engine's update and the screen's work). A frame
// of 60 per second has 16.7 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ProtoMessages/v2.game.tlmn.pb.h"
#include "ReadableCards.h"
#include "TableKit.h"
#include "engine/base/AutoreleasePool.h"
#include "2_games/tienlen/TLMNScreen.h"
#include "4_net/Connector.h"
#include "4_net/ExtensionDispatcher.h"
#include "7_wire/connection_object.h"
#include "sfs2x/SFSObject.h"
#include "sfs2x/protocol/Message.h"
#include "sfs2x/protocol/Packet.h"

namespace {

namespace pb = v2::game::message::protobuf::ingame;

constexpr const char* kHand = "3s 4h 5c 6d 7c 8d 9s 10d Jc Qh Ks As 2d";

// The table kit outside a test: its fixture set up by hand around the benchmark's loop.
class BenchTable : public table_kit::TableTest {
public:
    void TestBody() override {}

    TLMNScreen* openFullTable() {
        SetUp();
        table_kit::Room table;
        table.enableJar = true;
        table.jar = 123'456'789'000LL;
        room(table);
        TLMNScreen* screen = open<TLMNScreen>();
        pb::tlmn::PB_TLMN_RoomState state;
        state.set_state(1);
        for (int p = 0; p < 4; ++p) {
            auto* player = state.add_positions();
            player->set_position(p);
            player->set_userid(p == 0 ? 1 : 100 + p);
            player->set_username("người chơi " + std::to_string(p));
            player->set_gold(1'234'567'890LL * (p + 1));
        }
        serverSendsMessage("0", state);
        deliver();
        return screen;
    }

    void dealAgain() {
        pb::tlmn::PB_TLMN_DealCards d;
        d.set_cards(cards::wire(kHand));
        d.set_nextposition(1);
        serverSendsMessage("0d", d);
        step();
        for (int p = 1; p < 4; ++p) {
            serverSends("pm", table_kit::tree().integer("position", p).text("message", "nhanh lên nào!"));
        }
        deliver();
    }

    static pb::tlmn::PB_TLMN_ThrowCards throwMessage(int position, const std::string& set, bool newRound) {
        pb::tlmn::PB_TLMN_ThrowCards t;
        t.set_throwcards(cards::wire(set));
        t.set_throwposition(position);
        t.set_nextposition(position % 3 + 1);
        t.set_newround(newRound);
        return t;
    }

    void close() { TearDown(); }
    void frame() { step(); }
};

// Every frame of a running deal (13 cards flying in, 39 card backs to the counters, three chat bubbles, the
// jackpot label, four seats with turn rings); a new deal every 90 frames, outside the timing.
void BM_TableFrameDuringDeal(benchmark::State& state) {
    BenchTable table;
    table.openFullTable();
    int frames = 0;
    for (auto _ : state) {
        if (frames++ % 90 == 0) {
            state.PauseTiming();
            table.dealAgain();
            state.ResumeTiming();
        }
        table.frame();
    }
    table.close();
}
BENCHMARK(BM_TableFrameDuringDeal)->Unit(benchmark::kMicrosecond);

// The packet the server writes for a throw: the extension envelope {"c": "0t", "p": {"m": bytes}} framed
// as on the socket.
std::vector<std::uint8_t> throwPacket(int position, const std::string& set, bool newRound) {
    const std::string bytes = BenchTable::throwMessage(position, set, newRound).SerializeAsString();
    auto params = Sfs2X::SFSObject::NewInstance();
    params->PutByteArray("m", boost::make_shared<Sfs2X::ByteArray>(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
    auto envelope = Sfs2X::SFSObject::NewInstance();
    envelope->PutUtfString("c", "0t");
    envelope->PutSFSObject("p", params);
    Sfs2X::Protocol::Message message;
    message.controller = Sfs2X::Protocol::kExtensionController;
    message.action = Sfs2X::Protocol::kActionCallExtension;
    message.params = envelope;
    std::vector<std::uint8_t> payload, stream;
    std::string error;
    Sfs2X::Protocol::EncodeMessage(message, payload, error);
    Sfs2X::Protocol::AppendPacket(payload, Sfs2X::Protocol::kNoCompression, stream);
    return stream;
}

// One "0t" from another seat, from the bytes read off the socket: unframed, decoded, converted to the
// system's tree, through the dispatcher (parse, flatten, queue), and the frame in which the table takes it
// (the set flies to the table, the previous set moves up, the counter drops, the turn moves on).
void BM_ThrowFromSocketBytesToTable(benchmark::State& state) {
    BenchTable table;
    TLMNScreen* screen = table.openFullTable();
    table.dealAgain();
    const std::vector<std::string> sets = {"3c 4c 5h", "6c 7h 8c", "9c 10c Jh", "Qc Kh Ac"};
    std::vector<std::vector<std::uint8_t>> packets;
    for (std::size_t i = 0; i < 12; ++i) {
        packets.push_back(throwPacket(static_cast<int>(i % 3) + 1, sets[i % sets.size()], i % 4 == 0));
    }
    Sfs2X::Protocol::PacketReader reader;
    std::vector<std::uint8_t> payload;
    std::string error;
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& packet = packets[next++ % packets.size()];
        reader.Feed(packet.data(), packet.size());
        while (reader.Next(payload) == Sfs2X::Protocol::PacketReader::Status::kPacket) {
            Sfs2X::Protocol::Message message;
            if (!Sfs2X::Protocol::DecodeMessage(payload, message, error)) continue;
            auto command = message.params->GetUtfString("c");
            auto body = message.params->GetSFSObject("p");
            if (command && body) {
                dispatchExtensionResponse(*command, std::make_shared<connection_object>(Connector::convertSMFObject(body)));
            }
        }
        table.frame();
        engine::AutoreleasePool::getInstance()->clear();
    }
    if (screen->getTableSet().size() != 3) state.SkipWithError("the throws did not reach the table");
    table.close();
}
BENCHMARK(BM_ThrowFromSocketBytesToTable)->Unit(benchmark::kMicrosecond);

}  // namespace
