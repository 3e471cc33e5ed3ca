/*
 * Places planes on chosen steps, sets a zero-based dice value and calls the computer's move
 * directly, then reads isFly and nowStep to see which plane it picked. The fixture gives the turn
 * to the seat after this player's, and the tests work on that seat's planes through plane() and
 * place(). The two flags of computerAction open the take-off and the move to it, so a test can
 * leave one choice or both. Step changes are read straight after the call, while the take-off test
 * also needs the clock to run.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio_engine.h"
#include "tests/board/game_scene_fixture.h"

namespace {

// A four-seat classic board whose seats exist; the test then sets up the computer seat's turn.
class ComputerTest : public GameSceneTest {
protected:
    // flyPeople has to be 4 before startBoard, which builds the board for it. The 1.05 s pass the
    // first second, after which the planes exist. The modulo wraps the last seat round: with
    // myBout 3 the computer seat is 0.
    void SetUp() override {
        GameSceneTest::SetUp();
        flyPeople = 4;
        startBoard();
        advance(1.05);
        seat = (board->myBout + 1) % 4;
        board->nowBout = seat;
    }

    chess* plane(int s, int tag) const { return board->boutPlanes[s].at(tag); }

    // Puts a plane on the board without a take-off. The refresh comes last because worldPos
    // follows from nowStep; before the assignment it would keep the old place.
    void place(chess* p, int step) const {
        p->isFly = true;
        p->nowStep = step;
        board->refreshWorldPos(p);
    }

    static bool played(const std::string& effect) {
        for (const auto& e : engine::AudioEngine::getInstance()->getEffects()) {
            if (e.path == effect) {
                return true;
            }
        }
        return false;
    }

    int seat = 0;
};

TEST_F(ComputerTest, TakeOffWaitsASecondFliesInATenthWithoutTheSound) {
    board->diceValue = 5;
    chess* const first = plane(seat, 0);
    const engine::Vec2 hangar = first->getPosition();
    board->computerAction(true, false, 0);
    EXPECT_TRUE(first->isFly);
    EXPECT_FALSE(plane(seat, 1)->isFly);
    // 0.95 s is still inside the one-second wait, so the plane has not left the hangar although
    // isFly is already true. Another 0.2 s makes 1.15 s, past the wait plus the tenth of a second
    // of flight.
    advance(0.95);
    EXPECT_EQ(first->getPosition().x, hangar.x);
    EXPECT_EQ(first->getPosition().y, hangar.y);
    advance(0.2);
    const engine::Vec2 takeOff = chessPos::getInstance()->fristPos(seat);
    EXPECT_FLOAT_EQ(first->getPositionX(), takeOff.x);
    EXPECT_FLOAT_EQ(first->getPositionY(), takeOff.y);
    EXPECT_EQ(first->nowStep, -1);
    EXPECT_FALSE(played("skyRove/music/fly.mp3"));
}

TEST_F(ComputerTest, ACaptureInReachBeatsATakeOffListedAfterIt) {
    chess* const mover = plane(seat, 0);
    place(mover, 11);
    board->diceValue = 3;  // face 4: 15, no jump
    const int other = (seat + 1) % 4;
    chess* const victim = plane(other, 0);
    victim->isFly = true;
    // Written directly, because place() would refresh worldPos from the step and lose the match
    // with the mover's landing point.
    victim->worldPos = mover->worldPos + 4;
    victim->nowStep = 99;  // only the world position counts
    EXPECT_TRUE(board->isAIRepulseOther(mover->worldPos + 4));
    EXPECT_TRUE(logContains("可以踩回其他旗子"));
    // Take-off and move are both open here, so plane 1 still in its hangar shows that the capture
    // won.
    board->computerAction(true, true, 0);
    EXPECT_EQ(mover->nowStep, 15);
    EXPECT_FALSE(plane(seat, 1)->isFly);
}

TEST_F(ComputerTest, TheCaptureTestSkipsItsOwnSeatAndFinishedPlanes) {
    chess* const own = plane(seat, 1);
    place(own, 20);
    EXPECT_FALSE(board->isAIRepulseOther(own->worldPos));
    chess* const done = plane((seat + 2) % 4, 0);
    // The finished plane stands on exactly the position asked about, so a match by position alone
    // would report a capture.
    done->worldPos = 33;
    done->isFinish = true;
    EXPECT_FALSE(board->isAIRepulseOther(33));
    EXPECT_TRUE(board->isComputerCanFly());
    EXPECT_EQ(board->getNeedArr(seat).size(), 4u);
    EXPECT_TRUE(board->getNeedArr(4).empty());
    EXPECT_TRUE(board->getNeedArr(-1).empty());
}

TEST_F(ComputerTest, AChosenStackMovesTogether) {
    for (int tag = 0; tag < 4; ++tag) {
        // Tags 0 and 1 share step 31, tag 2 goes to 5 and tag 3 to 6. Face 3 then takes tag 3 from
        // 6 to 9.
        place(plane(seat, tag), tag < 2 ? 31 : 3 + tag);
    }
    // Move only, nothing home or to capture: the last ring plane in list order (tag 3) moves.
    board->diceValue = 2;
    board->computerAction(false, true, 0);
    EXPECT_EQ(plane(seat, 3)->nowStep, 9);
    EXPECT_EQ(plane(seat, 0)->nowStep, 31);

    place(plane(seat, 2), 40);
    place(plane(seat, 3), 40);
    board->diceValue = 0;  // face 1: tag 3 is the last ring plane, stacked with tag 2
    board->computerAction(false, true, 0);
    EXPECT_EQ(plane(seat, 2)->nowStep, 41);
    EXPECT_EQ(plane(seat, 3)->nowStep, 41);
    EXPECT_EQ(plane(seat, 0)->nowStep, 31);
}

TEST_F(ComputerTest, EveryPlaneInTheHomeColumnMovesARandomOne) {
    for (int tag = 0; tag < 4; ++tag) {
        place(plane(seat, tag), 51 + tag);
    }
    board->diceValue = 0;  // face 1 brings none of 51 to 54 home
    board->computerAction(false, true, 0);
    // The pick is random, so the test cannot name the plane; it counts how many left their
    // starting step.
    int moved = 0;
    for (int tag = 0; tag < 4; ++tag) {
        moved += plane(seat, tag)->nowStep != 51 + tag ? 1 : 0;
    }
    EXPECT_EQ(moved, 1);
}

}  // namespace
