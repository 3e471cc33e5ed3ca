/*
 * Calls startRankedMatch over globals left by a different set-up and checks which it replaces:
 * modeType ends equal to startModeType, not to a code built from flyhard, and matchmaking runs one
 * frame later.
 */
#include "lobby/ranked_start.h"

#include "tests/lobby/match_fixture.h"

namespace matchtest {
namespace {

using RankedStartTest = MatchTest;

TEST_F(RankedStartTest, SetsUpFourPlayerClassicOnTheRankedQueueAndOpensMatchmaking) {
    flyPeople = 2;
    skyRoveNumber = 2;
    flyMode = 0;
    flyhard = 2;
    modeType = "aaff";
    startModeType = "aagg";
    startRankedMatch();
    EXPECT_EQ(4, flyPeople);
    EXPECT_EQ(4, skyRoveNumber);
    EXPECT_EQ(1, flyMode);
    EXPECT_EQ(2, flyhard);  // the difficulty is the player's own choice and stays
    EXPECT_EQ("aagg", modeType);
    frame();
    EXPECT_EQ("matchScene", runningScreen());
}

}  // namespace
}  // namespace matchtest
