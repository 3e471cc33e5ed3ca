#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>

#include "board/chessPos.h"
#include "common/TestWebSocket.h"
#include "common/globals.h"
#include "engine/director.h"
#include "host/desktop_host.h"
#include "host/local_server.h"
#include "host/match_runner.h"

namespace {

// The game logs every picture change; the runner puts that log aside, and so do these.
class QuietLog {
public:
    QuietLog() : saved_(dup(STDERR_FILENO)) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~QuietLog() {
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    int saved_;
};

void freshEngine() {
    engine::Director::resetForTests();
    TestWebSocket::resetForTests();
    chessPos::resetForTests();
    resetGlobalsForTests();
}

// The runner's own server and host, as the main job has them: every login stays on this machine.
struct LocalPeers {
    LocalPeers() {
        std::string why;
        server.start(why);
        host.install();
    }
    ~LocalPeers() {
        host.uninstall();
        server.stop();
    }
    host::LocalServer server;
    host::DesktopHost host{host::HostConfig()};
};

host::MatchOptions classicFour(const LocalPeers& peers, int64_t seed) {
    host::MatchOptions options;
    options.seed = seed;
    const host::ServerUrls urls = peers.server.urls();
    options.reqDomain = urls.reqDomain;
    options.webSocketUrl = urls.webSocketUrl;
    options.aiHeadPath = urls.aiHeadPath;
    return options;
}

// A whole four-player classic match on the virtual clock, from the launch through the lobby's
// login, the setup panel and matchmaking to the results panel and back in the lobby.
void BM_WholeClassicMatch(benchmark::State& state) {
    const QuietLog quiet;
    const LocalPeers peers;
    int64_t seed = 1700000000;
    double frames = 0;
    double engineSeconds = 0;
    double wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshEngine();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        host::MatchRunner runner(classicFour(peers, seed));
        seed += 3600;
        const host::MatchOutcome outcome = runner.run();
        runner.tearDown();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!outcome.finished) {
            state.SkipWithError("a match did not finish");
            break;
        }
        frames += static_cast<double>(outcome.frames);
        engineSeconds += outcome.seconds;
    }
    state.counters["frames/s"] = benchmark::Counter(frames / (wall > 0 ? wall : 1));
    state.counters["frames/match"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["engine s/match"] =
        benchmark::Counter(engineSeconds, benchmark::Counter::kAvgIterations);
    freshEngine();
}
BENCHMARK(BM_WholeClassicMatch)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// One frame of the board scene in the middle of a four-player classic match, with the watch and
// the driver as the runner plays it. A match that hands its result over is replaced by a fresh
// one, 300 engine seconds in, outside the timing.
void BM_BoardFrameMidMatch(benchmark::State& state) {
    const QuietLog quiet;
    const LocalPeers peers;
    int64_t seed = 1700000000;
    std::unique_ptr<host::MatchRunner> runner;
    const auto freshMatch = [&]() {
        if (runner) {
            runner->tearDown();
        }
        freshEngine();
        runner = std::make_unique<host::MatchRunner>(classicFour(peers, seed));
        seed += 3600;
        runner->launch();
        runner->logIn();
        runner->setUpMatch();
        while (runner->outcome().seconds < 300 && runner->step()) {
        }
    };
    freshMatch();
    for (auto _ : state) {
        if (!runner->step()) {
            state.PauseTiming();
            freshMatch();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    runner->tearDown();
    runner.reset();
    freshEngine();
}
BENCHMARK(BM_BoardFrameMidMatch)->Unit(benchmark::kMicrosecond);

}  // namespace
