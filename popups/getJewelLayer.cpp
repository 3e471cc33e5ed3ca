/*
 * Opens a video offer window and asks the server for a fixed diamond payment each time onVideoOk
 * runs.
 */
#include "popups/getJewelLayer.h"

#include "common/UIUtils.h"
#include "common/goods_server.h"
#include "engine/notification_center.h"
#include "popups/videoOfferWindow.h"

getJewelLayer* getJewelLayer::create() {
    return engine::createWithInit<getJewelLayer>();
}

getJewelLayer::~getJewelLayer() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool getJewelLayer::init() {
    // The base must be set up before the window is built on it; a null root makes init fail.
    return popupManager::init() && setUpVideoOffer(this, "skyRove/getJewelNode.csb", "adget",
                                                   kPurpose, [this] { onVideoOk(); }) != nullptr;
}

void getJewelLayer::onVideoOk() {
    UIUtils::toBong("bn");
    changePropToServer({0, 0, "bn", kDiamonds, 0}, 3, 2, "", true);
}
