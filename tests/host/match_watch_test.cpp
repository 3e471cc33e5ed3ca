/*
 * Feeds hand-set board states to a MatchWatch and checks the events it reports. Each test starts a
 * real board, overwrites steps and flags of planes directly instead of playing a match, and
 * samples after a change. The watch reports through a callback that writes into a local vector, so
 * the vector is declared first and outlives the watch. finish() is called before the events are
 * read.
 */
#include "host/match_watch.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "board/board_route.h"
#include "board/gameScene.h"
#include "engine/actions.h"
#include "tests/board/game_scene_fixture.h"

namespace {

class MatchWatchTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        flyPeople = 4;
    }
    // Samples the board once, as the runner does after a frame.
    void look(host::MatchWatch& watch) { watch.sample(*board, time += 0.1); }

    // Grows by 0.1 with each look(), so successive samples carry rising times without the engine
    // clock being read.
    double time = 0;
};

TEST_F(MatchWatchTest, AHomecomingIsToldForItsOwnSeatOnly) {
    ASSERT_NE(startBoard(), nullptr);
    advance(1.2);
    ASSERT_FALSE(board->boutPlanes[0].empty());
    ASSERT_FALSE(board->boutPlanes[2].empty());
    std::vector<host::MatchEvent> events;
    host::MatchWatch watch([&events](const host::MatchEvent& e) { events.push_back(e); }, nullptr);
    chess* const mine = board->boutPlanes[0].at(0);
    chess* const theirs = board->boutPlanes[2].at(0);
    mine->nowStep = 50;
    theirs->nowStep = 7;
    // The first look is the baseline: the jumps to 50 and 7 made before it are not among the two
    // moves expected below.
    look(watch);
    // Within one roll's window seat 0's plane 0 reaches home and seat 2's plane 0 moves on.
    mine->nowStep = 56;
    mine->isFinish = true;
    theirs->nowStep = 8;
    look(watch);
    watch.finish(overData{}, time);

    std::vector<int> homeSeats;
    int moves = 0;
    for (const host::MatchEvent& e : events) {
        if (e.kind == host::MatchEvent::Kind::Home) {
            homeSeats.push_back(e.seat);
            EXPECT_EQ(e.plane, 0);
        }
        moves += e.kind == host::MatchEvent::Kind::Move ? 1 : 0;
    }
    // Seat 0 goes from 50 to 56 and seat 2 from 7 to 8, one move each. Both planes have index 0,
    // so a homecoming matched by plane index alone would name seat 2 as well.
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(homeSeats, std::vector<int>{0});
}

TEST_F(MatchWatchTest, MovesAndTakeOffsOfOneWindowAreToldInTheirOrder) {
    // A burst of replays: one plane moves twice and reaches home, then another takes off, all
    // before a new roll opens.
    ASSERT_NE(startBoard(), nullptr);
    advance(1.2);
    ASSERT_GE(board->boutPlanes[2].size(), 2u);
    std::vector<host::MatchEvent> events;
    host::MatchWatch watch([&events](const host::MatchEvent& e) { events.push_back(e); }, nullptr);
    chess* const runner = board->boutPlanes[2].at(0);
    chess* const parked = board->boutPlanes[2].at(1);
    runner->nowStep = 50;
    look(watch);
    runner->nowStep = 52;
    look(watch);
    runner->nowStep = 56;
    runner->isFinish = true;
    look(watch);
    parked->isFly = true;
    parked->nowStep = -1;
    look(watch);
    watch.finish(overData{}, time);

    using Kind = host::MatchEvent::Kind;
    std::vector<std::pair<Kind, int>> told;
    for (const host::MatchEvent& e : events) {
        if (e.kind == Kind::Move || e.kind == Kind::Home || e.kind == Kind::TakeOff) {
            told.emplace_back(e.kind, e.plane);
        }
    }
    // The runner's 50 to 52 is the first move and 52 to 56 the second; isFinish, set before that
    // same sample, adds Home after it. The parked plane turning isFly at step -1 is a take-off and
    // adds no Move.
    const std::vector<std::pair<Kind, int>> expected = {
        {Kind::Move, 0}, {Kind::Move, 0}, {Kind::Home, 0}, {Kind::TakeOff, 1}};
    EXPECT_EQ(told, expected);
}

TEST_F(MatchWatchTest, AReplayedBounceInPlaceIsToldOnlyWhenTheReplayMovedItsPlane) {
    ASSERT_NE(startBoard(), nullptr);
    advance(1.2);
    const boardRoute::routeShape* const shape = boardRoute::shapeOf(flyMode);
    ASSERT_NE(shape, nullptr);
    const int column = shape->lastRingPath + 3;
    for (const bool replayMoved : {false, true}) {
        SCOPED_TRACE(replayMoved ? "the replay moved the plane" : "the replay was ignored");
        std::vector<host::MatchEvent> events;
        host::MatchWatch watch([&events](const host::MatchEvent& e) { events.push_back(e); },
                               nullptr);
        chess* const plane = board->boutPlanes[2].at(0);
        plane->isFly = true;
        plane->nowStep = column;
        // Another plane of the seat, nudged on its own square: not a move.
        chess* const nudged = board->boutPlanes[2].at(1);
        nudged->isFly = true;
        nudged->nowStep = column + 1;
        look(watch);
        watch.beforeReplay(*board, 2, 0);
        if (replayMoved) {
            // The delay leaves nowStep at column, so a running action is the only difference
            // between the two rounds.
            plane->runAction(engine::DelayTime::create(1.0f));
        }
        nudged->runAction(engine::DelayTime::create(1.0f));
        watch.sampleReplay(*board, time);
        watch.finish(overData{}, time);
        // Both rounds share the board. Without this the nudged plane's delay from the first round
        // would still be running when the second calls beforeReplay().
        plane->stopAllActions();
        nudged->stopAllActions();

        int moves = 0;
        for (const host::MatchEvent& e : events) {
            if (e.kind == host::MatchEvent::Kind::Move) {
                ++moves;
                EXPECT_EQ(e.from, column);
                EXPECT_EQ(e.to, column);
            }
        }
        EXPECT_EQ(moves, replayMoved ? 1 : 0);
    }
}

}  // namespace
