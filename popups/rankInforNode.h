#pragma once

#include "common/popupManager.h"

// The ladder window the lobby's badge opens: this player's badge, one card per title with the
// player's progress through it, and the ranked start.
class rankInforNode : public popupManager {
public:
    // Stars at which title 0 to 9 starts, and the stars its card counts up to.
    static const int startStars[10];
    static const int nextStars[10];

    static rankInforNode* create();
    bool init() override;

    // The badge and the ten title cards.
    void initUI();

    engine::Node* rootNode = nullptr;
};
