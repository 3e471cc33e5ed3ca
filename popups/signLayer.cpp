/*
 * Shows a week of sign-in cells from ckData and turns a button tap into a claim on the server. A
 * tap records what is claimed (isFillCheck, awardMultiple and, for a missed day, fillCheckIndex),
 * then getAward runs at once or after the "videoOk" notification. getAward sends the claim and
 * keeps a copy in claimGoods; the "changeProp" notification that matches it brings getSuccess,
 * which marks the day in the window and in ckData. ckData is read once, in initUI, so it has to be
 * filled before the window is created.
 */
#include "popups/signLayer.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/UIUtils.h"
#include "common/globals.h"
#include "common/goods_server.h"
#include "common/host_calls.h"
#include "common/node_helpers.h"
#include "common/text_helpers.h"
#include "engine/base/log.h"
#include "engine/notification_center.h"
#include "engine/ui/button.h"
#include "engine/ui/loading_bar.h"

namespace {

constexpr int kDays = 7;

struct DayReward {
    const char* goods;
    int amount;
};

// Indexed by day from 0, with the amounts of a plain claim. getAward multiplies them: day 4
// doubled is 2 * 10 = 20 "bn".
constexpr std::array<DayReward, kDays> kRewards = {
    {{"s0", 2}, {"s1", 2}, {"s2", 2}, {"s3", 2}, {"bn", 10}, {"s4", 2}, {"bn", 20}}};

// Compared for equality after the count goes up, so the pack comes on the step from 5 to 6 and not
// again at 7.
constexpr int kGiftPackCount = 6;

PropInfo goodsOf(const std::string& id, int num) {
    PropInfo goods;
    goods.id = id;
    goods.num = num;
    return goods;
}

}  // namespace

signLayer* signLayer::create() {
    return engine::createWithInit<signLayer>();
}

// The observers registered in init capture this, so they have to go before the object does.
signLayer::~signLayer() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool signLayer::init() {
    if (!popupManager::init()) {
        return false;
    }
    rootNode = loadWindow("skyRove/signNode.csb");
    if (rootNode == nullptr) {
        return false;
    }
    UIUtils::initButtonClick(rootNode, "backBtn",
                             [this](engine::ui::Widget*) { closeAndRemove(); });
    initUI();

    engine::NotificationCenter* const centre = engine::NotificationCenter::getInstance();
    // Other windows listen to "videoOk" too, so on_adOk has to find out whether the video was this
    // window's.
    centre->addObserver(
        this, [this](void*) { on_adOk(); }, "videoOk");
    centre->addObserver(
        this, [this](void* payload) { getSuccess(static_cast<const PropInfo*>(payload)); },
        "changeProp");
    return true;
}

// Cells are named "signCell_0" to "signCell_6". The result is null when either the cell or its
// child is missing.
engine::Node* signLayer::cellChild(int day, const char* name) const {
    engine::Node* const cell = rootNode->getChildByName("signCell_" + to_string_platform(day));
    return cell != nullptr ? cell->getChildByName(name) : nullptr;
}

void signLayer::showBar(int count) {
    if (loadingBar != nullptr) {
        // Whole-number percent: 3 days give 300 / 7 = 42. The clamp keeps a count above seven at
        // 100.
        loadingBar->setPercent(static_cast<float>(std::clamp(count * 100 / kDays, 0, 100)));
    }
}

void signLayer::initUI() {
    ad_get = dynamic_cast<engine::ui::Button*>(UIUtils::seekNodeByName(rootNode, "ad_get"));
    get = dynamic_cast<engine::ui::Button*>(UIUtils::seekNodeByName(rootNode, "get"));
    loadingBar =
        dynamic_cast<engine::ui::LoadingBar*>(UIUtils::seekNodeByName(rootNode, "LoadingBar"));
    giftPacksNode = UIUtils::seekNodeByName(rootNode, "giftPacksNode");

    isFillCheck = false;
    int today = -1;
    // dayStates can hold fewer than seven entries; the days beyond its end are treated as state 0.
    const int days = std::min(kDays, static_cast<int>(ckData.dayStates.size()));
    for (int n = 0; n < kDays; ++n) {
        engine::Node* const fillcheckBtn = cellChild(n, "fillcheckBtn");
        engine::Node* const already = cellChild(n, "already");
        const int state = n < days ? ckData.dayStates[n] : 0;
        // State 1 is a missed day that can be made up, 3 a signed day, 2 the day to sign now.
        // States 1 and 3 show one node and leave the other as the scene file has it; only the last
        // branch hides both.
        if (state == 1) {
            setShown(fillcheckBtn, true);
        } else if (state == 3) {
            setShown(already, true);
        } else if (state == 2) {
            today = n;
        } else {
            setShown(fillcheckBtn, false);
            setShown(already, false);
        }
    }

    UIUtils::adTipEffect(ad_get);
    if (ad_get != nullptr) {
        ad_get->addClickEventListener([this](engine::ui::Widget*) { onAdGet(); });
    }
    if (get != nullptr) {
        get->addClickEventListener([this](engine::ui::Widget*) { onGet(); });
    }
    for (int n = 0; n < kDays; ++n) {
        auto* const fillcheckBtn = dynamic_cast<engine::ui::Button*>(cellChild(n, "fillcheckBtn"));
        if (fillcheckBtn != nullptr) {
            UIUtils::adTipEffect(fillcheckBtn);
            // Each day's button gets a listener whatever its state; n is captured by value, so
            // each one keeps its own day.
            fillcheckBtn->addClickEventListener([this, n](engine::ui::Widget*) { onFillCheck(n); });
        }
    }

    showBar(ckData.signedCount);
    // With no day in state 2 signIndex keeps its initial -1, which getAward refuses.
    if (today < 0) {
        engine::log("已签到");
        setShown(ad_get, false);
        setShown(get, false);
    } else {
        signIndex = today;
        awardMultiple = 2;
    }
}

void signLayer::onGet() {
    engine::log("get btn");
    isFillCheck = false;
    awardMultiple = 1;
    getAward();
}

void signLayer::onAdGet() {
    engine::log("ad btn");
    isFillCheck = false;
    awardMultiple = 2;
    // Set before the request, so that a report arriving during the call is still accepted.
    videoPending = true;
    xAdBackType = 1;
    xGetRedioAd("videoOk");
}

void signLayer::onFillCheck(int day) {
    // Kept apart from signIndex until getAward runs, so a video that is not finished leaves
    // today's index alone.
    fillCheckIndex = day;
    isFillCheck = true;
    awardMultiple = 1;
    engine::log("buqian");
    videoPending = true;
    xAdBackType = 0;
    xGetRedioAd("videoOk");
}

void signLayer::on_adOk() {
    if (xAdBackType != 0 && xAdBackType != 1) {
        return;
    }
    if (!videoPending) {
        engine::log("signLayer: a video this window did not ask for, no claim");
        return;
    }
    // Cleared before the claim, so a second "videoOk" for the same video claims nothing.
    videoPending = false;
    getAward();
}

// Day 4 claimed plainly sends 10 "bn" with ctype 91 and f 1; doubled it sends 20 with 92 and 2. A
// made-up day keeps 92 and 2 but has the single amount, and adds its number counted from 1: day 2
// gives "&kd=3".
void signLayer::getAward() {
    const int day = isFillCheck ? fillCheckIndex : signIndex;
    if (day < 0 || day >= kDays) {
        engine::log("signLayer: no day to claim (%d)", day);
        return;
    }
    std::string extra;
    int ctype = 92;
    int f = 2;
    if (isFillCheck) {
        extra = "&kd=" + to_string_platform(fillCheckIndex + 1);
        // From here on the reward lookup and the "already" mark in getSuccess use the made-up day.
        signIndex = fillCheckIndex;
        setShown(cellChild(signIndex, "fillcheckBtn"), false);
    } else if (awardMultiple < 2) {
        ctype = 91;
        f = 1;
    }
    const DayReward& reward = kRewards[signIndex];
    awardNumber = awardMultiple * reward.amount;
    UIUtils::toBong(reward.goods);
    claimGoods = goodsOf(reward.goods, awardNumber);
    // claimGoods and this flag are set before sending, because getSuccess compares against them.
    claimPending = true;
    changePropToServer(claimGoods, ctype, f, extra, true);
}

void signLayer::getSuccess(const PropInfo* confirmed) {
    // "changeProp" also reports goods claimed elsewhere, so both id and amount must equal the
    // pending claim.
    if (confirmed == nullptr || !claimPending || confirmed->id != claimGoods.id ||
        confirmed->num != claimGoods.num) {
        return;
    }
    claimPending = false;
    setShown(ad_get, false);
    setShown(get, false);
    setShown(cellChild(signIndex, "already"), true);
    showBar(ckData.signedCount + 1);
    // The writes below index up to day 6, so a short list is first filled up with state 0.
    if (ckData.dayStates.size() < kDays) {
        ckData.dayStates.resize(kDays, 0);
    }
    // A made-up day ends here: the stored count, today's flag and the gift pack belong to today's
    // sign-in.
    if (isFillCheck) {
        ckData.dayStates[fillCheckIndex] = 3;
        return;
    }
    ckData.signedCount += 1;
    ckData.dayStates[signIndex] = 3;
    ckData.canSignToday = 0;
    if (ckData.signedCount == kGiftPackCount) {
        engine::log("大礼包");
        showGifPack();
    }
}

// The four goods are claimed as soon as the panel shows; "freeGet" only hides it. getSuccess has
// cleared claimPending by now, so the confirmations of these claims are not taken for a sign-in.
void signLayer::showGifPack() {
    setShown(giftPacksNode, true);
    for (const char* id : {"s0", "s1", "s2", "s3"}) {
        changePropToServer(goodsOf(id, 1), 17, 1, "", true);
    }
    UIUtils::initButtonClick(giftPacksNode, "freeGet",
                             [this](engine::ui::Widget*) { setShown(giftPacksNode, false); });
}
