#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ctpl {
namespace detail {

// A double-ended queue of tasks with its own lock.
template <typename T>
class Queue {
public:
    void push(const T& value) {
        std::lock_guard<std::mutex> lock(mutex_);
        items_.push_back(value);
    }

    // Moves the front item into `value` and removes it; false when the queue is empty.
    bool pop(T& value) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (items_.empty()) return false;
        value = std::move(items_.front());
        items_.pop_front();
        return true;
    }

    bool empty() {
        std::lock_guard<std::mutex> lock(mutex_);
        return items_.empty();
    }

private:
    std::deque<T> items_;
    std::mutex mutex_;
};

}  // namespace detail

// A fixed set of worker threads that start queued tasks in the order they were pushed. A task receives the
// index of the worker running it. Destruction waits until every queued task has run. A task that throws is
// logged and the worker goes on with the next one.
class thread_pool {
public:
    explicit thread_pool(int count);
    ~thread_pool();

    thread_pool(const thread_pool&) = delete;
    thread_pool& operator=(const thread_pool&) = delete;

    void push(const std::function<void(int)>& task);

    int size() const { return static_cast<int>(threads_.size()); }

private:
    void work(int index);

    std::vector<std::unique_ptr<std::thread>> threads_;
    detail::Queue<std::function<void(int)>> queue_;
    std::atomic<bool> done_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
};

}  // namespace ctpl
