#pragma once

#include <string>

#include "board/chessPos.h"
#include "board/gameScene.h"
#include "common/TestWebSocket.h"
#include "common/UIUtils.h"
#include "common/globals.h"
#include "engine/director.h"
#include "engine/notification_center.h"
#include "engine/scene.h"
#include "tests/support/engine_fixture.h"

// A board on the stage of a fresh engine. Globals start from their defaults against the computer
// in the classic two-player mode; a test changes them before startBoard().
class GameSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetGlobalsForTests();
        chessPos::resetForTests();
        computer = 1;
        flyMode = 1;
        flyPeople = 2;
        skyRoveNumber = 4;
    }
    void TearDown() override {
        board = nullptr;
        TestWebSocket::resetForTests();
        EngineTest::TearDown();
        chessPos::resetForTests();
        resetGlobalsForTests();
    }

    // Makes the board scene and puts it on the stage (the replacement takes one frame).
    gameScene* startBoard() {
        engine::Scene* const scene = gameScene::createScene();
        director()->replaceScene(scene);
        board = dynamic_cast<gameScene*>(scene->getChildByName("gameScene"));
        frame();
        return board;
    }

    // Online: the peer's "G1R" starts the match, as the handshake does. With four players the
    // host's draw of the seats is then replaced by `hostSeat` and `guestSeat`; the seats and
    // planes come 1 s after the start.
    void startOnlineBoard(int hostSeat = 0, int guestSeat = 2) {
        ASSERT_NE(startBoard(), nullptr);
        engine::NotificationCenter::getInstance()->postNotification("G1R", nullptr);
        ASSERT_TRUE(board->handshakeDone);
        advance(0.2);
        short_num1 = hostSeat;
        short_num2 = guestSeat;
        advance(0.9);
    }

    engine::Node* node(const std::string& name) const {
        return UIUtils::seekNodeByName(board->rootNode, name);
    }
    engine::Node* head(int seat) const {
        return board->rootNode->getChildByName("head" + std::to_string(seat));
    }

    gameScene* board = nullptr;
};
