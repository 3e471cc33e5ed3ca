// Until emotions and chat have their own rules: computer seats show none, the peer's lines
// and emotions are not shown.
#include "board/gameScene.h"

void gameScene::aiEmontion(int /*kind*/, int /*seat*/, float /*delay*/) {}

void gameScene::getSayDialogInfor(const GameInfor& /*message*/) {}

void gameScene::getEmontionInfor(const GameInfor& /*message*/) {}
