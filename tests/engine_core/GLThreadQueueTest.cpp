/*
 * Checks the queue that carries functions from any thread to the one that runs the frames.
 * Functions are posted through the scheduler, wait there until a frame is stepped, and then run on
 * the stepping thread. The test thread steps the frames, so it plays the part of the GL thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "EngineFixture.h"

namespace {

class GLThreadQueue : public enginetest::EngineFixture {};

TEST_F(GLThreadQueue, FunctionsPostedFromOtherThreadsRunOnTheNextFrameInPostingOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    std::vector<std::vector<int>> seen(kThreads);  // touched on the GL thread only
    const std::thread::id glThread = std::this_thread::get_id();
    bool allOnGLThread = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                director_->getScheduler()->runOnGLThread([&, t, i] {
                    allOnGLThread = allOnGLThread && std::this_thread::get_id() == glThread;
                    seen[t].push_back(i);
                });
            }
        });
    }
    // Joining before the first frame means that all 800 functions are queued when it starts, so a
    // single frame must run them all.
    for (auto& thread : threads) thread.join();
    EXPECT_TRUE(seen[0].empty());  // nothing runs before a frame

    engine::testing::stepFrames(1);
    EXPECT_TRUE(allOnGLThread);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread));
        // Order is promised within each posting thread; how the four threads interleave is left
        // open, hence one list per thread.
        for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(seen[t][i], i);
    }
}

TEST_F(GLThreadQueue, FunctionsPostedWhileTheQueueRunsWaitForTheNextFrame) {
    std::vector<int> order;
    auto* scheduler = director_->getScheduler();
    scheduler->runOnGLThread([&] {
        order.push_back(1);
        // Posted from inside a running function, so it misses the current batch: the first frame
        // gives 1, 2 and the second adds 3. A function that reposts itself thus cannot keep a
        // frame from ending.
        scheduler->runOnGLThread([&] { order.push_back(3); });
    });
    scheduler->runOnGLThread([&] { order.push_back(2); });
    engine::testing::stepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    engine::testing::stepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(GLThreadQueue, PostingWhileFramesRunIsSafe) {
    constexpr int kPosts = 20000;
    std::atomic<bool> done{false};
    // A plain int is enough, because the posted functions run on the stepping thread and the
    // producer does not touch it.
    int ran = 0;
    std::thread producer([&] {
        for (int i = 0; i < kPosts; ++i) director_->getScheduler()->runOnGLThread([&] { ++ran; });
        done = true;
    });
    while (!done.load()) engine::testing::stepFrames(1);
    producer.join();
    // The loop may see the flag after a frame that missed the last posts, so one more frame
    // empties the queue before counting.
    engine::testing::stepFrames(1);
    EXPECT_EQ(ran, kPosts);
}

}  // namespace
