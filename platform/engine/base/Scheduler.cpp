/*
 * Drives per-frame updates and timers from four owning lists: two that `update` walks and two that
 * hold new entries until they are merged. A record per target points at its live entries without
 * owning them, and each entry points back to its record for the paused flag. While `updating_` is
 * set, removal just marks an entry and additions wait, so the walked lists keep their shape;
 * `compactAndMergePending` then settles both. Posted functions are separate state, guarded by
 * their own mutex.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Frame steps are sums of floats; a due time missed by less than this still counts as reached.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

// Lists the target's entries that are still scheduled, whether merged or pending. A removed entry
// is unlinked at once, though its list may own it for longer. The paused flag covers the update
// and the timers together.
struct Scheduler::TargetRecord {
    UpdateEntry* update = nullptr;
    std::vector<TimerEntry*> timers;
    bool paused = false;
};

// `order` breaks ties between equal priorities. Once `removed` is set, `record` may point at an
// erased record, so `removed` has to be tested first.
struct Scheduler::UpdateEntry {
    Callback callback;
    TargetRecord* record = nullptr;
    int priority = 0;
    uint64_t order = 0;
    bool removed = false;
};

// `elapsed` counts towards the delay while `useDelay` is set and towards the next interval
// afterwards.
struct Scheduler::TimerEntry {
    Callback callback;
    TargetRecord* record = nullptr;
    std::string key;
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    unsigned int repeat = 0;
    unsigned int timesExecuted = 0;
    bool useDelay = false;
    bool removed = false;

    // Resets the whole clock but leaves `key`, `record` and `removed` alone. Negative times become
    // 0, and a zero delay skips the delay phase.
    void restart(Callback newCallback, float newInterval, unsigned int newRepeat, float newDelay) {
        callback = std::move(newCallback);
        interval = std::max(0.0f, newInterval);
        repeat = newRepeat;
        delay = std::max(0.0f, newDelay);
        useDelay = delay > 0;
        elapsed = 0;
        timesExecuted = 0;
    }
    // The first run is not a repeat: with `repeat` 2 the timer is exhausted when `timesExecuted`
    // reaches 3.
    bool exhausted() const { return repeat != kRepeatForever && timesExecuted > repeat; }
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// Creates an unpaused record for a new target. References to `unordered_map` elements survive
// rehashing, which lets entries keep the record's address while other targets come and go.
Scheduler::TargetRecord& Scheduler::recordFor(void* target) {
    return targets_[target];
}

// Erasing the record also drops the paused flag, so a target that loses its last entry starts
// unpaused when scheduled again.
void Scheduler::forgetIfEmpty(void* target) {
    auto it = targets_.find(target);
    if (it != targets_.end() && !it->second.update && it->second.timers.empty()) {
        targets_.erase(it);
    }
}

void Scheduler::schedulePerFrame(Callback callback, void* target, int priority, bool paused) {
    if (!callback) {
        log("Scheduler: per-frame update without a callback ignored");
        return;
    }
    TargetRecord& record = recordFor(target);
    if (record.update) {
        // Swapping the callback in place keeps the entry's turn among equal priorities. During a
        // pass that could destroy the function now running, so the entry is retired and a new one
        // queued instead; the same happens when the priority changes, as the list is sorted by it.
        if (record.update->priority == priority && !updating_) {
            record.update->callback = std::move(callback);
            // Passing false does not resume a target that is already paused.
            record.paused = record.paused || paused;
            return;
        }
        removeUpdateEntry(record.update);
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->callback = std::move(callback);
    entry->record = &record;
    entry->priority = priority;
    entry->order = nextUpdateOrder_++;
    record.update = entry.get();
    record.paused = record.paused || paused;
    pendingUpdates_.push_back(std::move(entry));
    if (!updating_) {
        compactAndMergePending();
    }
}

// Unlinks the entry from its record but leaves it in its list, since `update` may be iterating
// there. Callers may erase the record right afterwards.
void Scheduler::removeUpdateEntry(UpdateEntry* entry) {
    entry->removed = true;
    entry->record->update = nullptr;
    hasRemovedEntries_ = true;
    // Outside a pass the callback is dropped now, freeing what it captured before the next
    // compaction. During a pass it may be the function that is executing, so it lives until the
    // entry is erased.
    if (!updating_) {
        entry->callback = nullptr;
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end() || !it->second.update) {
        return;
    }
    removeUpdateEntry(it->second.update);
    forgetIfEmpty(target);
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.update;
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback) {
        log("Scheduler: callback \"%s\" without a function ignored", key.c_str());
        return;
    }
    TargetRecord& record = recordFor(target);
    record.paused = record.paused || paused;
    for (TimerEntry* timer : record.timers) {
        if (timer->key == key) {
            if (!updating_) {
                // Restarting in place keeps the timer's position in the running order.
                timer->restart(std::move(callback), interval, repeat, delay);
                return;
            }
            // The old entry may be the one running now: retire it and add a fresh one.
            removeTimerEntry(timer);
            // The removal has just changed `record.timers`, so the loop's iterators are no longer
            // valid and the loop must stop here.
            break;
        }
    }
    auto timer = std::make_unique<TimerEntry>();
    timer->record = &record;
    timer->key = key;
    timer->restart(std::move(callback), interval, repeat, delay);
    record.timers.push_back(timer.get());
    pendingTimers_.push_back(std::move(timer));
    if (!updating_) {
        compactAndMergePending();
    }
}

void Scheduler::schedule(Callback callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key);
}

// Works like `removeUpdateEntry`: the key is free for reuse at once, while the entry itself stays
// in its list until compaction.
void Scheduler::removeTimerEntry(TimerEntry* entry) {
    entry->removed = true;
    auto& timers = entry->record->timers;
    timers.erase(std::remove(timers.begin(), timers.end(), entry), timers.end());
    hasRemovedEntries_ = true;
    if (!updating_) {
        entry->callback = nullptr;
    }
}

void Scheduler::unschedule(const std::string& key, void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) {
        return;
    }
    for (TimerEntry* timer : it->second.timers) {
        if (timer->key == key) {
            removeTimerEntry(timer);
            break;
        }
    }
    forgetIfEmpty(target);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) {
        return false;
    }
    const auto& timers = it->second.timers;
    return std::any_of(timers.begin(), timers.end(), [&key](const TimerEntry* t) { return t->key == key; });
}

void Scheduler::unscheduleAllForTarget(void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) {
        return;
    }
    TargetRecord& record = it->second;
    if (record.update) {
        removeUpdateEntry(record.update);
    }
    // `removeTimerEntry` shrinks this vector, so the loop takes the last element until none is
    // left.
    while (!record.timers.empty()) {
        removeTimerEntry(record.timers.back());
    }
    // The removed entries still hold the address of this record. They are marked, and the pass
    // checks the mark before it reads the record.
    targets_.erase(it);
}

// The keys are copied first because each call below erases from `targets_`, which would invalidate
// an iterator over it.
void Scheduler::unscheduleAll() {
    std::vector<void*> targets;
    targets.reserve(targets_.size());
    for (const auto& entry : targets_) {
        targets.push_back(const_cast<void*>(entry.first));
    }
    for (void* target : targets) {
        unscheduleAllForTarget(target);
    }
}

// A target without a record is ignored: the pause is not remembered for entries scheduled later.
void Scheduler::pauseTarget(void* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) {
        it->second.paused = true;
    }
}

void Scheduler::resumeTarget(void* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) {
        it->second.paused = false;
    }
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

void Scheduler::runOnGLThread(std::function<void()> function) {
    if (!function) {
        return;
    }
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(function));
}

void Scheduler::performFunctionsInGLThread() {
    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        // Taking the whole batch under the lock and running it unlocked lets a posted function
        // call `runOnGLThread` without deadlocking on the mutex. What it posts lands in the
        // emptied queue.
        functions.swap(posted_);
    }
    for (auto& function : functions) {
        function();
    }
}

void Scheduler::discardPostedFunctions() {
    // Declared before the lock, so it is destroyed after the lock is released; destructors of
    // captured objects then run without the mutex held.
    std::vector<std::function<void()>> functions;
    std::lock_guard<std::mutex> lock(postedMutex_);
    functions.swap(posted_);
}

// Catches up after a long frame by calling back once per interval that has passed. With interval
// 0.5, 0.2 already elapsed and a `dt` of 1.0, the total of 1.2 gives two calls of 0.5 and carries
// 0.2 over.
void Scheduler::runTimer(TimerEntry& timer, double dt) {
    timer.elapsed += dt;
    if (timer.useDelay) {
        if (timer.elapsed + kTimeTolerance < timer.delay) {
            return;
        }
        timer.useDelay = false;
        // Time beyond the delay counts towards the first interval. With delay 1, interval 0.5 and
        // 1.6 elapsed, the callback gets 1, then 0.5, and 0.1 remains.
        timer.elapsed -= timer.delay;
        ++timer.timesExecuted;
        timer.callback(static_cast<float>(timer.delay));
        // The callback may have unscheduled or replaced this timer. The entry is still allocated,
        // because erasing waits for the end of the pass, so the flag can be read.
        if (timer.removed) {
            return;
        }
        if (timer.exhausted()) {
            removeTimerEntry(&timer);
            return;
        }
    }
    // Without an interval the callback runs once per frame with the time since its last run.
    const double interval = timer.interval > 0 ? timer.interval : timer.elapsed;
    while (timer.elapsed + kTimeTolerance >= interval) {
        timer.elapsed -= interval;
        ++timer.timesExecuted;
        timer.callback(static_cast<float>(interval));
        if (timer.removed) {
            return;
        }
        if (timer.exhausted()) {
            removeTimerEntry(&timer);
            return;
        }
        // The interval was set to the elapsed time, which is now used up; without this exit the
        // loop would keep running on a remainder of 0.
        if (timer.interval <= 0) {
            break;
        }
    }
}

// The paused flag is read as each entry comes up, so pausing a target from a callback also holds
// back its entries later in the same pass.
void Scheduler::update(float dt) {
    updating_ = true;
    for (const auto& entry : updates_) {
        if (!entry->removed && !entry->record->paused) {
            entry->callback(dt);
        }
    }
    // Timers removed during the pass stay in place (marked) until it ends, so indices stay valid.
    for (const auto& timer : timers_) {
        if (!timer->removed && !timer->record->paused) {
            runTimer(*timer, dt);
        }
    }
    // Must be cleared before the merge, so that later calls change the lists directly again.
    updating_ = false;
    compactAndMergePending();
}

void Scheduler::compactAndMergePending() {
    // Removed entries go before the merge, so one that was added and removed within the same pass
    // does not reach the live lists.
    if (hasRemovedEntries_) {
        auto removed = [](const auto& entry) { return entry->removed; };
        updates_.erase(std::remove_if(updates_.begin(), updates_.end(), removed), updates_.end());
        timers_.erase(std::remove_if(timers_.begin(), timers_.end(), removed), timers_.end());
        pendingUpdates_.erase(std::remove_if(pendingUpdates_.begin(), pendingUpdates_.end(), removed),
                              pendingUpdates_.end());
        pendingTimers_.erase(std::remove_if(pendingTimers_.begin(), pendingTimers_.end(), removed),
                             pendingTimers_.end());
        // Targets whose last entry went during the pass.
        for (auto it = targets_.begin(); it != targets_.end();) {
            it = (!it->second.update && it->second.timers.empty()) ? targets_.erase(it) : std::next(it);
        }
        hasRemovedEntries_ = false;
    }
    auto before = [](const std::unique_ptr<UpdateEntry>& a, const std::unique_ptr<UpdateEntry>& b) {
        return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
    };
    for (auto& entry : pendingUpdates_) {
        // `upper_bound` places an entry behind those of equal priority that came earlier: a new
        // priority 0 joining 0, 0, 5 goes just before the 5.
        auto position = std::upper_bound(updates_.begin(), updates_.end(), entry, before);
        updates_.insert(position, std::move(entry));
    }
    // The moved-from pointers left in the list are null and must be gone before the next
    // compaction dereferences them.
    pendingUpdates_.clear();
    for (auto& timer : pendingTimers_) {
        timers_.push_back(std::move(timer));
    }
    pendingTimers_.clear();
}

}  // namespace engine
