#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// A frame to save as a PNG file: the one drawn at that tick.
struct Screenshot {
    long tick = 0;
    std::string file;
};

// The command line of the desktop start-up.
struct DesktopOptions {
    std::string resourceRoot;  // --resources DIR (default: the repository's Resources/)
    std::string writablePath;  // --writable DIR (default: $XDG_DATA_HOME/tolvarek/)
    float frameWidth = 1280;   // --frame-size WxH
    float frameHeight = 720;
    std::optional<long> frames;        // --frames N: run N ticks of the animation interval
    // --seconds S: run S seconds of real time (when --frames is not given); without either a headless run
    // lasts 3 seconds and a window stays until it is closed.
    std::optional<double> seconds;
    std::optional<long> backgroundAt;  // --background-at T: the app goes to the background at tick T
    std::optional<long> foregroundAt;  // --foreground-at T: and comes back at tick T
    std::vector<Screenshot> screenshots;  // --screenshot-at T:FILE (repeatable): draw, and save tick T
    bool trace = false;                // --trace: scene changes and lifecycle events on stdout
    bool help = false;                 // --help
    std::string serverScenario;        // --server SCENARIO: a local game server for this run
    std::string script;                // --script FILE: the player's steps (the trace is on unless --no-trace)
    bool fast = false;                 // --fast: frames on the virtual clock as fast as possible
    bool window = false;               // --window: a real window with mouse and keyboard
};

// Nullopt with `error` set when the command line is wrong.
std::optional<DesktopOptions> parseDesktopOptions(int argc, const char* const* argv, std::string& error);
std::string desktopUsage(const std::string& program);

}  // namespace platform
