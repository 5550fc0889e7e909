/*
 * Formats log lines and passes them to the installed hook, or to standard error without one. One
 * mutex covers both replacing and calling the hook, so a hook must not call Log or SetLogHook
 * itself.
 */
#include "sfs2x/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace Sfs2X {
namespace {

// A local static is built on first use, so logging during static initialisation works.
std::mutex& hookMutex() {
    static std::mutex mutex;
    return mutex;
}

LogHook& currentHook() {
    static LogHook hook;
    return hook;
}

}  // namespace

LogHook SetLogHook(LogHook hook) {
    std::lock_guard<std::mutex> lock(hookMutex());
    LogHook previous = std::move(currentHook());
    currentHook() = std::move(hook);
    return previous;
}

void Log(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 1023 characters plus the terminator.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(hookMutex());
    if (currentHook()) {
        currentHook()(std::string("[sfs2x] ") + buffer);
    } else {
        std::fprintf(stderr, "[sfs2x] %s\n", buffer);
    }
}

}  // namespace Sfs2X
