// Take-off and the move of one plane, slot by slot, up to its landing.
#include <vector>

#include "board/board_route.h"
#include "board/chessPos.h"
#include "board/gameScene.h"
#include "board/move_rules.h"
#include "common/GameInfor.h"
#include "common/globals.h"
#include "engine/actions.h"

namespace {

constexpr float kTakeOffSeconds = 0.1f;
constexpr int kTopOrder = 2;

}  // namespace

// Takes a plane out of the hangar. isFly is set at once, before the animation ends, so code that
// looks for grounded planes no longer finds this one. With drive 1 the arrival ends the turn
// through playerActionFinish; drive 0, used by flyFunc and by replayed moves, leaves the turn as
// it is.
void gameScene::planeFlyFunc(chess* plane, int drive) {
    if (plane == nullptr) {
        return;
    }
    playEffect("music/fly");
    plane->isFly = true;
    const engine::Vec2 point = chessPos::getInstance()->fristPos(nowBout);
    plane->runAction(engine::Sequence::create(engine::MoveTo::create(kTakeOffSeconds, point),
                                              engine::CallFunc::create([this, drive]() {
                                                  if (drive == 1) {
                                                      playerActionFinish();
                                                  }
                                              })));
}

// The move lasts exactly one stepTime, the length of a slot in touchMyPlayerAction, so motions in
// successive slots join without a gap.
engine::Action* gameScene::bezierToAction(int /*from*/, float delay, int to, int colour,
                                          chess* plane) {
    const engine::Vec2 point = getFlyInforPosByMode(delay, to, colour, plane);
    return engine::MoveTo::create(stepTime, point);
}

// Finds where roadblocks stop the move and starts removing those hit. The hits are positions in
// roadblocks, which stay valid through the loop because removeRoad erases a roadblock only after
// its blink.
int gameScene::getEndPos(int colour, int from, int to) {
    std::vector<int> rings;
    rings.reserve(roadblocks.size());
    for (const engine::Node* const roadblock : roadblocks) {
        rings.push_back(roadblock->getTag());
    }
    const moveRules::roadblockStop stop =
        moveRules::findRoadblockStop(flyMode, colour, from, to, rings);
    for (const int index : stop.hits) {
        roadblockHit = 1;
        removeRoad(index);
        GameInfor info;
        info.index = index;
        sendGameMessage("removeRoad", info);
    }
    return stop.step;
}

void gameScene::touchMyPlayerAction(chess* plane, int drive) {
    const boardRoute::routeShape* const shape = boardRoute::shapeOf(flyMode);
    if (plane == nullptr || plane->isFinish || shape == nullptr) {
        return;
    }
    plane->setGlobalZOrder(kTopOrder);
    moveAnimating = drive;
    if (!plane->isFly) {
        planeFlyFunc(plane, drive);
        return;
    }
    const int colour = plane->bout;
    const int end = shape->endStep;
    // A negative step counts as 0 and diceValue is zero-based: step -1 with value 5 gives target
    // 6, step 10 with value 2 gives 13.
    const int start = plane->nowStep < 0 ? 0 : plane->nowStep;
    const int target = start + diceValue + 1;

    moveRules::plan plan;
    if (target <= end) {
        const int stop = getEndPos(colour, plane->nowStep, target);
        const bool blocked = flyMode != boardRoute::kLudoMode && roadblockHit != 0;
        if (blocked) {
            roadblockHit = 0;
        }
        plan = moveRules::planMove(flyMode, start, target, stop, blocked);
    } else {
        plan = moveRules::planMove(flyMode, start, target, target, false);
    }
    // The logical step jumps to its final value here; the motions below only show the way there.
    plane->nowStep = plan.finalStep;

    for (const moveRules::motion& m : plan.motions) {
        // All motions are started together and only their delays order them: one in slot 2 runs
        // from 2 to 3 stepTime.
        const float delay = static_cast<float>(m.slot) * stepTime;
        const char* const sound = m.jump ? "music/moveJump" : "music/moveOne";
        engine::Action* const move = bezierToAction(m.step - 2, delay, m.step - 1, colour, plane);
        plane->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay),
            engine::CallFunc::create([this, sound]() { playEffect(sound); }), move));
    }
    if (drive == 1) {
        // The turn ends two slots after the landing below, so its effects come first: with 4 slots
        // the plane lands at 5 stepTime and the turn ends at 7.
        runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(plan.slots + 3) * stepTime),
            engine::CallFunc::create([this]() { playerActionFinish(); })));
    }

    const int final = plane->nowStep;
    const int lastRingStep = shape->lastRingPath + 1;
    if (final > lastRingStep && final < end && nowBout == myBout) {
        // The zero-based die value that would bring this plane exactly home: three steps short of
        // the end gives 2.
        homeHelpValue = end - final - 1;
        homeHelpCount += 1;
    }
    const int landingSlot = plan.slots + 1;
    showFlyCount();
    if (flyMode == boardRoute::kLudoMode) {
        refreshLudoUI();
    }
    refreshWorldPos(plane);
    // Copied because getMoveFinishInfor resets replaying long before the landing runs. Each count
    // added here is taken back by one replayLanded call, and until then holdWhileLanding queues
    // the turn's messages.
    const bool replayed = replaying;
    if (replayed) {
        ++replaysLanding;
    }
    // The board's own lists hold the plane for as long as this action can run.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(static_cast<float>(landingSlot) * stepTime),
        engine::CallFunc::create([this, plane, replayed]() {
            showWudiByNode(plane);
            isHaveOtherChess(plane->bout, plane->worldPos);
            refreshSameUI();
            if (replayed) {
                replayLanded();
            }
        })));
    if (final == end) {
        homeHelpCount = 0;
        plane->isFinish = true;
        plane->isFly = false;
        flyFinishGame(plane, landingSlot);
        playAgainByMode();
    }
}
