// The board model seen from the running match: positions, world positions and path indices of
// the rule set in flyMode.
#include "board/board_route.h"
#include "board/chessPos.h"
#include "board/gameScene.h"
#include "common/globals.h"

engine::Vec2 gameScene::getFlyInforPosByMode(float delay, int pathIndex, int colour, chess* plane) {
    return chessPos::getInstance()->posInforForMode(flyMode, delay, pathIndex, colour, plane);
}

int gameScene::getWorldPosByRoleAndNowStep(int colour, int step) const {
    return boardRoute::getWorldPosByRoleAndNowStep(flyMode, colour, step);
}

int gameScene::refreshWorldPos(chess* plane) const {
    if (plane == nullptr) {
        return -1;
    }
    plane->worldPos = getWorldPosByRoleAndNowStep(plane->bout, plane->nowStep);
    return plane->worldPos;
}

int gameScene::getNowStepByRoleAndWorldPos(int colour, int ringIndex) const {
    return boardRoute::getNowStepByRoleAndWorldPos(flyMode, colour, ringIndex);
}

bool gameScene::isUnPutBack(int worldPos) const {
    return boardRoute::isUnPutBack(worldPos);
}
