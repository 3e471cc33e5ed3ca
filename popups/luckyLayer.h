#pragma once

#include "common/popupManager.h"

// The lucky skin trial: before a match the skin ts is lent for that match in return for a
// rewarded video (the trial offer); after the match it is offered for sale in the shop (the buy
// offer). Either way the player goes on with "enterGame".
class luckyLayer : public popupManager {
public:
    static constexpr int kPurpose = 33;
    static constexpr int kSkinCount = 5;

    static luckyLayer* create();
    // A new window on the running scene, shown in the mode; null when it cannot be set up.
    static luckyLayer* openOnRunningScene(int mode);
    // After a match played with a lent skin: the skin goes back (tempSkin and selectSkin 0) and
    // the buy offer opens on the running scene. Null, changing nothing, when no skin was lent.
    static luckyLayer* handBackLentSkin();

    ~luckyLayer() override;
    bool init() override;

    // 0 the trial offer, anything else the buy offer; both show the skin ts.
    void updateUI(int mode);
    // A video of this window's purpose was watched: the skin is lent for the next match.
    void on_adOk();
    void onBtnBack();
    void onBtnToStore();

    int getMode() const { return uiMode; }

    engine::Node* rootNode = nullptr;

private:
    int uiMode = -1;  // no offer shown yet
    bool leaving = false;
};
