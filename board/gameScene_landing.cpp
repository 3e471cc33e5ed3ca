// The landing: captures, used-up shields, Ludo safe squares, and reaching home.
#include <cstdlib>

#include "board/board_route.h"
#include "board/chessPos.h"
#include "board/dice_rules.h"
#include "board/gameScene.h"
#include "common/GameInfor.h"
#include "common/globals.h"
#include "common/local_data.h"
#include "engine/actions.h"
#include "engine/sprite.h"

namespace {

constexpr float kNudge = 30;
constexpr float kBackToHangarSeconds = 0.5f;
constexpr float kHomeSeconds = 0.2f;

void setChildShown(engine::Node* node, const char* name, bool shown) {
    if (engine::Node* const child = node->getChildByName(name)) {
        child->setVisible(shown);
    }
}

// A plane that stays on a taken square steps 30 units aside: the first draw picks the axis,
// the second the sign.
void nudge(chess* plane) {
    const bool alongX = rand() % 10 <= 4;
    const float delta = rand() % 10 >= 5 ? kNudge : -kNudge;
    engine::Vec2 position = plane->getPosition();
    if (alongX) {
        position.x += delta;
    } else {
        position.y += delta;
    }
    plane->setPosition(position);
}

}  // namespace

// Settles a landing against the planes of the other seats on the same square. Planes in the hangar
// carry worldPos -1, so a negative square has to return at once or it would match them.
void gameScene::isHaveOtherChess(int colour, int worldPos) {
    if (worldPos < 0) {
        return;
    }
    diceRules::seedFromClock();
    bool firstCapture = true;
    for (int seat = 0; seat < 4; ++seat) {
        if (seat == colour) {
            continue;
        }
        // A copy of the list, so that changes to boutPlanes during the loop do not upset the
        // iteration.
        const engine::RefVector<chess> planes = boutPlanes[seat];
        for (chess* const plane : planes) {
            if (plane->worldPos != worldPos) {
                continue;
            }
            // Tested before the shield, so a plane on a Ludo safe square keeps its shield.
            if (flyMode == boardRoute::kLudoMode && isUnPutBack(worldPos)) {
                nudge(plane);
                continue;
            }
            // A shield absorbs one hit: it is removed, the other side is told, and the landing
            // seat gains neither a capture nor another roll.
            if (plane->isWudi) {
                plane->isWudi = false;
                setChildShown(plane, "wudi", false);
                GameInfor info;
                info.bout = seat;
                info.index = plane->getTag();
                sendGameMessage("removeWudi", info);
                nudge(plane);
                continue;
            }
            playAgainByMode();
            if (colour == myBout) {
                countRecord(0);
            } else {
                aiEmontion(0, nowBout, 0.5f);
                if (seat == myBout) {
                    countRecord(1);
                }
            }
            // The plane leaves the square in the data at once, while the flight back is only
            // shown, so checks made during the animation no longer find it there.
            plane->nowStep = -1;
            plane->worldPos = -1;
            plane->isFly = false;
            setChildShown(plane, "dot", false);
            // At most one captured plane per landing reacts, the first, and only if it is not this
            // player's.
            const bool answers = firstCapture && seat != myBout;
            firstCapture = false;
            const int capturer = nowBout;
            plane->runAction(engine::Sequence::create(
                engine::CallFunc::create([this, plane, seat, answers, capturer]() {
                    plane->setRoleSpriteFrame(seat, seat);
                    playEffect("music/touchOther");
                    if (!answers) {
                        return;
                    }
                    // Values 4 to 9, about six in ten, try a throw, which then passes at 0.7:
                    // roughly 42 in 100 captures bring items back.
                    if (rand() % 10 > 3) {
                        aiUseInteract(capturer, seat, 0.7f);
                    } else {
                        aiEmontion(1, seat, 0.5f);
                    }
                }),
                engine::MoveTo::create(kBackToHangarSeconds,
                                       chessPos::getInstance()->startPos(plane->chessIndex))));
        }
    }
}

// A safe square shows the shield picture without setting isWudi. On leaving, it is hidden only if
// the plane has no shield of its own.
void gameScene::showWudiByNode(chess* plane) {
    if (flyMode != boardRoute::kLudoMode || plane == nullptr) {
        return;
    }
    if (isUnPutBack(plane->worldPos)) {
        setChildShown(plane, "wudi", true);
    } else if (!plane->isWudi) {
        setChildShown(plane, "wudi", false);
    }
}

void gameScene::countRecord(int kind) {
    if (kind == 0) {
        setDataToLocal("day_defaut", getDataFromLocal("day_defaut") + 1);
        captureCount += 1;
    } else if (kind == 1) {
        capturedCount += 1;
    }
}

void gameScene::playAgainByMode() {
    // A seat that has finished does not roll again.
    if (flyMode == boardRoute::kLudoMode && nowBout >= 0 && nowBout < 4 &&
        boutState[nowBout] == 0) {
        // Set rather than added, so two captures in one landing still give one extra roll.
        rollAgain = 1;
    }
}

// The flight home waits for the remaining steps, slots * stepTime, but the finish check runs
// immediately. The plane's isFinish therefore has to be set before this call, or the plane would
// not be counted.
void gameScene::flyFinishGame(chess* plane, int slots) {
    const engine::Vec2 hangar = chessPos::getInstance()->startPos(plane->chessIndex);
    plane->runAction(engine::Sequence::create(
        engine::DelayTime::create(static_cast<float>(slots) * stepTime),
        engine::MoveTo::create(kHomeSeconds, hangar),
        engine::CallFunc::create([this, plane, hangar]() {
            if (engine::Sprite* const finish = engine::Sprite::create("skyRove/game/finish.png")) {
                finish->setPosition(hangar);
                if (chessNode != nullptr) {
                    chessNode->addChild(finish);
                }
            }
            plane->setVisible(false);
            playEffect("music/flyFinish");
        })));
    seatFinishCheck(plane->bout);
}

void gameScene::seatFinishCheck(int seat) {
    if (seat < 0 || seat > 3) {
        return;
    }
    int home = 0;
    for (const chess* const p : boutPlanes[seat]) {
        if (p->isFinish) {
            ++home;
        }
    }
    // The test for state 1 keeps a seat from being finished twice.
    if (home < skyRoveNumber || boutState[seat] == 1) {
        return;
    }
    // Cancels a roll won by a six or a capture on the same move.
    rollAgain = 0;
    boutState[seat] = 1;
    finishFunc(seat);
    // showGameOver sends its own message, so returning here avoids a second one.
    if (flyPeople == 2 || seat == myBout) {
        showGameOver(false, 2.5f);
        return;
    }
    GameInfor info;
    info.over_type = 1;
    info.bout_num = seat;
    sendGameMessage("gameOver", info);
    int done = 0;
    for (const int state : boutState) {
        if (state != 0) {
            ++done;
        }
    }
    // Finished and departed seats both count: states 1, -1, 1, 0 make three, leaving one seat with
    // nobody to race.
    if (done >= 3) {
        showFail();
    }
}
