// The shield prop: given to the one plane out or to a touched one, ended at the owner's next
// turn display.
#include "board/gameScene.h"
#include "board/prop_rules.h"
#include "common/GameInfor.h"
#include "common/GameUseProp.h"

namespace {

// Changes the flag and the picture together, so they agree; a plane without the "wudi" child still
// gets the flag.
void showShield(chess* plane, bool shown) {
    plane->isWudi = shown;
    if (engine::Node* const wudi = plane->getChildByName("wudi")) {
        wudi->setVisible(shown);
    }
}

}  // namespace

// With no plane out nothing happens and nothing is sent. One plane out is shielded at once; with
// more, the player has to touch one, and giveShieldByTouch finishes the job.
void gameScene::wudiFunc() {
    chess* only = nullptr;
    int out = 0;
    for (chess* const plane : myPlanes) {
        if (plane->isFly && !plane->isFinish) {
            only = plane;
            ++out;
        }
    }
    if (out == 1) {
        showShield(only, true);
        GameUseProp use;
        use.user = myBout;
        use.bout = myBout;
        use.index = only->getTag();
        sendPropUse(propRules::kWudi, use);
    } else if (out > 1) {
        showToast("选择一架飞机无敌");
        awaitingShieldTarget = 1;
        // Planes already pulsing for a move would pulse twice as hard.
        if (planesPulsing != 0) {
            playerStopAction();
        }
        arrScaleAction(false, true);
    }
}

// Ends the wait started by wudiFunc, shields the touched plane, reports it by its tag and stops
// the pulsing that invited the touch.
void gameScene::giveShieldByTouch(chess* plane) {
    awaitingShieldTarget = 0;
    showShield(plane, true);
    GameUseProp use;
    use.user = myBout;
    use.bout = myBout;
    use.index = plane->getTag();
    sendPropUse(propRules::kWudi, use);
    playerStopAction();
}

// Called from refreshBoutTip when this player's turn is shown, so a shield lasts through the other
// seats' turns. Each shield removed is reported separately by plane tag.
void gameScene::removeInvincible() {
    if (myBout < 0 || myBout >= 4) {
        return;
    }
    for (chess* const plane : boutPlanes[myBout]) {
        if (!plane->isWudi) {
            continue;
        }
        showShield(plane, false);
        GameInfor info;
        info.bout = myBout;
        info.index = plane->getTag();
        sendGameMessage("removeWudi", info);
    }
}

void gameScene::overCountForProp() {
    // A shield choice still open when the turn ends lapses here instead of carrying over.
    if (awaitingShieldTarget != 0) {
        awaitingShieldTarget = 0;
    }
    clearRoadLogo();
}
