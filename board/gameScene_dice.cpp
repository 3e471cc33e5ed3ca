// The die: a roll's eight frames, the draws and the aids of this player's own die.
#include <cstdlib>
#include <string>

#include "board/dice_rules.h"
#include "board/gameScene.h"
#include "common/GameInfor.h"
#include "common/globals.h"
#include "common/node_helpers.h"
#include "engine/actions.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"

namespace {

constexpr int kFrames = 8;
// Index of the closing frame, 7, the only one on which the aids and the forced result in
// diceRules::finalValue are applied.
constexpr int kLastFrame = kFrames - 1;
constexpr float kRollSeconds = 1.0f;

}  // namespace

std::string gameScene::toString(int value) {
    return std::to_string(value);
}

int gameScene::getRandNumFunc() {
    return rand() % 6;
}

// Queues the eight frames and the finish side by side instead of chaining them. The finish runs
// after kRollSeconds and reads diceValue then, so 7 * diceFrameTime has to stay below one second
// or the roll would be reported before its last frame.
void gameScene::onDice() {
    setShown(diceBtn, false);
    setShown(diceUnTouch1, true);
    if (tutorialDone == 0) {
        setShown(newPlayer, false);
    }
    for (int frame = 0; frame < kFrames; ++frame) {
        diceAction(frame, 0);
    }
    playEffect("music/dice");
    runAction(engine::Sequence::create(engine::DelayTime::create(kRollSeconds),
                                       engine::CallFunc::create([this]() {
                                           GameInfor info;
                                           info.end_rand = diceValue;
                                           sendGameMessage("diceRoFinish", info);
                                           diceFinish();
                                       })));
    if (nowBout == myBout) {
        setShown(diceUnTouch1, false);
    }
}

void gameScene::diceAction(int frame, int replay) {
    runAction(engine::Sequence::create(
        engine::DelayTime::create(static_cast<float>(frame) * diceFrameTime),
        engine::CallFunc::create([this, frame, replay]() { diceRandFunc(frame, replay); })));
}

void gameScene::diceRandFunc(int frame, int replay) {
    diceRules::seedFromClock();
    // The face of the frame before goes into the draw, so the frames depend on each other's order.
    diceValue = diceRules::drawDifferent(diceValue);
    if (frame == kLastFrame) {
        // finalValue works on a local struct, so the three aid fields must be written back
        // afterwards or changes to them would be lost.
        diceRules::aids aids{noSixCount, homeHelpCount, homeHelpValue};
        diceValue = diceRules::finalValue(diceValue, replay != 0, endRand, nowBout == myBout, aids);
        noSixCount = aids.noSixCount;
        homeHelpCount = aids.homeHelpCount;
        homeHelpValue = aids.homeHelpValue;
        if (diceValue == diceRules::kSix) {
            playEffect("music/diceSix");
            if (nowBout != myBout) {
                aiEmontion(0, nowBout, 0.2f);
            }
        }
    }
    if (diceValue < 0 || diceValue > 5) {
        engine::log("dice value %d is no face, drawn again", diceValue);
        diceRules::seedFromClock();
        diceValue = getRandNumFunc();
    }
    // The value is settled by now, so a missing die node costs the picture and not the roll.
    if (dice == nullptr) {
        return;
    }
    for (int face = 0; face < 6; ++face) {
        setShown(dice->getChildByName(toString(face)), face == diceValue);
    }
}

// More than a query: a six that takes off also grants another roll and raises sixCount, so calling
// it twice for one roll would count that six twice.
bool gameScene::isCanFly(int value) {
    const bool takesOff = diceRules::takesOff(flyhard, value);
    if (value == diceRules::kSix && takesOff) {
        rollAgain = 1;
        sixCount += 1;
    }
    return takesOff;
}
