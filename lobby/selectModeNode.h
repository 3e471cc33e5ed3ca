#pragma once

#include <array>
#include <string>

#include "common/popupManager.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The game setup panel over the lobby: the take-off difficulty, and either the number of
// players of the classic mode or the Ludo and fast tabs (four players each). Its start turns the
// choices into the queue code modeType and leads into matchmaking, offering the lucky skin trial
// first to a player without a skin of their own.
class selectModeNode : public popupManager {
public:
    static constexpr float kEnterDelay = 1.0f;

    static selectModeNode* create();
    ~selectModeNode() override;
    bool init() override;
    void onExit() override;

    void initUI();
    void onBtnHard(int i);
    void onBtnHard2(int i);
    void onBtnPeople(int n);
    void onBtnfastMode();
    void onBtnLudoMode();
    void refreshNormalUI();
    void refreshNormalUI1();
    void refreshCommonUI();
    void refreshMapByValue(int mode);
    void onBtnRule();
    void onBtnEnterGame();
    // "enterGame": the trial window is done; matchmaking a second later.
    void enterGame();

    // [0..2] the difficulty codes, [3] and [4] the two- and four-player codes shown.
    std::array<std::string, 5> codes;
    std::string hardCode;
    std::string peopleCode;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* subtitleSprite = nullptr;
    engine::Sprite* boardSprite = nullptr;
    engine::Node* normalNode = nullptr;
    engine::Node* normalNode1 = nullptr;
    engine::Node* rootNode = nullptr;

private:
    void setPlayerCodes(int mode);
    // The running scene gives way to matchmaking, once per panel whatever asks for it.
    bool claimStart();
    void removeObservers();

    bool startPending = false;
};
