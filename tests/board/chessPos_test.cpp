/*
 * Checks the tables that give each route square its point and its facing. squareForMode takes a
 * path and a colour and returns a point with a facing code: the ring index while on the ring, 100
 * plus the colour in the home column. facingForMode turns such a code into a direction from 0 to
 * 3. The sweeping tests hold these tables against the shapes and world positions of boardRoute, so
 * the two must change together. Lookups without a mode read the global flyMode, which is why the
 * fixture resets the globals after each test.
 */
#include "board/chessPos.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "board/board_route.h"
#include "common/globals.h"

namespace {

using boardRoute::kClassicMode;
using boardRoute::kFastMode;
using boardRoute::kLudoMode;
using engine::Vec2;

class ChessPosTest : public ::testing::Test {
protected:
    void TearDown() override {
        chessPos::resetForTests();
        resetGlobalsForTests();
    }
    // googletest builds a new fixture object per test, so this fetches the instance after the
    // previous test's reset. Once TearDown has reset it, the reference must not be used.
    const chessPos& pos = *chessPos::getInstance();
};

// Gives points an ordering for the map and set below. The fraction is cut off, so two points
// within the same whole unit would count as one.
std::pair<int, int> key(const Vec2& p) {
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

TEST_F(ChessPosTest, IsOneObjectUntilReset) {
    EXPECT_EQ(chessPos::getInstance(), &pos);
}

TEST_F(ChessPosTest, EdgeSquaresOfTheRoutes) {
    struct Case {
        int mode, colour, path;
        Vec2 point;
        int facingCode;
    };
    const Case cases[] = {
        // Classic colour 1 wraps from ring index 51 to 0 and leaves the ring after path 49.
        {kClassicMode, 1, 38, {548, 590}, 51},
        {kClassicMode, 1, 39, {500, 578}, 0},
        {kClassicMode, 1, 49, {136, 632}, 10},
        {kClassicMode, 1, 50, {185, 666}, 101},
        {kClassicMode, 1, 55, {347, 773}, 101},
        // Fast colour 3, steps 5, 6, 18 and 19.
        {kFastMode, 3, 4, {436, 691}, 19},
        {kFastMode, 3, 5, {324, 689}, 0},
        {kFastMode, 3, 17, {560, 897}, 12},
        {kFastMode, 3, 18, {504, 871}, 103},
        {kFastMode, 3, 20, {386, 819}, 103},
        // Ludo colour 0 runs the ring from index 0 to 50, then its home column.
        {kLudoMode, 0, 0, {570, 600}, 0},
        {kLudoMode, 0, 50, {654, 599}, 50},
        {kLudoMode, 0, 51, {612, 626}, 100},
        {kLudoMode, 0, 56, {411, 767}, 100},
        {kLudoMode, 2, 51, {137, 954}, 102},
    };
    for (const Case& c : cases) {
        // Path comes before colour here, the reverse of the boardRoute functions. Both are ints,
        // so the compiler does not notice a swap.
        const chessPos::square sq = pos.squareForMode(c.mode, c.path, c.colour);
        EXPECT_EQ(sq.pos, c.point)
            << "mode " << c.mode << " colour " << c.colour << " path " << c.path;
        EXPECT_EQ(sq.facingCode, c.facingCode)
            << "mode " << c.mode << " colour " << c.colour << " path " << c.path;
    }
    EXPECT_EQ(pos.get_jindian_endPos(50, 1), Vec2(185, 666));
    EXPECT_EQ(pos.get_fast_endPos(18, 3), Vec2(504, 871));
    EXPECT_EQ(pos.get_ludo_endPos(56, 3), Vec2(411, 818));
}

TEST_F(ChessPosTest, HangarAndTakeOffSpotsByIndexAndColour) {
    EXPECT_EQ(pos.startPosForMode(kFastMode, 0), Vec2(416, 591));
    EXPECT_EQ(pos.startPosForMode(kFastMode, 7), Vec2(700, 767));
    EXPECT_EQ(pos.startPosForMode(kClassicMode, 15), Vec2(619, 1005));
    EXPECT_EQ(pos.startPosForMode(kLudoMode, 4), Vec2(94, 751));
    EXPECT_EQ(pos.fristPosForMode(kFastMode, 2), Vec2(378, 953));
    EXPECT_EQ(pos.fristPosForMode(kClassicMode, 1), Vec2(43, 620));
    EXPECT_EQ(pos.fristPosForMode(kLudoMode, 3), Vec2(686, 903));
}

TEST_F(ChessPosTest, PlainLookupsFollowTheRunningBoard) {
    // flyMode is read at each call, not when the instance is made: the same object answers for the
    // fast board first and for Ludo after the change.
    flyMode = kFastMode;
    EXPECT_EQ(pos.startPos(2), Vec2(52, 827));
    EXPECT_EQ(pos.fristPos(0), Vec2(378, 649));
    EXPECT_EQ(pos.chessboardPos(19), Vec2(436, 691));
    flyMode = kLudoMode;
    EXPECT_EQ(pos.startPos(2), Vec2(474, 600));
    EXPECT_EQ(pos.fristPos(0), Vec2(534, 579));
    EXPECT_EQ(pos.chessboardPos(51), Vec2(610, 577));
}

// Every step of every route lands on a tabled point, ring squares are told apart only by their
// world position, and two colours on one ring square share it.
TEST_F(ChessPosTest, EveryStepOfEveryRouteIsATabledSquare) {
    for (int mode = 0; mode < 3; ++mode) {
        const boardRoute::routeShape& shape = *boardRoute::shapeOf(mode);
        std::map<std::pair<int, int>, int> ringWorldPos;
        for (int r = 0; r < shape.ringSquares; ++r) {
            // If two ring squares shared a point, the later one would overwrite the earlier and
            // the map would end up smaller than the ring; the size check below catches that.
            ringWorldPos[key(pos.chessboardPosForMode(mode, r))] = r + 1;
        }
        ASSERT_EQ(static_cast<int>(ringWorldPos.size()), shape.ringSquares) << "mode " << mode;
        std::set<std::pair<int, int>> homeSquares;
        for (int colour = 0; colour < 4; ++colour) {
            for (int step = 1; step <= shape.endStep; ++step) {
                const Vec2 point = pos.squareForMode(mode, step - 1, colour).pos;
                const int worldPos = boardRoute::getWorldPosByRoleAndNowStep(mode, colour, step);
                const auto ring = ringWorldPos.find(key(point));
                if (step <= shape.lastRingPath + 1) {
                    // Has to be fatal, since the iterator is dereferenced right after and end()
                    // must not be.
                    ASSERT_NE(ring, ringWorldPos.end())
                        << "mode " << mode << " colour " << colour << " step " << step;
                    EXPECT_EQ(worldPos, ring->second)
                        << "mode " << mode << " colour " << colour << " step " << step;
                } else {
                    EXPECT_EQ(ring, ringWorldPos.end());
                    EXPECT_EQ(worldPos, -1);
                    // The set is shared by the four colours, so the insertion fails if a home
                    // square is reused within a column or by another colour. On the classic board
                    // steps 51 to 56 give 6 squares per colour, 24 in all.
                    EXPECT_TRUE(homeSquares.insert(key(point)).second)
                        << "mode " << mode << " colour " << colour << " step " << step;
                }
            }
        }
        EXPECT_EQ(static_cast<int>(homeSquares.size()), 4 * shape.homeSquares);
    }
}

TEST_F(ChessPosTest, EveryRingSquareAndHomeColumnHasAFacing) {
    for (int mode = 0; mode < 3; ++mode) {
        const boardRoute::routeShape& shape = *boardRoute::shapeOf(mode);
        for (int r = 0; r < shape.ringSquares; ++r) {
            const int facing = pos.facingForMode(mode, r);
            EXPECT_GE(facing, 0) << "mode " << mode << " ring " << r;
            EXPECT_LE(facing, 3) << "mode " << mode << " ring " << r;
        }
        for (int colour = 0; colour < 4; ++colour) {
            EXPECT_EQ(pos.facingForMode(mode, 100 + colour), colour);
        }
        EXPECT_EQ(pos.facingForMode(mode, shape.ringSquares), -1);
        EXPECT_EQ(pos.facingForMode(mode, 104), -1);
        EXPECT_EQ(pos.facingForMode(mode, -1), -1);
    }
    EXPECT_EQ(pos.facingForMode(kFastMode, 0), 3);
    EXPECT_EQ(pos.facingForMode(kFastMode, 10), 1);
    EXPECT_EQ(pos.facingForMode(kClassicMode, 38), 2);
    EXPECT_EQ(pos.facingForMode(kClassicMode, 39), 3);
    EXPECT_EQ(pos.facingForMode(kLudoMode, 51), 0);
    EXPECT_EQ(pos.facingForMode(kLudoMode, 50), 3);
    // The board counts even for a home code: 100 gives 0 on the known boards, but -1 on board 3.
    EXPECT_EQ(pos.facingForMode(3, 100), -1);
}

TEST_F(ChessPosTest, OutOfRangeLookupsGiveTheOrigin) {
    EXPECT_EQ(pos.startPosForMode(kFastMode, 8), Vec2());
    EXPECT_EQ(pos.startPosForMode(kClassicMode, -1), Vec2());
    EXPECT_EQ(pos.fristPosForMode(kLudoMode, 4), Vec2());
    EXPECT_EQ(pos.chessboardPosForMode(kFastMode, 20), Vec2());
    EXPECT_EQ(pos.chessboardPosForMode(5, 0), Vec2());
    EXPECT_EQ(pos.get_jindian_endPos(56, 0), Vec2());
    EXPECT_EQ(pos.get_fast_endPos(18, 4), Vec2());
    const chessPos::square past = pos.squareForMode(kLudoMode, 57, 0);
    // The origin alone does not say that a lookup missed; the facing code of -1 is what marks it.
    EXPECT_EQ(past.pos, Vec2());
    EXPECT_EQ(past.facingCode, -1);
}

}  // namespace
