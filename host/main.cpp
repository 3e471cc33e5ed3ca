// The desktop runner: launches the game as the phone would, logs in from the lobby (against its
// own in-process devserver unless servers are configured or given), then plays matches: each
// set up on the setup panel, through matchmaking, this player's seat by autoplay, ending in the
// results panel, whose "back" leads to the lobby for the next.
//   skyrove [--mode classic|fast|ludo] [--players 2|4] [--hard 0|1|2] [--seed N]
//           [--real | --speed K] [--trace FILE] [--limit SECONDS] [--matches N]
//           [--quiet] [--verbose] [--server URL] [--uid U] [--start-at T] [--chores]
//           [--until-board] [--trial skip|watch] [--props] [--social]
//           [--rematch ask|accept|refuse]
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "common/globals.h"
#include "engine/base/log.h"
#include "host/chores.h"
#include "host/desktop_host.h"
#include "host/host_config.h"
#include "host/local_server.h"
#include "host/match_event.h"
#include "host/match_options.h"
#include "host/match_runner.h"

namespace {

// Indexed by options.flyMode, so the order matters: 0 is fast, 1 classic, 2 ludo.
const char* const kModeNames[] = {"fast", "classic", "ludo"};

// Serves both the board line and the final line of a run that stops at the board. An online match
// on table 7 with skin 2 lent gives "online match against NAME (table 7), skin 2 (lent by the
// trial)".
std::string describeBoard(const host::MatchOutcome& outcome) {
    const std::string skin =
        ", skin " + std::to_string(outcome.skin) + (outcome.skinLent ? " (lent by the trial)" : "");
    if (!outcome.online) {
        return "against the computer" + skin;
    }
    return "online match against " + outcome.opponent + " (table " +
           std::to_string(outcome.tableId) + ")" + skin;
}

}  // namespace

// Exit codes: 0 when the run went as asked, including help and a stop at the board; 1 when the
// server, launch, login or a match failed; 2 for bad options or a trace file that cannot be
// opened.
int main(int argc, char** argv) {
    // Its lines are read while it runs, by people and by the scripts that time drops by them.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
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
    // Without a given seed each run differs by the clock. The seed is printed in the virtual clock
    // headings below, so such a run can be repeated with --seed.
    if (!options.seedGiven) {
        options.seed = static_cast<int64_t>(std::time(nullptr));
    }

    // Declared before the runner because the event sink holds a reference to it, and so it is
    // destroyed after the runner. Without --trace it stays closed and the sink writes nothing.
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
    // The local server is started only if neither the command line nor the settings name a server.
    // This has to happen before the runner is built, because the runner receives its options, with
    // these URLs in them, in its constructor.
    if (!options.serverGiven && !host::serversConfigured()) {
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

    host::HostConfig hostConfig = host::hostConfigFromEnvironment();
    // --uid wins over SKYROVE_HOST_UID, which has already been applied to hostConfig.
    if (!options.uid.empty()) {
        hostConfig.userId = options.uid;
    }
    host::DesktopHost desktop(hostConfig);
    // The handlers must be in place before launch and login, when the game may already call them.
    desktop.install();

    host::MatchRunner runner(options);
    runner.setEventSink([&trace](const host::MatchEvent& event) {
        if (trace.is_open()) {
            trace << host::toJsonLine(event) << '\n';
        }
    });
    // --quiet drops the heading, the board and roll lines and the lobby line. Chores, results and
    // failures are still printed.
    if (!options.quiet) {
        runner.setBoardSink([](const host::MatchOutcome& outcome) {
            std::printf("board: %s, after %.2f s of matchmaking\n", describeBoard(outcome).c_str(),
                        outcome.matchmakingSeconds);
        });
        runner.setRollSink([](const host::RollSummary& roll) {
            std::printf("%s\n", host::describeRoll(roll).c_str());
        });
        if (options.realTime) {
            // The seed is left out of this heading; the two virtual clock headings show it.
            std::printf("skyrove: %s, %d players, difficulty %d, real clock\n",
                        kModeNames[options.flyMode], options.flyPeople, options.flyhard);
        } else if (options.speed > 0) {
            std::printf(
                "skyrove: %s, %d players, difficulty %d, seed %lld, virtual clock at %g x\n",
                kModeNames[options.flyMode], options.flyPeople, options.flyhard,
                static_cast<long long>(options.seed), options.speed);
        } else {
            std::printf("skyrove: %s, %d players, difficulty %d, seed %lld, virtual clock\n",
                        kModeNames[options.flyMode], options.flyPeople, options.flyhard,
                        static_cast<long long>(options.seed));
        }
    }
    const bool launched = runner.launch();
    // Short-circuits, so no login is tried after a failed launch. The two flags are kept apart
    // because each failure has its own message at the end.
    const bool loggedIn = launched && runner.logIn();
    // Each match from the lobby to its results panel and back; the first that does not end
    // ends the run.
    bool allEnded = loggedIn;
    int played = 0;
    std::string failure;
    // Read after the login attempt: if that failed, the loop below is skipped and the final
    // message takes loginSeconds from this copy.
    host::MatchOutcome outcome = runner.outcome();
    if (loggedIn) {
        if (!options.quiet) {
            std::printf("lobby: logged in as %s after %.2f s of engine time\n", uidArray[0].c_str(),
                        runner.outcome().loginSeconds);
        }
        if (options.chores) {
            std::printf("chores: before: %s\n",
                        host::describeHoldings(host::currentHoldings()).c_str());
            std::vector<std::string> done;
            std::string choresFailure;
            // Chores that stop early are reported but do not end the run; the lines for what was
            // done are printed either way, and the matches follow.
            const bool choresDone = runner.doChores(done, choresFailure);
            for (const std::string& line : done) {
                std::printf("chores: %s\n", line.c_str());
            }
            if (!choresDone) {
                std::printf("chores: stopped: %s\n", choresFailure.c_str());
            }
            std::printf("chores: after: %s\n",
                        host::describeHoldings(host::currentHoldings()).c_str());
        }
        // True when the previous match led into a rematch. The next round then goes through
        // beginRematch instead of being set up from the lobby.
        bool rematchNext = false;
        for (int match = 1; match <= options.matches && allEnded; ++match) {
            bool setUp = true;
            if (rematchNext) {
                runner.beginRematch();
            } else {
                setUp = runner.setUpMatch();
            }
            if (setUp) {
                // The loop's end does not tell whether the match finished; the outcome read
                // afterwards does.
                while (runner.step()) {
                }
            }
            outcome = runner.outcome();
            if (!setUp) {
                failure = "skyrove: the match could not be set up: " + outcome.setUpFailure;
                allEnded = false;
                break;
            }
            // Leaves with allEnded still true, so this counts as success, and the match is not
            // added to played.
            if (outcome.stoppedAtBoard) {
                break;
            }
            // A rematch is offered after a two-player online match only.
            const bool answersRematch = options.rematch != host::MatchOptions::Rematch::None &&
                                        match < options.matches && outcome.online &&
                                        options.flyPeople == 2;
            // An unfinished match is not followed by a rematch answer or a return to the lobby.
            // The last match goes back to the lobby even with --rematch: with --matches 3, only
            // matches 1 and 2 can answer one.
            const bool back =
                outcome.finished &&
                (answersRematch ? runner.answerRematch(options.rematch) : runner.backToLobby());
            // After a refusal the next match is set up from the lobby again, as if no rematch had
            // been offered.
            rematchNext = answersRematch && options.rematch != host::MatchOptions::Rematch::Refuse;
            // Read again because leaving the results panel can change the outcome, and the lines
            // below report panelShown, the stars and the badge.
            outcome = runner.outcome();
            if (!outcome.finished) {
                char line[200];
                std::snprintf(line, sizeof line,
                              "skyrove: no result after %.1f s of engine time (%ld frames, %d "
                              "rolls)",
                              outcome.seconds, outcome.frames, outcome.rolls);
                failure = line;
                allEnded = false;
                break;
            }
            // Counted before back is checked, so a match that has a result but fails on the way
            // out is still included in "1 of 3 matches played".
            ++played;
            const std::string label =
                options.matches > 1 ? "result " + std::to_string(match) : std::string("result");
            std::printf(
                "%s: %s (%d rolls, %.1f s of engine time, %ld frames), stars %d -> %d, "
                "badge %s\n",
                label.c_str(), host::describeResult(outcome.result).c_str(), outcome.rolls,
                outcome.seconds, outcome.frames, outcome.starsBefore, outcome.starsAfter,
                outcome.badge.shown ? outcome.badge.text.c_str() : "(none)");
            std::fflush(stdout);
            if (!back && answersRematch) {
                failure = "skyrove: the rematch did not come to matchmaking";
                allEnded = false;
            } else if (!back) {
                failure = outcome.panelShown
                              ? "skyrove: \"back\" in the results panel did not reach the lobby"
                              : "skyrove: no results panel after the match";
                allEnded = false;
            }
        }
    }
    // Copied before the teardown, so the login failure message names the servers that were in use
    // whatever the teardown does to these globals.
    const std::string gameApi = reqDomain;
    const std::string matchServer = webSocketUrl;
    // Reverse order of the start: the runner goes first, while the handlers and the server it may
    // still call are there, then the handlers, then the server.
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
        std::printf(
            "skyrove: the login did not complete within %.1f s of engine time "
            "(game API %s, match server %s)\n",
            outcome.loginSeconds, gameApi.c_str(), matchServer.c_str());
        return 1;
    }
    // Must come before the allEnded check, since a stop at the board has no result to report.
    if (outcome.stoppedAtBoard) {
        std::printf("result: the board is shown, %s\n", describeBoard(outcome).c_str());
        return 0;
    }
    if (!allEnded) {
        std::printf("%s (%d of %d matches played)\n", failure.c_str(), played, options.matches);
        return 1;
    }
    return 0;
}
