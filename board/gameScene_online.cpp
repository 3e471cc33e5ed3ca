// The online start: the handshake with the peer's board, then the seats and the skins.
#include "board/gameScene.h"
#include "board/seat_exchange.h"
#include "common/TestWebSocket.h"
#include "common/globals.h"
#include "engine/base/log.h"
#include "engine/director.h"
#include "lobby/HallScene.h"

namespace {

constexpr int kToastTick = 7;
constexpr int kLeaveTick = 8;

bool isSeat(int seat) {
    return seat >= 0 && seat < 4;
}

}  // namespace

void gameScene::getG1() {
    // Whichever board came up first, this answer starts both.
    TestWebSocket::getInstance()->sendGameMsg("action", 103, "G1R", GameInfor());
}

// Both boards answer G1R with G1R, so the flag ends the echo: the first one starts the game and
// replies, a later one is dropped.
void gameScene::getG1R() {
    if (handshakeDone) {
        return;
    }
    handshakeDone = true;
    gameStart();
    TestWebSocket::getInstance()->sendGameMsg("action", 103, "G1R", GameInfor());
}

// Counts ticks while the handshake is outstanding: the notice appears at tick 7, and at tick 8 the
// board leaves the desk for the hall. A finished handshake stops the timer at its next tick.
void gameScene::updataEscTime(float /*dt*/) {
    if (handshakeDone) {
        unschedule("updataEscTime");
        return;
    }
    escTicks += 1;
    if (escTicks == kToastTick) {
        showAllToast("对方已离开,请重新开始游戏");
    } else if (escTicks >= kLeaveTick) {
        unschedule("updataEscTime");
        TestWebSocket::getInstance()->sendExitDesk();
        engine::Director::getInstance()->replaceScene(HallScene::createScene());
    }
}

void gameScene::exchangeSeatsAndSkins() {
    decisionBout(fristValue);
    sendSkin();
}

// The seat test guards the index into boutState; while otherBout is no seat, the peer counts as
// not finished.
bool gameScene::peerFinished() const {
    return isSeat(otherBout) && boutState[otherBout] != 0;
}

void gameScene::getBoutInfor(const GameInfor& message) {
    if (fristValue == 0) {
        engine::log("bountCout: the host draws the seats itself; ignored");
        return;
    }
    // Seats run from 0 to 3 and two players cannot share one: 0 and 2 pass, while 1 and 1 or 4 and
    // 0 are refused.
    if (!isSeat(message.num1) || !isSeat(message.num2) || message.num1 == message.num2) {
        engine::log("bountCout: seats %d and %d are no pair of seats; ignored", message.num1,
                    message.num2);
        return;
    }
    short_num1 = message.num1;
    short_num2 = message.num2;
    engine::log("short_num1 = %d  short_num2 = %d", short_num1, short_num2);
    // The seats may arrive before or after the board needs them. Only a step already waiting is
    // resumed here; otherwise the numbers just stay stored.
    if (seatStepWaiting) {
        seatStep();
    }
}

// An unknown skin becomes 0 instead of being dropped, so the planes are still redrawn.
void gameScene::getOtherSkin(const GameInfor& message) {
    if (message.skin < 0 || message.skin > 5) {
        engine::log("otherSkin: skin %d is no skin, the default shown", message.skin);
        otherSkin = 0;
    } else {
        otherSkin = message.skin;
    }
    changeChessSkin();
}

void gameScene::on_changeSkin() {
    // Sent against the computer too: the server drops a game message of no table.
    sendSkin();
    changeChessSkin();
}
