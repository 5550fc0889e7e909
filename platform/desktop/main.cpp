// The desktop start-up: what the device's engine does when it loads the app, run from a terminal.

#include <iostream>
#include <memory>

#include "desktop/DesktopOptions.h"
#include "desktop/DesktopRunner.h"
#include "engine/app/ApplicationDelegate.h"

int main(int argc, char** argv) {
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
