#include "host/match_runner.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/board_route.h"
#include "board/chessPos.h"
#include "board/gameScene.h"
#include "common/globals.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "tests/support/engine_fixture.h"

namespace {

struct matchCase {
    std::string name;
    int flyMode;
    int flyPeople;
    int flyhard;
    int64_t seed;
};

class WholeMatch : public EngineTest, public ::testing::WithParamInterface<matchCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetGlobalsForTests();
        chessPos::resetForTests();
    }
    void TearDown() override {
        EngineTest::TearDown();
        chessPos::resetForTests();
        resetGlobalsForTests();
    }
};

// Every take-off and move follows a roll of its seat in the same turn (after game over too, when
// the die is no longer heard), and each capture belongs to the move that landed on the captured
// plane's square first: of a stack, the first plane in list order.
void expectWholeTrace(const std::vector<host::MatchEvent>& events, int mode) {
    using Kind = host::MatchEvent::Kind;
    int rolledSeat = -1;
    int lastTo[4][4] = {};
    std::set<int> landed;  // ring squares the moves of this roll landed on
    for (const host::MatchEvent& e : events) {
        if (e.kind == Kind::Turn) {
            rolledSeat = -1;
        } else if (e.kind == Kind::Roll) {
            rolledSeat = e.seat;
            landed.clear();
        } else if (e.kind == Kind::TakeOff || e.kind == Kind::Move) {
            EXPECT_EQ(e.seat, rolledSeat) << host::toJsonLine(e);
        }
        if (e.kind != Kind::Move) {
            continue;
        }
        const int square = boardRoute::ringIndexOfPath(mode, e.seat, e.to - 1);
        if (square >= 0 && !landed.insert(square).second) {
            EXPECT_TRUE(e.captured.empty()) << host::toJsonLine(e);
        }
        for (const host::MatchEvent::Captured& victim : e.captured) {
            const int victimSquare = boardRoute::ringIndexOfPath(
                mode, victim.seat, lastTo[victim.seat][victim.plane] - 1);
            EXPECT_EQ(square, victimSquare) << host::toJsonLine(e);
        }
        lastTo[e.seat][e.plane] = e.to;
    }
}

// No match of these rule sets comes near two hours of engine time.
constexpr double kBound = 2 * 3600;

TEST_P(WholeMatch, EndsInGameOverWithAPlacement) {
    const matchCase& c = GetParam();
    host::MatchOptions options;
    options.flyMode = c.flyMode;
    options.flyPeople = c.flyPeople;
    options.flyhard = c.flyhard;
    options.seed = c.seed;
    options.limitSeconds = kBound;
    host::MatchRunner runner(options);
    std::vector<host::MatchEvent> events;
    runner.setEventSink([&events](const host::MatchEvent& e) { events.push_back(e); });
    int myRolls = 0;
    runner.setRollSink([&myRolls](const host::RollSummary& roll) { myRolls += roll.mine; });

    const host::MatchOutcome outcome = runner.run();
    ASSERT_TRUE(outcome.finished) << "no result after " << outcome.seconds << " s";
    EXPECT_LT(outcome.seconds, kBound);
    EXPECT_GE(outcome.result.place, 1);
    EXPECT_LE(outcome.result.place, c.flyPeople);
    EXPECT_EQ(outcome.result.playerCount, c.flyPeople);
    EXPECT_EQ(outcome.result.isWin, outcome.result.place <= (c.flyPeople == 4 ? 2 : 1) ? 1 : 0);
    // This player's seat was played through taps, never by a time-out.
    EXPECT_GT(myRolls, 0);
    EXPECT_GE(outcome.taps, myRolls);
    EXPECT_FALSE(logContains("下一回合不操作将会判负"));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, host::MatchEvent::Kind::GameOver);
    EXPECT_EQ(events.back().result.place, outcome.result.place);
    int homes = 0;
    for (const host::MatchEvent& e : events) {
        homes += e.kind == host::MatchEvent::Kind::Home ? 1 : 0;
    }
    EXPECT_GE(homes, skyRoveNumber);
    expectWholeTrace(events, c.flyMode);

    // The board leaves with what it still had scheduled, and nothing runs after.
    runner.tearDown();
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    frame();
}

INSTANTIATE_TEST_SUITE_P(Setups, WholeMatch,
                         ::testing::Values(matchCase{"ClassicTwo", 1, 2, 0, 1700000000},
                                           matchCase{"ClassicFour", 1, 4, 0, 1700000000},
                                           matchCase{"FastFour", 0, 4, 1, 1700003600},
                                           matchCase{"LudoFour", 2, 4, 0, 1700007200}),
                         [](const ::testing::TestParamInfo<matchCase>& info) {
                             return info.param.name;
                         });

class RepeatedMatch : public WholeMatch {};

std::vector<std::string> traceOf(int64_t seed) {
    host::MatchOptions options;
    options.flyMode = 0;
    options.seed = seed;
    host::MatchRunner runner(options);
    std::vector<std::string> lines;
    runner.setEventSink(
        [&lines](const host::MatchEvent& e) { lines.push_back(host::toJsonLine(e)); });
    runner.run();
    runner.tearDown();
    return lines;
}

TEST_F(RepeatedMatch, TheSeedFixesTheWholeMatch) {
    const std::vector<std::string> first = traceOf(1234567);
    engine::Director::resetForTests();
    chessPos::resetForTests();
    resetGlobalsForTests();
    const std::vector<std::string> again = traceOf(1234567);
    EXPECT_EQ(first, again);
    engine::Director::resetForTests();
    chessPos::resetForTests();
    resetGlobalsForTests();
    EXPECT_NE(traceOf(7654321), first);
}

TEST_F(WholeMatch, ABoardThatNeverShowsEndsAtTheLimit) {
    // No resources at all: the board scene stays empty.
    engine::FileUtils::getInstance()->setSearchPaths(
        {engine::FileUtils::getInstance()->getWritablePath() + "no-res/"});
    host::MatchOptions options;
    options.limitSeconds = 5;
    host::MatchRunner runner(options);
    ASSERT_TRUE(runner.launch());
    runner.enterBoard();
    constexpr int kCap = 60 * 60;
    int frames = 0;
    while (runner.step() && ++frames < kCap) {
    }
    EXPECT_LT(frames, kCap);
    EXPECT_EQ(runner.board(), nullptr);
    EXPECT_FALSE(runner.outcome().finished);
    runner.tearDown();
}

}  // namespace
