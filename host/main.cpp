// The desktop runner: launches the game as the phone would, enters the board against the
// computer and plays this player's seat by autoplay until the board hands its result over.
//   skyrove [--mode classic|fast|ludo] [--players 2|4] [--hard 0|1|2] [--seed N] [--real]
//           [--trace FILE] [--limit SECONDS] [--quiet] [--verbose]
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include "engine/base/log.h"
#include "host/desktop_host.h"
#include "host/host_config.h"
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
        } else {
            std::printf("skyrove: %s, %d players, difficulty %d, seed %lld, virtual clock\n",
                        kModeNames[options.flyMode], options.flyPeople, options.flyhard,
                        static_cast<long long>(options.seed));
        }
    }
    const host::MatchOutcome outcome = runner.run();
    runner.tearDown();
    desktop.uninstall();
    if (trace.is_open()) {
        trace.flush();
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
