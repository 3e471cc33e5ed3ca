#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "board/chessPos.h"
#include "common/TestWebSocket.h"
#include "common/globals.h"
#include "engine/jni/jni_stand_in.h"
#include "host/desktop_host.h"
#include "host/local_server.h"
#include "host/match_event.h"
#include "host/match_options.h"
#include "host/match_runner.h"
#include "tests/support/engine_fixture.h"

namespace {

// A trace the runner wrote (`skyrove --trace FILE --seed N ...` with an empty writable folder and
// its own server), kept under traces/: the same seed must give the same match, event for event
// and byte for byte, the lobby's login road included.
struct recordedTrace {
    std::string file;
    int flyMode;
    int flyPeople;
    int flyhard;
    int64_t seed;
};

void PrintTo(const recordedTrace& c, std::ostream* os) {
    *os << c.file << ", seed " << c.seed;
}

std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class RecordedMatch : public EngineTest, public ::testing::WithParamInterface<recordedTrace> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetGlobalsForTests();
        chessPos::resetForTests();
        engine::JniStandIn::getInstance().reset();
        // As in a new process: matchmaking's wait limit is the generator's first draw.
        std::srand(1);
        std::string why;
        ASSERT_TRUE(server.start(why)) << why;
    }
    void TearDown() override {
        server.stop();
        TestWebSocket::resetForTests();
        engine::JniStandIn::getInstance().reset();
        EngineTest::TearDown();
        chessPos::resetForTests();
        resetGlobalsForTests();
    }

    host::LocalServer server;
};

TEST_P(RecordedMatch, SameSeedGivesTheRecordedTrace) {
    const recordedTrace& c = GetParam();
    const std::vector<std::string> recorded =
        readLines(std::string(SKYROVE_TRACE_DIR) + "/" + c.file);
    ASSERT_FALSE(recorded.empty()) << "no trace at " << SKYROVE_TRACE_DIR << "/" << c.file;

    // As the runner plays it: the desktop host answers, the seed fixes the clock.
    host::DesktopHost desktop{host::HostConfig()};
    desktop.install();
    host::MatchOptions options;
    const host::ServerUrls urls = server.urls();
    options.reqDomain = urls.reqDomain;
    options.webSocketUrl = urls.webSocketUrl;
    options.aiHeadPath = urls.aiHeadPath;
    options.flyMode = c.flyMode;
    options.flyPeople = c.flyPeople;
    options.flyhard = c.flyhard;
    options.seed = c.seed;
    options.seedGiven = true;
    host::MatchRunner runner(options);
    std::vector<std::string> lines;
    runner.setEventSink(
        [&lines](const host::MatchEvent& e) { lines.push_back(host::toJsonLine(e)); });
    const host::MatchOutcome outcome = runner.run();
    runner.tearDown();
    desktop.uninstall();

    EXPECT_TRUE(outcome.finished);
    for (size_t i = 0; i < std::min(lines.size(), recorded.size()); ++i) {
        ASSERT_EQ(lines[i], recorded[i]) << "first difference at line " << i + 1;
    }
    EXPECT_EQ(lines.size(), recorded.size());
}

INSTANTIATE_TEST_SUITE_P(Seeds, RecordedMatch,
                         ::testing::Values(recordedTrace{"classic4.jsonl", 1, 4, 0, 1700000000},
                                           recordedTrace{"classic2.jsonl", 1, 2, 2, 1700001800},
                                           recordedTrace{"fast4.jsonl", 0, 4, 1, 1700003600},
                                           recordedTrace{"ludo4.jsonl", 2, 4, 0, 1700007200}),
                         [](const ::testing::TestParamInfo<recordedTrace>& info) {
                             return info.param.file.substr(0, info.param.file.find('.'));
                         });

}  // namespace
