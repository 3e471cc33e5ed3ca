// Until game over has its own rules: the match stops for this player, and nothing more.
#include "board/gameScene.h"
#include "engine/base/log.h"

void gameScene::showGameOver(bool quit, float delay) {
    engine::log("game over (quit %d) in %.1f s", quit ? 1 : 0, static_cast<double>(delay));
    gameOverFlag = 1;
    localDrive = 1;
}

void gameScene::showWin(bool offline) {
    engine::log("won (offline %d)", offline ? 1 : 0);
    gameOverFlag = 1;
    localDrive = 1;
}

void gameScene::showFail() {
    engine::log("lost in last place");
    gameOverFlag = 1;
    localDrive = 1;
}
