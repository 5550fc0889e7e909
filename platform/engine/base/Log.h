#pragma once

#include <functional>
#include <string>

namespace engine {

// printf-style log line. Lines go to standard error unless a sink is installed (tests install one to assert
// on what was logged). Safe to call from any thread.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string& line)>;

// Replaces the sink; an empty function restores standard error. Returns the previous sink.
LogSink setLogSink(LogSink sink);

}  // namespace engine
