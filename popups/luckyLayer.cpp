/*
 * Runs the window that lends a skin for a video before a match and offers it for sale afterwards.
 * The state lives in globals: ts names the skin on offer, tempSkin the lent one and selectSkin the
 * one in use. openOnRunningScene creates the window and updateUI picks the offer; on_adOk then
 * starts the loan, and handBackLentSkin ends it and opens the window again in its other mode. A
 * watched video and the back button both lead on through "enterGame".
 */
#include "popups/luckyLayer.h"

#include "common/UIUtils.h"
#include "common/globals.h"
#include "common/node_helpers.h"
#include "common/text_helpers.h"
#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/notification_center.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/ui/text.h"
#include "popups/storeLayer.h"
#include "popups/videoOfferWindow.h"

namespace {

struct TrialSkin {
    const char* name;
    const char* description;
};

// By ts - 1: the skins "p1" to "p5".
const TrialSkin kSkins[luckyLayer::kSkinCount] = {
    {"精灵公主", "绝美的公主小精灵，甜甜惹人爱"},
    {"呆萌小哥", "呆呆的可爱小哥哥，萌化你的心"},
    {"金刚战士", "来自未来的金刚战士，雷霆出击，所向披靡"},
    {"毛绒小羊", "软软的毛绒小羊，你不来一只吗"},
    {"企鹅嘟嘟", "圆嘟嘟的可爱企鹅，憨态可掬，快来领养吧"},
};

}  // namespace

luckyLayer* luckyLayer::create() {
    return engine::createWithInit<luckyLayer>();
}

luckyLayer* luckyLayer::openOnRunningScene(int mode) {
    engine::Scene* const running = engine::Director::getInstance()->getRunningScene();
    luckyLayer* const window = running != nullptr ? create() : nullptr;
    if (window == nullptr) {
        engine::log("luckyLayer: no trial window to show");
        return nullptr;
    }
    running->addChild(window);
    window->updateUI(mode);
    return window;
}

luckyLayer* luckyLayer::handBackLentSkin() {
    if (tempSkin <= 0) {
        return nullptr;
    }
    // Cleared before the window opens, so a second call finds no loan and returns null. The offer
    // still shows the right skin because updateUI reads ts, not tempSkin.
    tempSkin = 0;
    selectSkin = 0;
    return openOnRunningScene(1);
}

luckyLayer::~luckyLayer() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool luckyLayer::init() {
    if (!popupManager::init()) {
        return false;
    }
    rootNode = setUpVideoOffer(this, "skyRove/lucky.csb", "adUse", kPurpose, [this] { on_adOk(); });
    if (rootNode == nullptr) {
        return false;
    }
    UIUtils::initButtonClick(rootNode, "back", [this](engine::ui::Widget*) { onBtnBack(); });
    UIUtils::adTipEffect(UIUtils::initButtonClick(rootNode, "toStore",
                                                  [this](engine::ui::Widget*) { onBtnToStore(); }));
    return true;
}

void luckyLayer::updateUI(int mode) {
    uiMode = mode;
    setShown(UIUtils::seekNodeByName(rootNode, "luckNode"), mode == 0);
    setShown(UIUtils::seekNodeByName(rootNode, "buyNode"), mode != 0);
    // ts also indexes the table, so it is checked first: ts 3 shows p3.png with kSkins[2]. Outside
    // 1 to 5 the chosen panel is visible but keeps the texts and icon of the scene file.
    if (ts < 1 || ts > kSkinCount) {
        engine::log("luckyLayer: no trial skin %d", ts);
        return;
    }
    if (auto* const icon =
            dynamic_cast<engine::Sprite*>(UIUtils::seekNodeByName(rootNode, "icon"))) {
        icon->setTexture("skyRove/resources/goodsIcon/p" + to_string_platform(ts) + ".png");
    }
    setText(rootNode, "name", kSkins[ts - 1].name);
    setText(rootNode, "inforLabel", kSkins[ts - 1].description);
}

void luckyLayer::on_adOk() {
    // Only the trial offer lends: a late video report over the buy offer must not start a loan.
    if (uiMode != 0) {
        engine::log("luckyLayer: video ignored by the buy offer");
        return;
    }
    tempSkin = ts;
    useTempCount = 1;
    // With ts 0 the player's own choice of skin stays, and tempSkin 0 makes handBackLentSkin do
    // nothing after the match.
    if (ts > 0) {
        selectSkin = ts;
    }
    // The window stays: the scene that follows takes it away.
    engine::NotificationCenter::getInstance()->postNotification("enterGame");
}

void luckyLayer::onBtnBack() {
    // A second tap while the window closes would post "enterGame" again, so the first one sets the
    // flag before anything else.
    if (leaving) {
        return;
    }
    leaving = true;
    closeAndRemove();
    engine::NotificationCenter::getInstance()->postNotification("enterGame");
}

void luckyLayer::onBtnToStore() {
    // The shop opens while this window stays, and nothing is posted: the player still goes on with
    // the back button.
    storeLayer::openOn(engine::Director::getInstance()->getRunningScene(), 1);
}
