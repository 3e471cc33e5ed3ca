/*
 * Plays matches through MatchRunner against the fixture's server, from the lobby to the results
 * panel and back, and checks events, outcome and log. A test either calls run() for the whole road
 * or takes the steps itself: launch, logIn, setUpMatch, step until it returns false, then
 * backToLobby. Events reach a test through a sink that has to be set before the match runs. The
 * stars live in globals and carry over from one match to the next, and tearDown comes last because
 * it ends the engine.
 */
#include "host/match_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "board/board_route.h"
#include "board/gameScene.h"
#include "common/globals.h"
#include "common/rank_ladder.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "host/host_config.h"
#include "host/local_server.h"
#include "host/results_reader.h"
#include "host/tap_targets.h"
#include "lobby/HallScene.h"
#include "tests/host/runner_fixture.h"

namespace {

// One setup to play. The name becomes part of the test's name, so it has to be unique and made of
// letters, digits or underscores.
struct matchCase {
    std::string name;
    int flyMode;
    int flyPeople;
    int flyhard;
    int64_t seed;
};

// Adds the parameter interface to RunnerTest, which already is a gtest fixture; TestWithParam
// would bring in a second Test base. TEST_F tests use this class too, and they must not call
// GetParam, since they have no parameter.
class WholeMatch : public RunnerTest, public ::testing::WithParamInterface<matchCase> {
protected:
    int linesStartingWith(const std::string& prefix) const {
        int n = 0;
        for (const std::string& line : logLines()) {
            // rfind from position 0 can match only at the start of the line, so a prefix that
            // appears later in a line isn't counted.
            n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return n;
    }
};

// Every take-off and move follows a roll of its seat in the same turn (after game over too, when
// the die is no longer heard), and each capture belongs to the move that landed on the captured
// plane's square first: of a stack, the first plane in list order.
void expectWholeTrace(const std::vector<host::MatchEvent>& events, int mode) {
    using Kind = host::MatchEvent::Kind;
    // -1 means that nobody has rolled yet in this turn. A turn event sets it back, so a move that
    // relied on the roll of the turn before would fail the check below.
    int rolledSeat = -1;
    // Where the last move of a plane ended, by seat and plane, so that a capture can be compared
    // with the square its victim stood on.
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
        // Each seat counts steps along its own path, so positions of two seats can be compared
        // only after conversion to the shared ring. The event's step counts from one and the path
        // index from zero, hence the - 1. A negative result is a square off the ring.
        const int square = boardRoute::ringIndexOfPath(mode, e.seat, e.to - 1);
        // insert reports false when a plane of this roll has already landed here. If two planes of
        // a stack move to the same square, the first may list the victims, and the second has to
        // come with an empty list.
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

// The results panel changed the stars by the rule set's rule (no star-protection card at
// hand), showed the badge of the new count, and "back" led to a live lobby.
void expectResultsThenLobby(const host::MatchOutcome& outcome, int mode) {
    EXPECT_TRUE(outcome.panelShown);
    // A win gives one star in mode 0 and three in the others; a loss takes one but can't go below
    // zero. From 5 stars in mode 1 a win leads to 8 and a loss to 4; from 0 a loss stays at 0.
    const int won = mode == 0 ? 1 : 3;
    const int lost = outcome.starsBefore > 0 ? -1 : 0;
    EXPECT_EQ(outcome.starsAfter - outcome.starsBefore, outcome.result.isWin != 0 ? won : lost);
    EXPECT_EQ(starNumberArray[0], outcome.starsAfter);
    // A failing ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_TRUE(outcome.badge.shown);
    const auto ladder = getRankStringByStar(outcome.starsAfter);
    EXPECT_EQ(outcome.badge.text, ladder.first);
    EXPECT_EQ(outcome.badge.title, ladder.second);
    EXPECT_TRUE(outcome.backInLobby);
    EXPECT_TRUE(host::MatchRunner::lobbyLive());
    EXPECT_EQ(host::resultsPanelOf(engine::Director::getInstance()->getRunningScene()), nullptr);
}

// No match of these rule sets comes near two hours of engine time.
constexpr double kBound = 2 * 3600;

TEST_P(WholeMatch, EndsInGameOverWithAPlacement) {
    const matchCase& c = GetParam();
    host::MatchOptions options = servedBy(server);
    options.flyMode = c.flyMode;
    options.flyPeople = c.flyPeople;
    options.flyhard = c.flyhard;
    options.seed = c.seed;
    options.limitSeconds = kBound;
    host::MatchRunner runner(options);
    std::vector<host::MatchEvent> events;
    runner.setEventSink([&events](const host::MatchEvent& e) { events.push_back(e); });
    int myRolls = 0;
    // mine is a bool and adds 1 for a roll of this player's seat and 0 for the others.
    runner.setRollSink([&myRolls](const host::RollSummary& roll) { myRolls += roll.mine; });

    const host::MatchOutcome outcome = runner.run();
    ASSERT_TRUE(outcome.loggedIn);
    ASSERT_TRUE(outcome.finished) << "no result after " << outcome.seconds << " s";
    EXPECT_LT(outcome.seconds, kBound);
    EXPECT_GE(outcome.result.place, 1);
    EXPECT_LE(outcome.result.place, c.flyPeople);
    EXPECT_EQ(outcome.result.playerCount, c.flyPeople);
    // With four players the first two places win, with two players only the first: place 2 of 4 is
    // a win, place 2 of 2 a loss.
    EXPECT_EQ(outcome.result.isWin, outcome.result.place <= (c.flyPeople == 4 ? 2 : 1) ? 1 : 0);
    // This player's seat was played through taps, never by a time-out.
    EXPECT_GT(myRolls, 0);
    // A roll of this seat needs at least one tap, and choosing a plane may need more, so taps can
    // exceed rolls but not fall short of them.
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
    // The driver's nodes were looked up a few times per match, not every frame.
    ASSERT_NE(runner.driver(), nullptr);
    EXPECT_LT(runner.driver()->getTargets().getSearches(), 50u);
    EXPECT_GT(outcome.frames, 10000);
    expectResultsThenLobby(outcome, c.flyMode);

    // The board leaves with what it still had scheduled, and nothing runs after.
    runner.tearDown();
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    frame();
}

// Covers the three modes. Two players appear only with the classic mode, the one for which the
// option parser accepts that number.
INSTANTIATE_TEST_SUITE_P(Setups, WholeMatch,
                         ::testing::Values(matchCase{"ClassicTwo", 1, 2, 0, 1700000000},
                                           matchCase{"ClassicFour", 1, 4, 0, 1700000000},
                                           matchCase{"FastFour", 0, 4, 1, 1700003600},
                                           matchCase{"LudoFour", 2, 4, 0, 1700007200}),
                         [](const ::testing::TestParamInfo<matchCase>& info) {
                             return info.param.name;
                         });

class RepeatedMatch : public WholeMatch {
protected:
    // One whole run through the lobby, against a server of its own.
    std::vector<std::string> traceOf(int64_t seed, bool social = false) {
        // The fixture has already started the server, and an earlier call in the same test may
        // have played on it. Stopping it and starting afresh keeps stars and other state of that
        // match out of the next trace, which would otherwise differ for reasons other than the
        // seed.
        server.stop();
        freshRun(server);
        host::MatchOptions options = servedBy(server);
        options.flyMode = 0;
        options.seed = seed;
        options.social = social;
        host::MatchRunner runner(options);
        std::vector<std::string> lines;
        runner.setEventSink(
            [&lines](const host::MatchEvent& e) { lines.push_back(host::toJsonLine(e)); });
        const host::MatchOutcome outcome = runner.run();
        EXPECT_TRUE(outcome.loggedIn);
        EXPECT_TRUE(outcome.finished);
        runner.tearDown();
        return lines;
    }
};

// Each seed is played twice and has to repeat itself. The last comparison is needed as well: a
// runner that ignored the seed would pass the first two.
TEST_F(RepeatedMatch, TheSeedFixesTheWholeMatchWithRealSocketsOnTheRoad) {
    const std::vector<std::string> first = traceOf(1234567);
    EXPECT_EQ(traceOf(1234567), first);
    const std::vector<std::string> other = traceOf(7654321);
    EXPECT_EQ(traceOf(7654321), other);
    EXPECT_NE(other, first);
}

bool isSocial(const std::string& line) {
    for (const char* const kind : {"phrase", "emotion", "throw"}) {
        // The quotes on both sides make the kind match as a whole, so "extraThrow", an event of
        // the game itself, isn't taken for "throw".
        if (line.find(std::string("\"event\":\"") + kind + "\"") != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST_F(RepeatedMatch, ASociablePlayerSeesTheSeatsAnswerAndPlaysTheSameMatch) {
    const std::vector<std::string> plain = traceOf(1234567);
    const std::vector<std::string> social = traceOf(1234567, true);
    // The social run is split in two with the order kept. What remains as game has to equal the
    // plain run line by line, and as the lines carry times, the social events may not even delay a
    // move.
    std::vector<std::string> game;
    std::vector<std::string> shown;
    for (const std::string& line : social) {
        (isSocial(line) ? shown : game).push_back(line);
    }
    EXPECT_EQ(game, plain) << "chat, emotions and items change nothing of the match";
    EXPECT_EQ(std::count_if(plain.begin(), plain.end(), isSocial), 0);
    // This player's seat is the one that speaks; every other seat shows things of its own.
    int mine = -1;
    std::set<int> others;
    for (const std::string& line : shown) {
        // Phrases come from this player's seat alone, so any phrase line tells which seat that is.
        if (line.find("\"event\":\"phrase\"") != std::string::npos) {
            // 7 is the length of "seat": with its quotes and colon, so the number starts right
            // there; stoi stops at the comma or brace after it.
            mine = std::stoi(line.substr(line.find("\"seat\":") + 7));
        }
    }
    ASSERT_GE(mine, 0);
    int throws = 0;
    for (const std::string& line : shown) {
        const int seat = std::stoi(line.substr(line.find("\"seat\":") + 7));
        throws += line.find("\"event\":\"throw\"") != std::string::npos ? 1 : 0;
        if (seat != mine) {
            others.insert(seat);
        }
    }
    EXPECT_GT(throws, 0);
    EXPECT_FALSE(others.empty()) << "the computer seats answer";
}

TEST_F(WholeMatch, MatchesInARowEachStartFromTheLobbyWithTheStarsOfTheLast) {
    host::MatchOptions options = servedBy(server);
    options.flyMode = 0;
    options.seed = 1700000000;
    options.limitSeconds = kBound;
    host::MatchRunner runner(options);
    ASSERT_TRUE(runner.launch());
    ASSERT_TRUE(runner.logIn());
    int stars = starNumberArray[0];
    for (int match = 0; match < 3; ++match) {
        SCOPED_TRACE(match);
        ASSERT_TRUE(runner.setUpMatch());
        // step does the work and returns false once the match is over, so the loop needs no body.
        while (runner.step()) {
        }
        ASSERT_TRUE(runner.outcome().finished);
        ASSERT_TRUE(runner.backToLobby());
        const host::MatchOutcome& outcome = runner.outcome();
        EXPECT_EQ(outcome.starsBefore, stars);
        expectResultsThenLobby(outcome, 0);
        // The next match has to start from this count, which its starsBefore is compared with.
        stars = outcome.starsAfter;
    }
    // Each result was reported once, with the count after it.
    EXPECT_EQ(linesStartingWith("sendMsg success {\"code\":107,"), 3);
    runner.tearDown();
}

TEST_F(WholeMatch, RunPlaysTheMatchesOfTheOptions) {
    host::MatchOptions options = servedBy(server);
    options.flyMode = 0;
    options.seed = 1700003600;
    options.matches = 2;
    host::MatchRunner runner(options);
    // run returns a single outcome although it plays two matches, so the count of log lines below
    // is what shows that both took place.
    const host::MatchOutcome outcome = runner.run();
    EXPECT_TRUE(outcome.finished);
    EXPECT_TRUE(outcome.backInLobby);
    EXPECT_EQ(linesStartingWith("sendMsg success {\"code\":108,"), 2);
    runner.tearDown();
}

// After launch the lobby scene is up but doesn't count as live until the login is through. Engine
// time moves in whole frames, so the login time may be off by a frame and a half at 60 per second,
// 0.025 s: anything from 1.425 to 1.475 s passes.
TEST_F(WholeMatch, TheRunStartsInTheLobbyAndLogsInThroughTheHost) {
    host::MatchRunner runner(servedBy(server));
    ASSERT_TRUE(runner.launch());
    frame();
    engine::Scene* const scene = director()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(dynamic_cast<HallScene*>(scene->getChildByName("HallScene")), nullptr);
    EXPECT_FALSE(host::MatchRunner::lobbyLive());

    ASSERT_TRUE(runner.logIn());
    EXPECT_TRUE(runner.outcome().loggedIn);
    // 0.95 s to the host's login, 0.5 s from its answer to the request; the reply and the
    // connection take no engine time.
    EXPECT_NEAR(runner.outcome().loginSeconds, 0.95 + 0.5, 1.5 / 60);
    EXPECT_TRUE(logContains("WebSocket open"));
    EXPECT_EQ(uidArray[0], host::HostConfig().userId);
    runner.tearDown();
}

TEST_F(WholeMatch, ALoginThatNeverCompletesEndsTheRun) {
    host::MatchOptions options = servedBy(server);
    // Only the address for requests is replaced, by a local port where no server is expected to
    // listen. The login then can't complete, and the run has to end at its limit of 20 s without
    // creating a board.
    options.reqDomain = "http://127.0.0.1:9/wapi/";
    options.loginLimitSeconds = 20;
    host::MatchRunner runner(options);
    const host::MatchOutcome outcome = runner.run();
    EXPECT_FALSE(outcome.loggedIn);
    EXPECT_FALSE(outcome.finished);
    EXPECT_GE(outcome.loginSeconds, 20);
    EXPECT_EQ(runner.board(), nullptr);
    runner.tearDown();
}

TEST_F(WholeMatch, ASetUpWhoseButtonIsNotThereEndsTheRunWithALine) {
    host::MatchRunner runner(servedBy(server));
    ASSERT_TRUE(runner.launch());
    ASSERT_TRUE(runner.logIn());
    engine::Node* const lobby = director()->getRunningScene()->getChildByName("HallScene");
    ASSERT_NE(lobby, nullptr);
    // The button is there but never shown: a person cannot tap it.
    engine::Node* const classic = host::findByName(lobby, "jindian");
    ASSERT_NE(classic, nullptr);
    // A hidden node can still be found by name, so finding the button isn't enough: the runner
    // also has to see that it isn't visible and name it in the failure text.
    classic->setVisible(false);
    EXPECT_FALSE(runner.setUpMatch());
    EXPECT_NE(runner.outcome().setUpFailure.find("\"jindian\""), std::string::npos);
    // After a failed setup step returns false at once, so a loop on step ends instead of running
    // without a board.
    EXPECT_FALSE(runner.step());
    EXPECT_EQ(runner.board(), nullptr);
    runner.tearDown();
}

}  // namespace
