/*
 * Checks how a sign-in week packed into one decimal integer is read: GetIntBit picks one digit
 * counting from the right, and initCheckinData spreads the digits over the global ckData. The
 * fixture resets the globals before and after each of its tests, since ckData outlives a single
 * test.
 */
#include "popups/initCheckinData.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/globals.h"
#include "tests/support/engine_fixture.h"

namespace {

class InitCheckinDataTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetGlobalsForTests();
    }
    void TearDown() override {
        resetGlobalsForTests();
        EngineTest::TearDown();
    }
};

// A k below 1 yields -1, but so does a real digit: -123 at k = 3 gives -1, because digits keep the
// sign of n.
TEST(GetIntBit, DigitsFromTheRight) {
    struct Case {
        int n;
        int k;
        int digit;
    };
    const Case cases[] = {
        {20000233, 1, 3},    {20000233, 3, 2}, {20000233, 4, 0}, {20000233, 8, 2},
        {20000233, 9, 0},    {7, 1, 7},        {7, 2, 0},        {2147483647, 10, 2},
        {2147483647, 11, 0}, {123, 0, -1},     {123, -3, -1},    {-123, 1, -3},
        {-123, 3, -1},       {0, 5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetIntBit(c.n, c.k), c.digit) << c.n << " digit " << c.k;
    }
}

TEST_F(InitCheckinDataTest, UnpacksTheWeek) {
    struct Case {
        int packed;
        std::vector<int> states;
        int count;
        int canSign;
    };
    // In 20000233 the seven low digits, from the right, are the days and the eighth is the count
    // 2.
    const Case cases[] = {
        {20000233, {3, 3, 2, 0, 0, 0, 0}, 2, 1},
        {0, {0, 0, 0, 0, 0, 0, 0}, 0, 0},
        {33333332, {2, 3, 3, 3, 3, 3, 3}, 3, 1},
        // Seven digits: no count digit, a missed last day, nothing for today.
        {1333333, {3, 3, 3, 3, 3, 3, 1}, 0, 0},
        {50233333, {3, 3, 3, 3, 3, 2, 0}, 5, 1},
    };
    for (const Case& c : cases) {
        // The stale entry shows that the list is replaced, not appended to.
        ckData.dayStates = {9};
        initCheckinData(c.packed);
        EXPECT_EQ(ckData.dayStates, c.states) << c.packed;
        EXPECT_EQ(ckData.signedCount, c.count) << c.packed;
        EXPECT_EQ(ckData.canSignToday, c.canSign) << c.packed;
    }
}

TEST_F(InitCheckinDataTest, NegativeValueIsAnEmptyWeek) {
    // A valid week fills ckData first, so the zeros below must come from the rejected value.
    initCheckinData(20000233);
    initCheckinData(-20000233);
    EXPECT_EQ(ckData.dayStates, std::vector<int>(7, 0));
    EXPECT_EQ(ckData.signedCount, 0);
    EXPECT_EQ(ckData.canSignToday, 0);
    EXPECT_TRUE(logContains("initCheckinData: -20000233 is not a sign-in week"));
}

}  // namespace
