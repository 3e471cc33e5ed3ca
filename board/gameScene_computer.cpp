// The computer seat's turn: which plane it moves or takes off after its roll.
#include <cstdlib>
#include <vector>

#include "board/chessPos.h"
#include "board/computer_choice.h"
#include "board/gameScene.h"
#include "common/globals.h"
#include "engine/actions.h"
#include "engine/base/log.h"

void gameScene::computerAction(bool fly, bool move, int drive) {
    // The list is a copy, but its planes are the board's own, so changes made to them below count
    // for the match.
    const engine::RefVector<chess> planes = getNeedArr(nowBout);
    std::vector<computerChoice::planeView> views;
    views.reserve(planes.size());
    for (const chess* plane : planes) {
        // The views keep the order of planes; picked.index relies on this to find the plane again.
        views.push_back({plane->isFly, plane->isFinish, plane->nowStep, plane->worldPos});
    }
    // The choice sees plain values and two callbacks: one asks whether another seat's plane stands
    // on a square, the other draws from 0 to n - 1.
    const computerChoice::choice picked = computerChoice::choose(
        fly, move, views, diceValue, flyMode,
        [this](int worldPos) { return isAIRepulseOther(worldPos); },
        [](int n) { return std::rand() % n; });
    if (picked.action == computerChoice::act::none) {
        // Nothing the roll allows: the turn timer passes the turn.
        engine::log("computer seat %d: no plane to move for %d", nowBout, diceValue + 1);
        return;
    }
    chess* const plane = planes.at(static_cast<size_t>(picked.index));
    if (picked.action == computerChoice::act::takeOff) {
        computerTakeOff(plane, drive);
        return;
    }
    engine::RefVector<chess> unfinished;
    for (chess* p : planes) {
        if (!p->isFinish) {
            unfinished.pushBack(p);
        }
    }
    computerMove(plane, unfinished, drive);
}

void gameScene::computerTakeOff(chess* plane, int drive) {
    // The plane counts as out at once, while its picture reaches the take-off square 1.1 s later.
    plane->isFly = true;
    const engine::Vec2 target = chessPos::getInstance()->fristPos(nowBout);
    plane->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                              engine::MoveTo::create(0.1f, target),
                                              engine::CallFunc::create([this, drive]() {
                                                  // The turn goes on only after the plane has arrived,
                                                  // and only if this take-off drives it.
                                                  if (drive == 1) {
                                                      playerActionFinish();
                                                  }
                                              })));
    sendMoveFinish(plane);
}

void gameScene::computerMove(chess* plane, const engine::RefVector<chess>& unfinished, int drive) {
    // One message goes out before any plane moves, naming the chosen plane even when a whole stack
    // follows.
    sendMoveFinish(plane);
    const int step = plane->nowStep;
    // A plane moves alone under flyMode 2, at step -1, or when no other unfinished plane shares
    // its step.
    if (flyMode == 2 || step == -1 || !isComputerRunSameAction(unfinished, step)) {
        touchMyPlayerAction(plane, drive);
        return;
    }
    // A stack moves together; only the chosen plane drives the turn. Each move changes its
    // plane's step at once, so the stack is picked before anything moves.
    std::vector<chess*> stack;
    for (chess* p : unfinished) {
        if (p->nowStep == step) {
            stack.push_back(p);
        }
    }
    for (chess* p : stack) {
        // With three planes stacked and drive 1, the chosen plane gets 1 and the other two 0, so
        // the turn is driven once, not three times.
        touchMyPlayerAction(p, p == plane ? drive : 0);
    }
}

bool gameScene::isComputerCanFly() const {
    for (const chess* plane : getBoutPlayer()) {
        if (!plane->isFinish && !plane->isFly) {
            return true;
        }
    }
    return false;
}

bool gameScene::isAIRepulseOther(int worldPos) const {
    for (int seat = 0; seat < 4; ++seat) {
        // Planes of the seat on turn do not count as targets.
        if (seat == nowBout) {
            continue;
        }
        for (const chess* plane : boutPlanes[seat]) {
            if (!plane->isFinish && plane->worldPos == worldPos) {
                engine::log("可以踩回其他旗子");
                return true;
            }
        }
    }
    return false;
}

engine::RefVector<chess> gameScene::getNeedArr(int seat) const {
    // The seat indexes a four-element array, so anything outside gives an empty list, from which
    // computerAction has no plane to offer.
    if (seat < 0 || seat > 3) {
        return {};
    }
    return boutPlanes[seat];
}
