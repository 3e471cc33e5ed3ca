// Until emotions have their own rules: computer seats show none.
#include "board/gameScene.h"

void gameScene::aiEmontion(int /*kind*/, int /*seat*/, float /*delay*/) {}
