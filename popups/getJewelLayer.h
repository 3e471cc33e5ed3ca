#pragma once

#include "common/popupManager.h"

// Diamond offer: 10 diamonds for every rewarded video, added when the server confirms them.
class getJewelLayer : public popupManager {
public:
    static constexpr int kPurpose = 2;
    static constexpr int kDiamonds = 10;

    static getJewelLayer* create();
    ~getJewelLayer() override;
    bool init() override;

private:
    void onVideoOk();
};
