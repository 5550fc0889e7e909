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
// table reaches the lobby an hour later). What bounds the queue is what no screen takes, judged over a
// span of frames rather than one: an entry counts as untaken once every consumer has declined it on every
// frame for kUntakenAfterSeconds, so whatever a screen about to open would take (a table that opens 0.2 s
// after its join, a layer at the end of its opening animation) is still there when it comes, and each
// scene change starts every entry's span again. Once a frame (`trim`), the oldest untaken entries of a
// code beyond kMaxUntakenPerCode are cut, so dice results pushed while the dice layer is closed do not
// pile up for the whole session. An entry that a live screen has not reached yet (the backlog that the
// session hands over in one frame, which a table takes one entry a frame) is never cut by that rule; only
// the ceiling of kMaxEntries, the last guard against a server flooding a code that a screen does take,
// cuts such entries, and what no screen takes goes first.
//
// Consumers accept by code, so a consumer that declined an entry in its scan and then took one further on
// would have declined the later entries of the declined entry's code too: those count as declined by it
// although its scan stopped in front of them. Dice results mixed into a table's backlog are so known to be
// untaken while the table works through the backlog.
class ResponseQueue {
public:
    // A consumer's answer to one entry: true when it takes the entry.
    using Handler = std::function<bool(const char* cmd, std::shared_ptr<connection_object> obj)>;

    static constexpr std::size_t kMaxUntakenPerCode = 32;
    static constexpr std::size_t kMaxEntries = 4096;
    // How long every consumer must have passed an entry over, frame after frame, before it is untaken.
    static constexpr float kUntakenAfterSeconds = 3.0f;
    // The most one frame adds to a span: a stall, or the first frame back from the background, counts as
    // one ordinary frame and not as seconds in which the screens ran.
    static constexpr float kLongestFrameSeconds = 0.25f;

    // Appends at the back and holds a reference until a consumer takes the entry or it is cut. Null is
    // ignored with a log line.
    void add(Response* response);
    const engine::Vector<Response*>& entries() const { return entries_; }

    // The consumption step: offers the entries, oldest first, to the handler and removes the first one it
    // takes; returns whether one was taken (and its code, when asked). The handler may append entries,
    // consume from the queue itself or switch the scene: the offered entry stays alive for the call and is
    // removed by identity afterwards, never by a position that may have moved.
    bool consume(const Handler& handler, std::string* takenCode = nullptr);

    // Once a frame, before the session hands over what it received; `frameSeconds` is the time step of the
    // frame whose consumption steps it judges. An entry that every step since the last trim declined adds
    // the frame to its span, any other starts its span again; then untaken entries past the cap of their
    // code are cut, then entries past the ceiling, untaken ones first. A frame in which no consumer ran
    // tells nothing and leaves the spans as they were.
    void trim(float frameSeconds);

    // At a scene change: every entry's span starts again, for the screens of the new scene.
    void restartSpans();

    // Writes how many entries of each code were cut since the last report, a line a code, and starts the
    // count again (at a scene change). Between two reports the first cut of a code is said as it happens,
    // the others only counted.
    void reportCuts();

private:
    struct Tally {
        std::size_t declined = 0;  // consumption steps since the last trim that declined the entry
        float passedOver = 0;      // seconds of frames in a row in which every step declined it
        bool untaken() const { return passedOver >= kUntakenAfterSeconds; }
    };

    void removeAt(std::size_t index);
    // After a step took the entry at `stop`: the entries from `stop` on (which it did not reach) whose code
    // it declined in front of the stop count as declined by it.
    void declineBehind(std::size_t stop);
    void noteCut(const std::string& cmd, const char* why);
    // Removes the entries marked in `cut` (one flag an entry), keeping the others in their order.
    void removeMarked(const std::vector<bool>& cut);

    engine::Vector<Response*> entries_;
    std::vector<Tally> tallies_;  // one an entry, at the same position
    std::size_t steps_ = 0;       // consumption steps since the last trim
    std::set<std::string> codesCut_;
    std::map<std::string, std::size_t> cutsSinceReport_;
};
