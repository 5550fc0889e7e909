#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Vector.h"
#include "5_services/Response.h"

class connection_object;

// The response queue: every server event, decoded extension response and local event waits here as a
// Response until a consumer takes it. Consumers take by command code, at most one entry each per frame,
// always the oldest they accept. GL thread only.
//
// Entries wait however long it takes for their screen (an announcement pushed while the player sits at a
// table reaches the lobby an hour later). What bounds the queue is what no screen takes: an entry counts
// as untaken once every consumption step that ran in a frame was offered it and declined it. Once a frame
// (`trim`), the oldest untaken entries of a code beyond kMaxUntakenPerCode are cut, so dice results pushed
// while the dice layer is closed do not pile up for the whole session. An entry that a live screen has not
// reached yet (the backlog that the session hands over in one frame, which a table takes one entry a frame)
// is never cut by that rule; only the ceiling of kMaxEntries, the last guard against a server flooding a
// code that a screen does take, cuts such entries, and untaken ones go first.
class ResponseQueue {
public:
    // A consumer's answer to one entry: true when it takes the entry.
    using Handler = std::function<bool(const char* cmd, std::shared_ptr<connection_object> obj)>;

    static constexpr std::size_t kMaxUntakenPerCode = 32;
    static constexpr std::size_t kMaxEntries = 4096;

    // Appends at the back and holds a reference until a consumer takes the entry or it is cut. Null is
    // ignored with a log line.
    void add(Response* response);
    const engine::Vector<Response*>& entries() const { return entries_; }

    // The consumption step: offers the entries, oldest first, to the handler and removes the first one it
    // takes; returns whether one was taken (and its code, when asked). The handler may append entries,
    // consume from the queue itself or switch the scene: the offered entry stays alive for the call and is
    // removed by identity afterwards, never by a position that may have moved.
    bool consume(const Handler& handler, std::string* takenCode = nullptr);

    // Once a frame, before the session hands over what it received: marks the entries that every
    // consumption step since the last trim declined as untaken, then cuts untaken entries past the cap of
    // their code, then the oldest entries past the ceiling. A frame in which no consumer ran tells nothing
    // and leaves the marks as they were.
    void trim();

    // Writes how many entries of each code were cut since the last report, a line a code, and starts the
    // count again (at a scene change). Between two reports the first cut of a code is said as it happens,
    // the others only counted.
    void reportCuts();

private:
    struct Tally {
        std::size_t declined = 0;  // consumption steps since the last trim that declined the entry
        bool untaken = false;      // every step of the last frame with any declined it
    };

    void removeAt(std::size_t index);
    void noteCut(const std::string& cmd, const char* why);
    // Removes the entries marked in `cut` (one flag an entry), keeping the others in their order.
    void removeMarked(const std::vector<bool>& cut);

    engine::Vector<Response*> entries_;
    std::vector<Tally> tallies_;  // one an entry, at the same position
    std::size_t steps_ = 0;       // consumption steps since the last trim
    std::set<std::string> codesCut_;
    std::map<std::string, std::size_t> cutsSinceReport_;
};
