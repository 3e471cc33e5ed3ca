#pragma once

#include "common/PropInfo.h"
#include "common/popupManager.h"

namespace engine {
class Node;
namespace ui {
class Button;
class LoadingBar;
}  // namespace ui
}  // namespace engine

// The daily sign-in window: today's reward plain or doubled after a video, a missed day made up
// after a video, and the gift pack when the signed count reaches six. Claims go to the game API
// server; the window changes only when the server confirms its own claim.
class signLayer : public popupManager {
public:
    static signLayer* create();
    ~signLayer() override;
    bool init() override;

    void initUI();
    // Sends the claim the buttons have set up.
    void getAward();
    // "videoOk": claims if this window asked for the video that was watched.
    void on_adOk();
    // "changeProp": payload is the confirmed PropInfo, or null for the inventory's own echo.
    void getSuccess(const PropInfo* confirmed);
    void showGifPack();

private:
    void onGet();
    void onAdGet();
    void onFillCheck(int day);
    void showBar(int count);
    engine::Node* cellChild(int day, const char* name) const;

    engine::Node* rootNode = nullptr;
    engine::ui::Button* ad_get = nullptr;
    engine::ui::Button* get = nullptr;
    engine::ui::LoadingBar* loadingBar = nullptr;
    engine::Node* giftPacksNode = nullptr;

    bool isFillCheck = false;
    int signIndex = -1;
    int fillCheckIndex = -1;
    int awardMultiple = 1;
    int awardNumber = 0;

    // A video asked for by this window and not yet reported.
    bool videoPending = false;
    // A claim sent and not yet confirmed, with the goods it asked for.
    bool claimPending = false;
    PropInfo claimGoods;
};
