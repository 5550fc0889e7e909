/*
 * Connects an application thread to a network session through a queue of events. Connect creates a
 * ClientSession whose sink is Enqueue, so events arrive on the network thread and wait in queue_
 * under queueMutex_. ProcessEvents takes them out and calls the listeners on its caller's thread.
 * Disconnect ends the session and raises dropGeneration_, which tells a dispatch in progress to
 * stop.
 */
#include "sfs2x/SmartFox.h"

#include "sfs2x/Log.h"
#include "sfs2x/net/ClientSession.h"

namespace Sfs2X {

SmartFox::SmartFox() : SmartFox(false) {}

SmartFox::SmartFox(bool debug) : debug_(debug) {}

SmartFox::~SmartFox() {
    Disconnect();
}

void SmartFox::UseBlueBox(bool value) {
    initialised_ = true;
    if (value) Log("BlueBox (HTTP tunnelling) is not available; the client uses its socket");
}

void SmartFox::AddEventListener(const std::string& eventType,
                                boost::shared_ptr<EventListenerDelegate> listener) {
    if (listener) listeners_[eventType].push_back(std::move(listener));
}

void SmartFox::RemoveAllEventListeners() {
    listeners_.clear();
}

void SmartFox::Connect(const std::string& host, long port) {
    if (!initialised_) initialised_ = true;
    if (session_ && !session_->IsFinished()) {
        Log("Connect ignored: a connection is already being made or is up");
        return;
    }
    session_.reset();  // joins a finished network thread
    if (debug_) Log("connecting to %s:%ld", host.c_str(), port);
    Net::SessionSettings settings;
    settings.host = host;
    // A port outside 1 to 65535 becomes 0 before the cast, so 70000 is passed on as 0.
    settings.port = port > 0 && port <= 65535 ? static_cast<int>(port) : 0;
    settings.connectTimeout = connectTimeout_;
    settings.keepAliveInterval = keepAliveInterval_;
    session_ = std::make_unique<Net::ClientSession>(
        settings, [this](boost::shared_ptr<BaseEvent> event) { Enqueue(event); });
}

void SmartFox::Disconnect() {
    if (session_) {
        session_->Stop();
        session_.reset();
    }
    // Runs after the join, so no late event can enter the queue once it is cleared. The counter
    // covers the batch that ProcessEvents has already taken out of queue_.
    ++dropGeneration_;
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.clear();
}

bool SmartFox::IsConnected() const {
    return session_ && session_->IsConnected();
}

void SmartFox::Send(boost::shared_ptr<IRequest> request) {
    if (!request) return;
    if (!session_) {
        Log("request %d/%d dropped: not connected", request->Controller(), request->Action());
        return;
    }
    session_->Send(*request);
}

void SmartFox::Enqueue(boost::shared_ptr<BaseEvent> event) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.push_back(std::move(event));
}

void SmartFox::ProcessEvents() {
    // A listener may drop the last owner of this client (disconnecting and replacing it); keep it alive
    // until the dispatch returns.
    const boost::shared_ptr<SmartFox> keepAlive = weak_from_this().lock();
    std::deque<boost::shared_ptr<BaseEvent>> batch;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Swapping keeps the lock short: listeners run without it, and events queued meanwhile
        // wait for the next call.
        batch.swap(queue_);
    }
    const unsigned generation = dropGeneration_;
    for (const auto& event : batch) {
        if (dropGeneration_ != generation) return;
        auto found = listeners_.find(*event->Type());
        if (found == listeners_.end()) continue;
        // A copy: a listener may add listeners.
        const auto listeners = found->second;
        for (const auto& listener : listeners) {
            // Checked before each listener: if the first of three disconnects, the other two are
            // not called.
            if (dropGeneration_ != generation) return;
            listener->Invoke(event);
        }
    }
}

}  // namespace Sfs2X
