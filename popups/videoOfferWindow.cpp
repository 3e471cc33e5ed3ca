#include "popups/videoOfferWindow.h"

#include "common/UIUtils.h"
#include "common/globals.h"
#include "common/host_calls.h"
#include "common/popupManager.h"
#include "engine/base/log.h"
#include "engine/notification_center.h"
#include "engine/ui/scene_loader.h"
#include "popups/popupCloseSequence.h"

engine::Node* setUpVideoOffer(popupManager* window, const std::string& sceneFile,
                              const std::string& videoButton, int purpose,
                              const std::function<void()>& onVideo) {
    engine::Node* const root = engine::ui::SceneLoader::load(sceneFile);
    if (root == nullptr) {
        engine::log("video offer: no scene file %s", sceneFile.c_str());
        return nullptr;
    }
    root->setScale(0.72f);
    window->addChild(root);
    window->appear();

    UIUtils::initButtonClick(root, "close",
                             [window](engine::ui::Widget*) { runCloseSequence(window); });
    UIUtils::adTipEffect(
        UIUtils::initButtonClick(root, videoButton, [purpose](engine::ui::Widget*) {
            engine::log("ad");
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
