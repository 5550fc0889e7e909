#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scripted_session/ScriptStep.h"

namespace scripted_session {

// A script: its steps in order.
struct Script {
    std::string file;
    std::vector<std::unique_ptr<ScriptStep>> steps;
};

// Reads a script, one step a line ('#' comments and blank lines skipped). False with `error` naming the
// file and line ("road.script:3: unknown step tapp") when a line is wrong or the file cannot be read.
bool parseScript(const std::string& text, const std::string& file, Script& script, std::string& error);
bool loadScript(const std::string& path, Script& script, std::string& error);

}  // namespace scripted_session
