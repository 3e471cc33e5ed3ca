/*
 * Ties a window's video button to a video request and the later "videoOk" to onVideo, with
 * xAdBackType carrying the purpose from one to the other.
 */
#include "popups/videoOfferWindow.h"

#include "common/UIUtils.h"
#include "common/globals.h"
#include "common/host_calls.h"
#include "common/popupManager.h"
#include "engine/base/log.h"
#include "engine/notification_center.h"

engine::Node* setUpVideoOffer(popupManager* window, const std::string& sceneFile,
                              const std::string& videoButton, int purpose,
                              const std::function<void()>& onVideo) {
    engine::Node* const root = window->loadWindow(sceneFile);
    if (root == nullptr) {
        return nullptr;
    }

    UIUtils::initButtonClick(root, "close",
                             [window](engine::ui::Widget*) { window->closeAndRemove(); });
    UIUtils::adTipEffect(
        UIUtils::initButtonClick(root, videoButton, [purpose](engine::ui::Widget*) {
            engine::log("ad");
            // Set before the request, since the observer below compares it when the report
            // arrives.
            xAdBackType = purpose;
            xGetRedioAd("videoOk");
        }));
    engine::NotificationCenter::getInstance()->addObserver(
        window,
        [purpose, onVideo](void*) {
            if (xAdBackType == purpose) {
                onVideo();
            }
        },
        "videoOk");
    return root;
}
