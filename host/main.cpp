// The desktop runner: launches the game as the phone would, logs in from the lobby (against its
// own in-process devserver unless servers are configured), enters the board against the
// computer and plays this player's seat by autoplay until the board hands its result over.
//   skyrove [--mode classic|fast|ludo] [--players 2|4] [--hard 0|1|2] [--seed N]
//           [--real | --speed K] [--trace FILE] [--limit SECONDS] [--quiet] [--verbose]
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include "common/globals.h"
#include "engine/base/log.h"
#include "host/desktop_host.h"
#include "host/host_config.h"
#include "host/local_server.h"
#include "host/match_event.h"
#include "host/match_options.h"
#include "host/match_runner.h"

namespace {

const char* const kModeNames[] = {"fast", "classic", "ludo"};

}  // namespace

int main(int argc, char** argv) {
    host::MatchOptions options;
    std::string error;
    bool help = false;
    if (!host::parseMatchOptions(argc, argv, options, error, help)) {
        std::fprintf(stderr, "skyrove: %s\n%s", error.c_str(), host::matchUsage());
        return 2;
    }
    if (help) {
        std::fputs(host::matchUsage(), stdout);
        return 0;
    }
    if (!options.seedGiven) {
        options.seed = static_cast<int64_t>(std::time(nullptr));
    }

    std::ofstream trace;
    if (!options.tracePath.empty()) {
        trace.open(options.tracePath, std::ios::out | std::ios::trunc);
        if (!trace) {
            std::fprintf(stderr, "skyrove: cannot write the trace to %s\n",
                         options.tracePath.c_str());
            return 2;
        }
    }
    if (!options.verbose) {
        // The engine log is put aside so that the turns can be read; stderr itself stays open
        // for the runner's own errors and any sanitizer report.
        engine::setLogToStderr(false);
    }

    host::LocalServer localServer;
    if (!host::serversConfigured()) {
        std::string why;
        if (!localServer.start(why)) {
            std::fprintf(stderr, "skyrove: cannot start the local server: %s\n", why.c_str());
            return 1;
        }
        const host::ServerUrls urls = localServer.urls();
        options.reqDomain = urls.reqDomain;
        options.webSocketUrl = urls.webSocketUrl;
        options.aiHeadPath = urls.aiHeadPath;
    }

    host::DesktopHost desktop(host::hostConfigFromEnvironment());
    desktop.install();

    host::MatchRunner runner(options);
    runner.setEventSink([&trace](const host::MatchEvent& event) {
        if (trace.is_open()) {
            trace << host::toJsonLine(event) << '\n';
        }
    });
    if (!options.quiet) {
        runner.setRollSink([](const host::RollSummary& roll) {
            std::printf("%s\n", host::describeRoll(roll).c_str());
        });
        if (options.realTime) {
            std::printf("skyrove: %s, %d players, difficulty %d, real clock\n",
                        kModeNames[options.flyMode], options.flyPeople, options.flyhard);
        } else if (options.speed > 0) {
            std::printf("skyrove: %s, %d players, difficulty %d, seed %lld, virtual clock at %g x\n",
                        kModeNames[options.flyMode], options.flyPeople, options.flyhard,
                        static_cast<long long>(options.seed), options.speed);
        } else {
            std::printf("skyrove: %s, %d players, difficulty %d, seed %lld, virtual clock\n",
                        kModeNames[options.flyMode], options.flyPeople, options.flyhard,
                        static_cast<long long>(options.seed));
        }
    }
    const bool launched = runner.launch();
    const bool loggedIn = launched && runner.logIn();
    if (loggedIn) {
        if (!options.quiet) {
            std::printf("lobby: logged in as %s after %.2f s of engine time\n",
                        uidArray[0].c_str(), runner.outcome().loginSeconds);
        }
        runner.enterBoard();
        while (runner.step()) {
        }
    }
    const host::MatchOutcome outcome = runner.outcome();
    const std::string gameApi = reqDomain;
    const std::string matchServer = webSocketUrl;
    runner.tearDown();
    desktop.uninstall();
    localServer.stop();
    if (trace.is_open()) {
        trace.flush();
    }

    if (!launched) {
        std::printf("skyrove: the application could not be launched\n");
        return 1;
    }
    if (!loggedIn) {
        std::printf("skyrove: the login did not complete within %.1f s of engine time "
                    "(game API %s, match server %s)\n",
                    outcome.loginSeconds, gameApi.c_str(), matchServer.c_str());
        return 1;
    }
    if (!outcome.finished) {
        std::printf("skyrove: no result after %.1f s of engine time (%ld frames, %d rolls)\n",
                    outcome.seconds, outcome.frames, outcome.rolls);
        return 1;
    }
    std::printf("result: %s (%d rolls, %.1f s of engine time, %ld frames)\n",
                host::describeResult(outcome.result).c_str(), outcome.rolls, outcome.seconds,
                outcome.frames);
    return 0;
}
