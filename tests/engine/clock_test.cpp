/*
 * Checks that virtual time moves only by ticks, that wall time follows it, and that a change of
 * mode keeps the time reached.
 */
#include "engine/clock.h"

#include <gtest/gtest.h>

TEST(Clock, VirtualTimeMovesOnlyByFrames) {
    engine::Clock clock(engine::Clock::Mode::Virtual);
    clock.setWallSeconds(1700000000);
    EXPECT_EQ(clock.now(), 0);
    EXPECT_FLOAT_EQ(clock.tick(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(clock.tick(2.5f), 2.5f);
    EXPECT_NEAR(clock.now(), 2.5 + 1.0 / 60.0, 1e-6);
    // The ticks add up to 2.51666 s, and both wall readings cut off the remainder: 2 whole
    // seconds, or 2516 ms.
    EXPECT_EQ(clock.wallSeconds(), 1700000002);
    EXPECT_EQ(clock.wallMilliseconds(), 1700000002516);
}

TEST(Clock, LocalTimeFollowsTheWallClock) {
    engine::Clock clock(engine::Clock::Mode::Virtual);
    clock.setWallSeconds(1700000000);  // 2023-11-14 22:13:20 UTC; tests run with TZ=UTC
    const std::tm local = clock.localTime();
    EXPECT_EQ(local.tm_mday, 14);
    EXPECT_EQ(local.tm_hour, 22);
}

TEST(Clock, SwitchingModeKeepsTheTime) {
    engine::Clock clock(engine::Clock::Mode::Virtual);
    clock.tick(10);
    clock.setMode(engine::Clock::Mode::Real);
    EXPECT_NEAR(clock.now(), 10, 0.5);
    clock.tick();
    // The second tick measures only the short time since the one before it, not the 10 s already
    // on the clock.
    EXPECT_LT(clock.tick(), 0.5f);
}
