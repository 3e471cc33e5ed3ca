#pragma once

#include "engine/node.h"

namespace engine {
class Sprite;
namespace ui {
class TextAtlas;
}
}  // namespace engine

// This player's rank as a small badge: title picture, level digits and a row of lit stars. It
// shows the star count of its creation and is never refreshed; a new count needs a new badge.
class rankBadge : public engine::Node {
public:
    // Null when the badge's scene file cannot be loaded.
    static rankBadge* create();
    bool init() override;

    // Title, level and stars of starNumberArray[0].
    void initUI();
    // Shows `count` star slots (3, 4 or 5), the first `lit` of them lit.
    void refreshStar(int count, int lit);

    engine::Sprite* badge = nullptr;
    engine::Sprite* labelSprite = nullptr;
    engine::ui::TextAtlas* label = nullptr;
    engine::Node* starNode = nullptr;
};
