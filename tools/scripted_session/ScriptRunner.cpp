#include "scripted_session/ScriptRunner.h"

#include <algorithm>
#include <thread>

#include "desktop/ScreenQuery.h"
#include "engine/base/Director.h"
#include "engine/network/HttpClient.h"
#include "localserver/LocalServer.h"
#include "sfs2x/protocol/Message.h"

namespace scripted_session {

using Clock = std::chrono::steady_clock;

ScriptRunner::ScriptRunner(Script& script, localserver::LocalServer* server, platform::ScriptSettings settings,
                           std::ostream& out)
    : script_(script), settings_(settings), out_(out) {
    context_.out = &out_;
    context_.server = server;
    trace_ = std::make_unique<SessionTrace>(out_, [this] { return context_.now; }, server, settings_.trace);
    stepStartedReal_ = Clock::now();
    nextTick_ = Clock::now();
}

void ScriptRunner::fail(const std::string& why) {
    const ScriptStep& step = *script_.steps[next_];
    out_ << step.file << ":" << step.line << ": " << why << "\n";
    platform::dumpScreen(out_);
    out_.flush();
    over_ = true;
    exitCode_ = 1;
}

bool ScriptRunner::frame() {
    if (over_) return false;
    engine::Director* director = engine::Director::getInstance();
    director->mainLoop(settings_.frameSeconds);
    ++frames_;
    context_.now += settings_.frameSeconds;
    trace_->afterFrame();
    if (next_ >= script_.steps.size()) {
        trace_->line("script done");
        over_ = true;
        return false;
    }
    if (director->hasEnded()) {
        fail("the app ended before the script did");
        return false;
    }
    ScriptStep& step = *script_.steps[next_];
    std::string failure;
    switch (step.advance(context_, failure)) {
        case ScriptStep::Progress::kDone:
            ++next_;
            stepStarted_ = context_.now;
            stepStartedReal_ = Clock::now();
            break;
        case ScriptStep::Progress::kFailed:
            fail(failure);
            return false;
        case ScriptStep::Progress::kWaiting: {
            const double waited = context_.now - stepStarted_;
            const double realWaited = std::chrono::duration<double>(Clock::now() - stepStartedReal_).count();
            const bool realTimeUp = !settings_.fast || realWaited >= std::min(step.timeout, settings_.realGrace);
            if (waited >= step.timeout && realTimeUp) {
                char seconds[32];
                std::snprintf(seconds, sizeof seconds, "%g", step.timeout);
                fail(std::string("timed out after ") + seconds + " s waiting for " + step.waitingFor());
                return false;
            }
            break;
        }
    }
    if (settings_.maxFrames > 0 && frames_ >= settings_.maxFrames && next_ < script_.steps.size()) {
        fail("the frame limit was reached waiting for " + script_.steps[next_]->waitingFor());
        return false;
    }
    if (settings_.fast) {
        awaitRequestsInFlight();
        std::this_thread::yield();  // the network and HTTP threads get the core now and then
    } else {
        nextTick_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings_.frameSeconds));
        if (nextTick_ < Clock::now()) nextTick_ = Clock::now();
        std::this_thread::sleep_until(nextTick_);
    }
    return true;
}

void ScriptRunner::awaitRequestsInFlight() {
    namespace Protocol = Sfs2X::Protocol;
    if (!context_.server) return;
    const std::size_t sent = trace_->requestsSent();
    if (sent > requestsArrived_) {
        const auto arrived = context_.server->WaitFor(
            [](const localserver::ReceivedRequest& request) {
                return request.controller == Protocol::kExtensionController ||
                       (request.controller == Protocol::kSystemController && request.action == Protocol::kActionLogin);
            },
            std::chrono::milliseconds(200), sent);
        // A request that never arrives (sent while not connected) holds the clock once, not for ever.
        requestsArrived_ = sent;
        if (arrived) settleFrames_ = 3;
    }
    // An HTTP answer (the metadata, a picture, an upload) holds the clock too, up to a second of real time
    // for the transfers under way, so that a busy machine does not let the loading run past its reply; a
    // reply the scenario delays longer still comes late.
    using engine::network::HttpClient;
    if (HttpClient::transfersUnderway() == 0) {
        httpHolding_ = false;
    } else {
        if (!httpHolding_) {
            httpHolding_ = true;
            httpHoldSince_ = Clock::now();
        }
        while (HttpClient::transfersUnderway() > 0 && Clock::now() - httpHoldSince_ < std::chrono::seconds(1))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The answers the server wrote at once are a loopback hop away: a few frames at a real-time pace.
    if (settleFrames_ > 0) {
        --settleFrames_;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

int ScriptRunner::run() {
    while (frame()) {
    }
    return exitCode_;
}

}  // namespace scripted_session
