#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <boost/make_shared.hpp>

#include "sfs2x/SmartFox.h"

namespace sessiontest {

using namespace std::chrono_literals;

// Every event a client dispatched, with the thread it was dispatched on.
class EventLog {
public:
    struct Entry {
        std::string type;
        boost::shared_ptr<Sfs2X::EventParams> params;
        std::thread::id thread;
    };

    explicit EventLog(Sfs2X::SmartFox& client) {
        for (const char* type :
             {Sfs2X::SFSEvent::CONNECTION, Sfs2X::SFSEvent::CONNECTION_LOST, Sfs2X::SFSEvent::LOGIN,
              Sfs2X::SFSEvent::LOGIN_ERROR, Sfs2X::SFSEvent::ROOM_JOIN, Sfs2X::SFSEvent::ROOM_JOIN_ERROR,
              Sfs2X::SFSEvent::EXTENSION_RESPONSE, Sfs2X::SFSEvent::PUBLIC_MESSAGE,
              Sfs2X::BitSwarmEvent::DISCONNECT}) {
            client.AddEventListener(
                type,
                boost::make_shared<Sfs2X::EventListenerDelegate>(
                    [this](unsigned long long, boost::shared_ptr<Sfs2X::BaseEvent> event) {
                        entries.push_back({*event->Type(), event->Params(), std::this_thread::get_id()});
                    }));
        }
    }

    int Count(const std::string& type) const {
        int count = 0;
        for (const auto& entry : entries) count += entry.type == type;
        return count;
    }

    const Entry* First(const std::string& type) const {
        for (const auto& entry : entries) {
            if (entry.type == type) return &entry;
        }
        return nullptr;
    }

    template <typename T>
    static boost::shared_ptr<T> Param(const Entry* entry, const std::string& name) {
        if (!entry) return nullptr;
        auto found = entry->params->find(name);
        return found == entry->params->end() ? nullptr : boost::static_pointer_cast<T>(found->second);
    }

    std::vector<Entry> entries;
};

// Calls ProcessEvents on this thread until `done` holds or the time is up; the network thread needs real
// time to move bytes over loopback.
inline bool PumpUntil(Sfs2X::SmartFox& client, const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = 5000ms) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        client.ProcessEvents();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
}

// Connects to the local port and dispatches until the CONNECTION event; true when it succeeded.
inline bool ConnectTo(Sfs2X::SmartFox& client, EventLog& events, int port) {
    client.Connect("127.0.0.1", port);
    return PumpUntil(client, [&] { return events.Count(Sfs2X::SFSEvent::CONNECTION) == 1; }) &&
           *EventLog::Param<bool>(events.First(Sfs2X::SFSEvent::CONNECTION), "success");
}

}  // namespace sessiontest
