/*
 * Turns the desktop program's argument list into a DesktopOptions and supplies the matching help
 * text. parseDesktopOptions walks the arguments once: plain flags are handled first, and whatever
 * is left must be an option that takes the next argument as its value. Small helpers check
 * numbers, frame sizes and screenshot requests, and fill in the options only when the text is well
 * formed. The first mistake ends parsing with a message in `error`. The trace setting is settled
 * after the loop, so the order of its flags does not matter.
 */
#include "desktop/DesktopOptions.h"

#include <cerrno>
#include <cstdlib>

namespace platform {
namespace {

std::optional<long> wholeNumber(const std::string& text, long minimum) {
    // strtol reports overflow only through errno and does not clear it on success, so an old
    // ERANGE would otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The whole text must be the number: "12" gives 12, while "12a" stops at the "a" and is
    // refused. Empty text needs its own test, because there `end` already points at the
    // terminator.
    if (text.empty() || *end != '\0' || errno == ERANGE || value < minimum) return std::nullopt;
    return value;
}

bool frameSize(const std::string& text, DesktopOptions& options) {
    // "1280x720" splits at index 4 into 1280 and 720. With a second x, as in "1280x720x2", the
    // height text is "720x2" and fails. Each side must be from 1 to 16384.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const auto width = wholeNumber(text.substr(0, x), 1);
    const auto height = wholeNumber(text.substr(x + 1), 1);
    if (!width || !height || *width > 16384 || *height > 16384) return false;
    options.frameWidth = static_cast<float>(*width);
    options.frameHeight = static_cast<float>(*height);
    return true;
}

// "T:FILE" with a tick and a file name.
bool screenshot(const std::string& text, DesktopOptions& options) {
    // Splitting at the first colon lets the file name hold colons itself: "30:a:b.png" is tick 30
    // and file "a:b.png". "30:" is refused for its missing name, and ":a.png" because an empty
    // tick is not a number.
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon + 1 >= text.size()) return false;
    const auto tick = wholeNumber(text.substr(0, colon), 0);
    if (!tick) return false;
    options.screenshots.push_back(Screenshot{*tick, text.substr(colon + 1)});
    return true;
}

}  // namespace

std::optional<DesktopOptions> parseDesktopOptions(int argc, const char* const* argv, std::string& error) {
    DesktopOptions options;
    bool noTrace = false;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        if (name == "--trace") {
            options.trace = true;
            continue;
        }
        if (name == "--no-trace") {
            noTrace = true;
            continue;
        }
        if (name == "--fast") {
            options.fast = true;
            continue;
        }
        if (name == "--window") {
            options.window = true;
            continue;
        }
        // Flags without a value must be matched above this check, or they would fail as the last
        // argument. Any other last argument ends here: "--frames" is told that it needs a value,
        // while "frames" is an unknown option.
        if (i + 1 >= argc) {
            error = name.rfind("--", 0) == 0 ? name + " needs a value" : "unknown option " + name;
            return std::nullopt;
        }
        // The next argument is taken as the value whatever it looks like, so "--server --fast"
        // names a scenario "--fast" and does not set the fast flag.
        const std::string value = argv[++i];
        bool ok = true;
        if (name == "--resources") {
            options.resourceRoot = value;
        } else if (name == "--writable") {
            options.writablePath = value;
        } else if (name == "--frame-size") {
            ok = frameSize(value, options);
        } else if (name == "--frames") {
            // Zero is accepted and differs from leaving the option out: without a script, the loop
            // then stops before its first tick.
            options.frames = wholeNumber(value, 0);
            ok = options.frames.has_value();
        } else if (name == "--seconds") {
            char* end = nullptr;
            const double seconds = std::strtod(value.c_str(), &end);
            // The range test also refuses what strtod accepts as "nan" and "inf": a comparison
            // with NaN is false, and infinity is not below 1e7.
            ok = !value.empty() && *end == '\0' && seconds >= 0 && seconds < 1e7;
            options.seconds = seconds;
        } else if (name == "--screenshot-at") {
            ok = screenshot(value, options);
        } else if (name == "--background-at") {
            options.backgroundAt = wholeNumber(value, 0);
            ok = options.backgroundAt.has_value();
        } else if (name == "--server") {
            options.serverScenario = value;
        } else if (name == "--script") {
            options.script = value;
        } else if (name == "--foreground-at") {
            options.foregroundAt = wholeNumber(value, 0);
            ok = options.foregroundAt.has_value();
        } else {
            error = "unknown option " + name;
            return std::nullopt;
        }
        if (!ok) {
            error = "bad value for " + name + ": " + value;
            return std::nullopt;
        }
    }
    // A script turns the trace on, then --no-trace has the last word, even over an explicit
    // --trace.
    if (!options.script.empty()) options.trace = true;
    if (noTrace) options.trace = false;
    return options;
}

// Nothing ties this text to the parser: a new option needs both a branch there and a line here.
std::string desktopUsage(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "  --resources DIR       asset folder (default: the repository's Resources/)\n"
           "  --writable DIR        folder for settings and downloads (default: $XDG_DATA_HOME/tolvarek/)\n"
           "  --window              play in a window with the mouse as the finger and the keyboard\n"
           "                        (runs until the window is closed unless --frames or --seconds say)\n"
           "  --frame-size WxH      window size in pixels (default: 1280x720)\n"
           "  --frames N            run N ticks of the frame interval, then quit\n"
           "  --seconds S           run S seconds, then quit (default: 3 without a window)\n"
           "  --background-at T     send the app to the background at tick T\n"
           "  --foreground-at T     bring it back at tick T\n"
           "  --screenshot-at T:FILE  draw the frames and save the one of tick T as a PNG file (repeatable)\n"
           "  --trace               print scene changes and lifecycle events\n"
           "  --server SCENARIO     run a local game server from the scenario file and send the app's\n"
           "                        HTTP requests (metadata, avatars) to it\n"
           "  --script FILE         play the steps of the script (wait, tap, type, back, expect, dump);\n"
           "                        exit 1 when a step fails, 2 when the script is wrong; the trace is on\n"
           "  --no-trace            no trace with a script\n"
           "  --fast                frames on the virtual clock as fast as possible (default: real time)\n"
           "  --help                this text\n"
           "At the end the number of frames run is printed.\n";
}

}  // namespace platform
