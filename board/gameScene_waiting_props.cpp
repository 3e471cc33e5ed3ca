// Until props have their own rules: no prop panel state, no gift offers.
#include "board/gameScene.h"

void gameScene::refreshPropBtn() {}

void gameScene::removeInvincible() {}

void gameScene::overCountForProp() {}

void gameScene::addStepCount() {}

void gameScene::giveShieldByTouch(chess* plane) {
    awaitingShieldTarget = 0;
    plane->isWudi = true;
    if (engine::Node* const wudi = plane->getChildByName("wudi")) {
        wudi->setVisible(true);
    }
    playerStopAction();
}
