// Until the computer player has its own rules: the first plane that may act does.
#include "board/gameScene.h"

void gameScene::computerAction(bool fly, bool move, int drive) {
    for (chess* const plane : getBoutPlayer()) {
        if (plane->isFinish) {
            continue;
        }
        const bool offered = (fly && move) || (fly && !plane->isFly) || (move && plane->isFly);
        if (!offered) {
            continue;
        }
        if (plane->isFly) {
            touchMyPlayerAction(plane, drive);
        } else {
            planeFlyFunc(plane, drive);
        }
        sendMoveFinish(plane);
        return;
    }
}
