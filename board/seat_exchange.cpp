/*
 * Draws the two seats of an online match and sends them, or this player's skin, as "action"
 * messages with code 103. The drawn seats also stay in the globals short_num1 and short_num2.
 */
#include "board/seat_exchange.h"

#include "board/dice_rules.h"
#include "common/GameInfor.h"
#include "common/TestWebSocket.h"
#include "common/globals.h"
#include "engine/base/log.h"

void decisionBout(int first) {
    if (first != 0) {
        return;
    }
    short_num1 = diceRules::scaledRand(4);
    short_num2 = diceRules::scaledRand(4);
    // Only the second seat is redrawn, until the two differ.
    while (short_num2 == short_num1) {
        short_num2 = diceRules::scaledRand(4);
    }
    engine::log("frist = %d  later = %d", short_num1, short_num2);
    engine::log("new infor");
    GameInfor info;
    info.num1 = short_num1;
    info.num2 = short_num2;
    TestWebSocket::getInstance()->sendGameMsg("action", 103, "bountCout", info);
}

void sendSkin() {
    GameInfor info;
    info.skin = selectSkin;
    TestWebSocket::getInstance()->sendGameMsg("action", 103, "otherSkin", info);
}
