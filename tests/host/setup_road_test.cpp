#include "host/setup_road.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "common/TestWebSocket.h"
#include "common/globals.h"
#include "host/match_runner.h"
#include "tests/host/runner_fixture.h"

namespace {

struct setUpCase {
    const char* name;
    int flyMode;
    int flyPeople;
    int flyhard;
    double speed;
    const char* modeType;
    int skyRoveNumber;
};

class SetUpRoad : public RunnerTest, public ::testing::WithParamInterface<setUpCase> {};

// Through the lobby's button and the panel's taps to "start", then matchmaking alone: the
// computer opponents after the wait limit, and the board.
TEST_P(SetUpRoad, TapsGiveTheQueueCodeAndMatchmakingFallsBackToTheComputer) {
    const setUpCase& c = GetParam();
    host::MatchOptions options = servedBy(server);
    options.flyMode = c.flyMode;
    options.flyPeople = c.flyPeople;
    options.flyhard = c.flyhard;
    options.speed = c.speed;
    options.seed = 1700000000;
    options.untilBoard = true;
    host::MatchRunner runner(options);
    ASSERT_TRUE(runner.launch());
    ASSERT_TRUE(runner.logIn());
    ASSERT_TRUE(runner.setUpMatch()) << runner.outcome().setUpFailure;
    EXPECT_EQ(modeType, c.modeType);
    EXPECT_EQ(flyMode, c.flyMode);
    EXPECT_EQ(flyPeople, c.flyPeople);
    EXPECT_EQ(flyhard, c.flyhard);
    EXPECT_EQ(skyRoveNumber, c.skyRoveNumber);

    while (runner.step()) {
    }
    // Read after matchmaking: the server logs the request on its own thread, and at a raised
    // speed nothing holds the game while it travels.
    EXPECT_TRUE(logContains(std::string("devserver: 100001 waits for gf ") + c.modeType));
    const host::MatchOutcome& outcome = runner.outcome();
    ASSERT_TRUE(outcome.boardShown);
    EXPECT_TRUE(outcome.stoppedAtBoard);
    EXPECT_FALSE(outcome.online);
    EXPECT_EQ(computer, 1);
    EXPECT_EQ(logCount("match computer"), 1);
    // The tick after a wait limit of 3 to 6 s, then the 3 s of the cards.
    EXPECT_GE(outcome.matchmakingSeconds, 4 + 3 - 0.1);
    EXPECT_LE(outcome.matchmakingSeconds, 7 + 3 + 0.5);
    EXPECT_NE(runner.board(), nullptr);
    runner.tearDown();
}

INSTANTIATE_TEST_SUITE_P(Panels, SetUpRoad,
                         ::testing::Values(setUpCase{"ClassicTwoHard2", 1, 2, 2, 0, "ccff", 4},
                                           setUpCase{"ClassicFour", 1, 4, 0, 0, "aagg", 4},
                                           setUpCase{"FastHard1", 0, 4, 1, 0, "bbee", 2},
                                           setUpCase{"LudoHard2", 2, 4, 2, 0, "ccii", 4},
                                           setUpCase{"ClassicFourAtSpeed", 1, 4, 1, 10, "bbgg", 4}),
                         [](const ::testing::TestParamInfo<setUpCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(RunnerTest, TheStartWaitsInTheLobbyForItsWallClockTime) {
    using namespace std::chrono;
    const int64_t startAt =
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() + 1500;
    host::MatchOptions options = servedBy(server);
    options.startAtMs = startAt;
    host::MatchRunner runner(options);
    ASSERT_TRUE(runner.launch());
    ASSERT_TRUE(runner.logIn());
    const double before = director()->getClock().now();
    ASSERT_TRUE(runner.setUpMatch()) << runner.outcome().setUpFailure;
    const int64_t now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_GE(now, startAt);
    EXPECT_LT(now, startAt + 1000);
    // On the fast clock the wait goes at wall time, not flat out.
    EXPECT_LT(director()->getClock().now() - before, 10.0);
    // The request travels while the game goes on.
    EXPECT_TRUE(
        pumpUntil([this] { return logContains("devserver: 100001 waits for gf aagg"); }, 10));
    runner.tearDown();
}

// A player without a skin of their own is offered the trial at "start": declined, or taken
// through the video (declined after all when no video is reported).
TEST_F(RunnerTest, TheSkinTrialIsDeclinedOrWatched) {
    struct trialCase {
        bool watch;
        bool videoCompletes;
        bool lent;
    };
    for (const trialCase& c : {trialCase{false, true, false}, trialCase{true, true, true},
                               trialCase{true, false, false}}) {
        SCOPED_TRACE(std::to_string(c.watch) + std::to_string(c.videoCompletes));
        host::HostConfig config;
        config.videoCompletes = c.videoCompletes;
        useHost(config);
        host::MatchOptions options = servedBy(server);
        options.seed = 1700000000;
        options.untilBoard = true;
        options.watchTrial = c.watch;
        host::MatchRunner runner(options);
        ASSERT_TRUE(runner.launch());
        ASSERT_TRUE(runner.logIn());
        ASSERT_TRUE(runner.setUpMatch()) << runner.outcome().setUpFailure;
        while (runner.step()) {
        }
        const host::MatchOutcome& outcome = runner.outcome();
        ASSERT_TRUE(outcome.boardShown);
        EXPECT_EQ(outcome.skinLent, c.lent);
        if (c.lent) {
            EXPECT_GE(outcome.skin, 1);
            EXPECT_LE(outcome.skin, 5);
            EXPECT_EQ(outcome.skin, ts);
        } else {
            EXPECT_EQ(outcome.skin, 0);
        }
        EXPECT_TRUE(logContains("devserver: 100001 waits for gf aagg"));
        EXPECT_EQ(logContains("skyrove: no video reported for the skin trial, declining it"),
                  c.watch && !c.videoCompletes);
        runner.tearDown();
        server.stop();
        freshRun(server);
    }
}

}  // namespace
