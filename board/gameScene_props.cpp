// The prop panel: cooldowns by round, availability, payment, the counts on the buttons, the
// video refill and the take-off prop.
#include <string>

#include "board/gameScene.h"
#include "board/prop_rules.h"
#include "common/PropInfo.h"
#include "common/TestWebSocket.h"
#include "common/UIUtils.h"
#include "common/globals.h"
#include "common/goods_inventory.h"
#include "common/goods_server.h"
#include "common/host_calls.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text_atlas.h"

namespace {

constexpr int kSpendType = 17;
constexpr int kSpendFlag = 1;
constexpr int kVideoType = 3;
constexpr int kVideoFlag = 2;

PropInfo propChange(int kind, int num) {
    PropInfo goods;
    goods.id = propRules::goodsId(kind);
    goods.num = num;
    return goods;
}

// Gives null when the button has no "quan" node or that node lacks the named child, so callers
// must test the result.
engine::Node* quanChild(engine::Node* button, const char* name) {
    engine::Node* const quan = UIUtils::seekNodeByName(button, "quan");
    return quan != nullptr ? UIUtils::seekNodeByName(quan, name) : nullptr;
}

void setLabel(engine::Node* button, int count) {
    if (auto* const label = dynamic_cast<engine::ui::TextAtlas*>(quanChild(button, "label"))) {
        label->setString(std::to_string(count));
    }
}

}  // namespace

void gameScene::onBtnPropAgain() {
    useProp(propRules::kAgain);
}

void gameScene::onBtnPropFly() {
    useProp(propRules::kFly);
}

void gameScene::onBtnPropWudi() {
    useProp(propRules::kWudi);
}

void gameScene::onBtnPropRoadblock() {
    engine::log("点击路障按钮");
    useProp(propRules::kRoad);
}

// Adds the owned goods, 0 if the map has no entry, to the free uses: 2 owned and 1 free give 3.
// The free uses have their own slot order, hence the lookup by kind.
int gameScene::propCount(int kind) const {
    const auto owned = propMap.find(propRules::goodsId(kind));
    const int num = owned != propMap.end() ? owned->second.num : 0;
    return num + freeProp[propRules::kFreePropSlotByKind[kind]];
}

// Runs one use from the button press to its effect. Cooldown, a suitable plane and the stock are
// tested in that order, and nothing is paid or recorded until all have passed.
void gameScene::useProp(int kind) {
    const propRules::propKind& prop = propRules::kindOf(kind);
    // A reference, so the assignment after payment starts the cooldown in lastUseRound itself.
    int& lastUse = lastUseRound[propRules::kLastUseSlotByKind[kind]];
    const int wait = propRules::roundsToWait(prop.cooldown, lastUse, roundCount);
    if (wait > 0) {
        showToast("还剩" + std::to_string(wait) + "回合可以使用");
        return;
    }
    // A use that would find no plane is refused before it is paid.
    if (kind == propRules::kFly && getUnFlyCount() == 0) {
        showToast("没有可以起飞的飞机");
        return;
    }
    if (kind == propRules::kWudi) {
        bool anyOut = false;
        for (const chess* const plane : myPlanes) {
            anyOut = anyOut || (plane->isFly && !plane->isFinish);
        }
        if (!anyOut) {
            showToast("没有已起飞的飞机");
            return;
        }
    }
    const int count = propCount(kind);
    if (count < 1) {
        // With no stock the press only offers a video. The type is kept so that on_adOk knows
        // which prop to credit; the prop itself is not used, and the player has to press again.
        xAdBackType = prop.videoType;
        xGetRedioAd("videoOk");
        return;
    }
    engine::ui::Button* const button = propButtons[kind];
    setLabel(button, count - 1);
    int& free = freeProp[propRules::kFreePropSlotByKind[kind]];
    // Free uses go first and cost no server call: with 1 free and 2 owned, the first use empties
    // the free slot and the next one sends a change of -1.
    if (free >= 1) {
        free -= 1;
    } else {
        changePropToServer(propChange(kind, -1), kSpendType, kSpendFlag, "", true);
    }
    showToast(prop.useToast);
    lastUse = propRules::storedRound(roundCount);
    if (button != nullptr) {
        // The button takes no further tap until refreshPropBtn enables it again in this player's
        // turn.
        button->setTouchEnabled(false);
    }
    GameUseProp use;
    use.user = myBout;
    use.bout = myBout;
    // The extra throw and the take-off are complete at once and are reported here. A roadblock
    // still needs its square, so createRoad sends its message after the choice.
    switch (kind) {
        case propRules::kAgain:
            againThrows += 1;
            sendPropUse(kind, use);
            break;
        case propRules::kFly:
            flyFunc();
            sendPropUse(kind, use);
            break;
        case propRules::kWudi:
            wudiFunc();
            break;
        default:
            roadBlockFunc();
            break;
    }
}

void gameScene::sendPropUse(int kind, const GameUseProp& prop) {
    const propRules::propKind& k = propRules::kindOf(kind);
    TestWebSocket::getInstance()->sendUseItemMsg(k.action, k.messageType, myBout, prop);
}

// Launches the first plane still in the hangar. Drive 0 keeps the turn with the player, and
// sendMoveFinish lets the peer's board repeat the take-off.
void gameScene::flyFunc() {
    for (chess* const plane : getBoutPlayer()) {
        if (!plane->isFly && !plane->isFinish) {
            planeFlyFunc(plane, 0);
            sendMoveFinish(plane);
            return;
        }
    }
}

void gameScene::rfreshPropNumer() {
    for (int kind = 0; kind < propRules::kKinds; ++kind) {
        engine::ui::Button* const button = propButtons[kind];
        if (button == nullptr) {
            continue;
        }
        const int count = propCount(kind);
        engine::Node* const label = quanChild(button, "label");
        engine::Node* const ad = quanChild(button, "ad");
        // The count and the video mark exclude each other: from 1 upwards the number shows, at 0
        // the mark takes its place.
        if (label != nullptr) {
            label->setVisible(count >= 1);
        }
        if (ad != nullptr) {
            ad->setVisible(count < 1);
        }
        if (count >= 1) {
            setLabel(button, count);
        }
    }
}

// Refreshes the counts, then opens the buttons only while the turn is this player's. Cooldowns are
// not looked at here; useProp tests them on the press.
void gameScene::refreshPropBtn() {
    rfreshPropNumer();
    const bool mine = nowBout == myBout;
    for (engine::ui::Button* const button : propButtons) {
        if (button != nullptr) {
            button->setBright(mine);
            button->setEnabled(mine);
            button->setTouchEnabled(mine);
        }
    }
}

void gameScene::on_adOk() {
    // Turns the stored video type back into a kind, which relies on the types being consecutive in
    // the order of the kinds, starting with kAgain as kind 0. One above kAgain's type therefore
    // gives kind 1. Anything outside the range credits nothing.
    const int kind = xAdBackType - propRules::kindOf(propRules::kAgain).videoType;
    if (kind < 0 || kind >= propRules::kKinds) {
        return;
    }
    changePropToServer(propChange(kind, 1), kVideoType, kVideoFlag, "", true);
    rfreshPropNumer();
}

// Applies a changed stock and redraws both displays that depend on it, the prop buttons and the
// interact numbers. A post without a record is ignored.
void gameScene::on_changeProp(void* payload) {
    if (payload == nullptr) {
        return;
    }
    const PropInfo goods = *static_cast<const PropInfo*>(payload);
    addProNumber(goods);
    rfreshPropNumer();
    refreshInteractNumber();
}
