#pragma once

#include <functional>
#include <string>

namespace Sfs2X {

// The client library's own log hook; it does not depend on any engine. Lines go to standard error unless a
// hook is installed. Safe to call from any thread; the hook is called under a lock, one line at a time.
// Nothing the library logs carries a password, a session token or request parameters.
using LogHook = std::function<void(const std::string& line)>;

// Replaces the hook; an empty function restores standard error. Returns the previous hook.
LogHook SetLogHook(LogHook hook);

void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace Sfs2X
