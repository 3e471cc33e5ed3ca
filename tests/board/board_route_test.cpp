/*
 * Pins down the arithmetic that turns a plane's progress along its colour's route into a square of
 * the shared ring, and back. Several numberings meet here: a step is 1 on the first ring square, a
 * path is the step less 1, and a world position is the zero-based ring index plus 1. The forward
 * tests go from colour and step to world position, the backward one from ring index to path, and a
 * round trip checks that they agree. Places off the ring and unknown boards or colours come out as
 * -1.
 */
#include "board/board_route.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using boardRoute::getNowStepByRoleAndWorldPos;
using boardRoute::getWorldPosByRoleAndNowStep;
using boardRoute::kClassicMode;
using boardRoute::kFastMode;
using boardRoute::kLudoMode;

TEST(BoardRoute, RingIndexOfPathWrapsRoundTheRing) {
    struct Case {
        int mode, colour, path, ring;
    };
    // The index is the path plus the colour's offset, taken round the ring: classic colour 1
    // starts at 13, so path 38 gives 51 and 39 gives 52, which becomes 0. A route leaves the ring
    // before a full lap, hence -1 from path 50 on classic, 18 on fast and 51 on Ludo.
    const Case cases[] = {
        {kClassicMode, 1, 38, 51}, {kClassicMode, 1, 39, 0}, {kClassicMode, 1, 49, 10},
        {kClassicMode, 1, 50, -1}, {kFastMode, 3, 4, 19},    {kFastMode, 3, 5, 0},
        {kFastMode, 3, 17, 12},    {kFastMode, 3, 18, -1},   {kLudoMode, 0, 50, 50},
        {kLudoMode, 0, 51, -1},    {kLudoMode, 3, 50, 37},   {kClassicMode, 0, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(boardRoute::ringIndexOfPath(c.mode, c.colour, c.path), c.ring)
            << "mode " << c.mode << " colour " << c.colour << " path " << c.path;
    }
}

TEST(BoardRoute, WorldPosIsOneBasedAndOffTheRingPastTheRingPart) {
    // Fast colour 3: steps 5 and 6 straddle the wrap, 19 is its first home square.
    EXPECT_EQ(getWorldPosByRoleAndNowStep(kFastMode, 3, 5), 20);
    EXPECT_EQ(getWorldPosByRoleAndNowStep(kFastMode, 3, 6), 1);
    EXPECT_EQ(getWorldPosByRoleAndNowStep(kFastMode, 3, 18), 13);
    EXPECT_EQ(getWorldPosByRoleAndNowStep(kFastMode, 3, 19), -1);
    // Hangar, take-off square and home give no ring square.
    EXPECT_EQ(getWorldPosByRoleAndNowStep(kClassicMode, 0, -1), -1);
    EXPECT_EQ(getWorldPosByRoleAndNowStep(kClassicMode, 0, 0), -1);
    EXPECT_EQ(getWorldPosByRoleAndNowStep(kClassicMode, 2, 56), -1);
    EXPECT_EQ(getWorldPosByRoleAndNowStep(kClassicMode, 2, 51), -1);
    EXPECT_EQ(getWorldPosByRoleAndNowStep(kClassicMode, 2, 50), 24);
}

TEST(BoardRoute, LudoColourZeroNeverEntersTheLastRingSquare) {
    for (int step = 1; step <= 51; ++step) {
        EXPECT_EQ(getWorldPosByRoleAndNowStep(kLudoMode, 0, step), step);
    }
    EXPECT_EQ(getWorldPosByRoleAndNowStep(kLudoMode, 0, 52), -1);
    for (int colour = 1; colour < 4; ++colour) {
        bool entered = false;
        for (int step = 1; step <= 51; ++step) {
            // World position 52 is ring index 51, the square just before colour 0's start. Colour
            // 1 starts at index 13 and gets there at path 38, which is step 39.
            entered = entered || getWorldPosByRoleAndNowStep(kLudoMode, colour, step) == 52;
        }
        EXPECT_TRUE(entered) << "colour " << colour;
    }
}

TEST(BoardRoute, EachColourSkipsTheSquaresJustBeforeItsStart) {
    struct Case {
        int mode;
        int skipped;  // ring squares just before the first one that the colour never enters
    };
    for (const Case& c : {Case{kFastMode, 2}, Case{kClassicMode, 2}, Case{kLudoMode, 1}}) {
        const boardRoute::routeShape& shape = *boardRoute::shapeOf(c.mode);
        for (int colour = 0; colour < 4; ++colour) {
            std::vector<int> visits(shape.ringSquares, 0);
            // The bound matters: one step further the position is -1, and the subscript below
            // would become -2.
            for (int step = 1; step <= shape.lastRingPath + 1; ++step) {
                ++visits[getWorldPosByRoleAndNowStep(c.mode, colour, step) - 1];
            }
            const int first = shape.colourOffset * colour;
            for (int r = 0; r < shape.ringSquares; ++r) {
                // Counts how far ahead of r the start lies. Classic colour 1 starts at 13, so ring
                // 12 gives 1 and 11 gives 2, both skipped, while 13 gives 0 and is visited. A
                // negative difference has to be wrapped: for colour 0 and ring 51, -51 becomes 1.
                const int before = boardRoute::wrapIndex(first - r, shape.ringSquares);
                const bool skipped = before >= 1 && before <= c.skipped;
                EXPECT_EQ(visits[r], skipped ? 0 : 1)
                    << "mode " << c.mode << " colour " << colour << " ring " << r;
            }
        }
    }
}

TEST(BoardRoute, NowStepOfARingIndexIsZeroBasedAndNeverNegative) {
    struct Case {
        int mode, colour, ring, path;
    };
    // The path is the ring index less the colour's offset, plus a full ring if that is negative:
    // classic colour 1 at ring 0 gives 0 - 13 + 52 = 39. The result is not capped at the ring
    // part, so classic colour 0 gets 51 for a square it does not enter.
    const Case cases[] = {
        {kClassicMode, 0, 50, 50}, {kClassicMode, 0, 51, 51}, {kClassicMode, 1, 0, 39},
        {kClassicMode, 3, 0, 13},  {kFastMode, 3, 19, 4},     {kFastMode, 1, 0, 15},
        {kFastMode, 0, 20, -1},    {kLudoMode, 2, -1, -1},    {kLudoMode, 2, 26, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getNowStepByRoleAndWorldPos(c.mode, c.colour, c.ring), c.path)
            << "mode " << c.mode << " colour " << c.colour << " ring " << c.ring;
    }
}

TEST(BoardRoute, NowStepAndWorldPosAreInverseOnTheRingPart) {
    for (int mode = 0; mode < 3; ++mode) {
        const boardRoute::routeShape& shape = *boardRoute::shapeOf(mode);
        for (int colour = 0; colour < 4; ++colour) {
            for (int step = 1; step <= shape.lastRingPath + 1; ++step) {
                const int ring = getWorldPosByRoleAndNowStep(mode, colour, step) - 1;
                EXPECT_EQ(getNowStepByRoleAndWorldPos(mode, colour, ring), step - 1);
            }
        }
    }
}

TEST(BoardRoute, LudoSafeSquaresAreEachColoursFirstAndNinthSquare) {
    for (int colour = 0; colour < 4; ++colour) {
        EXPECT_TRUE(boardRoute::isUnPutBack(getWorldPosByRoleAndNowStep(kLudoMode, colour, 1)));
        EXPECT_TRUE(boardRoute::isUnPutBack(getWorldPosByRoleAndNowStep(kLudoMode, colour, 9)));
    }
    for (const int pos : {1, 9, 14, 22, 27, 35, 40, 48}) {
        EXPECT_TRUE(boardRoute::isUnPutBack(pos)) << pos;
    }
    for (const int pos : {-1, 0, 2, 8, 47, 49, 52}) {
        EXPECT_FALSE(boardRoute::isUnPutBack(pos)) << pos;
    }
}

TEST(BoardRoute, UnknownBoardOrColourGivesNoSquare) {
    EXPECT_EQ(boardRoute::shapeOf(3), nullptr);
    EXPECT_EQ(getWorldPosByRoleAndNowStep(3, 0, 1), -1);
    EXPECT_EQ(getWorldPosByRoleAndNowStep(kClassicMode, 4, 1), -1);
    EXPECT_EQ(getNowStepByRoleAndWorldPos(-1, 0, 0), -1);
    EXPECT_EQ(getNowStepByRoleAndWorldPos(kClassicMode, -1, 0), -1);
}

}  // namespace
