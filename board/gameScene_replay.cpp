// The opponent's turn replayed from its messages: its roll, its move, the turn change and the
// extra throw; and the computer seats the host plays when the turn reaches them.
//
// Two things the wire cannot tell apart: 103 carries no id, so after a reconnect the resend can
// deliver a frame a second time; and "removeRoad" names a roadblock by its list index only, so
// a copy delayed past the 1.5 s a roadblock takes to leave names the next one of the shrunk list.
#include <vector>

#include "board/board_route.h"
#include "board/dice_rules.h"
#include "board/gameScene.h"

#include <utility>
#include "common/globals.h"
#include "engine/base/log.h"

namespace {

constexpr int kDiceFrames = 8;

bool isSeat(int seat) {
    return seat >= 0 && seat < 4;
}

}  // namespace

void gameScene::getDiceRoFinishInfor(const GameInfor& message) {
    if (peerFinished()) {
        engine::log("diceRoFinish: the opponent has finished; ignored");
        return;
    }
    endRand = message.end_rand;
    otherTimeoutCount = 0;
    playEffect("music/dice");
    for (int frame = 0; frame < kDiceFrames; ++frame) {
        diceAction(frame, 1);
    }
}

void gameScene::getMoveFinishInfor(const GameInfor& message) {
    const int seat = message.nowBoutCount;
    if (!isSeat(seat) || seat == myBout) {
        engine::log("moveFinish: seat %d is not the opponent's to move; ignored", seat);
        return;
    }
    if (peerFinished() && seat != otherBout) {
        engine::log("moveFinish: the opponent has finished, seat %d is not its own; ignored", seat);
        return;
    }
    const engine::RefVector<chess>& list = boutPlanes[seat];
    const int index = message.nodeIndex;
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        engine::log("moveFinish: seat %d has no plane %d of %d; ignored", seat, index,
                    static_cast<int>(list.size()));
        return;
    }
    chess* const plane = list.at(static_cast<size_t>(index));
    // A take-off needs no die value: the take-off prop sends -1 before the first roll.
    const bool inHangar = !plane->isFly && !plane->isFinish;
    const bool valueOk =
        (message.p_rand >= 0 && message.p_rand <= 5) || (message.p_rand == -1 && inHangar);
    if (!valueOk) {
        engine::log("moveFinish: die value %d for plane %d of seat %d; ignored", message.p_rand,
                    index, seat);
        return;
    }

    addStepCount();
    updateNewLoading();
    diceValue = message.p_rand;
    engine::log("move idx = %d", index);
    replaying = true;
    if (flyMode == boardRoute::kLudoMode || !isRunSameAction(list, index)) {
        touchMyPlayerAction(plane, 0);
    } else {
        // The stack moves together, as it did on the peer's board; each move changes its
        // plane's step at once, so the stack is picked first.
        const int step = plane->nowStep;
        std::vector<chess*> stack;
        for (chess* const p : list) {
            if (!p->isFinish && p->nowStep == step) {
                stack.push_back(p);
            }
        }
        for (chess* const p : stack) {
            touchMyPlayerAction(p, 0);
        }
    }
    replaying = false;
    refreshSameUI();
}

void gameScene::holdWhileLanding(std::function<void()> replay) {
    if (replaysLanding > 0 || !heldReplays.empty()) {
        heldReplays.push_back(std::move(replay));
        return;
    }
    replay();
}

void gameScene::replayLanded() {
    if (replaysLanding > 0) {
        --replaysLanding;
    }
    // A released move starts a landing of its own: what follows it waits again.
    while (replaysLanding == 0 && !heldReplays.empty()) {
        const std::function<void()> next = std::move(heldReplays.front());
        heldReplays.pop_front();
        next();
    }
}

void gameScene::getNextPlayerInfor(const GameInfor& message) {
    if (peerFinished()) {
        engine::log("nextPlayer: the opponent has finished; ignored");
        return;
    }
    if (!isSeat(message.next_boutCount)) {
        engine::log("nextPlayer: seat %d is no seat; ignored", message.next_boutCount);
        return;
    }
    timerRunning = 0;
    // A replayed capture or homecoming in Ludo sets the extra roll here too; it was the peer's
    // to take, and left standing it would give this client's next move one it never earned.
    rollAgain = 0;
    nowBout = message.next_boutCount;
    refreshBoutTip();
    if (fristValue == 0 && localDrive == 0 && nowBout != myBout && nowBout != otherBout) {
        rollAfter(static_cast<float>(diceRules::scaledRand(3) + 1));
    }
}

void gameScene::getAgainTipInfor() {
    if (peerFinished()) {
        engine::log("againTip: the opponent has finished; ignored");
        return;
    }
    showAllToast(" 投掷骰子次数+1 ");
}
