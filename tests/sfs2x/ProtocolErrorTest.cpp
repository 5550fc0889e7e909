/*
 * Drives a SmartFox client against a scripted loopback server that sends hand-built bytes, and
 * checks how the client reacts to faults in them. The helpers build packets, a handshake reply and
 * nested payloads; the server writes them from its own thread once the client's handshake arrives,
 * while the test thread pumps the client and counts events in an EventLog. Framing and encoding
 * faults must end the session, while messages with unusable fields must be skipped. The server's
 * destructor joins a thread that waits for the client to close, so the tests call Disconnect
 * before the server goes out of scope.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>

#include <thread>

#include "SessionTestSupport.h"
#include "sfs2x/net/Socket.h"
#include "sfs2x/protocol/Message.h"
#include "sfs2x/protocol/ObjectCodec.h"
#include "sfs2x/protocol/Packet.h"

using namespace Sfs2X;
using namespace sessiontest;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Frames a payload as one packet. The default threshold leaves it uncompressed; the zlib bomb case
// passes 0 so that its payload is compressed.
Bytes Packet(const Bytes& payload, std::size_t compressAbove = Protocol::kNoCompression) {
    Bytes out;
    Protocol::AppendPacket(payload, compressAbove, out);
    return out;
}

// Controller and action keep the defaults of Message, which the client has to accept as a
// handshake reply. `ms` sets the size limit that the length cases exceed.
Bytes HandshakeReply(std::int32_t maxMessageSize) {
    Protocol::Message reply;
    reply.params = SFSObject::NewInstance();
    reply.params->PutUtfString("tk", "token");
    reply.params->PutInt("ct", 1024);
    reply.params->PutInt("ms", maxMessageSize);
    Bytes payload;
    std::string error;
    Protocol::EncodeMessage(reply, payload, error);
    return Packet(payload);
}

// A server that accepts one connection, waits for the handshake, answers it (unless told not to), sends
// `bytes`, and keeps the connection open until the client closes it.
class MisbehavingServer {
public:
    // The listener is bound before the thread starts, so port() is valid and a client can connect
    // as soon as the constructor returns. The thread gets its own copy of `bytes`.
    MisbehavingServer(Bytes bytes, bool answerHandshake) {
        std::string error;
        listener_ = Net::ListenOnLoopback(0, port_, error);
        thread_ = std::thread([this, bytes, answerHandshake] {
            // The wait is bounded so that the join in the destructor still returns when no client
            // ever connects.
            pollfd listening = {listener_.get(), POLLIN, 0};
            if (::poll(&listening, 1, 5000) != 1) return;
            Net::Fd connection(::accept(listener_.get(), nullptr, nullptr));
            std::uint8_t buffer[4096];
            if (::recv(connection.get(), buffer, sizeof buffer, 0) <= 0) return;
            // Reply and test bytes go out in one buffer, so a fault can reach the client directly
            // behind the handshake.
            Bytes out = answerHandshake ? HandshakeReply(1000) : Bytes();
            out.insert(out.end(), bytes.begin(), bytes.end());
            ::send(connection.get(), out.data(), out.size(), MSG_NOSIGNAL);
            // Reading on until the client closes keeps this side from closing first, which the
            // client would report as a closed connection instead of a protocol error. Five seconds
            // of silence also end the wait.
            pollfd open = {connection.get(), POLLIN, 0};
            while (::poll(&open, 1, 5000) == 1 && ::recv(connection.get(), buffer, sizeof buffer, 0) > 0) {
            }
        });
    }
    ~MisbehavingServer() { thread_.join(); }
    int port() const { return port_; }

private:
    Net::Fd listener_;
    int port_ = 0;
    std::thread thread_;
};

// Lays out an object by hand: its type byte, an entry count of 1, a key length of 1, the key `v`,
// then the given type and raw value. Nothing is checked, so types and lengths the encoder would
// not produce can be sent.
Bytes ObjectWithOneValue(std::uint8_t type, const Bytes& value) {
    Bytes bytes = {0x12, 0x00, 0x01, 0x00, 0x01, 'v', type};
    bytes.insert(bytes.end(), value.begin(), value.end());
    return bytes;
}

// An extension message whose parameters nest so that the whole payload is `levels` deep.
Bytes DeepMessage(int levels) {
    // The outer object has three entries: `a` is the short 13, `c` is the byte 1, and `p` is left
    // open for the object appended next.
    Bytes bytes = {0x12, 0x00, 0x03, 0x00, 0x01, 'a',  0x03, 0x00, 0x0D,
                   0x00, 0x01, 'c',  0x02, 0x01, 0x00, 0x01, 'p'};
    // Starts at 2 because the outer object and the empty innermost one are levels too. With
    // `levels` 3 the loop adds one object, giving outer, `n` holder and empty object.
    for (int i = 2; i < levels; ++i) bytes.insert(bytes.end(), {0x12, 0x00, 0x01, 0x00, 0x01, 'n'});
    bytes.insert(bytes.end(), {0x12, 0x00, 0x00});
    return bytes;
}

}  // namespace

TEST(ProtocolError, EveryFaultClosesTheConnectionAndIsReportedOnceAsLost) {
    Bytes truncated = ObjectWithOneValue(0x08, {0x00, 0x09, 'a', 'b'});  // a string of 9 bytes with 2 present
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The handshake announces a maximum of 1000. The length 0x07D0 is 2000, and no payload follows
    // it, so the client has to fail on the header alone instead of waiting for data.
    const std::vector<Case> cases = {
        {"no binary flag", {0x00, 0x00, 0x01, 0x12}},
        {"encrypted", {0xC0, 0x00, 0x03, 0x12, 0x00, 0x00}},
        {"blue-boxed", {0x90, 0x00, 0x03, 0x12, 0x00, 0x00}},
        {"length above the announced maximum", {0x80, 0x07, 0xD0}},
        {"big-sized length above the maximum", {0x88, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"truncated data", Packet(truncated)},
        {"unknown type id", Packet(ObjectWithOneValue(0x40, {}))},
        {"CLASS value", Packet(ObjectWithOneValue(0x13, {}))},
        {"nesting over the cap", Packet(DeepMessage(Protocol::kMaxNestingDepth + 1))},
        {"no envelope", Packet({0x12, 0x00, 0x00})},
        {"zlib bomb", Packet(Bytes(4u << 20, 0), 0)},
        {"broken zlib", {0xA0, 0x00, 0x04, 0x78, 0x9C, 0x01, 0x02}},
    };
    {
        // The same message one level shallower is accepted.
        MisbehavingServer server(Packet(DeepMessage(Protocol::kMaxNestingDepth)), true);
        SmartFox client;
        EventLog events(client);
        client.Connect("127.0.0.1", server.port());
        // The innermost object is empty and there is no command, so an accepted message raises no
        // event. Acceptance shows only in the connection staying up during the pumping that
        // follows.
        ASSERT_TRUE(PumpUntil(client, [&] {
            return events.Count(SFSEvent::EXTENSION_RESPONSE) == 0 && events.Count(SFSEvent::CONNECTION) == 1;
        }));
        PumpUntil(
            client, [] { return false; }, 30ms);
        EXPECT_EQ(events.Count(SFSEvent::CONNECTION_LOST), 0);
        client.Disconnect();
    }
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        MisbehavingServer server(test.bytes, true);
        SmartFox client;
        EventLog events(client);
        client.Connect("127.0.0.1", server.port());
        ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(SFSEvent::CONNECTION_LOST) == 1; }));
        // The predicate never holds, so this dispatches for the full 30 ms and gives a second loss
        // report time to appear before the counts are checked.
        PumpUntil(
            client, [] { return false; }, 30ms);
        EXPECT_EQ(events.Count(SFSEvent::CONNECTION), 1);
        EXPECT_EQ(events.Count(SFSEvent::CONNECTION_LOST), 1);
        EXPECT_EQ(events.Count(BitSwarmEvent::DISCONNECT), 1);
        EXPECT_EQ(*EventLog::Param<std::string>(events.First(SFSEvent::CONNECTION_LOST), "reason"),
                  "protocol error");
        EXPECT_FALSE(client.IsConnected());
        client.Disconnect();
    }
}

// The bytes of the first fault case arrive in place of the handshake reply. The session never
// began, so the log must hold a single failed CONNECTION and no CONNECTION_LOST.
TEST(ProtocolError, AFaultDuringTheHandshakeIsAFailedConnection) {
    MisbehavingServer server({0x00, 0x00, 0x01, 0x12}, false);
    SmartFox client;
    EventLog events(client);
    client.Connect("127.0.0.1", server.port());
    ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(SFSEvent::CONNECTION) == 1; }));
    client.Disconnect();
    EXPECT_FALSE(*EventLog::Param<bool>(events.First(SFSEvent::CONNECTION), "success"));
    EXPECT_EQ(events.entries.size(), 1u);
}

// Three packets travel back to back: one without `c`, one where `c` is an int, and a valid one.
// Receiving `ok` shows that the client passed over the first two without losing its place in the
// stream.
TEST(ProtocolError, MessagesWithBadFieldsAreDroppedAndTheSessionGoesOn) {
    auto extension = [](boost::shared_ptr<ISFSObject> params) {
        Protocol::Message message;
        message.controller = 1;
        message.action = 13;
        message.params = params;
        Bytes payload;
        std::string error;
        Protocol::EncodeMessage(message, payload, error);
        return Packet(payload);
    };
    auto noCommand = SFSObject::NewInstance();
    noCommand->PutSFSObject("p", SFSObject::NewInstance());
    auto wrongType = SFSObject::NewInstance();
    wrongType->PutInt("c", 5);
    wrongType->PutSFSObject("p", SFSObject::NewInstance());
    auto good = SFSObject::NewInstance();
    good->PutUtfString("c", "ok");
    good->PutSFSObject("p", SFSObject::NewInstance());
    Bytes bytes = extension(noCommand);
    for (const auto& packet : {extension(wrongType), extension(good)})
        bytes.insert(bytes.end(), packet.begin(), packet.end());

    MisbehavingServer server(bytes, true);
    SmartFox client;
    EventLog events(client);
    client.Connect("127.0.0.1", server.port());
    ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(SFSEvent::EXTENSION_RESPONSE) == 1; }));
    EXPECT_EQ(*EventLog::Param<std::string>(events.First(SFSEvent::EXTENSION_RESPONSE), "cmd"), "ok");
    EXPECT_TRUE(client.IsConnected());
    client.Disconnect();
}
