// The peer's turn replayed through the real dispatch, with a scripted peer on the devserver:
// bad and stale frames, a peer that has finished, the rematch, and a dropped connection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_route.h"
#include "board/gameScene.h"
#include "common/TestWebSocket.h"
#include "common/UIUtils.h"
#include "common/globals.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "tests/board/online_fixture.h"
#include "tests/support/widget_touch.h"

namespace {

using onlinetest::kRealLimit;
using onlinetest::OnlineBoardTest;

// What a frame may change on the board.
struct BoardState {
    // The four lists hold one entry per plane in the order of allPlanes, so equal lists mean that
    // no plane has moved, taken off, finished or shifted on screen.
    std::vector<int> steps;
    std::vector<bool> flying;
    std::vector<bool> finished;
    std::vector<engine::Vec2> places;
    int nowBout = 0;
    int timerRunning = 0;
    int shortNum1 = 0;
    int shortNum2 = 0;
    int otherSkin = 0;

    // Compares field by field. A field added to the struct must be added here and in stateOf()
    // too, or a change of it would go unnoticed.
    bool operator==(const BoardState& o) const {
        return steps == o.steps && flying == o.flying && finished == o.finished &&
               places == o.places && nowBout == o.nowBout && timerRunning == o.timerRunning &&
               shortNum1 == o.shortNum1 && shortNum2 == o.shortNum2 && otherSkin == o.otherSkin;
    }
};

// Copies the values, so the snapshot stays as it was while the board goes on. The seats drawn and
// the peer's skin are globals and are read along with the board.
BoardState stateOf(const gameScene* board) {
    BoardState s;
    for (const chess* const p : board->allPlanes) {
        s.steps.push_back(p->nowStep);
        s.flying.push_back(p->isFly);
        s.finished.push_back(p->isFinish);
        s.places.push_back(p->getPosition());
    }
    s.nowBout = board->nowBout;
    s.timerRunning = board->timerRunning;
    s.shortNum1 = short_num1;
    s.shortNum2 = short_num2;
    s.otherSkin = otherSkin;
    return s;
}

// Builds the members of the data object without its braces. The die value counts from 0: a value
// of 2 moves three squares, and 6 is already out of range.
std::string moveData(int seat, int index, int value) {
    return R"("nodeIndex":)" + std::to_string(index) + R"(,"nowBoutCount":)" +
           std::to_string(seat) + R"(,"p_rand":)" + std::to_string(value) +
           R"(,"fly":false,"move":false)";
}

class ReplayTest : public OnlineBoardTest {
protected:
    // A four-player board on which this client is the host on seat 0 and the peer on seat 3.
    void startFourPlayerHost() {
        // The first argument says who is host, 0 for this client and 1 for the peer; the second is
        // the number of players.
        pair(0, 4);
        ASSERT_NE(startBoard(), nullptr);
        ASSERT_TRUE(pumpUntil([&] { return peerGot("G1") == 1; }, kRealLimit));
        peerSays("G1R");
        ASSERT_TRUE(pumpUntil([&] { return board->handshakeDone; }, kRealLimit));
        // The order of the pauses matters: the host draws its seats during the first one, the draw
        // is then overwritten, and the second pause lets the board take the new values into use.
        advance(0.2);
        short_num1 = 0;  // in place of the host's own draw
        short_num2 = 3;
        advance(0.9);
        ASSERT_EQ(board->otherBout, 3);
    }
    // A two-player Ludo board in the peer's turn: this player's plane 0 on a square that is not
    // safe, the peer's plane 0 three squares short of it. Returns the peer's step on that square.
    int startPeerThreeShortOfACapture() {
        // Set before the board is created, so that it starts under the Ludo rules.
        flyMode = 2;
        pair(0, 2);
        startPairedBoard();
        peerSays("nextPlayer", R"("next_boutCount":2)");
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // function that returns an int.
        EXPECT_TRUE(pumpUntil([&] { return board->nowBout == 2; }, kRealLimit));
        chess* const mine = plane(0, 0);
        // Tries this player's steps from 10 to 39 until one suits. The plane is put down first
        // because the check reads its worldPos. The bounds on the peer's step keep t - 3 at 2 or
        // more.
        for (int s = 10; s < 40; ++s) {
            put(mine, s);
            const int t = stepOnSquareOf(2, 0, s);
            if (!board->isUnPutBack(mine->worldPos) && t > 4 && t < 50) {
                put(plane(2, 0), t - 3);
                return t;
            }
        }
        // No step suited. The callers assert a result above zero before they use it.
        return -1;
    }
};

TEST_F(ReplayTest, HostilePeerFramesChangeNothingButTheLegitimateCases) {
    pair(1, 2);  // this board is the guest on seat 2, the peer the host on seat 0
    startPairedBoard();
    ASSERT_EQ(board->myBout, 2);
    // Plane 1 is out, so the bad die values meet a plane that would need one. Plane 0 stays in the
    // hangar for the take-off in the last row.
    put(plane(0, 1), 5);
    // The fallback for an unknown skin is 0, so the test starts from another value to make the
    // reset visible as a change.
    otherSkin = 2;
    struct Case {
        const char* action;
        std::string data;
        const char* logged;
        bool changes;
    };
    // The rows run one after another on the same board, so each refused frame must leave it fit
    // for the next. The take-off comes last because it really alters the planes.
    const Case cases[] = {
        {"moveFinish", moveData(-1, 0, 2), "moveFinish: seat -1 is not the opponent's", false},
        {"moveFinish", moveData(4, 0, 2), "moveFinish: seat 4 is not the opponent's", false},
        {"moveFinish", moveData(2, 0, 2), "moveFinish: seat 2 is not the opponent's", false},
        {"moveFinish", moveData(0, 4, 2), "moveFinish: seat 0 has no plane 4 of 4", false},
        {"moveFinish", moveData(0, 1, 6), "moveFinish: die value 6 for plane 1", false},
        {"moveFinish", moveData(0, 1, -1), "moveFinish: die value -1 for plane 1", false},
        {"nextPlayer", R"("next_boutCount":7)", "nextPlayer: seat 7 is no seat", false},
        {"bountCout", R"("num1":2,"num2":2)", "bountCout: seats 2 and 2 are no pair", false},
        {"otherSkin", R"("skin":9)", "otherSkin: skin 9 is no skin", true},
        // A take-off needs no die value: before the first roll the take-off prop sends -1.
        {"moveFinish", moveData(0, 0, -1), "move idx = 0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.data);
        const BoardState before = stateOf(board);
        peerSays(c.action, c.data);
        // The log line proves that the frame has been handled. Without waiting for it, an
        // unchanged board could simply mean that the frame had not arrived yet.
        ASSERT_TRUE(waitForLog(c.logged));
        EXPECT_EQ(stateOf(board) == before, !c.changes);
    }
    EXPECT_EQ(otherSkin, 0);
    advance(0.2);
    EXPECT_TRUE(plane(0, 0)->isFly);
    EXPECT_EQ(plane(0, 0)->getPosition(), chessPos::getInstance()->fristPos(0));
    EXPECT_EQ(plane(0, 1)->nowStep, 5);
}

// Both planes start on step 5 and the frame names plane 1 with die value 2, so it goes to 8. In
// the classic mode plane 0 on the same square goes with it; in Ludo it stays on 5.
TEST_F(ReplayTest, AStackedPlaneMovesWithItsStackExceptInLudo) {
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode == 1 ? "classic" : "ludo");
        TearDown();
        SetUp();
        flyMode = mode;
        pair(0, 2);
        startPairedBoard();
        put(plane(2, 0), 5);
        put(plane(2, 1), 5);
        peerSays("moveFinish", moveData(2, 1, 2));
        ASSERT_TRUE(waitForLog("move idx = 1"));
        EXPECT_EQ(plane(2, 1)->nowStep, 8);
        EXPECT_EQ(plane(2, 0)->nowStep, mode == 1 ? 8 : 5);
    }
}

TEST_F(ReplayTest, OnlyTheHostRollsForAComputerSeatThePeerPassesTo) {
    // The seats are the same in both passes, so the role in the pairing is the one thing that
    // decides who rolls for seat 1.
    for (const int first : {0, 1}) {
        SCOPED_TRACE(first == 0 ? "host" : "guest");
        TearDown();
        SetUp();
        pair(first, 4);
        ASSERT_NE(startBoard(), nullptr);
        ASSERT_TRUE(pumpUntil([&] { return peerGot("G1") == 1; }, kRealLimit));
        peerSays("G1R");
        ASSERT_TRUE(pumpUntil([&] { return board->handshakeDone; }, kRealLimit));
        advance(0.2);
        // The first number is the host's seat and the second the guest's, so they swap with the
        // role while this player stays on seat 0.
        short_num1 = first == 0 ? 0 : 3;  // this player on seat 0, the peer on seat 3
        short_num2 = first == 0 ? 3 : 0;
        // A guest does not draw the seats itself; it learns them from the host's message, so here
        // the peer has to send them.
        if (first == 1) {
            peerSays("bountCout", R"("num1":3,"num2":0)");
            ASSERT_TRUE(waitForLog("short_num1 = 3  short_num2 = 0"));
        }
        advance(0.9);
        ASSERT_EQ(board->myBout, 0);
        peerSays("nextPlayer", R"("next_boutCount":1)");
        ASSERT_TRUE(pumpUntil([&] { return board->nowBout == 1; }, kRealLimit));
        // Gives a roll time to happen. For the guest the condition below holds from the start and
        // waits for nothing, so this pause is what would reveal a wrong roll.
        advance(4.2);
        ASSERT_TRUE(
            pumpUntil([&] { return peerGot("diceRoFinish") == (first == 0 ? 1 : 0); }, kRealLimit));
        EXPECT_EQ(peerGot("diceRoFinish"), first == 0 ? 1 : 0);
    }
}

TEST_F(ReplayTest, AFinishedGuestsRelaysForTheComputerSeatsAreIgnored) {
    startFourPlayerHost();
    // Leaves seats 1 and 3 with plane 0 alone, so the guest finishes with one more move and the
    // computer on seat 1 has a single plane to play.
    for (int i = 1; i < 4; ++i) {
        plane(3, i)->isFinish = true;
        plane(1, i)->isFinish = true;
    }
    // One square short of home: die value 0 moves one square and finishes the seat.
    put(plane(3, 0), 55);
    put(plane(1, 0), 10);
    board->nowBout = 3;
    // The guest's last move: its seat-finished step sends "gameOver" before the move.
    peerSays("gameOver", R"("over_type":1,"bout_num":3)");
    peerSays("moveFinish", moveData(3, 0, 0));
    ASSERT_TRUE(waitForLog("move idx = 0"));
    EXPECT_EQ(board->boutState[3], 1);
    EXPECT_EQ(board->localDrive, 1);
    EXPECT_TRUE(plane(3, 0)->isFinish) << "its own last move is still replayed";
    // No "nextPlayer" frame was sent; this client passes the turn on from the finished seat by
    // itself.
    EXPECT_EQ(board->nowBout, 0);

    // This client plays the computer seats itself now.
    board->onBtnOverCout();
    ASSERT_EQ(board->nowBout, 1);
    advance(4.5);
    // The computer's roll is random, so the step, the seat and the die value are noted here and
    // compared later instead of being fixed numbers.
    const int step = plane(1, 0)->nowStep;
    ASSERT_GT(step, 10);
    const int seat = board->nowBout;
    const int peerValue = endRand;

    // The finished guest keeps playing them on its own board and relays them.
    peerSays("diceRoFinish", R"("end_rand":4)");
    peerSays("moveFinish", moveData(1, 0, 3));
    peerSays("nextPlayer", R"("next_boutCount":2)");
    peerSays("againTip");
    // This frame was sent last, so once its line is logged the three before it have been dealt
    // with and their lines can be counted.
    ASSERT_TRUE(waitForLog("againTip: the opponent has finished; ignored"));
    EXPECT_EQ(linesWith("diceRoFinish: the opponent has finished; ignored"), 1);
    EXPECT_EQ(linesWith("moveFinish: the opponent has finished, seat 1 is not its own"), 1);
    EXPECT_EQ(linesWith("nextPlayer: the opponent has finished; ignored"), 1);
    EXPECT_EQ(plane(1, 0)->nowStep, step) << "each computer-seat move once";
    EXPECT_EQ(board->nowBout, seat);
    EXPECT_EQ(endRand, peerValue);
}

// The capture gives the peer an extra roll. If rollAgain were still set when the turn changes,
// this player would start with a roll that was earned by the peer.
TEST_F(ReplayTest, AnExtraRollOfAReplayedLudoCaptureEndsWithThePeersTurn) {
    const int square = startPeerThreeShortOfACapture();
    ASSERT_GT(square, 0);
    chess* const mine = plane(0, 0);
    peerSays("moveFinish", moveData(2, 0, 2));
    ASSERT_TRUE(waitForLog("move idx = 0"));
    // A capture happens on landing and not when the frame arrives, so the flight has to run to its
    // end first.
    advance(1.5);
    ASSERT_EQ(mine->nowStep, -1) << "captured";
    EXPECT_EQ(board->rollAgain, 1);
    peerSays("nextPlayer", R"("next_boutCount":0)");
    ASSERT_TRUE(pumpUntil([&] { return board->nowBout == 0; }, kRealLimit));
    EXPECT_EQ(board->rollAgain, 0);
}

TEST_F(ReplayTest, ABurstOfRelaysWaitsForEachReplayedMoveToLand) {
    // After a reconnect the peer's move and the turn it passed on come at once: the turn must
    // not start before the move has landed, or this player could move out of its capture.
    const int square = startPeerThreeShortOfACapture();
    ASSERT_GT(square, 0);
    chess* const mine = plane(0, 0);
    chess* const theirs = plane(2, 0);
    peerSays("moveFinish", moveData(2, 0, 2));
    peerSays("nextPlayer", R"("next_boutCount":0)");
    // Waits until the second frame has arrived. Only then does the unchanged seat show that the
    // turn is being held back, and not that it is still on its way.
    ASSERT_TRUE(waitForLog(R"("next_boutCount":0)"));
    EXPECT_EQ(board->nowBout, 2) << "the turn waits for the landing";
    EXPECT_NE(mine->nowStep, -1);
    advance(1.5);
    EXPECT_EQ(mine->nowStep, -1) << "captured";
    EXPECT_EQ(theirs->nowStep, square);
    // The turn that was held back is applied after the landing without being sent again.
    EXPECT_EQ(board->nowBout, 0);
}

TEST_F(ReplayTest, ARoadblockMetByAReplayedMoveIsRemovedOnceOnBothBoards) {
    pair(0, 2);
    startPairedBoard();
    chess* const theirs = plane(2, 0);
    put(theirs, 4);
    std::vector<int> rings;
    // From step 4 a die value of 4 would lead to step 9, so the roadblock on step 6 stops the
    // plane. The one on step 20 is out of reach and must survive.
    for (const int step : {6, 20}) {
        engine::Node* const roadblock = engine::Node::create();
        rings.push_back(boardRoute::ringIndexOfPath(flyMode, 2, step - 1));
        // The tag carries the ring square, which lets the last check tell which of the two
        // roadblocks is left.
        roadblock->setTag(rings.back());
        board->chessNode->addChild(roadblock);
        board->roadblocks.pushBack(roadblock);
    }
    peerSays("moveFinish", moveData(2, 0, 4));
    ASSERT_TRUE(waitForLog("move idx = 0"));
    EXPECT_EQ(theirs->nowStep, 6) << "stopped on the roadblock";
    ASSERT_TRUE(pumpUntil([&] { return peerGot("removeRoad") == 1; }, kRealLimit));
    // The index is the place in the list of roadblocks and not the ring square. Once the first is
    // removed, index 0 would name the second, so a copy obeyed late would take the wrong one.
    EXPECT_EQ(peer->framesWith(R"("action":"removeRoad","data":{"index":0})").size(), 1u);
    // The peer's board met it too: its copy arrives while the roadblock blinks.
    peerSays("removeRoad", R"("index":0)");
    ASSERT_TRUE(waitForLog(R"("uid":"200002","msg":{"action":"removeRoad")"));
    advance(1.6);
    // Waits for the blinking to end. If both removals were carried out, the list would be empty
    // here.
    ASSERT_EQ(board->roadblocks.size(), 1u);
    EXPECT_EQ(board->roadblocks.at(0)->getTag(), rings[1]);
}

TEST_F(ReplayTest, TheRematchRequestOpensCentredAndIsAnswered) {
    pair(0, 2);
    startPairedBoard();
    // Refusing comes first because it leaves the board in place for a second request, while
    // accepting replaces it with the match scene.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accpet" : "back");
        peerSays("playAgain");
        ASSERT_TRUE(
            pumpUntil([&] { return board->getChildByName("againNode") != nullptr; }, kRealLimit));
        engine::Node* const again = board->getChildByName("againNode");
        EXPECT_EQ(again->getLocalZOrder(), 999);
        EXPECT_EQ(again->getPosition(), engine::Vec2(375, 667));
        EXPECT_FLOAT_EQ(again->getScale(), 0.72f);
        // The background's centre is converted to world coordinates because the node's scale and
        // position both shift it; its local position alone would not show whether it is centred.
        const engine::Vec2 centre =
            again->convertToWorldSpace(again->getChildByName("bg")->getPosition());
        EXPECT_NEAR(centre.x, 270, 0.5);
        EXPECT_NEAR(centre.y, 480, 0.5);
        auto* const button = dynamic_cast<engine::ui::Widget*>(
            UIUtils::seekNodeByName(again, accept ? "accpet" : "back"));
        ASSERT_TRUE(engine_test::clickWidget(button));
        const std::string answer = accept ? R"("type":1)" : R"("type":0)";
        // In the second pass an "accpetInfor" from the first is already counted, so it is the
        // search for this pass's own type that makes the wait meaningful.
        ASSERT_TRUE(pumpUntil(
            [&] { return peer->framesWith(answer).size() == 1 && peerGot("accpetInfor") >= 1; },
            kRealLimit));
        frame();
        if (!accept) {
            EXPECT_EQ(board->getChildByName("againNode"), nullptr);
        }
    }
    frame();
    engine::Scene* const running = director()->getRunningScene();
    EXPECT_NE(running->getChildByName("matchScene"), nullptr);
    // The match scene has taken the board's place, so the fixture lets go of its pointer before
    // more time runs.
    board = nullptr;
    advance(0.5);
    EXPECT_EQ(serverReceived(102), 2) << "the pairing's two only: a rematch asks for none";
}

TEST_F(ReplayTest, TheAnswerToThisPlayersRematchRequest) {
    pair(0, 2);
    startPairedBoard();
    peerSays("accpetInfor", R"("type":0)");
    ASSERT_TRUE(pumpUntil([&] { return toast() == "对方拒绝了您的邀请"; }, kRealLimit));
    // A refusal shows its toast and asks the server for nothing. The count of zero also makes the
    // single 109 after the acceptance attributable to it.
    EXPECT_EQ(serverReceived(109), 0);
    peerSays("accpetInfor", R"("type":1)");
    ASSERT_TRUE(pumpUntil([&] { return serverReceived(109) == 1; }, kRealLimit));
    frame();
    EXPECT_NE(director()->getRunningScene()->getChildByName("matchScene"), nullptr);
    board = nullptr;
    advance(0.5);
    EXPECT_EQ(serverReceived(102), 2);
}

TEST_F(ReplayTest, ADroppedConnectionReconnectsAndResendsWhatItMissed) {
    pair(0, 2);
    startPairedBoard();
    TestWebSocket* const ws = TestWebSocket::getInstance();
    // Tells the test server to cut this client's connection once it has answered its ping, so the
    // break comes at a known moment.
    server->faults().dropAfterPong = std::stoi(uidArray[0]);
    ws->sendPingMsg("");
    // Both are needed: the pong shows that the ping was answered before the cut, and the close
    // line that the client has noticed it.
    ASSERT_TRUE(
        pumpUntil([&] { return ws->pongReceived && logContains("WebSocket close"); }, kRealLimit));
    EXPECT_TRUE(serverLog->contains("dropped after its pong"));

    // Into the dead connection: this player's roll; meanwhile the peer's notice waits at the
    // server.
    board->onDice();
    advance(1.1);
    EXPECT_EQ(peerGot("diceRoFinish"), 0);
    peerSays("againTip");
    // The roll stays in the queue because it was not delivered; this is what the client can send
    // again on the new connection.
    ASSERT_FALSE(ws->pendingMessages.empty());

    // The next ping goes unanswered: a new connection, and what was sent goes out again.
    ws->sendPingMsg("");
    // Lets the wait for the pong run out, which is what leads to the new connection.
    advance(4.1);
    ASSERT_TRUE(pumpUntil([ws] { return ws->connected; }, kRealLimit));
    advance(0.3);
    // Exactly one, so the roll is neither lost nor delivered twice. The queue must also be empty
    // at the end, or a later reconnect would send it again.
    ASSERT_TRUE(pumpUntil([&] { return peerGot("diceRoFinish") == 1; }, kRealLimit));
    EXPECT_TRUE(logContains("重发消息"));
    ASSERT_TRUE(waitForLog(R"("uid":"200002","msg":{"action":"againTip")"));
    EXPECT_TRUE(ws->pendingMessages.empty());
}

}  // namespace
