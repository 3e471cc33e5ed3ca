// The driver with props, through a whole match against the computer.
#include "host/autoplay_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "host/match_event.h"
#include "host/match_runner.h"
#include "tests/host/runner_fixture.h"

namespace {

constexpr double kBound = 2 * 3600;

// With props the driver uses each of the four on some of its turns, and every use shows on the
// board as the trace says: a roadblock placed, a take-off by prop, a shield, an extra throw.
TEST_F(RunnerTest, PropsAreUsedOnTheBoardAndTraced) {
    using Kind = host::MatchEvent::Kind;
    host::MatchOptions options = servedBy(server);
    options.seed = 1700000000;
    options.limitSeconds = kBound;
    options.props = true;
    host::MatchRunner runner(options);
    std::vector<host::MatchEvent> events;
    runner.setEventSink([&events](const host::MatchEvent& e) { events.push_back(e); });
    const host::MatchOutcome outcome = runner.run();
    ASSERT_TRUE(outcome.finished) << "no result after " << outcome.seconds << " s";
    EXPECT_FALSE(logContains("下一回合不操作将会判负"));

    int uses[4] = {};
    int propSeat = -1;
    int extraThrows = 0;
    std::vector<std::pair<int, int>> shields;  // seat, plane
    std::vector<int> squares;                  // roadblocks on the board, in list order
    for (size_t i = 0; i < events.size(); ++i) {
        const host::MatchEvent& e = events[i];
        const std::string line = host::toJsonLine(e);
        if (e.kind == Kind::Prop) {
            ASSERT_GE(e.propKind, 0);
            ASSERT_LT(e.propKind, 4);
            ++uses[e.propKind];
            // Only this player uses props.
            if (propSeat < 0) {
                propSeat = e.seat;
            }
            EXPECT_EQ(e.seat, propSeat) << line;
            // A shield or a roadblock follows before the next use.
            const Kind follows = e.propKind == 2 ? Kind::Shield : Kind::Roadblock;
            bool found = e.propKind < 2;
            for (size_t j = i + 1; j < events.size() && events[j].kind != Kind::Prop; ++j) {
                found = found || events[j].kind == follows;
            }
            EXPECT_TRUE(found) << line;
            if (e.propKind == 1) {
                ASSERT_LT(i + 1, events.size());
                EXPECT_EQ(events[i + 1].kind, Kind::TakeOff) << line;
                EXPECT_TRUE(events[i + 1].byProp) << line;
            }
        } else if (e.kind == Kind::ExtraThrow) {
            ++extraThrows;
        } else if (e.kind == Kind::Shield) {
            shields.emplace_back(e.seat, e.plane);
        } else if (e.kind == Kind::ShieldEnd) {
            const auto at =
                std::find(shields.begin(), shields.end(), std::make_pair(e.seat, e.plane));
            ASSERT_NE(at, shields.end()) << line;
            shields.erase(at);
        } else if (e.kind == Kind::Roadblock) {
            EXPECT_EQ(e.index, static_cast<int>(squares.size())) << line;
            squares.push_back(e.square);
        } else if (e.kind == Kind::RoadblockEnd) {
            ASSERT_GE(e.index, 0) << line;
            ASSERT_LT(e.index, static_cast<int>(squares.size())) << line;
            EXPECT_EQ(squares[static_cast<size_t>(e.index)], e.square) << line;
            squares.erase(squares.begin() + e.index);
        } else if (e.kind == Kind::TakeOff && e.byProp) {
            ASSERT_GT(i, 0u);
            EXPECT_EQ(events[i - 1].kind, Kind::Prop) << line;
        }
    }
    for (int kind = 0; kind < 4; ++kind) {
        EXPECT_GT(uses[kind], 0) << "kind " << kind;
    }
    EXPECT_GT(extraThrows, 0);
    EXPECT_LE(extraThrows, uses[0]);
    runner.tearDown();
}

}  // namespace
