/*
 * Runs a table of single moves, one row per test, under the classic, fast and ludo rules. MoveTest
 * takes the rules from the row, places the mover of seat 0, the roadblocks and the planes of seat
 * 2, rolls the face and lets the move play out. It then compares the final step, position,
 * roadblocks, roll-again flag and home-aid count with the row, and checks for each victim whether
 * it was captured, nudged aside or left alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/board_route.h"
#include "board/chessPos.h"
#include "board/gameScene.h"
#include "common/globals.h"
#include "tests/board/turn_fixture.h"

namespace {

using boardRoute::kClassicMode;
using boardRoute::kFastMode;
using boardRoute::kLudoMode;

struct Victim {
    int moverStep;  // stands on the ring square of this step of the mover
    bool shield;
    bool captured;
};

// Rows in kMoves are filled by position, so a field added or moved here must be matched in them
// all.
struct MoveCase {
    const char* name;
    int mode;
    int start;
    int face;
    // In the classic rows step n of seat 0 is ring index n - 1, so a roadblock at 5 stops the
    // mover on step 6.
    std::vector<int> roadblocks;  // 0-based ring indices
    std::vector<Victim> victims;  // planes of seat 2
    int finalStep;
    // A roadblock on the rolled target stays, while one that cuts the move short or lies under the
    // plane at the start is removed.
    size_t roadblocksLeft;
    bool rollAgain;
    // 1 in the rows that end just short of home, such as 54 of 56 or 20 of 21, with or without a
    // bounce.
    int homeHelpCount;
};

// GoogleTest finds this by argument lookup and prints the name on failure instead of the bytes of
// the struct.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class MoveTest : public TurnTest, public ::testing::WithParamInterface<MoveCase> {
protected:
    void SetUp() override {
        TurnTest::SetUp();
        flyMode = GetParam().mode;
        skyRoveNumber = flyMode == kFastMode ? 2 : 4;
    }
    void addRoadblock(int ring) {
        engine::Node* const roadblock = engine::Node::create();
        roadblock->setTag(ring);
        roadblock->setPosition(chessPos::getInstance()->chessboardPos(ring));
        board->chessNode->addChild(roadblock);
        board->roadblocks.pushBack(roadblock);
    }
};

TEST_P(MoveTest, EndsOnItsFinalStepWithItsCaptures) {
    const MoveCase& c = GetParam();
    startMatch(0);
    chess* const mover = plane(0, 0);
    put(mover, c.start);
    for (const int ring : c.roadblocks) {
        addRoadblock(ring);
    }
    std::vector<chess*> victims;
    std::vector<engine::Vec2> spots;
    for (size_t i = 0; i < c.victims.size(); ++i) {
        chess* const v = plane(2, static_cast<int>(i));
        put(v, stepOnSquareOf(2, 0, c.victims[i].moverStep));
        v->isWudi = c.victims[i].shield;
        victims.push_back(v);
        spots.push_back(v->getPosition());
    }

    board->diceValue = c.face - 1;
    board->touchMyPlayerAction(mover, 0);
    advance(4.0);

    const int end = boardRoute::shapeOf(flyMode)->endStep;
    EXPECT_EQ(mover->nowStep, c.finalStep);
    EXPECT_EQ(mover->worldPos, boardRoute::getWorldPosByRoleAndNowStep(flyMode, 0, c.finalStep));
    EXPECT_EQ(mover->isFinish, c.finalStep == end);
    if (c.finalStep == end) {
        EXPECT_FALSE(mover->isVisible());
        EXPECT_EQ(mover->getPosition(), chessPos::getInstance()->startPos(mover->chessIndex));
    } else {
        EXPECT_EQ(mover->getPosition(), pointOf(0, c.finalStep));
    }
    EXPECT_EQ(board->roadblocks.size(), c.roadblocksLeft);
    EXPECT_EQ(board->rollAgain, c.rollAgain ? 1 : 0);
    EXPECT_EQ(board->homeHelpCount, c.homeHelpCount);
    for (size_t i = 0; i < victims.size(); ++i) {
        chess* const v = victims[i];
        if (c.victims[i].captured) {
            EXPECT_EQ(v->nowStep, -1) << "victim " << i;
            EXPECT_EQ(v->worldPos, -1) << "victim " << i;
            EXPECT_FALSE(v->isFly) << "victim " << i;
            EXPECT_EQ(v->getPosition(), chessPos::getInstance()->startPos(v->chessIndex));
        } else {
            EXPECT_NE(v->worldPos, -1) << "victim " << i;
            EXPECT_FALSE(v->isWudi) << "victim " << i;
            const engine::Vec2 moved = v->getPosition() - spots[i];
            const bool onItsSquare = moved.x == 0 && moved.y == 0;
            // A plane sharing the mover's final square is shifted 30 along one axis. The sum alone
            // would also accept (15, 15), so one component must be zero.
            const bool nudged = std::fabs(std::fabs(moved.x) + std::fabs(moved.y) - 30) < 1e-3 &&
                                (moved.x == 0 || moved.y == 0);
            const bool landedOn = v->worldPos == mover->worldPos;
            EXPECT_TRUE(landedOn ? nudged : onItsSquare) << "victim " << i;
        }
    }
}

// Captures happen on the final square, not on those passed: from 12 a roll of 2 goes by 14 and 18
// to 30, so the victim on 18 survives and the one on 30 returns to its start. Rolls past the end
// turn back: 54 + 4 is 58, two over 56, which gives 54. In fast mode the plane turns at 21 and
// again at 19, so 19 + 6 runs 21, 19, 21 and ends home.
const MoveCase kMoves[] = {
    {"classic 12 + 2 walks to 14, jumps to 18, flies to 30",
     kClassicMode,
     12,
     2,
     {},
     {{18, false, false}, {30, false, true}},
     30,
     0,
     false,
     0},
    {"classic landing on 18 flies to 30 and jumps to 34",
     kClassicMode,
     15,
     3,
     {},
     {{30, false, false}, {34, false, true}},
     34,
     0,
     false,
     0},
    {"fast landing on 10 jumps to 14", kFastMode, 7, 3, {}, {}, 14, 0, false, 0},
    {"fast landing on 14 jumps to 18", kFastMode, 12, 2, {}, {{18, false, true}}, 18, 0, false, 0},
    {"classic 54 + 4 bounces back to 54 and counts the home aid",
     kClassicMode,
     54,
     4,
     {},
     {},
     54,
     0,
     false,
     1},
    {"fast 20 + 6 bounces at both ends to 20", kFastMode, 20, 6, {}, {}, 20, 0, false, 1},
    {"fast 19 + 6 bounces home", kFastMode, 19, 6, {}, {}, 21, 0, false, 0},
    {"classic bounce at 56 from 53 + 5", kClassicMode, 53, 5, {}, {}, 54, 0, false, 1},
    {"ludo safe square keeps both planes",
     kLudoMode,
     6,
     3,
     {},
     {{9, false, false}},
     9,
     0,
     false,
     0},
    {"ludo capture elsewhere rolls again", kLudoMode, 3, 2, {}, {{5, false, true}}, 5, 0, true, 0},
    {"a shield is used up instead of a capture",
     kClassicMode,
     3,
     4,
     {},
     {{7, true, false}},
     7,
     0,
     false,
     0},
    {"a roadblock in reach stops the plane on a jump square without a jump",
     kClassicMode,
     4,
     5,
     {5},
     {{9, false, false}},
     6,
     0,
     false,
     0},
    {"a roadblock on the target square stays under the plane",
     kClassicMode,
     4,
     5,
     {8},
     {},
     9,
     1,
     false,
     0},
    {"a roadblock under the plane stops its move at once",
     kClassicMode,
     9,
     3,
     {8},
     {},
     9,
     0,
     false,
     0},
    {"roadblocks just before colour 0's first fast square never stop it",
     kFastMode,
     16,
     4,
     {18, 19},
     {},
     20,
     2,
     false,
     1},
    {"the nearer of two roadblocks stops and both leave",
     kClassicMode,
     4,
     5,
     {7, 5},
     {},
     6,
     0,
     false,
     0},
};

INSTANTIATE_TEST_SUITE_P(Moves, MoveTest, ::testing::ValuesIn(kMoves),
                         [](const ::testing::TestParamInfo<MoveCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p != '\0'; ++p) {
                                 // GoogleTest names may hold letters, digits and underscores, so
                                 // "12 + 2" becomes "12___2"; row names must stay distinct after
                                 // that. The cast matters because isalnum is undefined for
                                 // negative char values.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

}  // namespace
