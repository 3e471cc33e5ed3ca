/*
 * Shows the settings window, where a music switch changes sound, picture and stored value
 * together, and three buttons open the legal pages. The global isMusic_on is loaded from local
 * data in init and rewritten with each switch, so the running game and the next opening of the
 * window agree.
 */
#include "lobby/setLayer.h"

#include <string>

#include "common/UIUtils.h"
#include "common/globals.h"
#include "common/host_calls.h"
#include "common/local_data.h"
#include "engine/audio_engine.h"

setLayer* setLayer::create() {
    return engine::createWithInit<setLayer>();
}

bool setLayer::init() {
    if (!popupManager::init()) {
        return false;
    }
    engine::Node* const rootNode = loadWindow("skyRove/setNode.csb");
    if (rootNode == nullptr) {
        return false;
    }
    UIUtils::initButtonClick(rootNode, "backBtn",
                             [this](engine::ui::Widget*) { closeAndRemove(); });
    musicOnSp = UIUtils::seekNodeByName(rootNode, "musicOnSp");
    musicOffSp = UIUtils::seekNodeByName(rootNode, "musicOffSp");
    // Only a stored 1 counts as on; any other value shows the off picture. This sets the display
    // and the global but does not start or stop playback.
    isMusic_on = getDataFromLocal("isMusic");
    showSwitch(isMusic_on == 1);

    UIUtils::initButtonClick(rootNode, "musicOn", [this](engine::ui::Widget*) { onBtnMusicOn(); });
    UIUtils::initButtonClick(rootNode, "musicOff",
                             [this](engine::ui::Widget*) { onBtnMusicOff(); });
    for (int page = 1; page <= 3; ++page) {
        // The page number is captured by value, so each button keeps its own, 1 to 3.
        UIUtils::initButtonClick(rootNode, "privacy_" + std::to_string(page),
                                 [page](engine::ui::Widget*) { showPrivacy(page); });
    }
    return true;
}

// Keeps exactly one of the two pictures visible when both exist; either may be missing from the
// scene file.
void setLayer::showSwitch(bool on) {
    if (musicOnSp != nullptr) {
        musicOnSp->setVisible(on);
    }
    if (musicOffSp != nullptr) {
        musicOffSp->setVisible(!on);
    }
}

void setLayer::onBtnMusicOn() {
    showSwitch(true);
    isMusic_on = 1;
    engine::AudioEngine::getInstance()->playBackgroundMusic("skyRove/music/bg.mp3", true);
    setDataToLocal("isMusic", 1);
}

void setLayer::onBtnMusicOff() {
    showSwitch(false);
    isMusic_on = 0;
    setDataToLocal("isMusic", 0);
    engine::AudioEngine::getInstance()->stopBackgroundMusic();
}
