// The board's game messages to the peer and the notifications it observes.
#include "board/gameScene.h"

void gameScene::onGameMessage() {
    // The one place where the board observes notifications: each concern adds its own here, and
    // all of them are dropped together when the board is done with them.
}
