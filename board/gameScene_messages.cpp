// The board's game messages to the peer and the notifications it observes.
#include "board/gameScene.h"
#include "common/TestWebSocket.h"
#include "common/globals.h"
#include "engine/notification_center.h"

void gameScene::sendGameMessage(const std::string& action, const GameInfor& info) {
    if (computer != 0) {
        return;
    }
    TestWebSocket::getInstance()->sendGameMsg("action", 103, action, info);
}

void gameScene::onGameMessage() {
    // The one place where the board observes notifications: all of them are dropped together
    // when the board is done with them.
    engine::NotificationCenter* const centre = engine::NotificationCenter::getInstance();
    const auto bare = [this, centre](const char* name, void (gameScene::*handler)()) {
        centre->addObserver(
            this, [this, handler](void*) { (this->*handler)(); }, name);
    };
    // A record-carrying name posted without its record (a bad peer frame cannot do that, but a
    // stray post can) is ignored.
    const auto game = [this, centre](const char* name,
                                     void (gameScene::*handler)(const GameInfor&)) {
        centre->addObserver(
            this,
            [this, handler](void* payload) {
                if (payload != nullptr) {
                    (this->*handler)(*static_cast<const GameInfor*>(payload));
                }
            },
            name);
    };
    const auto prop = [this, centre](const char* name,
                                     void (gameScene::*handler)(const GameUseProp&)) {
        centre->addObserver(
            this,
            [this, handler](void* payload) {
                if (payload != nullptr) {
                    (this->*handler)(*static_cast<const GameUseProp*>(payload));
                }
            },
            name);
    };
    // The turn's messages keep their order behind a replayed move that has not landed yet.
    const auto turn = [this, centre](const char* name,
                                     void (gameScene::*handler)(const GameInfor&)) {
        centre->addObserver(
            this,
            [this, handler](void* payload) {
                if (payload != nullptr) {
                    const GameInfor message = *static_cast<const GameInfor*>(payload);
                    holdWhileLanding([this, handler, message]() { (this->*handler)(message); });
                }
            },
            name);
    };
    bare("G1", &gameScene::getG1);
    bare("G1R", &gameScene::getG1R);
    game("bountCout", &gameScene::getBoutInfor);
    game("otherSkin", &gameScene::getOtherSkin);
    turn("diceRoFinish", &gameScene::getDiceRoFinishInfor);
    turn("nextPlayer", &gameScene::getNextPlayerInfor);
    turn("moveFinish", &gameScene::getMoveFinishInfor);
    centre->addObserver(
        this, [this](void*) { holdWhileLanding([this]() { getAgainTipInfor(); }); }, "againTip");
    game("sayDialog", &gameScene::getSayDialogInfor);
    game("emontion", &gameScene::getEmontionInfor);
    game("interact", &gameScene::getInteractInfor);
    bare("playAgain", &gameScene::getPlayerAgainInfor);
    game("accpetInfor", &gameScene::getAccpetInfor);
    turn("gameOver", &gameScene::getGameOverInfor);
    game("removeWudi", &gameScene::getRemoveWudiPropInfor);
    game("removeRoad", &gameScene::getRemoveRoadPropInfor);
    prop("propAgain", &gameScene::getUseAgainPropInfor);
    prop("propWudi", &gameScene::getUseWudiPropInfor);
    prop("propfly", &gameScene::getUseFlyPropInfor);
    prop("propRoad", &gameScene::getUseRoadPropInfor);
    bare("changeSkin", &gameScene::on_changeSkin);
    centre->addObserver(
        this, [this](void* payload) { on_changeProp(payload); }, "changeProp");
    bare("videoOk", &gameScene::on_adOk);
}
