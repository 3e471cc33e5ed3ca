/*
 * Checks how a die value is made and what it allows: the raw draw, its possible replacement, and
 * the test for take-off. Values run from 0 to 5, one below the face. finalValue prefers a replayed
 * value, then the home-column aid, then the forced six, and otherwise keeps the draw. Its counters
 * live in the aids object the caller passes in, so the order of rolls matters. The draws rest on
 * rand, so the tests that call it set a seed first.
 */
#include "board/dice_rules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace {

TEST(DiceRules, TakeOffFacesByDifficulty) {
    // Values 0-5 are faces 1-6.
    const std::vector<std::vector<bool>> table = {
        {false, true, false, true, false, true},     // flyhard 0: 2, 4, 6
        {false, false, false, false, true, true},    // flyhard 1: 5, 6
        {false, false, false, false, false, true},   // flyhard 2: 6
        {false, false, false, false, false, false},  // anything else
    };
    for (int hard = 0; hard < 4; ++hard) {
        for (int value = 0; value < 6; ++value) {
            EXPECT_EQ(diceRules::takesOff(hard, value), table[hard][value])
                << "flyhard " << hard << " value " << value;
        }
    }
    EXPECT_FALSE(diceRules::takesOff(-1, 5));
}

TEST(DiceRules, ScaledDrawStaysBelowTheCountForTheLargestRand) {
    EXPECT_EQ(diceRules::scaleDraw(0, 3), 0);
    EXPECT_EQ(diceRules::scaleDraw(RAND_MAX, 3), 2);
    EXPECT_EQ(diceRules::scaleDraw(RAND_MAX, 4), 3);
    // The largest rand must stay below the count, so the divisor has to be above RAND_MAX. This
    // value is half way where RAND_MAX is 2147483647: 1073741824 / 2147483648 * 4 = 2.
    EXPECT_EQ(diceRules::scaleDraw(1073741824, 4), 2);  // exactly half way
    srand(7);
    for (int i = 0; i < 1000; ++i) {
        const int v = diceRules::scaledRand(3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
    }
}

TEST(DiceRules, RedrawNeverRepeatsThePreviousValue) {
    srand(1);
    // Equals no die value, so the first draw is unrestricted.
    int previous = -1;
    for (int i = 0; i < 500; ++i) {
        const int v = diceRules::drawDifferent(previous);
        ASSERT_NE(v, previous);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 5);
        previous = v;
    }
}

TEST(DiceRules, FiveOwnNonSixesForceTheNextSix) {
    diceRules::aids aids;
    const int draws[] = {0, 5, 1, 2, 3, 4};  // a natural six second: it neither counts nor resets
    for (const int d : draws) {
        // The count after each draw is 1, 1, 2, 3, 4, 5. The next non-six is then replaced by a
        // six and the count starts again from 0.
        EXPECT_EQ(diceRules::finalValue(d, false, 0, true, aids), d);
    }
    EXPECT_EQ(aids.noSixCount, 5);
    EXPECT_EQ(diceRules::finalValue(2, false, 0, true, aids), diceRules::kSix);
    EXPECT_EQ(aids.noSixCount, 0);
    EXPECT_EQ(diceRules::finalValue(2, false, 0, true, aids), 2);
    EXPECT_EQ(aids.noSixCount, 1);
}

TEST(DiceRules, HomeColumnAidOnTheSixthAndSeventhStopOnly) {
    struct Case {
        int count;
        bool aided;
    };
    const Case cases[] = {{5, false}, {6, true}, {7, true}, {8, false}};
    for (const Case& c : cases) {
        diceRules::aids aids;
        aids.homeHelpCount = c.count;
        aids.homeHelpValue = 2;
        const int v = diceRules::finalValue(4, false, 0, true, aids);
        EXPECT_EQ(v, c.aided ? 2 : 4) << "count " << c.count;
        EXPECT_EQ(aids.homeHelpCount, c.aided ? 0 : c.count);
        EXPECT_EQ(aids.noSixCount, 1);
    }
    // The aid goes before the forced six and a six from it is not counted.
    diceRules::aids aids;
    aids.homeHelpCount = 6;
    aids.homeHelpValue = 5;
    aids.noSixCount = 5;
    EXPECT_EQ(diceRules::finalValue(0, false, 0, true, aids), 5);
    // Both aids would give 5 here, so the value does not tell which one acted. The count does: a
    // forced six would have set it to 0.
    EXPECT_EQ(aids.noSixCount, 5);
}

TEST(DiceRules, ReplaysAndOtherSeatsKeepTheirValueAndLeaveTheAidsAlone) {
    diceRules::aids aids;
    // Both aids are armed, so either would change the value if it were applied to a replay or
    // another seat.
    aids.noSixCount = 5;
    aids.homeHelpCount = 6;
    aids.homeHelpValue = 1;
    EXPECT_EQ(diceRules::finalValue(3, true, 4, true, aids), 4);
    EXPECT_EQ(diceRules::finalValue(3, false, 4, false, aids), 3);
    EXPECT_EQ(aids.noSixCount, 5);
    EXPECT_EQ(aids.homeHelpCount, 6);
}

class DiceSeedTest : public EngineTest {};

TEST_F(DiceSeedTest, SeedComesFromTheEngineClockWholeSeconds) {
    director()->getClock().setWallSeconds(1700000000);
    diceRules::seedFromClock();
    // srand with an equal seed restarts the same sequence, so comparing the first rand after each
    // seeding compares the seeds.
    const int first = rand();
    advance(0.5);  // still within the same whole second
    diceRules::seedFromClock();
    EXPECT_EQ(rand(), first);
    srand(1700000000u);
    EXPECT_EQ(rand(), first);
    advance(0.6);
    diceRules::seedFromClock();
    srand(1700000001u);
    const int next = rand();
    diceRules::seedFromClock();
    EXPECT_EQ(rand(), next);
}

}  // namespace
