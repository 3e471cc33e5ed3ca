/*
 * Runs the server from the command line until SIGINT or SIGTERM arrives, then stops it. The exit
 * status is 2 for bad arguments, 1 when the start throws and 0 after a signal.
 */
#include "devserver/command_line.h"
#include "devserver/server.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    devserver::Options options;
    std::string error;
    if (!devserver::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options,
                                     error)) {
        std::fprintf(stderr, "skyrove-devserver: %s\n%s", error.c_str(), devserver::kUsage);
        return 2;
    }

    // Blocked before the network thread starts, so only sigwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    devserver::Server server;
    try {
        const uint16_t port = server.start(options);
        std::printf("listening on 127.0.0.1:%u\n", unsigned(port));
        // Stdout is block buffered when it is a pipe, so without the flush a parent process
        // waiting for the port would not see it.
        std::fflush(stdout);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skyrove-devserver: %s\n", e.what());
        return 1;
    }

    int signal = 0;
    sigwait(&stopSignals, &signal);
    std::fprintf(stderr, "skyrove-devserver: signal %d, stopping\n", signal);
    server.stop();
    return 0;
}
