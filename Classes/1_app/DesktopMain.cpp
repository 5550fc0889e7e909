// The desktop client: the application's delegate on the desktop's start-up, run from a terminal. The
// start-up (platform/desktop) drives whatever delegate and scripted session it is handed; this is where the
// application hands over its own, and the scripted session of tools/scripted_session, which plays --script
// against the local game server of --server.

#include <cstdio>
#include <iostream>
#include <memory>

#include "1_app/AppDelegate.h"
#include "desktop/DesktopOptions.h"
#include "desktop/DesktopRunner.h"
#include "engine/base/Log.h"
#include "scripted_session/DesktopSession.h"

int main(int argc, char** argv) {
    // Each trace line goes out as it happens, also when the output is a pipe or a file (where it would
    // otherwise wait in a full buffer until the exit): a person or a script reads it while the app runs.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    std::string error;
    const auto options = platform::parseDesktopOptions(argc, argv, error);
    if (!options) {
        std::cerr << argv[0] << ": " << error << "\n" << platform::desktopUsage(argv[0]);
        return 2;
    }
    if (options->help) {
        std::cout << platform::desktopUsage(argv[0]);
        return 0;
    }
    engine::log("AppDelegate: created");
    AppDelegate application;
    scripted_session::DesktopSession session;
    return platform::runDesktop(application, *options, std::cout, &session);
}
