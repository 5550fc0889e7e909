/*
 * Runs queued tasks on worker threads that sleep while there is nothing to do. push fills the
 * queue and wakes one worker, which keeps taking tasks until the queue is empty and then waits
 * again. The queue has its own lock; mutex_ only orders wake-ups against the workers' decision to
 * sleep.
 */
#include "5_services/ThreadPool.h"

#include <exception>

#include "engine/base/Log.h"

namespace ctpl {
namespace {

// An exception leaving a thread's function would end the process, so it stops here.
void runGuarded(const std::function<void(int)>& task, int index) {
    try {
        task(index);
    } catch (const std::exception& error) {
        engine::log("thread pool: a task on worker %d threw: %s", index, error.what());
    } catch (...) {
        engine::log("thread pool: a task on worker %d threw a non-standard exception", index);
    }
}

}  // namespace

// Workers start in the body, when all members they use already exist.
thread_pool::thread_pool(int count) {
    for (int index = 0; index < count; ++index) {
        threads_.push_back(std::make_unique<std::thread>([this, index] { work(index); }));
    }
}

thread_pool::~thread_pool() {
    {
        // Setting the flag under the lock means a worker about to sleep cannot miss the wake-up.
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
        wake_.notify_all();
    }
    for (auto& thread : threads_) {
        if (thread->joinable()) thread->join();
    }
    // Tasks pushed from elsewhere once every worker has ended are dropped with the queue.
    threads_.clear();
}

void thread_pool::push(const std::function<void(int)>& task) {
    // The task goes in before the lock is taken, so a worker either finds it in its check or is
    // already waiting when notified.
    queue_.push(task);
    std::lock_guard<std::mutex> lock(mutex_);
    wake_.notify_one();
}

void thread_pool::work(int index) {
    std::function<void(int)> task;
    bool popped = queue_.pop(task);
    while (true) {
        while (popped) {
            runGuarded(task, index);
            // Releases whatever the task captured before the worker looks for more work or sleeps.
            task = nullptr;
            popped = queue_.pop(task);
        }
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] {
            // Popping comes before the done_ test, so workers empty the queue before they end.
            popped = queue_.pop(task);
            return popped || done_.load();
        });
        if (!popped) return;
    }
}

}  // namespace ctpl
