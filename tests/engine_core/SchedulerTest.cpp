/*
 * Drives a scheduler by hand with fixed frame times and checks which callbacks ran, in what order
 * and in which frame. Callbacks come in two kinds, per-frame updates ordered by priority and keyed
 * timers with interval, repeat and delay, and both are registered against a target address. Each
 * test builds its own scheduler, and its callbacks write to locals captured by reference, which
 * therefore have to outlive the update calls. The target array supplies addresses only; its values
 * are not read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Scheduler.h"

namespace {

using engine::Scheduler;

// Distinct target addresses.
int targets[8];

TEST(Scheduler, UpdatesRunByPriorityThenRegistrationOrderBeforeKeyedCallbacks) {
    Scheduler scheduler;
    std::vector<std::string> calls;
    // Builds a callback that logs its name. The inner lambda keeps the bare pointer, so names have
    // to outlive the scheduler, as string literals do.
    auto record = [&calls](const char* name) { return [&calls, name](float) { calls.push_back(name); }; };
    // Registered first but expected last: keyed callbacks run after all per-frame updates,
    // whatever the registration order.
    scheduler.schedule(record("timer"), &targets[0], 0, false, "t");
    scheduler.schedulePerFrame(record("p1"), &targets[1], 1, false);
    scheduler.schedulePerFrame(record("p0-first"), &targets[2], 0, false);
    scheduler.schedulePerFrame(record("system"), &targets[3], Scheduler::kPrioritySystem, false);
    scheduler.schedulePerFrame(record("p0-second"), &targets[4], 0, false);
    scheduler.schedulePerFrame(record("p-5"), &targets[5], -5, false);
    scheduler.update(1.0f / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"system", "p-5", "p0-first", "p0-second", "p1", "timer"}));
}

TEST(Scheduler, ChangesMadeDuringAFrameAreSafeAndTakeEffectAsDocumented) {
    Scheduler scheduler;
    std::vector<std::string> calls;
    scheduler.schedulePerFrame(
        [&](float) {
            calls.push_back("a");
            scheduler.unscheduleUpdate(&targets[0]);  // itself
            scheduler.unscheduleUpdate(&targets[1]);  // a later one: must not run this frame
            // Priority -1 sorts ahead of this callback's 0, yet the entry has to wait for the next
            // frame, where it is the only per-frame update left.
            scheduler.schedulePerFrame([&](float) { calls.push_back("new"); }, &targets[2], -1, false);
        },
        &targets[0], 0, false);
    scheduler.schedulePerFrame([&](float) { calls.push_back("b"); }, &targets[1], 0, false);
    scheduler.schedule(
        [&](float) {
            calls.push_back("timer");
            scheduler.unscheduleAllForTarget(&targets[3]);
            // Added while the keyed callbacks are being run, so it too starts in the next frame.
            // The line before also removes "later", which is still waiting for its turn in this
            // frame.
            scheduler.schedule([&](float) { calls.push_back("timer2"); }, &targets[4], 0, false, "t");
        },
        &targets[3], 0, false, "t");
    scheduler.schedule([&](float) { calls.push_back("removed"); }, &targets[3], 0, false, "later");

    scheduler.update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "timer"}));
    calls.clear();
    scheduler.update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"new", "timer2"}));
    EXPECT_FALSE(scheduler.isUpdateScheduled(&targets[0]));
    EXPECT_FALSE(scheduler.isScheduled("later", &targets[3]));
}

TEST(Scheduler, ACallbackCanReplaceItselfUnderItsOwnKey) {
    Scheduler scheduler;
    int first = 0, second = 0;
    scheduler.schedule(
        [&](float) {
            ++first;
            // Same key and target as the callback now running, so this replaces it during its own
            // call. The new one waits a frame: over three updates the first runs once and the
            // second twice.
            scheduler.schedule([&](float) { ++second; }, &targets[0], 0, false, "k");
        },
        &targets[0], 0, false, "k");
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

// One timer set-up and the frames it should run in. The repeat value counts runs after the first,
// so 2 means three runs. A frame number appears several times when one long frame holds several
// due runs.
struct TimerCase {
    const char* name;
    float interval;
    unsigned int repeat;
    float delay;
    float dt;
    int frames;
    std::vector<int> expectedFrames;  // frames (from 1) in which the callback ran, once per run
};

class SchedulerTimers : public ::testing::TestWithParam<TimerCase> {};

TEST_P(SchedulerTimers, RunAtTheirDueFrames) {
    const TimerCase& c = GetParam();
    Scheduler scheduler;
    std::vector<int> ran;
    int frame = 0;
    scheduler.schedule([&](float) { ran.push_back(frame); }, &targets[0], c.interval, c.repeat, c.delay,
                       false, "k");
    // The counter is declared outside the loop because the callback captures it by reference and
    // records its value at the moment it runs.
    for (frame = 1; frame <= c.frames; ++frame) {
        scheduler.update(c.dt);
    }
    EXPECT_EQ(ran, c.expectedFrames);
    const bool finite = c.repeat != Scheduler::kRepeatForever;
    // A finite timer has to be gone from the scheduler after its last run, while one that repeats
    // forever stays registered.
    EXPECT_EQ(scheduler.isScheduled("k", &targets[0]), !finite);
}

const float kFrame = 1.0f / 60;
const unsigned int kForever = Scheduler::kRepeatForever;

// With 60 frames a second, a delay of 1.0 ends at frame 60 and an interval of 0.5 adds 30 frames
// each time, giving 60, 90, 120. In the long-frame case the first 0.35 s covers the runs due at
// 0.1, 0.2 and 0.3. The second frame reaches 0.7, where four more would be due, but a repeat of 4
// allows five runs in all, so only two happen.
INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerTimers,
    ::testing::Values(TimerCase{"EveryFrame", 0, kForever, 0, kFrame, 4, {1, 2, 3, 4}},
                      TimerCase{"Quarter", 0.25f, kForever, 0, kFrame, 61, {15, 30, 45, 60}},
                      TimerCase{"DelayThenTwoRepeats", 0.5f, 2, 1.0f, kFrame, 200, {60, 90, 120}},
                      TimerCase{"OnceAfterDelay", 0, 0, 0.1f, kFrame, 20, {6}},
                      TimerCase{"OnceNextFrame", 0, 0, 0, kFrame, 5, {1}},
                      TimerCase{"LongFrameCatchesUp", 0.1f, 4, 0, 0.35f, 2, {1, 1, 1, 2, 2}}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

TEST(Scheduler, ReschedulingAKeyRestartsItsClock) {
    Scheduler scheduler;
    int runs = 0;
    auto count = [&](float) { ++runs; };
    scheduler.schedule(count, &targets[0], 1.0f, false, "k");
    for (int i = 0; i < 50; ++i) scheduler.update(kFrame);
    // The first 50 frames make about 0.83 s, short of the 1 s interval. If the old clock went on,
    // the timer would fire 10 frames into the next loop; restarted, it needs a full 60 frames,
    // which the last loop completes.
    scheduler.schedule(count, &targets[0], 1.0f, false, "k");
    for (int i = 0; i < 50; ++i) scheduler.update(kFrame);
    EXPECT_EQ(runs, 0);
    for (int i = 0; i < 10; ++i) scheduler.update(kFrame);
    EXPECT_EQ(runs, 1);
}

TEST(Scheduler, PausedTargetsWaitAndResumeWhereTheyWere) {
    Scheduler scheduler;
    int updates = 0, timers = 0, other = 0;
    scheduler.schedulePerFrame([&](float) { ++updates; }, &targets[0], 0, false);
    scheduler.schedule([&](float) { ++timers; }, &targets[0], 0.5f, false, "k");
    scheduler.schedulePerFrame([&](float) { ++other; }, &targets[1], 0, false);
    for (int i = 0; i < 20; ++i) scheduler.update(kFrame);
    scheduler.pauseTarget(&targets[0]);
    EXPECT_TRUE(scheduler.isTargetPaused(&targets[0]));
    // These 60 frames are twice the timer's whole interval, so any time counted during the pause
    // would make it fire. The other target keeps running and goes from 20 to 80.
    for (int i = 0; i < 60; ++i) scheduler.update(kFrame);
    EXPECT_EQ(updates, 20);
    EXPECT_EQ(timers, 0);
    EXPECT_EQ(other, 80);
    scheduler.resumeTarget(&targets[0]);
    for (int i = 0; i < 10; ++i) scheduler.update(kFrame);
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(timers, 1);  // 20 + 10 frames of running time

    // Scheduling paused pauses the whole target; removing everything forgets the pause.
    scheduler.schedule([&](float) {}, &targets[2], 0, true, "p");
    EXPECT_TRUE(scheduler.isTargetPaused(&targets[2]));
    scheduler.unscheduleAllForTarget(&targets[2]);
    EXPECT_FALSE(scheduler.isTargetPaused(&targets[2]));
    scheduler.unscheduleAll();
    scheduler.update(kFrame);
    // 80 plus the 10 frames after the resume; the update after unscheduleAll() adds nothing.
    EXPECT_EQ(other, 90);
}

}  // namespace
