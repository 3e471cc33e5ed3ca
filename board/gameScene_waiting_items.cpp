// Until throwable items have their own rules: no panel to close, nothing thrown back.
#include "board/gameScene.h"

void gameScene::closeInteract() {}

void gameScene::aiUseInteract(int /*fromSeat*/, int /*toSeat*/, float /*delay*/) {}
