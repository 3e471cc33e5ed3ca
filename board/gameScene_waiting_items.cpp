// Until throwable items have their own rules: no panel to close, no counts to refresh, nothing
// thrown back, the peer's throws not shown.
#include "board/gameScene.h"

void gameScene::closeInteract() {}

void gameScene::aiUseInteract(int /*fromSeat*/, int /*toSeat*/, float /*delay*/) {}

void gameScene::getInteractInfor(const GameInfor& /*message*/) {}

void gameScene::refreshInteractNumber() {}
