/*
 * Runs one server connection on its own thread, from TCP connect to the final event. Run connects,
 * lets Handshake agree on a token and a size limit, then stays in Serve until the connection ends
 * or Stop is called. Serve moves packets from outbox_ to the stream, sends pings and passes each
 * decoded message to HandleMessage, which turns it into an event for the sink. Send works on the
 * caller's thread and shares with the network thread only outbox_, under its mutex, the atomics
 * and the token. Every wait in poll also watches wakeup_, so Send and Stop can interrupt it.
 */
#include "sfs2x/net/ClientSession.h"

#include <poll.h>

#include "sfs2x/Log.h"
#include "sfs2x/SFSObject.h"
#include "sfs2x/SFSRoom.h"

namespace Sfs2X {
namespace Net {

namespace {

constexpr const char* kApiVersion = "1.7.8";
constexpr const char* kClientDescription = "C++ client";
// A server that does not read lets the write buffer grow to this size before the session is given up.
constexpr std::size_t kMaxPendingWrite = 32u << 20;

// The value ends up behind a shared_ptr<void>, so a reader must cast back to exactly the deduced
// type: an error code is a std::int16_t, a user id a std::int32_t. Text has to be passed as
// std::string, because a literal would be stored as a const char*.
template <typename T>
boost::shared_ptr<void> Param(T value) {
    return boost::make_shared<T>(std::move(value));
}

// The text of a refused request: the server's error parameters, or its code when it sent none.
std::string ErrorText(const ISFSObject& params, std::int16_t code) {
    auto texts = params.GetUtfStringArray("ep");
    // Code 7 without texts gives "Error 7"; the texts "a" and "b" give "a b".
    if (!texts || texts->empty()) return "Error " + std::to_string(code);
    std::string text;
    for (const auto& part : *texts) text += (text.empty() ? "" : " ") + part;
    return text;
}

// The parameters of a LOGIN_ERROR or ROOM_JOIN_ERROR event.
boost::shared_ptr<EventParams> ErrorParams(const ISFSObject& params, std::int16_t code) {
    return boost::make_shared<EventParams>(
        EventParams{{"errorMessage", Param(ErrorText(params, code))}, {"errorCode", Param(code)}});
}

// The room a ROOM_JOIN reply describes: "r" is an array whose first two elements are its id and name.
boost::shared_ptr<Room> RoomFromJoinReply(const ISFSObject& params) {
    auto data = params.GetSFSArray("r");
    if (!data) return nullptr;
    auto id = data->GetInt(0);
    auto name = data->GetUtfString(1);
    // Only the id is required, since joinedRooms_ is keyed by it; a missing name becomes an empty
    // one.
    if (!id) return nullptr;
    return boost::make_shared<SFSRoom>(*id, name ? *name : std::string());
}

}  // namespace

ClientSession::ClientSession(SessionSettings settings, EventSink sink)
    : settings_(std::move(settings)),
      sink_(std::move(sink)),
      maxMessageSize_(Protocol::kDefaultMaxMessageSize) {
    // Started in the body, when all other members are constructed, because Run uses them at once.
    thread_ = std::thread([this] { Run(); });
}

ClientSession::~ClientSession() {
    Stop();
}

// The flag is set before the signal, so the woken thread finds it and leaves its loop. connected_
// is cleared after the join because Run may still set it to true while stopping. A second call
// finds nothing to join, which the destructor relies on. It must not be called from the sink: that
// runs on the network thread, which cannot join itself.
void ClientSession::Stop() {
    stopping_ = true;
    wakeup_.Signal();
    if (thread_.joinable()) thread_.join();
    connected_ = false;
}

void ClientSession::Deliver(const char* type, boost::shared_ptr<EventParams> params) {
    // Keeps the session silent once Stop has begun, even if the network thread is still finishing
    // a message.
    if (stopping_) return;
    sink_(boost::make_shared<SFSEvent>(type, std::move(params)));
}

void ClientSession::Send(const IRequest& request) {
    if (!connected_) {
        Log("request %d/%d dropped: not connected", request.Controller(), request.Action());
        return;
    }
    Protocol::Message message;
    message.controller = request.Controller();
    message.action = request.Action();
    message.params = request.SessionParameters(sessionToken_);
    std::vector<std::uint8_t> payload;
    std::string error;
    // Encoding is done before the lock is taken, so the network thread waits for outboxMutex_ only
    // while a finished payload is appended.
    if (!Protocol::EncodeMessage(message, payload, error)) {
        Log("request %d/%d dropped: %s", message.controller, message.action, error.c_str());
        return;
    }
    if (payload.size() > maxMessageSize_) {
        Log("request %d/%d dropped: %zu bytes exceed the server's maximum of %zu", message.controller,
            message.action, payload.size(), maxMessageSize_.load());
        return;
    }
    {
        std::lock_guard<std::mutex> lock(outboxMutex_);
        // Only whole packets enter outbox_, so Serve can append its content to the stream without
        // splitting one or mixing it with a ping.
        Protocol::AppendPacket(payload, Protocol::kNoCompression, outbox_);
    }
    // Without the signal the packet could sit in outbox_ until poll times out at the next ping.
    wakeup_.Signal();
}

void ClientSession::Run() {
    // One deadline for both stages: with 10 s allowed, a connect that takes 3 s leaves 7 s for the
    // handshake.
    const auto deadline = Clock::now() + settings_.connectTimeout;
    bool cancelled = false;
    std::string error;
    Fd fd = ConnectTcp(settings_.host, settings_.port, deadline, wakeup_.fd(), cancelled, error);
    if (!fd.valid()) {
        if (!cancelled) ConnectionFailed("connection", error);
        finished_ = true;
        return;
    }
    PacketStream stream(std::move(fd));
    if (!Handshake(stream, deadline, error)) {
        ConnectionFailed("handshake", error);
        finished_ = true;
        return;
    }
    // Set before the event is delivered, so a listener reacting to the success can already send.
    // finished_ comes last in every path, as it lets the owner destroy this session and start
    // another.
    connected_ = true;
    Deliver(SFSEvent::CONNECTION, boost::make_shared<EventParams>(EventParams{{"success", Param(true)}}));
    Serve(stream);
    finished_ = true;
}

void ClientSession::ConnectionFailed(const char* stage, const std::string& error) {
    // Handshake also returns false, without an error text, when it is being stopped; that must not
    // be reported as a failure.
    if (stopping_) return;
    Log("%s with %s:%d failed: %s", stage, settings_.host.c_str(), settings_.port, error.c_str());
    Deliver(SFSEvent::CONNECTION, boost::make_shared<EventParams>(EventParams{
                                      {"success", Param(false)}, {"errorMessage", Param(error)}}));
}

// Each turn writes what it can, looks for the reply among the messages read, then waits for the
// socket or the wakeup. Messages after the reply stay in the stream's reader, where Serve picks
// them up first.
bool ClientSession::Handshake(PacketStream& stream, Clock::time_point deadline, std::string& error) {
    Protocol::Message hello;
    hello.params = SFSObject::NewInstance();
    hello.params->PutUtfString("api", kApiVersion);
    hello.params->PutUtfString("cl", kClientDescription);
    hello.params->PutBool("bin", true);
    if (!stream.QueueMessage(hello, Protocol::kNoCompression, Protocol::kDefaultMaxMessageSize, error))
        return false;
    bool closed = false;
    for (;;) {
        if (stopping_) return false;
        if (!stream.WritePending(error)) return false;
        Protocol::Message reply;
        bool failed = false;
        while (stream.NextMessage(reply, failed, error)) {
            if (reply.controller != Protocol::kSystemController ||
                reply.action != Protocol::kActionHandshake) {
                Log("message %d/%d before the handshake ignored", reply.controller, reply.action);
                continue;
            }
            // The presence of "ec" marks a refusal, whatever its value.
            if (auto code = reply.params->GetShort("ec")) {
                error = "refused by the server (error " + std::to_string(*code) + ")";
                return false;
            }
            // The session token stays inside the session; it is never logged.
            if (auto token = reply.params->GetUtfString("tk")) sessionToken_ = *token;
            auto maxSize = reply.params->GetInt("ms");
            // An absent, zero or negative limit leaves the default in force; a larger one than the
            // ceiling is cut to it. The result bounds both what Send accepts and what the reader
            // takes in.
            if (maxSize && *maxSize > 0) {
                maxMessageSize_ = std::min<std::size_t>(static_cast<std::size_t>(*maxSize),
                                                        Protocol::kMaxMessageSizeCeiling);
            }
            stream.reader().SetMaxMessageSize(maxMessageSize_);
            return true;
        }
        if (failed) return false;
        // Tested after the messages are read, so that a reply followed directly by a close still
        // succeeds.
        if (closed) {
            error = "closed by the server during the handshake";
            return false;
        }
        if (Clock::now() >= deadline) {
            error = "no handshake reply in time";
            return false;
        }
        // POLLOUT is requested only while bytes are waiting; an idle socket is nearly always
        // writable and would make poll return at once, turning the loop into a busy one.
        pollfd fds[2] = {
            {stream.fd(), static_cast<short>(POLLIN | (stream.HasPendingWrite() ? POLLOUT : 0)), 0},
            {wakeup_.fd(), POLLIN, 0}};
        // An interrupted or timed-out poll leaves revents at 0 and falls through to the next turn,
        // where the deadline is checked.
        if (::poll(fds, 2, MillisecondsUntil(deadline)) < 0 && errno != EINTR) {
            error = "poll failed";
            return false;
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const auto status = stream.ReadAvailable(error);
            if (status == PacketStream::ReadStatus::kError) return false;
            // A reply that came with the close is still read on the next turn.
            if (status == PacketStream::ReadStatus::kClosed) closed = true;
        }
    }
}

// Leaves the loop with a reason when the connection ends, or returns directly when stopped. Only
// the first way reaches the two closing events.
void ClientSession::Serve(PacketStream& stream) {
    auto nextPing = Clock::now() + settings_.keepAliveInterval;
    std::string reason;
    std::string error;
    // Messages that came with the handshake reply are already read.
    if (!HandleReceived(stream)) reason = "protocol error";
    while (reason.empty()) {
        if (stopping_) return;
        {
            std::lock_guard<std::mutex> lock(outboxMutex_);
            if (!outbox_.empty()) {
                stream.QueueBytes(outbox_);
                outbox_.clear();
            }
        }
        // Pings follow the clock, not the traffic: with an interval of 20 s one is queued every 20
        // s even if requests were sent in between.
        if (Clock::now() >= nextPing) {
            Protocol::Message ping;
            ping.action = Protocol::kActionPingPong;
            ping.params = SFSObject::NewInstance();
            stream.QueueMessage(ping, Protocol::kNoCompression, maxMessageSize_, error);
            nextPing = Clock::now() + settings_.keepAliveInterval;
        }
        if (!stream.WritePending(error)) {
            Log("connection lost: %s", error.c_str());
            reason = "network error";
            break;
        }
        pollfd fds[2] = {
            {stream.fd(), static_cast<short>(POLLIN | (stream.HasPendingWrite() ? POLLOUT : 0)), 0},
            {wakeup_.fd(), POLLIN, 0}};
        if (::poll(fds, 2, MillisecondsUntil(nextPing)) < 0 && errno != EINTR) {
            reason = "network error";
            break;
        }
        // Drained before the next turn empties outbox_. A request queued in between leaves its
        // signal standing and costs one extra turn; draining after the outbox was taken could lose
        // the wakeup.
        if (fds[1].revents & POLLIN) wakeup_.Drain();
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const auto status = stream.ReadAvailable(error);
            // Comes before the status is examined, so messages that arrived just ahead of a close
            // or an error still raise their events before DISCONNECT.
            if (!HandleReceived(stream)) {
                reason = "protocol error";
                break;
            }
            if (status == PacketStream::ReadStatus::kClosed) {
                reason = "closed by the server";
                break;
            }
            if (status == PacketStream::ReadStatus::kError) {
                Log("connection lost: %s", error.c_str());
                reason = "network error";
                break;
            }
        }
        // The limit is 32 << 20 = 33554432 bytes, counted after this turn's write, so only data
        // the socket would not take is included.
        if (stream.PendingWriteBytes() > kMaxPendingWrite) {
            Log("connection lost: the server stopped reading");
            reason = "network error";
            break;
        }
    }
    if (stopping_) return;
    // Cleared first, so that listeners of the two events see the client as disconnected and
    // further requests are dropped.
    connected_ = false;
    Deliver(BitSwarmEvent::DISCONNECT,
            boost::make_shared<EventParams>(EventParams{{"reason", Param(reason)}}));
    Deliver(SFSEvent::CONNECTION_LOST,
            boost::make_shared<EventParams>(EventParams{{"reason", Param(reason)}}));
}

boost::shared_ptr<Room> ClientSession::KnownRoom(std::int32_t id) const {
    auto found = joinedRooms_.find(id);
    // The nameless room is not added to joinedRooms_, so a later join reply can still register the
    // full one.
    return found != joinedRooms_.end() ? found->second : boost::make_shared<SFSRoom>(id, "");
}

bool ClientSession::HandleReceived(PacketStream& stream) {
    Protocol::Message message;
    bool failed = false;
    std::string error;
    while (!stopping_ && stream.NextMessage(message, failed, error)) HandleMessage(message);
    if (failed) Log("protocol error from the server: %s", error.c_str());
    // A loop cut short by stopping_ also returns true; Serve then notices the flag itself.
    return !failed;
}

void ClientSession::HandleMessage(const Protocol::Message& message) {
    // The event parameters built below share the message's decoded values instead of copying them.
    const ISFSObject& params = *message.params;
    if (message.controller == Protocol::kExtensionController) {
        if (message.action != Protocol::kActionCallExtension) {
            Log("extension message with action %d ignored", message.action);
            return;
        }
        auto command = params.GetUtfString("c");
        auto body = params.GetSFSObject("p");
        if (!command || !body) {
            Log("extension response without its command or parameters dropped");
            return;
        }
        auto event = boost::make_shared<EventParams>(EventParams{{"cmd", command}, {"params", body}});
        auto roomId = params.GetInt("r");
        // With "r" absent or negative the event has no "room" entry at all, so listeners must look
        // for the key before using it.
        if (roomId && *roomId >= 0) (*event)["room"] = KnownRoom(*roomId);
        Deliver(SFSEvent::EXTENSION_RESPONSE, event);
        return;
    }
    if (message.controller != Protocol::kSystemController) {
        Log("message of unknown controller %d ignored", message.controller);
        return;
    }
    switch (message.action) {
        case Protocol::kActionLogin: {
            if (auto code = params.GetShort("ec")) {
                Deliver(SFSEvent::LOGIN_ERROR, ErrorParams(params, *code));
                return;
            }
            auto zone = params.GetUtfString("zn");
            auto user = params.GetUtfString("un");
            auto id = params.GetInt("id");
            if (!zone || !user || !id) {
                Log("login reply without zone, user name or user id dropped");
                return;
            }
            Deliver(SFSEvent::LOGIN, boost::make_shared<EventParams>(EventParams{
                                         {"zone", zone}, {"userName", user}, {"userId", Param(*id)}}));
            return;
        }
        case Protocol::kActionJoinRoom: {
            if (auto code = params.GetShort("ec")) {
                Deliver(SFSEvent::ROOM_JOIN_ERROR, ErrorParams(params, *code));
                return;
            }
            auto room = RoomFromJoinReply(params);
            if (!room) {
                Log("room-join reply without a room dropped");
                return;
            }
            // Recorded before the event goes out, so later messages for this id carry the named
            // room. Joining the same id again replaces the entry.
            joinedRooms_[room->Id()] = room;
            Deliver(SFSEvent::ROOM_JOIN, boost::make_shared<EventParams>(EventParams{{"room", room}}));
            return;
        }
        case Protocol::kActionPublicMessage: {
            auto roomId = params.GetInt("r");
            auto sender = params.GetInt("u");
            auto text = params.GetUtfString("m");
            if (!roomId || !sender || !text) {
                Log("public message without room, sender or text dropped");
                return;
            }
            // Listeners get an empty object when the sender attached none, so "data" is never
            // null. The cast gives both branches of the conditional the same type.
            auto data = params.GetSFSObject("p");
            Deliver(SFSEvent::PUBLIC_MESSAGE,
                    boost::make_shared<EventParams>(EventParams{
                        {"room", KnownRoom(*roomId)},
                        {"senderId", Param(*sender)},
                        {"message", text},
                        {"data",
                         data ? data : boost::static_pointer_cast<ISFSObject>(SFSObject::NewInstance())}}));
            return;
        }
        // Known replies that raise no event; listing them keeps them out of the log line below.
        case Protocol::kActionPingPong:
        case Protocol::kActionLogout:
        case Protocol::kActionLeaveRoom:
            return;
        default:
            Log("system message %d ignored", message.action);
            return;
    }
}

}  // namespace Net
}  // namespace Sfs2X
