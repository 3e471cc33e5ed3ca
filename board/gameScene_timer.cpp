// The 30 s turn timer and its time-outs.
#include <string>

#include "board/gameScene.h"
#include "common/globals.h"
#include "engine/base/log.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text_atlas.h"

// The clock stands still after the game is over, during a move animation and while timerRunning is
// 0.
void gameScene::update(float dt) {
    if (gameOverFlag != 0 || moveAnimating == 1 || timerRunning == 0) {
        return;
    }
    timeLeft -= dt;
    if (timeLeft >= 0) {
        if (timeLabel != nullptr) {
            // The cast drops the fraction: 29.9 shows 29, and 0.5 shows 0 while time still runs.
            timeLabel->setString(std::to_string(static_cast<int>(timeLeft)));
        }
        if (timerBar != nullptr) {
            timerBar->setPercent(timeLeft * 100 / kTurnSeconds);
        }
        return;
    }
    if (nowBout == myBout) {
        // onBtnOverCout sets this count back to 0, so only time-outs without a normally ended turn
        // between them add up.
        myTimeoutCount += 1;
        if (myTimeoutCount == 1) {
            showToast(" 下一回合不操作将会判负 ");
        } else {
            engine::log("连续两次不操作 认输");
            showGameOver(true, 2.5f);
        }
    } else {
        otherTimeoutCount += 1;
        // The check for -1 keeps the boutState index below valid.
        if (otherTimeoutCount > 1 && otherBout != -1) {
            if (fristValue != 0) {
                localDrive = 1;
            }
            offLineFunc(otherBout);
            boutState[otherBout] = -1;
            if (flyPeople == 2) {
                showWin(true);
            }
        }
    }
    changeBout();
}
