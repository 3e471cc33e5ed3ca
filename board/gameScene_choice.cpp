// The choice of plane after a roll: pulsing planes and this player's touch, or the computer.
#include "board/board_route.h"
#include "board/gameScene.h"
#include "common/GameInfor.h"
#include "common/globals.h"
#include "engine/actions.h"

void gameScene::moveOrFlyAction(bool fly, bool move) {
    if (nowBout == myBout) {
        arrScaleAction(fly, move);
    } else if (computer != 0 || fristValue == 0 || localDrive != 0) {
        // Online only computer seats get here: the host plays them, the guest once it drives.
        computerAction(fly, move, 1);
    }
}

void gameScene::arrScaleAction(bool fly, bool move) {
    planesPulsing = 1;
    for (chess* const plane : getBoutPlayer()) {
        if (plane->isFinish) {
            continue;
        }
        const bool offered = (fly && move) || (fly && !plane->isFly) || (move && plane->isFly);
        if (!offered) {
            continue;
        }
        plane->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleBy::create(0.5f, 1.5f), engine::ScaleBy::create(0.5f, 0.6666667f))));
        plane->isSelect = true;
    }
}

void gameScene::playerStopAction() {
    planesPulsing = 0;
    const float scale = flyMode == boardRoute::kFastMode ? 1.0f : 0.6f;
    for (chess* const plane : getBoutPlayer()) {
        plane->setScale(scale);
        plane->isSelect = false;
        plane->stopAllActions();
    }
}

void gameScene::touchPlaneChosen(chess* plane) {
    if (plane == nullptr || !plane->isSelect) {
        return;
    }
    if (awaitingShieldTarget != 0) {
        giveShieldByTouch(plane);
        return;
    }
    chosenTag = plane->getTag();
    chosenPlane = plane;
    playerStopAction();
    onBtnEnsure();
}

void gameScene::onBtnEnsure() {
    if (chosenPlane == nullptr) {
        // Nothing to move: going on would move no plane.
        showToast(" 请点击选择飞机起飞 ");
        return;
    }
    myTimeoutCount = 0;
    if (flyMode == boardRoute::kLudoMode) {
        touchMyPlayerAction(chosenPlane, 1);
    } else if (isRunSameAction(myPlanes, chosenTag)) {
        // Gather the stack first: each move changes its plane's step at once.
        const int step = chosenPlane->nowStep;
        engine::RefVector<chess> stack;
        for (chess* const plane : myPlanes) {
            if (!plane->isFinish && plane->nowStep == step) {
                stack.pushBack(plane);
            }
        }
        for (chess* const plane : stack) {
            touchMyPlayerAction(plane, plane == chosenPlane ? 1 : 0);
        }
    } else {
        touchMyPlayerAction(chosenPlane, 1);
    }
    GameInfor info;
    info.nodeIndex = chosenTag;
    info.nowBoutCount = nowBout;
    info.p_rand = diceValue;
    sendGameMessage("moveFinish", info);
}
