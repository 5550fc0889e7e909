/*
 * Checks the order, parallel running, shutdown and error handling of ctpl::thread_pool, whose
 * tasks receive the index of the worker that runs them. Most tests keep the pool in an inner
 * scope: its destructor finishes the queued tasks and ends the workers, so the results can be read
 * after the brace without further waiting.
 */
#include "5_services/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace {

TEST(ThreadPool, OneWorkerRunsTasksOneAfterAnotherInPushOrder) {
    std::vector<int> order;
    std::atomic<int> running{0};
    std::atomic<int> overlaps{0};
    {
        ctpl::thread_pool pool(1);
        for (int i = 0; i < 500; ++i) {
            pool.push([&, i](int worker) {
                // fetch_add returns the value before the addition, so anything but 0 means that
                // another task was still running.
                if (running.fetch_add(1) != 0) overlaps++;
                EXPECT_EQ(worker, 0);
                order.push_back(i);  // only this worker touches it until the pool is gone
                running.fetch_sub(1);
            });
        }
    }
    ASSERT_EQ(order.size(), 500u);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(order[i], i);
    EXPECT_EQ(overlaps.load(), 0);
}

TEST(ThreadPool, TasksQueuedWhileEveryWorkerIsBusyRunWhenOneFrees) {
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    std::atomic<int> blocked{0};
    std::atomic<int> finished{0};
    std::mutex workersMutex;
    std::set<int> workers;
    ctpl::thread_pool pool(4);
    for (int i = 0; i < 4; ++i) {
        pool.push([&](int worker) {
            {
                std::lock_guard<std::mutex> lock(workersMutex);
                workers.insert(worker);
            }
            blocked++;
            gate.wait();
            finished++;
        });
    }
    while (blocked.load() < 4) std::this_thread::yield();
    std::promise<void> lastDone;
    pool.push([&](int) {
        finished++;
        lastDone.set_value();
    });
    // All four workers are held at the gate, so the fifth task can only be waiting in the queue.
    EXPECT_EQ(finished.load(), 0);
    release.set_value();
    lastDone.get_future().wait();
    // Read without the mutex, since each worker inserted its index before raising blocked, and the
    // test waited for all four.
    EXPECT_EQ(workers, (std::set<int>{0, 1, 2, 3}));
}

TEST(ThreadPool, DestructionRunsEveryQueuedTaskFirst) {
    std::atomic<int> ran{0};
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    {
        ctpl::thread_pool pool(2);
        for (int i = 0; i < 2; ++i) pool.push([&](int) { gate.wait(); });
        for (int i = 0; i < 1000; ++i) pool.push([&](int) { ran++; });
        // Must come before the brace, or the destructor would wait forever for the two held
        // workers.
        release.set_value();
    }
    EXPECT_EQ(ran.load(), 1000);
}

// The outer task may still be pushing when destruction begins, so the pool has to accept and run
// those tasks too.
TEST(ThreadPool, TasksPushedByATaskStillRunBeforeDestructionEnds) {
    std::atomic<int> ran{0};
    {
        ctpl::thread_pool pool(1);
        pool.push([&](int) {
            for (int i = 0; i < 10; ++i) pool.push([&](int) { ran++; });
        });
    }
    EXPECT_EQ(ran.load(), 10);
}

TEST(ThreadPool, AThrowingTaskIsLoggedAndTheWorkerGoesOn) {
    std::mutex linesMutex;
    std::vector<std::string> lines;
    engine::LogSink previous = engine::setLogSink([&](const std::string& line) {
        std::lock_guard<std::mutex> lock(linesMutex);
        lines.push_back(line);
    });
    std::atomic<int> ran{0};
    {
        ctpl::thread_pool pool(1);
        pool.push([](int) { throw std::runtime_error("decode failed"); });
        // An int isn't a std::exception and has no message, so the worker needs a catch for
        // everything else.
        pool.push([](int) { throw 42; });
        pool.push([&](int) { ran++; });
    }
    // Restored once the pool is gone, when no worker can log any more, and before the locals that
    // the sink refers to are destroyed.
    engine::setLogSink(previous);
    EXPECT_EQ(ran.load(), 1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("decode failed"), std::string::npos);
    EXPECT_NE(lines[1].find("threw"), std::string::npos);
}

}  // namespace
