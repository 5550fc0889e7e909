#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Runs the game's per-frame work on the GL thread. Each frame the director calls `update(dt)`, which first
// runs the per-frame updates (lowest priority value first, equal priorities in registration order), then
// the keyed callbacks that are due (in scheduling order).
//
// Targets are opaque keys (usually the object whose work it is); the scheduler never retains or touches them.
// A target's entries can be paused and resumed together. Scheduling and unscheduling from inside a callback
// is safe: a removed entry does not run again, not even later in the same frame, and an entry added during a
// frame first runs in the next one.
//
// `runOnGLThread` is the one thread-safe entry point: other threads post functions that run at the start of
// the next frame, in posting order.
class Scheduler {
public:
    using Callback = std::function<void(float)>;

    // Repeat count of a callback that runs until unscheduled.
    static constexpr unsigned int kRepeatForever = UINT_MAX - 1;
    // Priority of engine updates that must run before everything else.
    static constexpr int kPrioritySystem = INT_MIN;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls target->update(dt) every frame.
    template <class T>
    void scheduleUpdate(T* target, int priority, bool paused) {
        schedulePerFrame([target](float dt) { target->update(dt); }, target, priority, paused);
    }
    // One per-frame update per target: scheduling again replaces the callback and priority. With paused the
    // whole target is paused.
    void schedulePerFrame(Callback callback, void* target, int priority, bool paused);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(const void* target) const;

    // Keyed callback: runs after `delay` seconds, then every `interval` seconds (every frame when 0), in
    // total repeat + 1 times (or forever with kRepeatForever); the callback receives the time it stands for.
    // Scheduling a key the target already uses replaces that callback and restarts its clock.
    void schedule(Callback callback, void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    // Forever, without delay.
    void schedule(Callback callback, void* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Removes the target's per-frame update and keyed callbacks, and forgets its paused state.
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Thread-safe: queues a function for the start of the next frame.
    void runOnGLThread(std::function<void()> function);
    // Runs the functions posted so far, in posting order; the director calls it first thing in a frame.
    // Functions posted while these run wait for the next call.
    void performFunctionsInGLThread();
    // Drops the functions posted so far without running them (the director ending).
    void discardPostedFunctions();

    // One frame of per-frame updates and keyed callbacks.
    void update(float dt);

private:
    struct TargetRecord;
    struct UpdateEntry;
    struct TimerEntry;

    TargetRecord& recordFor(void* target);
    void forgetIfEmpty(void* target);
    void removeUpdateEntry(UpdateEntry* entry);
    void removeTimerEntry(TimerEntry* entry);
    void runTimer(TimerEntry& timer, double dt);
    void compactAndMergePending();

    std::unordered_map<const void*, TargetRecord> targets_;
    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    std::vector<std::unique_ptr<TimerEntry>> timers_;
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;
    std::vector<std::unique_ptr<TimerEntry>> pendingTimers_;
    uint64_t nextUpdateOrder_ = 0;
    bool updating_ = false;
    bool hasRemovedEntries_ = false;

    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
};

}  // namespace engine
