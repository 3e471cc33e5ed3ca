// Until props have their own rules: no prop panel state, no gift offers, the peer's props and
// the goods and video notices not applied.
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

void gameScene::getRemoveWudiPropInfor(const GameInfor& /*message*/) {}

void gameScene::getRemoveRoadPropInfor(const GameInfor& message) {
    // Both boards remove a roadblock met by a move; the second request is absorbed while it
    // blinks.
    removeRoad(message.index);
}

void gameScene::getUseAgainPropInfor(const GameUseProp& /*prop*/) {}

void gameScene::getUseWudiPropInfor(const GameUseProp& /*prop*/) {}

void gameScene::getUseFlyPropInfor(const GameUseProp& /*prop*/) {}

void gameScene::getUseRoadPropInfor(const GameUseProp& /*prop*/) {}

void gameScene::on_changeProp(void* /*payload*/) {}

void gameScene::on_adOk() {}
