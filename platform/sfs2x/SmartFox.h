#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include "sfs2x/Events.h"
#include "sfs2x/IRequest.h"
#include "sfs2x/Requests.h"
#include "sfs2x/SFSArray.h"
#include "sfs2x/SFSObject.h"
#include "sfs2x/SFSRoom.h"

namespace Sfs2X {

namespace Net {
class ClientSession;
}

// The client. It runs its network work on a thread of its own and works in queued mode: events raised
// there wait inside the client until ProcessEvents dispatches them on the calling thread. Every method is
// meant for one thread (the one that calls ProcessEvents); the client locks its event queue internally.
class SmartFox : public boost::enable_shared_from_this<SmartFox> {
public:
    SmartFox();
    explicit SmartFox(bool debug);
    ~SmartFox();
    SmartFox(const SmartFox&) = delete;
    SmartFox& operator=(const SmartFox&) = delete;

    // HTTP tunnelling is not available: true is refused with a log line. The first call initialises the
    // client (in queued mode); Connect initialises it too when it was never called.
    void UseBlueBox(bool value);
    bool UseBlueBox() const { return false; }

    // Listeners of one event type run in registration order.
    void AddEventListener(const std::string& eventType, boost::shared_ptr<EventListenerDelegate> listener);
    void RemoveAllEventListeners();

    // Returns at once; the network thread connects (within the connect timeout), performs the handshake
    // and queues exactly one CONNECTION event. Ignored while a connection is being made or is up.
    void Connect(const std::string& host, long port);
    // Stops and joins the network thread, also during a pending connect, and drops every event not yet
    // dispatched (also the rest of a ProcessEvents in progress). Safe to call at any time, repeatedly.
    void Disconnect();
    bool IsConnected() const;

    // Writes the request to the server after those sent before it; dropped while not connected.
    void Send(boost::shared_ptr<IRequest> request);

    // Dispatches the queued events on the calling thread, in arrival order.
    void ProcessEvents();

    // Tuning of the transport (defaults: 10 s to connect and shake hands, a keep-alive ping every 20 s).
    void SetConnectTimeout(std::chrono::milliseconds timeout) { connectTimeout_ = timeout; }
    void SetKeepAliveInterval(std::chrono::milliseconds interval) { keepAliveInterval_ = interval; }

private:
    void Enqueue(boost::shared_ptr<BaseEvent> event);

    bool debug_;
    bool initialised_ = false;
    std::chrono::milliseconds connectTimeout_{10000};
    std::chrono::milliseconds keepAliveInterval_{20000};
    std::map<std::string, std::vector<boost::shared_ptr<EventListenerDelegate>>> listeners_;
    std::unique_ptr<Net::ClientSession> session_;
    std::mutex queueMutex_;
    std::deque<boost::shared_ptr<BaseEvent>> queue_;
    // Raised by Disconnect so that a dispatch in progress stops.
    std::atomic<unsigned> dropGeneration_{0};
};

}  // namespace Sfs2X
