// The gift offer: one free prop of a random kind after every 20th counted move (twice), then
// every 30th.
#include <random>
#include <string>

#include "board/gameScene.h"
#include "board/prop_rules.h"
#include "common/UIUtils.h"
#include "common/globals.h"
#include "common/host_calls.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/sprite.h"

namespace {

constexpr int kNoInterstitialPlatform = 4;

// The kind of a gift: its own draw, seeded from the engine clock like the die, so that an offer
// leaves the C generator (and with it every later die and delay) as it was.
int drawGiftKind(int offer) {
    const auto seconds = engine::Director::getInstance()->getClock().wallSeconds();
    std::minstd_rand draw(static_cast<unsigned>(seconds) + static_cast<unsigned>(offer));
    return std::uniform_int_distribution<int>(0, propRules::kKinds - 1)(draw);
}

}  // namespace

void gameScene::addStepCount() {
    giftMoveCount += 1;
    if (!propRules::giftDue(giftMoveCount, giftCount)) {
        return;
    }
    giftMoveCount = 0;
    giftCount += 1;
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                       engine::CallFunc::create([this]() { showSendProp(); })));
}

void gameScene::showSendProp() {
    if (sendPropNode == nullptr) {
        return;
    }
    sendPropNode->setVisible(true);
    giftKind = drawGiftKind(giftCount);
    if (auto* const icon =
            dynamic_cast<engine::Sprite*>(UIUtils::seekNodeByName(sendPropNode, "icon"))) {
        icon->setTexture("skyRove/goodsIcon/s" + std::to_string(giftKind) + ".png");
    }
    UIUtils::initButtonClick(sendPropNode, "sure", [this](engine::ui::Widget*) {
        freeProp[propRules::kFreePropSlotByKind[giftKind]] = 1;
        rfreshPropNumer();
        sendPropNode->setVisible(false);
        xGetBanner();
    });
    UIUtils::initButtonClick(sendPropNode, "esc", [this](engine::ui::Widget*) {
        sendPropNode->setVisible(false);
        xGetBanner();
    });
    if (platFormType != kNoInterstitialPlatform) {
        xGetInsert(6);
    }
}
