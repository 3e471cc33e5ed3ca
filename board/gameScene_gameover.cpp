// The end of a match for this player: win or loss, placement, the peer's game-over message,
// the kept match records and the hand-over to the results panel.
#include "board/gameScene.h"
#include "board/match_records.h"
#include "common/globals.h"
#include "engine/actions.h"
#include "engine/base/log.h"
#include "engine/notification_center.h"
#include "popups/overNode.h"

// The first end of the match wins: once gameOverFlag is set, later calls return before a message
// is sent.
void gameScene::showGameOver(bool quit, float delay) {
    if (gameOverFlag != 0) {
        return;
    }
    gameOverFlag = 1;
    engine::log("结算界面");
    localDrive = 1;
    const overData result = matchRecords::resultOf(quit, flyPeople, myBout, boutState);
    GameInfor message;
    message.bout_num = myBout;
    if (quit) {
        // The codes are those getGameOverInfor switches on at the receiving end: 0 for quitting, 1
        // for a win, 2 for a loss.
        message.over_type = 0;
    } else {
        if (flyPeople == 4) {
            engine::log("rank = %d", result.place);
        }
        message.over_type = result.isWin != 0 ? 1 : 2;
    }
    sendGameMessage("gameOver", message);
    showOverByData(result, delay);
}

void gameScene::showWin(bool offline) {
    gameOverFlag = 1;
    if (offline) {
        showToast("对方离线,我方获得胜利");
    }
    showOverByData({1, flyPeople, 1}, 2.5f);
}

void gameScene::showFail() {
    gameOverFlag = 1;
    showOverByData(matchRecords::failResult(flyPeople), 2.5f);
}

// The end can be reached by several paths, and showWin and showFail do not test gameOverFlag.
// resultScheduled is what keeps it to one record and one panel. The record is added before the
// delay, so captures counted during the wait do not enter it.
void gameScene::showOverByData(const overData& data, float delay) {
    if (resultScheduled) {
        return;
    }
    resultScheduled = true;
    overToRecord(data);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::CallFunc::create([this, data]() {
            // Observers go first, so notifications no longer reach this scene once the panel is
            // up. The lambda holds its own copy of data, because the caller's reference is gone by
            // the time the delay ends.
            engine::NotificationCenter::getInstance()->removeAllObservers(this);
            handOverResult(data);
        })));
}

void gameScene::handOverResult(const overData& data) {
    // Stored before the panel is created, so that the result survives on the scene when create
    // returns null.
    matchResult = data;
    resultHandedOver = true;
    overNode* const panel = overNode::create();
    if (panel == nullptr) {
        engine::log("results: no results panel, the result stays on the board");
        return;
    }
    addChild(panel);
    panel->initUI(data);
}

void gameScene::getGameOverInfor(const GameInfor& message) {
    if (gameOverFlag != 0) {
        return;
    }
    const int seat = message.bout_num;
    // The seat comes from a message and indexes boutState below, so it has to be 0 to 3.
    if (seat < 0 || seat > 3) {
        engine::log("gameOver: seat %d is no seat of the board, ignored", seat);
        return;
    }
    if (seat == otherBout) {
        changeBout();
    }
    switch (message.over_type) {
        // boutState holds 0 for a seat still playing, 1 for one that has finished and -1 for one
        // that is out. With two players a single message settles the match: the peer's win is this
        // player's loss, and the peer's loss is this player's win. With more players the match
        // goes on.
        case 0:
            offLineFunc(seat);
            boutState[seat] = -1;
            if (flyPeople == 2) {
                showWinTipNode();
            } else {
                localDrive = 1;
            }
            break;
        case 1:
            boutState[seat] = 1;
            finishFunc(seat);
            if (flyPeople == 2) {
                showFail();
            } else if (seat == myBout || seat == otherBout) {
                localDrive = 1;
            }
            break;
        case 2:
            boutState[seat] = -1;
            if (flyPeople == 2) {
                showWin(false);
            } else {
                localDrive = 1;
            }
            break;
        default:
            break;
    }
}

void gameScene::initRecord() {
    captureCount = 0;
    capturedCount = 0;
    matchRecords::lists kept = matchRecords::loadRecords(matchRecords::recordSlots());
    recordPlaces = std::move(kept.places);
    recordCaptures = std::move(kept.captures);
    recordLosses = std::move(kept.losses);
    recordModes = std::move(kept.modes);
}

void gameScene::overToRecord(const overData& data) {
    // The lists are copied into a struct for addRecord and moved back after it, so all four
    // members have to be reassigned for the new entry to be kept.
    matchRecords::lists kept{recordPlaces, recordCaptures, recordLosses, recordModes};
    matchRecords::addRecord(kept, data.place, captureCount, capturedCount, flyMode);
    recordPlaces = std::move(kept.places);
    recordCaptures = std::move(kept.captures);
    recordLosses = std::move(kept.losses);
    recordModes = std::move(kept.modes);
}
