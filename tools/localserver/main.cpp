// The local game server as a program: replays a scenario file on 127.0.0.1 until the scenario stops it
// or the program gets SIGINT or SIGTERM.
#include <signal.h>

#include <cstdio>
#include <ctime>

#include "localserver/LocalServer.h"
#include "localserver/ProtoTextEncoder.h"
#include "localserver/ScenarioParser.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <scenario file>\n", argv[0]);
        return 2;
    }
    localserver::Scenario scenario;
    std::string error;
    if (!localserver::LoadScenario(argv[1], localserver::ProtoParseOptions(), scenario, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Block the stop signals before the server thread starts, so that only the wait below takes them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    localserver::LocalServer server(std::move(scenario));
    if (!server.Start(&error)) {
        std::fprintf(stderr, "cannot start: %s\n", error.c_str());
        return 1;
    }
    std::printf("game port %d\nhttp port %d\n", server.Port(), server.HttpPort());
    std::fflush(stdout);
    const timespec tick = {0, 200 * 1000 * 1000};
    while (server.IsRunning()) {
        if (sigtimedwait(&signals, nullptr, &tick) > 0) {
            std::printf("stopping\n");
            break;
        }
    }
    server.Stop();
    return 0;
}
