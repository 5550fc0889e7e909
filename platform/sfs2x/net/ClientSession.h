#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "sfs2x/Events.h"
#include "sfs2x/IRequest.h"
#include "sfs2x/Room.h"
#include "sfs2x/net/PacketStream.h"
#include "sfs2x/net/Socket.h"

namespace Sfs2X {
namespace Net {

struct SessionSettings {
    std::string host;
    int port = 0;
    // Covers the TCP connect and the handshake.
    std::chrono::milliseconds connectTimeout{10000};
    // A ping is sent after this long without one, while connected.
    std::chrono::milliseconds keepAliveInterval{20000};
};

// One connection attempt and the session that follows, run on a network thread of its own. It raises
// exactly one CONNECTION event; after a successful one, at most one DISCONNECT and CONNECTION_LOST pair,
// when the connection ends other than by Stop. Events go to `sink` on the network thread.
class ClientSession {
public:
    using EventSink = std::function<void(boost::shared_ptr<BaseEvent>)>;

    ClientSession(SessionSettings settings, EventSink sink);
    // Stops and joins the network thread.
    ~ClientSession();

    // Ends the session at once, without events; returns when the network thread has finished.
    void Stop();
    bool IsConnected() const { return connected_; }
    // True once the thread has nothing more to do (connection failed, lost or stopped).
    bool IsFinished() const { return finished_; }

    // Encodes the request and queues it for the network thread. Dropped (with a log line) while not
    // connected or when it cannot be encoded within the server's maximum message size.
    void Send(const IRequest& request);

private:
    void Run();
    bool Handshake(PacketStream& stream, Clock::time_point deadline, std::string& error);
    // Reports the one failed CONNECTION, unless the session is being stopped.
    void ConnectionFailed(const char* stage, const std::string& error);
    void Serve(PacketStream& stream);
    void Deliver(const char* type, boost::shared_ptr<EventParams> params);
    // Handles every complete message read so far; false on a protocol error.
    bool HandleReceived(PacketStream& stream);
    void HandleMessage(const Protocol::Message& message);
    // The room joined under this id, or a room with the id and no name.
    boost::shared_ptr<Room> KnownRoom(std::int32_t id) const;

    SessionSettings settings_;
    EventSink sink_;
    Wakeup wakeup_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> connected_{false};
    std::atomic<bool> finished_{false};
    std::atomic<std::size_t> maxMessageSize_;
    // The handshake's token: written by the network thread before `connected_` turns true, read by Send
    // only after it saw `connected_`; it is never logged.
    std::string sessionToken_;
    std::mutex outboxMutex_;
    std::vector<std::uint8_t> outbox_;
    // Rooms joined in this session; used by the network thread only.
    std::map<std::int32_t, boost::shared_ptr<Room>> joinedRooms_;
    std::thread thread_;
};

}  // namespace Net
}  // namespace Sfs2X
