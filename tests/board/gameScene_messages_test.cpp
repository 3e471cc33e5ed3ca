/*
 * Starts a board and reads the queue of unsent server messages to see which ones it produces in
 * each kind of match. sentActions picks the action names out of the queued text, in sending order.
 * Against the computer in-match messages are dropped, while online the board queues G1 at once and
 * then waits for an answer.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/gameScene.h"
#include "common/TestWebSocket.h"
#include "common/globals.h"
#include "engine/notification_center.h"
#include "tests/board/game_scene_fixture.h"

namespace {

// The game messages waiting in the match-server client (nothing is connected in these tests).
std::vector<std::string> sentActions() {
    // Works on raw text: a frame with code 103 and "action":"G1" yields G1, and frames with
    // another code or without an action are skipped.
    std::vector<std::string> actions;
    for (const std::string& text : TestWebSocket::getInstance()->pendingMessages) {
        const std::string key = "\"action\":\"";
        const size_t at = text.find(key);
        if (text.find("\"code\":103") != std::string::npos && at != std::string::npos) {
            const size_t from = at + key.size();
            actions.push_back(text.substr(from, text.find('"', from) - from));
        }
    }
    return actions;
}

TEST_F(GameSceneTest, AgainstTheComputerTheBoardSendsNoHandshake) {
    ASSERT_NE(startBoard(), nullptr);
    advance(1.1);
    EXPECT_TRUE(sentActions().empty());
    board->sendGameMessage("diceRoFinish", GameInfor());
    EXPECT_TRUE(sentActions().empty()) << "in-match messages stay on this phone";
}

TEST_F(GameSceneTest, ASkinEquippedAgainstTheComputerIsStillSent) {
    ASSERT_NE(startBoard(), nullptr);
    advance(1.1);
    // Set before the notification, because the message it triggers carries this value.
    selectSkin = 2;
    engine::NotificationCenter::getInstance()->postNotification("changeSkin", nullptr);
    // The one game message of a match against the computer: the server drops it (no table).
    EXPECT_EQ(sentActions(), std::vector<std::string>{"otherSkin"});
    EXPECT_NE(TestWebSocket::getInstance()->pendingMessages.back().find("\"skin\":2"),
              std::string::npos);
}

TEST_F(GameSceneTest, OnlineTheBoardSaysG1AndWaitsWithTheSpinner) {
    computer = 0;
    ASSERT_NE(startBoard(), nullptr);
    EXPECT_EQ(sentActions(), std::vector<std::string>{"G1"});
    EXPECT_EQ(board->escTicks, 0);
    advance(2);
    EXPECT_TRUE(node("waitingNode")->isVisible());
    EXPECT_TRUE(board->allPlanes.empty());
    // No peer answers G1, so the board neither creates planes nor schedules its update.
    EXPECT_FALSE(board->isScheduled("update"));

    GameInfor move;
    move.nodeIndex = 2;
    board->sendGameMessage("moveFinish", move);
    EXPECT_EQ(sentActions(), (std::vector<std::string>{"G1", "moveFinish"}));
    EXPECT_NE(TestWebSocket::getInstance()->pendingMessages.back().find("\"nodeIndex\":2"),
              std::string::npos);
}

}  // namespace
