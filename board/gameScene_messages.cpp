// The board's game messages to the peer and the notifications it observes.
#include "board/gameScene.h"
#include "common/TestWebSocket.h"
#include "common/globals.h"
#include "engine/notification_center.h"

void gameScene::sendGameMessage(const std::string& action, const GameInfor& info) {
    if (computer != 0) {
        return;
    }
    TestWebSocket::getInstance()->sendGameMsg("action", 103, action, info);
}

void gameScene::onGameMessage() {
    // The one place where the board observes notifications: each concern adds its own here, and
    // all of them are dropped together when the board is done with them.
    engine::NotificationCenter* const centre = engine::NotificationCenter::getInstance();
    centre->addObserver(
        this,
        [this](void* payload) {
            if (payload != nullptr) {
                getGameOverInfor(*static_cast<const GameInfor*>(payload));
            }
        },
        "gameOver");
}
