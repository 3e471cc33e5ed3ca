#pragma once

#include "common/popupManager.h"

namespace engine {
class Node;
}

// The settings window: the background music on or off (kept in "isMusic") and the host's three
// legal documents.
class setLayer : public popupManager {
public:
    static setLayer* create();
    bool init() override;

    void onBtnMusicOn();
    void onBtnMusicOff();

    engine::Node* musicOnSp = nullptr;
    engine::Node* musicOffSp = nullptr;

private:
    void showSwitch(bool on);
};
