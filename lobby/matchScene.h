#pragma once

#include <array>

#include "engine/base/geometry.h"
#include "engine/layer.h"

namespace engine {
class Scene;
class Sprite;
namespace ui {
class Layout;
class TextAtlas;
}  // namespace ui
}  // namespace engine

// The matchmaking screen every match passes through: it prepares three computer opponents,
// asks the match server for a match and counts the seconds. A match found first is played
// online; a wait limit of 3 to 6 s passed first cancels the request and the prepared computer
// players take the seats, shown like matched players. Either way the cards slide in under the
// vs badge and the board replaces the screen 3 s later.
class matchScene : public engine::Layer {
public:
    static constexpr float kBoardDelay = 3.0f;
    static constexpr float kTickInterval = 1.0f;
    // The seat cards by player slot: 0 and 3 on the left, 1 and 2 on the right.
    static const std::array<engine::Vec2, 4> seatPositions;

    // A new scene holding the screen; the caller replaces the running scene with it.
    static engine::Scene* createScene();
    static matchScene* create();
    ~matchScene() override;

    bool init() override;
    void onExit() override;

    // The clock, every second while the match is not settled.
    void updateTime(float dt);
    // The back button: cancels the request and returns to the lobby.
    void onBtnEsc();

    // Match-server notifications.
    void onMatching(void* object);
    void onMatchSuccess(void* object);
    void onMatchFail(void* object);

    void showWaitNode();
    void showMatchSuccess();
    // One seat card; a waiting card shows only its frame, a complete one the player too.
    void initMatchInfor(int slot, bool waiting, engine::Node* parent, const engine::Vec2& position);
    void enterGameScene();

    engine::Node* rootNode = nullptr;
    engine::ui::Layout* matchStartNode = nullptr;
    engine::ui::Layout* waitNode = nullptr;
    engine::Sprite* vsSprite = nullptr;
    engine::ui::TextAtlas* timeLabel = nullptr;
    int matchTimeout = 0;
    bool matchFinished = false;
    int elapsedSeconds = 0;

private:
    void removeObservers();
    void runBanner(engine::Node* banner, float direction, bool withBadge);
};
