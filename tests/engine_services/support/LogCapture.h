/*
 * Swaps itself in as the engine's log sink and puts the former sink back when destroyed. Lines may
 * arrive from other threads, so the sink and both readers take the same mutex.
 */
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace testsupport {

// Collects the engine's log lines for the life of the object.
class LogCapture {
public:
    LogCapture() {
        previous_ = engine::setLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(line);
        });
    }
    // Nested captures must end in reverse order, or a sink pointing at a destroyed object is
    // restored.
    ~LogCapture() { engine::setLogSink(previous_); }

    bool contains(const std::string& fragment) const {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const std::string& line : lines_) {
            if (line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    engine::LogSink previous_;
};

}  // namespace testsupport
