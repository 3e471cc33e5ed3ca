/*
 * Checks how single decimal digits are read from a packed week and how they fill the global
 * ckData.
 */
#include "popups/sign_in_week.h"

#include <gtest/gtest.h>

#include "common/globals.h"

namespace {

TEST(SignInWeek, DigitsCountFromTheRightFromOne) {
    EXPECT_EQ(GetIntBit(20000233, 1), 3);
    EXPECT_EQ(GetIntBit(20000233, 3), 2);
    EXPECT_EQ(GetIntBit(20000233, 8), 2);
    EXPECT_EQ(GetIntBit(20000233, 9), 0);
    EXPECT_EQ(GetIntBit(5, 0), -1);
    EXPECT_EQ(GetIntBit(5, -2), -1);
}

TEST(SignInWeek, ThePackedWeekReplacesCkDataWhole) {
    struct Case {
        int packed;
        std::vector<int> days;
        int count;
        int canSign;
    };
    // Digits 1 to 7 are days 0 to 6, digit 8 is the count: 20000233 gives 3, 3, 2, four zeros and
    // count 2.
    const Case cases[] = {
        {20000233, {3, 3, 2, 0, 0, 0, 0}, 2, 1},
        {0, {0, 0, 0, 0, 0, 0, 0}, 0, 0},
        {61333333, {3, 3, 3, 3, 3, 3, 1}, 6, 0},
    };
    for (const Case& c : cases) {
        // A leftover of the wrong length shows whether old days survive.
        ckData.dayStates = {9};
        initCheckinData(c.packed);
        EXPECT_EQ(ckData.dayStates, c.days) << c.packed;
        EXPECT_EQ(ckData.signedCount, c.count) << c.packed;
        EXPECT_EQ(ckData.canSignToday, c.canSign) << c.packed;
    }
    resetGlobalsForTests();
}

}  // namespace
