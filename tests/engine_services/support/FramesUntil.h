#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/testing/FrameClock.h"

namespace testsupport {

// Runs frames on the virtual clock until `done` holds, giving other threads (a transfer, a server) a moment
// between frames; false when it still does not hold after `limit` of real time.
inline bool runFramesUntil(const std::function<bool()>& done,
                           std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::testing::stepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testsupport
