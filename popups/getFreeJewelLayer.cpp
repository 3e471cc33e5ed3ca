/*
 * Counts finished videos in the global freeBnCount and turns every second one into a diamond
 * payment. init hands onVideoOk to setUpVideoOffer, and showCount redraws the label from the count
 * it is given.
 */
#include "popups/getFreeJewelLayer.h"

#include "common/UIUtils.h"
#include "common/globals.h"
#include "common/goods_server.h"
#include "common/text_helpers.h"
#include "engine/notification_center.h"
#include "engine/ui/text_atlas.h"
#include "popups/videoOfferWindow.h"

getFreeJewelLayer* getFreeJewelLayer::create() {
    return engine::createWithInit<getFreeJewelLayer>();
}

getFreeJewelLayer::~getFreeJewelLayer() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool getFreeJewelLayer::init() {
    if (!popupManager::init()) {
        return false;
    }
    engine::Node* const root = setUpVideoOffer(this, "skyRove/getJewelNode1.csb", "adget", kPurpose,
                                               [this] { onVideoOk(); });
    if (root == nullptr) {
        return false;
    }
    adLabel = dynamic_cast<engine::ui::TextAtlas*>(UIUtils::seekNodeByName(root, "adLabel"));
    showCount(freeBnCount);
    return true;
}

void getFreeJewelLayer::onVideoOk() {
    const int old = freeBnCount;
    freeBnCount = old + 1;
    // The count before this video decides: from 0 it becomes 1 and is shown, from 1 the payment is
    // requested and the count starts again at 0.
    if (old == 1) {
        UIUtils::toBong("bn");
        changePropToServer({0, 0, "bn", kDiamonds, 0}, 3, 2, "", true);
        freeBnCount = 0;
        showCount(0);
    } else {
        showCount(old + 1);
    }
}

void getFreeJewelLayer::showCount(int count) {
    // The label is null when the scene has no such atlas text; counting and paying go on without
    // it.
    if (adLabel != nullptr) {
        adLabel->setString(to_string_platform(count));
    }
}
