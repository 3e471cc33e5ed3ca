#include "common/time_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "tests/support/engine_fixture.h"

namespace {

class TimeHelpersTest : public EngineTest {
protected:
    void TearDown() override {
        setenv("TZ", "UTC", 1);
        tzset();
        EngineTest::TearDown();
    }
    void useZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
};

TEST_F(TimeHelpersTest, TimeIsWholeSecondsInMillisecondsOnTheEngineClock) {
    // 2024-03-31 23:59:59 UTC.
    director()->getClock().setWallSeconds(1711929599);
    EXPECT_EQ(getTime(), 1711929599000);
    advance(0.5);
    EXPECT_EQ(getTime() % 1000, 0);
    advance(0.6);
    EXPECT_EQ(getTime(), 1711929600000);
}

TEST_F(TimeHelpersTest, DayOfTheMonthFollowsLocalTime) {
    // 2024-03-31 23:30:00 UTC: still the 31st in UTC, already 1 April in Shanghai (UTC+8),
    // the 31st at UTC-5 (POSIX zone strings, so no zone database is needed).
    director()->getClock().setWallSeconds(1711927800);
    useZone("UTC");
    EXPECT_EQ(getDay(), 31);
    useZone("CST-8");
    EXPECT_EQ(getDay(), 1);
    useZone("EST5");
    EXPECT_EQ(getDay(), 31);
    // Crossing midnight on the virtual clock.
    useZone("UTC");
    advance(30 * 60 + 1);
    EXPECT_EQ(getDay(), 1);
}

}  // namespace
