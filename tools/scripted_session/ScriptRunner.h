#pragma once

#include <chrono>
#include <memory>
#include <ostream>

#include "desktop/ScriptedSession.h"
#include "scripted_session/Script.h"
#include "scripted_session/SessionTrace.h"

namespace scripted_session {

// Plays a script against the running director: one frame, then the current step, until every step is
// done (exit code 0), a step fails or times out (1: it says what it waited for and dumps the screen), or
// the app ends first (1).
class ScriptRunner {
public:
    ScriptRunner(Script& script, localserver::LocalServer* server, platform::ScriptSettings settings,
                 std::ostream& out);

    // Runs one frame and the current step; false once the script is over.
    bool frame();
    // Runs frames until the script is over; returns the exit code.
    int run();
    int exitCode() const { return exitCode_; }
    double virtualTime() const { return context_.now; }

private:
    void fail(const std::string& why);
    // In fast mode: while a request the app sent has not reached the local server, the virtual clock
    // waits for it in real time, so that answers arrive as promptly in frames as on a device.
    void awaitRequestsInFlight();

    Script& script_;
    platform::ScriptSettings settings_;
    std::ostream& out_;
    StepContext context_;
    std::unique_ptr<SessionTrace> trace_;
    std::size_t next_ = 0;
    double stepStarted_ = 0;
    std::chrono::steady_clock::time_point stepStartedReal_;
    std::chrono::steady_clock::time_point nextTick_;
    long frames_ = 0;
    std::size_t requestsArrived_ = 0;
    int settleFrames_ = 0;
    // Whether the clock is being held for HTTP transfers under way, and since when (a second at the most
    // while any is under way without a pause).
    bool httpHolding_ = false;
    std::chrono::steady_clock::time_point httpHoldSince_;
    bool over_ = false;
    int exitCode_ = 0;
};

}  // namespace scripted_session
