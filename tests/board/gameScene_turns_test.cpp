/*
 * Checks a turn from the roll to the hand-over: what a roll allows, how a plane is chosen and
 * moved, who plays next and what an online peer is told. Tests either go through the touch path or
 * set diceValue and call diceFinish, which picks the outcome; changeBout then passes the turn on.
 * diceValue is the face minus one, so 5 is a six. A plane's nowStep changes as soon as the move
 * begins, while landing, capture and hand-over follow in time slots.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_route.h"
#include "board/chessPos.h"
#include "board/gameScene.h"
#include "common/globals.h"
#include "engine/digit_label.h"
#include "engine/input.h"
#include "engine/ui/button.h"
#include "tests/board/turn_fixture.h"

namespace {

// isSelect marks a plane the player may choose now, so a count of 0 means that no choice is open.
int pulsing(const engine::RefVector<chess>& planes) {
    int count = 0;
    for (const chess* const p : planes) {
        count += p->isSelect ? 1 : 0;
    }
    return count;
}

TEST_F(TurnTest, WhatARollAllowsByDifficulty) {
    // Pass hands the turn to seat 2, Again gives the same seat another throw, Choose waits with
    // planes pulsing, and Auto moves the only plane that can move without asking.
    enum Outcome { Pass, Again, Choose, Auto };
    struct Case {
        int flyhard;
        int value;
        int outStep;  // 0: all planes in the hangar; else one plane out there, the others home
        int againThrows;
        Outcome outcome;
        int rollAgain;
        const char* toast;
    };
    // In the rows with all planes in the hangar, flyhard 2 launches on value 5 but not on 4,
    // flyhard 1 on 4 and 5 but not on 3, and flyhard 3 not even on 5. With flyhard 0 value 1
    // launches and value 2 does not, though a stored extra throw turns that pass into Again.
    const Case cases[] = {
        {1, 4, 0, 0, Choose, 0, " 可以选择起飞 "},
        {1, 5, 0, 0, Choose, 1, " 可以选择起飞 "},
        {1, 3, 0, 0, Pass, 0, ""},
        {0, 2, 0, 1, Again, 0, " 投掷骰子次数+1 "},
        {0, 2, 0, 0, Pass, 0, ""},
        {0, 1, 0, 0, Choose, 0, " 可以选择起飞 "},
        {2, 4, 0, 0, Pass, 0, ""},
        {2, 5, 0, 0, Choose, 1, " 可以选择起飞 "},
        {3, 5, 0, 0, Pass, 0, ""},
        {2, 2, 1, 0, Auto, 0, ""},
        {2, 5, 1, 0, Auto, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("flyhard " + std::to_string(c.flyhard) + " value " + std::to_string(c.value) +
                     " out " + std::to_string(c.outStep));
        // Each row needs a fresh board. The framework has already run SetUp once, so TearDown
        // comes first, and the SetUp of the last row is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        flyhard = c.flyhard;
        startMatch(0);
        const engine::RefVector<chess>& mine = board->boutPlanes[0];
        if (c.outStep > 0) {
            put(mine.at(0), c.outStep);
            for (size_t i = 1; i < mine.size(); ++i) {
                // Marking the others as home leaves a single plane able to move, which is the
                // condition for Auto.
                mine.at(i)->isFinish = true;
            }
        }
        board->againThrows = c.againThrows;
        board->diceValue = c.value;
        board->diceFinish();
        EXPECT_EQ(board->rollAgain, c.rollAgain);
        EXPECT_EQ(board->nowBout, c.outcome == Pass ? 2 : 0);
        EXPECT_EQ(pulsing(mine), c.outcome == Choose ? 4 : 0);
        // The stored extra throw is used up by the row that needs it, so it cannot carry over to a
        // later roll.
        EXPECT_EQ(board->againThrows, 0);
        if (c.toast[0] != '\0') {
            EXPECT_EQ(toast(), c.toast);
        }
        if (c.outcome == Again) {
            EXPECT_TRUE(board->diceBtn->isVisible());
        }
        if (c.outcome == Auto) {
            advance(2.0);
            // A value of 2 from step 1 ends on 1 + 2 + 1 = 4, and a value of 5 on 7.
            EXPECT_EQ(mine.at(0)->nowStep, c.outStep + c.value + 1);
        }
    }
}

TEST_F(TurnTest, ALudoThirdSixMovesNothingAndPassesTheTurn) {
    flyMode = boardRoute::kLudoMode;
    startMatch(0);
    chess* const out = plane(0, 0);
    put(out, 3);
    // Two sixes are already counted, so the value 5 below is the third in a row. It cancels the
    // extra roll, clears the count and passes the turn.
    board->sixCount = 2;
    board->diceValue = 5;
    board->diceFinish();
    EXPECT_EQ(toast(), " 第三次投掷到6不能移动,并结束回合 ");
    EXPECT_EQ(board->rollAgain, 0);
    EXPECT_EQ(board->sixCount, 0);
    EXPECT_EQ(board->nowBout, 2);
    EXPECT_EQ(pulsing(board->boutPlanes[0]), 0);
    // Time for a delayed move to show itself; the plane must still stand on step 3.
    advance(1.0);
    EXPECT_EQ(out->nowStep, 3);
}

// The counterpart of the Ludo rule: here the count simply goes on to 3 and the six keeps its extra
// roll. All four planes pulse, one to move and three to launch.
TEST_F(TurnTest, AThirdClassicSixIsANormalSix) {
    startMatch(0);
    put(plane(0, 0), 3);
    board->sixCount = 2;
    board->diceValue = 5;
    board->diceFinish();
    EXPECT_EQ(board->sixCount, 3);
    EXPECT_EQ(board->rollAgain, 1);
    EXPECT_EQ(board->nowBout, 0);
    EXPECT_EQ(toast(), " 可以选择起飞或移动 ");
    EXPECT_EQ(pulsing(board->boutPlanes[0]), 4);
}

TEST_F(TurnTest, FourSeatsSkipAFinishedSeatAndCountTheRoundOnTheWrap) {
    flyPeople = 4;
    startMatch(0);
    // A boutState of 1 takes seat 2 out of the order, so the turn goes from 1 to 3. The round
    // counts only when the order wraps back, here from 3 to 0.
    board->boutState[2] = 1;
    board->nowBout = 1;
    board->changeBout();
    EXPECT_EQ(board->nowBout, 3);
    EXPECT_EQ(board->roundCount, 0);
    EXPECT_TRUE(logContains("before  bout...1"));
    EXPECT_TRUE(logContains("after bout...3"));
    board->changeBout();
    EXPECT_EQ(board->nowBout, 0);
    EXPECT_EQ(board->roundCount, 1);
    // Nobody else playing: this player plays on alone, a new round each time.
    board->boutState = {0, 1, -1, 1};
    // Hidden by hand, so that its return proves changeBout began a new turn even though nowBout
    // stays 0.
    board->diceBtn->setVisible(false);
    board->changeBout();
    EXPECT_EQ(board->nowBout, 0);
    EXPECT_EQ(board->roundCount, 2);
    EXPECT_TRUE(board->diceBtn->isVisible());
    // Nobody playing at all: the turn stays and nothing follows.
    board->boutState = {1, 1, -1, 1};
    board->diceBtn->setVisible(false);
    board->changeBout();
    EXPECT_EQ(board->nowBout, 0);
    EXPECT_EQ(board->roundCount, 2);
    EXPECT_FALSE(board->diceBtn->isVisible());
}

// With two players the turn jumps between seats 0 and 2, and the step from 2 back to 0 closes the
// round. The die button is shown only on this player's turn; otherwise its untouchable picture
// takes its place.
TEST_F(TurnTest, TwoSeatsAlternateAndSeatTwoEndsTheRound) {
    startMatch(0);
    board->changeBout();
    EXPECT_EQ(board->nowBout, 2);
    EXPECT_EQ(board->roundCount, 0);
    EXPECT_TRUE(board->diceUnTouch1->isVisible());
    EXPECT_FALSE(board->diceBtn->isVisible());
    board->changeBout();
    EXPECT_EQ(board->nowBout, 0);
    EXPECT_EQ(board->roundCount, 1);
    EXPECT_TRUE(board->diceBtn->isVisible());
    // The planes of the seat on turn are drawn above the others, so they stay visible on a shared
    // square.
    EXPECT_EQ(plane(0, 0)->getLocalZOrder(), 1);
    EXPECT_EQ(plane(2, 0)->getLocalZOrder(), 0);
}

TEST_F(TurnTest, TheComputerSeatTakesItsTurnAndHandsItBack) {
    startMatch(2);
    // Seat 0 is a computer seat: it rolls 1 to 4 s after the start and plays on its own.
    const int64_t start = director()->getTotalFrames();
    bool rolled = false;
    for (int i = 0; i < 60 * 60 && board->nowBout != 2; ++i) {
        frame();
        // Remembers that a roll was seen at some point, since diceValue need not still hold it
        // when the turn has come back.
        rolled = rolled || board->diceValue >= 0;
    }
    EXPECT_TRUE(rolled);
    EXPECT_EQ(board->nowBout, 2);
    EXPECT_TRUE(board->diceBtn->isVisible());
    EXPECT_GT(director()->getTotalFrames(), static_cast<uint64_t>(start) + 60);
}

// This player's turn through the input path: the die button, then a pulsing plane.
TEST_F(TurnTest, ThisPlayerRollsAndChoosesAPlaneByTouch) {
    startMatch(0);
    board->noSixCount = 5;  // the next own roll is a six
    ASSERT_TRUE(tap(board->diceBtn));
    EXPECT_FALSE(board->diceBtn->isVisible());
    // The roll takes about a second before its result is set and diceFinish has run.
    advance(1.05);
    EXPECT_EQ(board->diceValue, 5);
    EXPECT_EQ(toast(), " 可以选择起飞 ");
    const engine::RefVector<chess>& mine = board->boutPlanes[0];
    ASSERT_EQ(pulsing(mine), 4);

    chess* const chosen = mine.at(1);
    ASSERT_TRUE(tap(chosen));
    EXPECT_EQ(pulsing(mine), 0);
    EXPECT_EQ(board->planesPulsing, 0);
    ASSERT_NE(board->chosenPlane, nullptr);
    EXPECT_TRUE(board->chosenPlane->isFly);
    // A launch against the computer has no peer to tell, so nothing may be sent.
    EXPECT_TRUE(sentActions().empty());
    advance(0.2);
    EXPECT_EQ(board->chosenPlane->getPosition(), chessPos::getInstance()->fristPos(0));
    EXPECT_EQ(board->chosenPlane->getScale(), 0.6f);
    // The six rolls again.
    EXPECT_EQ(board->rollAgain, 0);
    EXPECT_EQ(board->nowBout, 0);
    EXPECT_TRUE(board->diceBtn->isVisible());
    EXPECT_EQ(toast(), " 投掷骰子次数+1 ");
}

TEST_F(TurnTest, ATouchOnAPlaneThatDoesNotPulseIsSwallowed) {
    startMatch(0);
    chess* const p = plane(0, 0);
    // The plane takes the touch, so tap reports true, but without a pulse the touch chooses
    // nothing.
    EXPECT_TRUE(tap(p));
    EXPECT_EQ(board->chosenPlane, nullptr);
    EXPECT_EQ(board->chosenTag, -1);
    EXPECT_FALSE(p->isFly);
    // The other seat's planes take no touches at all.
    EXPECT_FALSE(tap(plane(2, 0)) && board->chosenPlane != nullptr);
}

// Pressing the button is not a move in itself: without a chosen plane the time-out count stays at
// 1, nothing is sent and no animation starts.
TEST_F(TurnTest, EnsureWithoutAChosenPlaneOnlyShowsItsToast) {
    startMatch(0);
    board->myTimeoutCount = 1;
    board->onBtnEnsure();
    EXPECT_EQ(toast(), " 请点击选择飞机起飞 ");
    EXPECT_EQ(board->myTimeoutCount, 1);
    EXPECT_TRUE(sentActions().empty());
    EXPECT_EQ(board->moveAnimating, 0);
}

TEST_F(TurnTest, ChoosingOneOfTwoStackedPlanesMovesBoth) {
    startMatch(0);
    const engine::RefVector<chess>& mine = board->boutPlanes[0];
    put(mine.at(0), 5);
    put(mine.at(1), 5);
    board->homeHelpCount = 6;  // the next own roll is the home aid's value
    board->homeHelpValue = 2;
    ASSERT_TRUE(tap(board->diceBtn));
    advance(1.05);
    ASSERT_EQ(board->diceValue, 2);
    EXPECT_EQ(toast(), " 可以选择移动 ");
    ASSERT_EQ(pulsing(mine), 2);
    ASSERT_TRUE(tap(mine.at(0)));
    // Both steps are 5 + 2 + 1 = 8 right after the tap, before the animation has run, because the
    // step is set at the start of the move.
    EXPECT_EQ(mine.at(0)->nowStep, 8);
    EXPECT_EQ(mine.at(1)->nowStep, 8);
    advance(1.25);  // landing at slot 4
    // One plane of the stack carries the dot with the count, here the later one in the list; the
    // other hides its dot.
    EXPECT_FALSE(mine.at(0)->getChildByName("dot")->isVisible());
    engine::Node* const dot = mine.at(1)->getChildByName("dot");
    EXPECT_TRUE(dot->isVisible());
    EXPECT_EQ(dynamic_cast<engine::DigitLabel*>(dot->getChildByName("num2"))->getString(), "2");
    EXPECT_EQ(mine.at(0)->getPosition(), mine.at(1)->getPosition());
    advance(0.6);  // turn handed on at slot 6
    EXPECT_EQ(board->nowBout, 2);
}

// The same stack as in the classic rules, but each plane moves alone: the touched one goes from 5
// to 8 and the other stays on 5.
TEST_F(TurnTest, InLudoOnlyTheTouchedPlaneOfAStackMoves) {
    flyMode = boardRoute::kLudoMode;
    startMatch(0);
    const engine::RefVector<chess>& mine = board->boutPlanes[0];
    put(mine.at(0), 5);
    put(mine.at(1), 5);
    board->diceValue = 2;
    board->diceFinish();
    ASSERT_EQ(pulsing(mine), 2);
    board->touchPlaneChosen(mine.at(1));
    EXPECT_EQ(mine.at(0)->nowStep, 5);
    EXPECT_EQ(mine.at(1)->nowStep, 8);
}

TEST_F(TurnTest, AWalkLandsAtSlotNPlusOneAndHandsOnAtNPlusThree) {
    struct Case {
        int start;
        int face;
        // The time the path takes in slots, which can exceed the face when the move carries on
        // past the thrown steps: face 1 from step 5 takes 4, so it lands at slot 5 and hands on at
        // slot 7.
        int slots;  // n
    };
    const Case cases[] = {{3, 2, 2}, {5, 1, 4}, {12, 2, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.start) + " face " + std::to_string(c.face));
        TearDown();
        SetUp();
        startMatch(0);
        chess* const mover = plane(0, 0);
        put(mover, c.start);
        board->diceValue = c.face - 1;
        board->touchMyPlayerAction(mover, 1);
        // Already the step the move will end on, which lets the test put a victim there while the
        // plane is still under way.
        const int final = mover->nowStep;
        chess* const victim = plane(2, 0);
        // Steps are counted from each seat's own start, so the square has to be translated into
        // seat 2's numbering.
        put(victim, stepOnSquareOf(2, 0, final));
        EXPECT_EQ(board->moveAnimating, 1);
        const float timerAtStart = board->timeLeft;

        // The four advances stop 0.05 s before and after each of the two moments: landing at slot
        // n + 1 and hand-over at slot n + 3. The victim goes back to the hangar, step -1, on
        // landing and not when the move starts.
        advance((c.slots + 1) * kSlot - 0.05);
        EXPECT_EQ(victim->nowStep, stepOnSquareOf(2, 0, final));
        EXPECT_EQ(board->timeLeft, timerAtStart);  // paused while the move runs
        advance(0.1);
        EXPECT_EQ(victim->nowStep, -1);
        EXPECT_EQ(board->captureCount, 1);
        advance(2 * kSlot - 0.1);
        EXPECT_EQ(board->nowBout, 0);
        advance(0.1);
        EXPECT_EQ(board->nowBout, 2);
        EXPECT_EQ(board->moveAnimating, 0);
    }
}

}  // namespace

namespace {

// A four-seat online board: seats 0 and 3 are the two players, 1 and 2 computer seats.
class OnlineTurnTest : public TurnTest {
protected:
    void startOnline(int first) {
        computer = 0;
        flyPeople = 4;
        fristValue = first;
        startOnlineBoard(0, 3);
        // Messages sent while the board was starting are dropped, so a test sees only those it
        // causes itself.
        TestWebSocket::getInstance()->pendingMessages.clear();
    }
};

// While localDrive is 0, the client reports the next turn in each of these rows. With it set, only
// the host handing on from seat 2 to the guest's seat 3 still does. Rolling follows the seat now
// on turn: the host rolls for computer seat 1, and the guest rolls for seats 0 and 1 only once it
// drives them itself.
TEST_F(OnlineTurnTest, WhoRelaysAndWhoRollsWhenTheTurnPasses) {
    struct Case {
        int first;  // 0 host (seat 0), 1 guest (seat 3)
        int from;
        int localDrive;
        bool sendsNext;
        bool rollsHere;
    };
    const Case cases[] = {
        {0, 2, 0, true, false}, {0, 2, 1, true, false}, {0, 0, 0, true, true},
        {0, 0, 1, false, true}, {1, 3, 0, true, false}, {1, 3, 1, false, true},
        {1, 0, 0, true, false}, {1, 0, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("first " + std::to_string(c.first) + " from " + std::to_string(c.from) +
                     " localDrive " + std::to_string(c.localDrive));
        TearDown();
        SetUp();
        startOnline(c.first);
        ASSERT_EQ(board->myBout, c.first == 0 ? 0 : 3);
        board->nowBout = c.from;
        board->localDrive = c.localDrive;
        board->changeBout();
        EXPECT_EQ(board->nowBout, (c.from + 1) % 4);
        EXPECT_EQ(sent("nextPlayer"), c.sendsNext);
        // Longer than the 1 to 4 s a computer seat waits before it rolls, so no roll by then means
        // this client does not roll.
        advance(4.2);
        // A roll made here shows as a sent message or as a value on the board, and either one
        // counts.
        EXPECT_EQ(sent("diceRoFinish") || board->diceValue >= 0, c.rollsHere);
    }
}

// Nothing is sent while the choice is open. The tap sends the plane's tag and the raw dice value,
// 0 for a one, at once; the next turn is reported only after the move has played out.
TEST_F(OnlineTurnTest, ThisPlayersChoiceGoesToThePeer) {
    startOnline(0);
    put(plane(0, 0), 3);
    put(plane(0, 1), 9);
    board->diceValue = 0;
    board->diceFinish();
    EXPECT_EQ(sentActions(), std::vector<std::string>{});
    ASSERT_TRUE(tap(plane(0, 1)));
    ASSERT_EQ(sentActions(), std::vector<std::string>{"moveFinish"});
    const std::string& text = TestWebSocket::getInstance()->pendingMessages.back();
    EXPECT_NE(text.find("\"nodeIndex\":1"), std::string::npos) << text;
    EXPECT_NE(text.find("\"p_rand\":0"), std::string::npos) << text;
    advance(2.5);  // a jump from 10 to 14: the turn passes at slot 7
    EXPECT_EQ(sentActions(), (std::vector<std::string>{"moveFinish", "nextPlayer"}));
}

TEST_F(OnlineTurnTest, ARoadblockThatStopsAMoveLeavesWithItsMessage) {
    startOnline(0);
    flyMode = 1;
    chess* const mover = plane(0, 0);
    put(mover, 4);
    engine::Node* const roadblock = engine::Node::create();
    roadblock->retain();  // to look at it after it has left
    // The tag is the square the block stands on. A five from step 4 would reach 9, but this block
    // stops the plane on step 6.
    roadblock->setTag(5);
    board->chessNode->addChild(roadblock);
    board->roadblocks.pushBack(roadblock);
    board->diceValue = 4;
    board->touchMyPlayerAction(mover, 0);
    EXPECT_EQ(mover->nowStep, 6);
    // The peer learns of the removal when the move starts, well before the block leaves this
    // board.
    EXPECT_EQ(sentActions(), std::vector<std::string>{"removeRoad"});
    EXPECT_NE(TestWebSocket::getInstance()->pendingMessages.back().find("\"index\":0"),
              std::string::npos);
    // A second request while it blinks removes nothing more.
    board->removeRoad(0);
    // The block blinks for about 1.5 s and stays in the list meanwhile: still there at 1.4 s, gone
    // at 1.6 s. The repeated request has neither shortened this nor taken out a second entry.
    advance(1.4);
    EXPECT_EQ(board->roadblocks.size(), 1u);
    advance(0.2);
    EXPECT_EQ(board->roadblocks.size(), 0u);
    EXPECT_EQ(roadblock->getParent(), nullptr);
    roadblock->release();
    EXPECT_EQ(toast(), "被路障挡住");
    // The list is empty now, so index 0 is out of range and is only logged.
    board->removeRoad(0);
    EXPECT_TRUE(logContains("removeRoad: no roadblock 0 of 0"));
}

}  // namespace
