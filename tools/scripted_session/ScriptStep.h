#pragma once

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "scripted_session/ScriptLine.h"

namespace localserver {
class LocalServer;
}

namespace scripted_session {

// What a step may use while it runs.
struct StepContext {
    std::ostream* out = nullptr;
    // The local game server of the session, or null when the session has none.
    localserver::LocalServer* server = nullptr;
    // Virtual seconds since the script started.
    double now = 0;
    // How many requests the expectations met so far took, by their words: an expectation written twice
    // needs two requests.
    std::map<std::string, std::size_t> expectationsMet;
};

// One line of a script: the player's action or a check. The runner calls `advance` once per frame, after
// the frame, until it is done or failed; a step still waiting after its timeout fails, and the runner then
// reports `waitingFor()` and dumps the screen.
class ScriptStep {
public:
    enum class Progress { kWaiting, kDone, kFailed };
    static constexpr double kDefaultTimeout = 10;

    virtual ~ScriptStep() = default;
    // `failure` says why when the step fails by itself.
    virtual Progress advance(StepContext& context, std::string& failure) = 0;
    // What the step waits for, in words: "scene SelectScreen", "a request \"tc\" with c = abc".
    virtual std::string waitingFor() const = 0;

    double timeout = kDefaultTimeout;
    std::string file;
    int line = 0;
};

// Makes a step from the rest of its line (the step's word already taken); null with `error` when the line
// is wrong. A parser must take every word of the line; words left over are an error.
using StepParser = std::function<std::unique_ptr<ScriptStep>(ScriptLine& line, std::string& error)>;

// The steps a script may use, by their first word. The built-in ones (wait, tap, type, back, expect, dump,
// shot) are there from the start; others add theirs before the script is read.
void registerStep(const std::string& word, StepParser parser);
const StepParser* findStep(const std::string& word);

}  // namespace scripted_session
