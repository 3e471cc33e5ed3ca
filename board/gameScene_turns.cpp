// Seats, the first roll, what a roll allows, and passing the turn.
#include <cstdlib>

#include "board/board_route.h"
#include "board/dice_rules.h"
#include "board/gameScene.h"
#include "board/seat_tables.h"
#include "board/turn_order.h"
#include "common/GameInfor.h"
#include "common/globals.h"
#include "common/local_data.h"
#include "common/node_helpers.h"
#include "engine/actions.h"
#include "engine/base/log.h"
#include "engine/key_value_store.h"
#include "engine/ui/button.h"

namespace {

constexpr const char* kExtraThrowToast = " 投掷骰子次数+1 ";
constexpr const char* kItemHintKey = "tip_hudong_count";

bool isSeat(int seat) {
    return seat >= 0 && seat < 4;
}

// The value 0 marks the host, and any other value a guest.
bool isHost() {
    return fristValue == 0;
}

}  // namespace

// Settles myBout, and online also otherBout, so that both devices agree. A two-player computer
// match draws seat 0 or 2, a four-seat one any seat. Online with two players the host has 0 and
// the guest 2.
void gameScene::decisionPlayerBout() {
    if (computer != 0) {
        diceRules::seedFromClock();
        if (flyPeople == 2) {
            const int seats[2] = {2, 0};
            myBout = seats[rand() % 2];
        } else {
            myBout = rand() % 4;
        }
        engine::log("my bout = %d", myBout);
    } else if (flyPeople == 2) {
        myBout = isHost() ? 0 : 2;
        otherBout = isHost() ? 2 : 0;
    } else if (isSeat(short_num1) && isSeat(short_num2) && short_num1 != short_num2) {
        // The two devices read the same pair crosswise: for 1 and 3 the host plays 1 against 3,
        // and the guest plays 3 against 1.
        myBout = isHost() ? short_num1 : short_num2;
        otherBout = isHost() ? short_num2 : short_num1;
    } else {
        // Only a bad peer message gets here; any two seats keep the board sound.
        engine::log("seats %d and %d are no pair of seats, seats 0 and 2 taken", short_num1,
                    short_num2);
        myBout = isHost() ? 0 : 2;
        otherBout = isHost() ? 2 : 0;
    }
    common_my_bout = myBout;
    common_other_bout = otherBout;
}

// Starts a delayed roll when seat 0 is not played by a person. Online only the host does this, so
// the two devices do not both roll for it. If this player has seat 0, nothing is scheduled and the
// dice button is used.
void gameScene::startChess() {
    if (computer != 0) {
        if (myBout != 0) {
            diceRules::seedFromClock();
            rollAfter(static_cast<float>(rand() % 4 + 1));
        }
    } else if (isHost() && myBout != 0 && otherBout != 0) {
        diceRules::seedFromClock();
        rollAfter(static_cast<float>(rand() % 3 + 1));
    }
}

void gameScene::rollAfter(float seconds) {
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                       engine::CallFunc::create([this]() { onDice(); })));
}

// The plane is named by its tag, and -1 stands for no plane. Seat and dice value go along with it.
void gameScene::sendMoveFinish(const chess* plane) {
    GameInfor info;
    info.nodeIndex = plane != nullptr ? plane->getTag() : -1;
    info.nowBoutCount = nowBout;
    info.p_rand = diceValue;
    sendGameMessage("moveFinish", info);
}

// Brings the display in line with nowBout and restarts the clock through refreshOffLine, so it
// must run after nowBout has changed. On this player's turn it also unlocks the dice, shows the
// banner and ends the player's shields.
void gameScene::refreshBoutTip() {
    for (int seat = 0; seat < 4; ++seat) {
        engine::Node* const head =
            rootNode != nullptr ? rootNode->getChildByName("head" + toString(seat)) : nullptr;
        if (head != nullptr) {
            setShown(head->getChildByName("bout_tip"), seat == nowBout);
        }
    }
    if (timerNode != nullptr && isSeat(nowBout)) {
        timerNode->setVisible(true);
        timerNode->setPosition(timerPointTable[nowBout]);
    }
    refreshOffLine();
    if (nowBout == myBout) {
        setShown(diceUnTouch1, false);
        setShown(diceBtn, true);
        closeInteract();
        if (tutorialDone == 0) {
            setShown(newPlayer, true);
        }
        showPlzAction(0);
        removeInvincible();
    } else {
        setShown(diceUnTouch1, true);
        setShown(diceBtn, false);
    }
    refreshPropBtn();
}

void gameScene::changeChessZIndex() {
    for (chess* const plane : allPlanes) {
        // Planes of the seat whose turn it is are drawn above the others, which matters when
        // planes overlap.
        plane->setLocalZOrder(plane->bout == nowBout ? 1 : 0);
    }
}

// A nowBout outside 0 to 3 gives an empty list, so the counts below come out as 0.
engine::RefVector<chess> gameScene::getBoutPlayer() const {
    if (!isSeat(nowBout)) {
        return {};
    }
    return boutPlanes[nowBout];
}

// The three counts leave finished planes out. With 4 planes, of which 1 is finished, 2 are out and
// 1 is in the hangar, this gives 2, getUnFlyCount 1 and getUnFinishCount 3.
int gameScene::getFlyCount() const {
    int count = 0;
    for (const chess* const plane : getBoutPlayer()) {
        if (plane->isFly && !plane->isFinish) {
            ++count;
        }
    }
    return count;
}

bool gameScene::isCanMove() const {
    return getFlyCount() > 0;
}

int gameScene::getUnFlyCount() const {
    int count = 0;
    for (const chess* const plane : getBoutPlayer()) {
        if (!plane->isFly && !plane->isFinish) {
            ++count;
        }
    }
    return count;
}

int gameScene::getUnFinishCount() const {
    int count = 0;
    for (const chess* const plane : getBoutPlayer()) {
        if (!plane->isFinish) {
            ++count;
        }
    }
    return count;
}

// Decides what a roll allows. Where only one plane can act, it is moved or launched at once and
// reported with sendMoveFinish; where there is a choice, the candidates are offered for a touch.
void gameScene::diceFinish() {
    const bool canFly = isCanFly(diceValue);
    // In this mode a third six forfeits the turn. The earned roll is cleared too, or
    // playerActionFinish could still grant it later.
    if (flyMode == boardRoute::kLudoMode && sixCount > 2) {
        showToast(" 第三次投掷到6不能移动,并结束回合 ");
        rollAgain = 0;
        changeBout();
        return;
    }
    const engine::RefVector<chess> planes = getBoutPlayer();
    // Returns the first unfinished plane that passes the test, or null. The callers below use the
    // result unchecked because a count of exactly one has already shown that such a plane exists.
    const auto firstWhere = [&planes](auto test) -> chess* {
        for (chess* const plane : planes) {
            if (!plane->isFinish && test(plane)) {
                return plane;
            }
        }
        return nullptr;
    };
    const int outCount = getFlyCount();
    if (!canFly) {
        if (outCount == 0) {
            // Nothing can move, so a stored extra throw is spent if there is one, else the turn
            // ends. Either way the method leaves before addStepCount.
            if (againThrows > 0) {
                takeExtraThrow();
            } else {
                showOverCountBnt();
            }
            return;
        }
        if (outCount == 1) {
            chess* const plane = firstWhere([](const chess* p) { return p->isFly; });
            touchMyPlayerAction(plane, 1);
            sendMoveFinish(plane);
        } else {
            showToast(" 可以选择移动 ");
            moveOrFlyAction(false, true);
        }
    } else if (outCount > 0) {
        if (getUnFinishCount() == 1) {
            chess* const plane = firstWhere([](const chess*) { return true; });
            if (plane->isFly) {
                touchMyPlayerAction(plane, 1);
            } else {
                planeFlyFunc(plane, 1);
            }
            sendMoveFinish(plane);
        } else {
            showToast(" 可以选择起飞或移动 ");
            moveOrFlyAction(true, true);
        }
    } else if (getUnFlyCount() == 1) {
        chess* const plane = firstWhere([](const chess* p) { return !p->isFly; });
        planeFlyFunc(plane, 1);
        sendMoveFinish(plane);
    } else {
        showToast(" 可以选择起飞 ");
        moveOrFlyAction(true, false);
    }
    addStepCount();
}

// Spends one stored throw and leaves nowBout as it is, so the same seat rolls again;
// refreshBoutTip then gives it a full clock.
void gameScene::takeExtraThrow() {
    againThrows -= 1;
    sendGameMessage("againTip", GameInfor());
    showThrow();
    showAllToast(kExtraThrowToast);
    refreshBoutTip();
}

// A roll earned in the turn is used before stored extra throws, so againThrows is touched only
// when rollAgain is 0. With neither left, the turn ends.
void gameScene::playerActionFinish() {
    showFlyCount();
    moveAnimating = 0;
    if (rollAgain != 0) {
        rollAgain = 0;
        sendGameMessage("againTip", GameInfor());
        if (nowBout == myBout) {
            showThrow();
        } else {
            rollAfter(static_cast<float>(rand() % 3 + 1));
        }
        showAllToast(kExtraThrowToast);
        refreshBoutTip();
    } else if (againThrows > 0) {
        takeExtraThrow();
    } else {
        showOverCountBnt();
    }
}

void gameScene::showOverCountBnt() {
    updateNewLoading();
    // This has to follow updateNewLoading, which sets timerRunning to 1; in the opposite order the
    // clock would go on running.
    timerRunning = 0;
    refreshPropBtn();
    if (nowBout == myBout) {
        onBtnOverCout();
    } else if (nowBout != otherBout) {
        // Only seats played by neither this player nor the online opponent get here, and their
        // turn is passed on after a pause.
        const float delay = static_cast<float>(diceRules::scaledRand(3) + 1);
        scheduleOnce([this](float) { changeBout(); }, delay, "changeb");
    }
}

void gameScene::onBtnOverCout() {
    if (tutorialDone == 0) {
        setShown(newPlayer, false);
        tutorialDone = 1;
        setDataToLocal(tutorialKey(flyMode), 1);
    }
    // A turn ended this way clears the time-out count. The time-out path calls changeBout directly
    // and therefore keeps it.
    myTimeoutCount = 0;
    changeBout();
    overCountForProp();
    engine::KeyValueStore* const store = engine::KeyValueStore::getInstance();
    const int hints = store->getInteger(kItemHintKey);
    // The hint appears while the stored count is 0, 1 or 2, and stops once it reaches 3.
    if (hints < 3) {
        store->setInteger(kItemHintKey, hints + 1);
        showAllToast(" 点击其他玩家头像可发送互动道具 ");
    }
}

// Passes the turn, then refreshes the display. With two players it swaps seats 0 and 2 and counts
// a round on each return to 0; with four, turnOrder picks the next seat from boutState and tells
// when the order has wrapped.
void gameScene::changeBout() {
    moveAnimating = 0;
    if (planesPulsing != 0) {
        playerStopAction();
    }
    const auto sendNext = [this]() {
        GameInfor info;
        info.next_boutCount = nowBout;
        sendGameMessage("nextPlayer", info);
    };
    if (flyPeople == 2) {
        if (nowBout == 0) {
            nowBout = 2;
        } else {
            nowBout = 0;
            roundCount += 1;
        }
        if (computer != 0) {
            computerBout();
        } else {
            sendNext();
        }
    } else {
        engine::log("before  bout...%d", nowBout);
        const turnOrder::next next = turnOrder::nextPlayingSeat(nowBout, boutState);
        // No seat is left to play, so the turn stays where it is and nothing is sent or redrawn.
        if (next.seat < 0) {
            return;
        }
        if (next.wrapped) {
            roundCount += 1;
        }
        nowBout = next.seat;
        if (computer != 0) {
            // With localDrive set, as a guest does after the opponent's second time-out, this
            // device rolls for the other seats itself and sends no nextPlayer. A host handing the
            // turn to otherBout is excepted and goes through the message below.
            computerBout();
        } else if (localDrive != 0 && !(isHost() && nowBout == otherBout)) {
            computerBout();
        } else {
            sendNext();
            // The opponent rolls on its own device; any other seat is rolled for by the host.
            // computerBout does nothing if the turn is the host's own.
            if (isHost() && nowBout != otherBout) {
                computerBout();
            }
        }
    }
    engine::log("after bout...%d", nowBout);
    // Sixes are counted per turn, so the next seat must start from 0 for the limit in diceFinish.
    sixCount = 0;
    refreshBoutTip();
    changeChessZIndex();
}

void gameScene::computerBout() {
    if (nowBout != myBout) {
        rollAfter(static_cast<float>(rand() % 3 + 1));
    }
}
