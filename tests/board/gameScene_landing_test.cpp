/*
 * Puts planes on chosen steps of a started board, sets the die, plays a move through
 * touchMyPlayerAction and reads what the landing changed: captures and their counters, finish
 * marks and the end of the match. Settings such as flyMode, flyPeople, skyRoveNumber and computer
 * are globals, so a test sets them before it starts the board. diceValue is the face less one, so
 * 1 moves a plane two steps. Checks made before advance cover what is decided at once; those after
 * it cover what takes time.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/board_route.h"
#include "board/chessPos.h"
#include "board/gameScene.h"
#include "common/TestWebSocket.h"
#include "common/globals.h"
#include "common/local_data.h"
#include "engine/digit_label.h"
#include "engine/sprite.h"
#include "tests/board/turn_fixture.h"

namespace {

bool hasPicture(engine::Node* parent, const std::string& picture) {
    for (engine::Node* const child : parent->getChildren()) {
        auto* const sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite != nullptr && sprite->getTextureName() == picture) {
            return true;
        }
    }
    return false;
}

TEST_F(TurnTest, CapturesAreCountedAndTheCapturedPlaneGoesBackToItsHangar) {
    startMatch(0);
    chess* const mover = plane(0, 0);
    put(mover, 3);
    chess* const victim = plane(2, 1);
    // The victim needs its own step number for the square that seat 0 counts as step 5, because
    // the seats count from different starts. The mover gets there from 3 with a roll of two.
    put(victim, stepOnSquareOf(2, 0, 5));
    // Shown by hand first, so that finding it hidden later proves the capture hid it.
    victim->getChildByName("dot")->setVisible(true);
    board->diceValue = 1;
    board->touchMyPlayerAction(mover, 0);
    advance(1.5);
    EXPECT_EQ(board->captureCount, 1);
    EXPECT_EQ(getDataFromLocal("day_defaut"), 1);
    EXPECT_FALSE(victim->getChildByName("dot")->isVisible());
    EXPECT_EQ(victim->getPosition(), chessPos::getInstance()->startPos(victim->chessIndex));

    // A computer seat capturing this player's plane.
    board->nowBout = 2;
    // The captured plane is back at step -1, so it is put out again: 10 plus a roll of two lands
    // on 12, where plane 1 of seat 0 stands.
    put(victim, 10);
    put(plane(0, 1), stepOnSquareOf(0, 2, 12));
    board->diceValue = 1;
    board->touchMyPlayerAction(victim, 0);
    advance(1.5);
    EXPECT_EQ(board->capturedCount, 1);
    EXPECT_EQ(plane(0, 1)->nowStep, -1);
    EXPECT_EQ(getDataFromLocal("day_defaut"), 1);
}

TEST_F(TurnTest, PlanesWaitingOnTheTakeOffSquareShowTheirCount) {
    startMatch(0);
    board->planeFlyFunc(plane(0, 0), 0);
    // The labels are refreshed by this call, so it follows each take-off. A lone plane gets no
    // label; two waiting planes both show 2.
    board->showFlyCount();
    EXPECT_FALSE(plane(0, 0)->getChildByName("fly")->isVisible());
    board->planeFlyFunc(plane(0, 2), 0);
    board->showFlyCount();
    for (int i : {0, 2}) {
        engine::Node* const fly = plane(0, i)->getChildByName("fly");
        EXPECT_TRUE(fly->isVisible()) << i;
        EXPECT_EQ(dynamic_cast<engine::DigitLabel*>(fly->getChildByName("num"))->getString(), "2");
    }
    EXPECT_FALSE(plane(0, 1)->getChildByName("fly")->isVisible());
    // Take-off leaves both fields at -1, the values a captured plane also has, so they cannot tell
    // a waiting plane from one in its hangar.
    EXPECT_EQ(plane(0, 0)->nowStep, -1);
    EXPECT_EQ(plane(0, 0)->worldPos, -1);
}

TEST_F(TurnTest, ThisPlayersLastPlaneHomeEndsItsMatch) {
    flyPeople = 4;
    startMatch(0);
    for (int i = 1; i < 4; ++i) {
        plane(0, i)->isFinish = true;
    }
    chess* const last = plane(0, 0);
    put(last, 54);
    // A non-zero start makes the reset on reaching home visible; 54 plus a roll of two is the end
    // step 56.
    board->homeHelpCount = 3;
    board->diceValue = 1;
    board->touchMyPlayerAction(last, 1);
    EXPECT_TRUE(last->isFinish);
    EXPECT_EQ(board->homeHelpCount, 0);
    advance(1.2);
    EXPECT_FALSE(last->isVisible());
    EXPECT_TRUE(hasPicture(board->chessNode, "skyRove/game/finish.png"));
    EXPECT_EQ(board->boutState[0], 1);
    EXPECT_TRUE(hasPicture(head(0), "skyRove/resources/rank_1.png"));
    EXPECT_EQ(board->gameOverFlag, 1);
}

class SeatFinishTest : public TurnTest, public ::testing::WithParamInterface<int> {
protected:
    // Seat `seat` with all planes but one home moves that one home; the decision is made now.
    void moveLastPlaneHome(int seat) {
        for (int i = 1; i < skyRoveNumber; ++i) {
            plane(seat, i)->isFinish = true;
        }
        board->nowBout = seat;
        // One step short of the end with a roll of one arrives exactly, so no bounce can occur: 55
        // to 56 in classic mode, 20 to 21 in fast mode.
        put(plane(seat, 0), boardRoute::shapeOf(flyMode)->endStep - 1);
        board->diceValue = 0;
        board->touchMyPlayerAction(plane(seat, 0), 1);
    }
};

// The seat is done when its last plane is marked home, not when the plane gets there: game over
// and the hand-over do not wait for the last move, and a finished seat rolls no more.
TEST_P(SeatFinishTest, TheSeatFinishesAtTheDecidingMove) {
    flyMode = GetParam();
    flyPeople = 4;
    skyRoveNumber = flyMode == boardRoute::kFastMode ? 2 : 4;
    startMatch(0);
    moveLastPlaneHome(0);
    EXPECT_EQ(board->boutState[0], 1);
    EXPECT_EQ(board->gameOverFlag, 1);
    EXPECT_EQ(board->rollAgain, 0);
    // The two advances bracket the hand-over, which must fall between 2.45 and 2.55 after the
    // move.
    advance(2.45);
    EXPECT_FALSE(board->resultHandedOver);
    advance(0.1);
    EXPECT_TRUE(board->resultHandedOver);
}

TEST_P(SeatFinishTest, AComputerSeatThatFinishedDoesNotRollAgain) {
    flyMode = GetParam();
    flyPeople = 4;
    skyRoveNumber = flyMode == boardRoute::kFastMode ? 2 : 4;
    startMatch(0);
    TestWebSocket::getInstance()->pendingMessages.clear();
    moveLastPlaneHome(1);
    EXPECT_EQ(board->boutState[1], 1);
    EXPECT_EQ(board->rollAgain, 0);
    EXPECT_EQ(board->gameOverFlag, 0);
    advance(6);
    EXPECT_FALSE(sent("againTip"));
    EXPECT_NE(board->nowBout, 1);
}

INSTANTIATE_TEST_SUITE_P(RuleSets, SeatFinishTest,
                         ::testing::Values(boardRoute::kFastMode, boardRoute::kClassicMode,
                                           boardRoute::kLudoMode),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == boardRoute::kFastMode      ? "Fast"
                                                : info.param == boardRoute::kClassicMode ? "Classic"
                                                                                         : "Ludo");
                         });

TEST_F(TurnTest, AComputerSeatHomeInAnOnlineMatchTellsThePeer) {
    computer = 0;
    flyPeople = 4;
    startOnlineBoard(0, 3);
    TestWebSocket::getInstance()->pendingMessages.clear();
    board->nowBout = 1;
    for (int i = 1; i < 4; ++i) {
        plane(1, i)->isFinish = true;
    }
    put(plane(1, 0), 55);
    board->diceValue = 0;
    board->touchMyPlayerAction(plane(1, 0), 0);
    advance(1.0);
    // Stops the test when nothing was sent, since back() on an empty list is undefined; it also
    // shows that gameOver is the one action sent.
    ASSERT_EQ(sentActions(), std::vector<std::string>{"gameOver"});
    const std::string& text = TestWebSocket::getInstance()->pendingMessages.back();
    EXPECT_NE(text.find("\"over_type\":1"), std::string::npos) << text;
    EXPECT_NE(text.find("\"bout_num\":1"), std::string::npos) << text;
    EXPECT_EQ(board->boutState[1], 1);
    EXPECT_EQ(board->gameOverFlag, 0);
}

}  // namespace
