#pragma once

#include "common/popupManager.h"

namespace engine::ui {
class TextAtlas;
}

// Free diamond offer: 60 diamonds for every second rewarded video. The count (freeBnCount)
// outlives the window; "adLabel" shows the videos towards the next payment.
class getFreeJewelLayer : public popupManager {
public:
    static constexpr int kPurpose = 3;
    static constexpr int kDiamonds = 60;

    static getFreeJewelLayer* create();
    ~getFreeJewelLayer() override;
    bool init() override;

private:
    void onVideoOk();
    void showCount(int count);

    engine::ui::TextAtlas* adLabel = nullptr;
};
