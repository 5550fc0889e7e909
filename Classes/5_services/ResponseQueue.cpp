/*
 * Offers queued responses to consumers and cuts those that pile up. consume() counts the steps
 * that declined each entry; trim() compares these counts with the number of steps, turns them into
 * a time span for each entry, and cuts by cap and ceiling. entries_ and tallies_ run side by side,
 * so an insertion or removal has to change both at the same index.
 */
#include "5_services/ResponseQueue.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"

namespace {

// A code as it may stand in a log line: the server's codes are short, anything longer is cut.
std::string loggable(const std::string& cmd) {
    return cmd.substr(0, 32);
}

}  // namespace

void ResponseQueue::add(Response* response) {
    if (!response) {
        engine::log("GameTransition: a null response was not queued");
        return;
    }
    entries_.pushBack(response);
    tallies_.emplace_back();
}

bool ResponseQueue::consume(const Handler& handler, std::string* takenCode) {
    if (!handler) return false;
    ++steps_;
    std::size_t index = 0;
    while (index < entries_.size()) {
        Response* entry = entries_.at(index);
        // Held for the call: the handler may take it out of the queue through a nested scan.
        entry->retain();
        const bool taken = handler(entry->cmd.c_str(), entry->obj);
        const long position = entries_.at(index) == entry ? static_cast<long>(index) : entries_.getIndex(entry);
        if (taken) {
            if (takenCode) *takenCode = entry->cmd;
            if (position >= 0) {
                removeAt(static_cast<std::size_t>(position));
                // Called after the removal, so this position already holds the entry that stood
                // behind the taken one.
                declineBehind(static_cast<std::size_t>(position));
            }
            entry->release();
            return true;
        }
        if (position >= 0) {
            ++tallies_[static_cast<std::size_t>(position)].declined;
            index = static_cast<std::size_t>(position) + 1;
        }
        // Otherwise a nested scan took it: go on with the entry that has moved into its place.
        entry->release();
    }
    return false;
}

void ResponseQueue::trim(float frameSeconds) {
    // With no steps, every entry would pass the test below as 0 >= 0 and gain time that no screen
    // had judged.
    if (steps_ > 0) {
        // A stall of 2 s adds only 0.25 s, so at least 12 frames are needed to reach the 3 s span;
        // a zero or negative step adds nothing.
        const float frame = frameSeconds > 0 ? std::min(frameSeconds, kLongestFrameSeconds) : 0.0f;
        for (Tally& tally : tallies_) {
            // After 3 steps, an entry declined 3 times gains the frame, while one declined twice
            // drops back to 0.
            tally.passedOver = tally.declined >= steps_ ? tally.passedOver + frame : 0.0f;
            tally.declined = 0;
        }
        steps_ = 0;
    }

    std::unordered_map<std::string, std::size_t> untakenOfCode;
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        if (tallies_[index].untaken()) ++untakenOfCode[entries_.at(index)->cmd];
    }
    std::vector<bool> cut(entries_.size(), false);
    std::size_t cuts = 0;
    const auto cutAt = [&](std::size_t index, const char* why) {
        cut[index] = true;
        ++cuts;
        noteCut(entries_.at(index)->cmd, why);
    };
    // Oldest first, until each code is down to its cap.
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        if (!tallies_[index].untaken()) continue;
        std::size_t& untaken = untakenOfCode[entries_.at(index)->cmd];
        // With 35 untaken entries of a code, the count falls from 35 to 32 as the three oldest are
        // cut, and the rest stay.
        if (untaken <= kMaxUntakenPerCode) continue;
        --untaken;
        cutAt(index, "no screen takes them");
    }
    // Past the ceiling: the oldest untaken entries, then the oldest of any.
    for (const bool onlyUntaken : {true, false}) {
        // Marking does not shrink entries_, so the cuts are subtracted: 4100 entries with none cut
        // yet need 4 cuts.
        for (std::size_t index = 0; index < entries_.size() && entries_.size() - cuts > kMaxEntries; ++index) {
            if (cut[index] || (onlyUntaken && !tallies_[index].untaken())) continue;
            cutAt(index, "the queue is full");
        }
    }
    // Removal waits until all marks are set, because the loops above use the same index for the
    // marks, entries and tallies.
    if (cuts > 0) removeMarked(cut);
}

void ResponseQueue::restartSpans() {
    for (Tally& tally : tallies_) tally.passedOver = 0.0f;
}

void ResponseQueue::reportCuts() {
    for (const auto& [cmd, count] : cutsSinceReport_) {
        engine::log("GameTransition: %zu \"%s\" entries were cut from the queue since the last scene change", count,
                    loggable(cmd).c_str());
    }
    cutsSinceReport_.clear();
    codesCut_.clear();
}

void ResponseQueue::removeAt(std::size_t index) {
    entries_.erase(index);
    tallies_.erase(tallies_.begin() + static_cast<long>(index));
}

void ResponseQueue::declineBehind(std::size_t stop) {
    // At stop 0 no entry was declined in front, and at the end of the queue none is left behind to
    // count.
    if (stop == 0 || stop >= entries_.size()) return;
    // Every entry in front of the stop was offered to this step and declined.
    std::set<std::string> declinedCodes;
    for (std::size_t front = 0; front < stop; ++front) declinedCodes.insert(entries_.at(front)->cmd);
    for (std::size_t index = stop; index < entries_.size(); ++index) {
        if (declinedCodes.count(entries_.at(index)->cmd)) ++tallies_[index].declined;
    }
}

void ResponseQueue::noteCut(const std::string& cmd, const char* why) {
    ++cutsSinceReport_[cmd];
    // The insertion succeeds only for a code not yet in the set, so 100 cuts of one code between
    // reports give one line here and a count of 100 in reportCuts().
    if (codesCut_.insert(cmd).second) {
        engine::log("GameTransition: the oldest \"%s\" entries are being cut (%s); further cuts are counted",
                    loggable(cmd).c_str(), why);
    }
}

void ResponseQueue::removeMarked(const std::vector<bool>& cut) {
    engine::Vector<Response*> kept(entries_.size());
    std::vector<Tally> keptTallies;
    keptTallies.reserve(tallies_.size());
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        if (cut[index]) continue;
        // The new vector takes its reference before entries_ is replaced, so a kept response stays
        // alive throughout.
        kept.pushBack(entries_.at(index));
        keptTallies.push_back(tallies_[index]);
    }
    entries_ = std::move(kept);
    tallies_ = std::move(keptTallies);
}
