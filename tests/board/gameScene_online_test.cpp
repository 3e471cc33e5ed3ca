// The online start against a scripted peer through the devserver: the handshake, the seats and
// the skins.
#include <gtest/gtest.h>

#include <string>

#include "board/gameScene.h"
#include "common/globals.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "tests/board/online_fixture.h"

namespace {

using onlinetest::kRealLimit;
using onlinetest::OnlineBoardTest;

// Screens are told apart by a named child of the running scene. With no scene, or none of the
// three names in it, the answer is "other".
std::string runningScreen() {
    engine::Scene* const running = engine::Director::getInstance()->getRunningScene();
    for (const char* const name : {"HallScene", "gameScene", "matchScene"}) {
        if (running != nullptr && running->getChildByName(name) != nullptr) {
            return name;
        }
    }
    return "other";
}

TEST_F(OnlineBoardTest, Handshake) {
    struct Case {
        const char* name;
        bool g1BeforeBoard;  // the peer's board was up first: its "G1" found no board here
        bool g1AtOnce;       // the peer's "G1" crosses this board's
        bool answers;        // the peer answers this board's "G1"
        bool g1AfterStart;   // a duplicate "G1" once started
        // The board sends one G1R for a G1 that finds it running and one for the first G1R it
        // gets. BothG1AtOnce gives 1 + 1 = 2, ThisBoardUpLate 0 + 1 = 1, since the early G1 found
        // no board, and the late duplicate gives 1 + 1 = 2.
        int boardG1R;        // "G1R" this board sends
    };
    const Case cases[] = {
        {"BothG1AtOnce", false, true, true, false, 2},
        {"ThisBoardUpLate", true, false, true, false, 1},
        {"DuplicateG1AfterTheStart", false, false, true, true, 2},
        {"NoAnswer", false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run in one test body, so the fixture is rebuilt by hand for each one, the
        // first pass included; the last one is cleaned up by GoogleTest's own TearDown.
        TearDown();
        SetUp();
        pair(1, 2);
        if (c.g1BeforeBoard) {
            peerSays("G1");
            // The board may start only after this G1 has been relayed; otherwise it could be up in
            // time to answer it.
            ASSERT_TRUE(waitForLog(R"("uid":"200002","msg":{"action":"G1")"));
        }
        short_num1 = 1;  // a pair left from an earlier match
        short_num2 = 2;
        ASSERT_NE(startBoard(), nullptr);
        EXPECT_EQ(short_num1, -1);
        EXPECT_EQ(short_num2, -1);
        ASSERT_TRUE(pumpUntil([&] { return peerGot("G1") == 1; }, kRealLimit));
        if (c.g1AtOnce) {
            peerSays("G1");
            ASSERT_TRUE(pumpUntil([&] { return peerGot("G1R") == 1; }, kRealLimit));
            // Having answered a G1 is not enough: the handshake is done when a G1R comes in.
            EXPECT_FALSE(board->handshakeDone);
        }
        if (c.answers) {
            peerSays("G1R");
            ASSERT_TRUE(pumpUntil([&] { return board->handshakeDone; }, kRealLimit));
            // The peer starts on this board's answer and answers in turn: ignored here.
            peerSays("G1R");
            // The count of 2 covers both G1R frames, so the ignored one has arrived before the
            // checks below.
            ASSERT_TRUE(waitForLog(R"("uid":"200002","msg":{"action":"G1R")", 2));
        }
        if (c.g1AfterStart) {
            peerSays("G1");
            ASSERT_TRUE(pumpUntil([&] { return peerGot("G1R") == 2; }, kRealLimit));
        }
        if (!c.answers) {
            // escTicks goes up once a second: six at 6.5 s without a toast, the toast at the
            // seventh tick, and the return to the hall with message 108 by 8.5 s.
            advance(6.5);
            EXPECT_EQ(board->escTicks, 6);
            EXPECT_EQ(toast(), "");
            advance(1);
            EXPECT_EQ(toast(), "对方已离开,请重新开始游戏");
            EXPECT_EQ(runningScreen(), "gameScene");
            advance(1);
            ASSERT_TRUE(pumpUntil([&] { return serverReceived(108) == 1; }, kRealLimit));
            frame();
            EXPECT_EQ(runningScreen(), "HallScene");
            // The board's screen has been left, so the pointer is cleared before TearDown runs.
            board = nullptr;
            continue;
        }
        advance(1.1);
        EXPECT_EQ(logCount("fristValue = 1"), 1) << "one start only";
        EXPECT_EQ(board->myBout, 2);
        EXPECT_EQ(board->otherBout, 0);
        EXPECT_EQ(board->allPlanes.size(), 16u);
        EXPECT_FALSE(board->isScheduled("updataEscTime"));
        EXPECT_FALSE(node("waitingNode")->isVisible());
        pumpUntil([&] { return peerGot("otherSkin") == 1; }, kRealLimit);
        EXPECT_EQ(peerGot("G1R"), c.boardG1R);
        EXPECT_EQ(peerGot("otherSkin"), 1);
        EXPECT_EQ(peerGot("bountCout"), 0) << "the guest draws no seats";
        // Together with the 1.1 above this is longer than the 8.5 s after which the NoAnswer case
        // has left, which shows that the countdown stopped with the start.
        advance(8);
        EXPECT_EQ(serverReceived(108), 0);
        EXPECT_EQ(runningScreen(), "gameScene");
    }
}

TEST_F(OnlineBoardTest, TheHostDrawsTwoSeatsAndSendsThemWithItsSkin) {
    pair(0, 4);
    selectSkin = 3;
    startPairedBoard();
    // Frames reach the peer in order, so once the skin is there the seats, which the board sends
    // first, can be checked without another wait.
    ASSERT_TRUE(pumpUntil([&] { return peerGot("otherSkin") == 1; }, kRealLimit));
    ASSERT_EQ(peerGot("bountCout"), 1);
    const std::string seats = peer->framesWith(R"("action":"bountCout")").front();
    EXPECT_NE(seats.find(R"("num1":)" + std::to_string(short_num1) + R"(,"num2":)" +
                         std::to_string(short_num2)),
              std::string::npos)
        << seats;
    EXPECT_NE(short_num1, short_num2);
    EXPECT_EQ(board->myBout, short_num1);
    EXPECT_EQ(board->otherBout, short_num2);
    EXPECT_TRUE(logContains("frist = " + std::to_string(short_num1) +
                            "  later = " + std::to_string(short_num2)));
    EXPECT_NE(peer->framesWith(R"("action":"otherSkin")").front().find(R"("skin":3)"),
              std::string::npos);
}

TEST_F(OnlineBoardTest, TheFourPlayerGuestTakesTheHostsSeatsBeforeOrAfterItsStep) {
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "after the 1 s step" : "before the 1 s step");
        TearDown();
        SetUp();
        pair(1, 4);
        ASSERT_NE(startBoard(), nullptr);
        ASSERT_TRUE(pumpUntil([&] { return peerGot("G1") == 1; }, kRealLimit));
        peerSays("G1R");
        ASSERT_TRUE(pumpUntil([&] { return board->handshakeDone; }, kRealLimit));
        advance(0.2);
        if (!late) {
            peerSays("bountCout", R"("num1":3,"num2":1)");
            ASSERT_TRUE(waitForLog("short_num1 = 3  short_num2 = 1"));
        }
        advance(0.9);
        if (late) {
            EXPECT_TRUE(logContains("seats not known yet (-1, -1), waiting for the host"));
            EXPECT_TRUE(board->allPlanes.empty());
            // More time alone does not start the board; the seats arriving do, with no further
            // advance.
            advance(2);
            EXPECT_TRUE(board->allPlanes.empty());
            peerSays("bountCout", R"("num1":3,"num2":1)");
            ASSERT_TRUE(waitForLog("short_num1 = 3  short_num2 = 1"));
        }
        // The pair is in the host's order, so the guest takes num2 as its own seat and num1 as the
        // opponent's.
        EXPECT_EQ(board->myBout, 1);
        EXPECT_EQ(board->otherBout, 3);
        EXPECT_EQ(common_my_bout, 1);
        EXPECT_EQ(board->allPlanes.size(), 16u);
        EXPECT_EQ(logCount("fristValue = 1"), 1);
        // A later copy changes no seat.
        peerSays("bountCout", R"("num1":0,"num2":2)");
        // The globals take the new pair 0 and 2, but the board keeps the seats it started with.
        ASSERT_TRUE(waitForLog("short_num1 = 0  short_num2 = 2"));
        EXPECT_EQ(board->myBout, 1);
        EXPECT_EQ(logCount("fristValue = 1"), 1);
    }
}

TEST_F(OnlineBoardTest, TheOpponentsSkinRetexturesItsPlanes) {
    pair(0, 2);
    startPairedBoard();
    peerSays("otherSkin", R"("skin":4)");
    ASSERT_TRUE(pumpUntil([] { return otherSkin == 4; }, kRealLimit));
    chess* const theirs = plane(2, 0);
    auto* const role = dynamic_cast<engine::Sprite*>(theirs->getChildByName("role"));
    ASSERT_NE(role, nullptr);
    // The test does not rely on a picture name: after skin 4 is in place, going back to skin 0
    // must change the texture.
    const std::string withSkin = role->getTextureName();
    otherSkin = 0;
    board->changeChessSkin();
    EXPECT_NE(role->getTextureName(), withSkin);
}

}  // namespace
