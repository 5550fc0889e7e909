// The desktop start-up: what the device's engine does when it loads the app, run from a terminal.

#include <cstdio>
#include <iostream>
#include <memory>

#include "desktop/DesktopOptions.h"
#include "desktop/DesktopRunner.h"
#include "engine/app/ApplicationDelegate.h"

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
    std::unique_ptr<engine::Application> application(engine::createApplicationDelegate());
    return platform::runDesktop(*application, *options, std::cout);
}
