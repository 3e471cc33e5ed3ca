#pragma once

#include <string>

#include "board/overData.h"
#include "common/GameInfor.h"
#include "common/popupManager.h"

namespace engine {
class Node;
class Sprite;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

// The results panel that closes every match: win or loss, the star change of the rule set
// (softened by a star-protection card or a rewarded video) reported to the match server, the
// players or the placement, the ladder badge, and the ways on: the lobby, a new matchmaking, or
// a rematch in a two-player match.
class overNode : public popupManager {
public:
    static overNode* create();
    ~overNode() override;
    bool init() override;
    void onExit() override;

    void initUI(const overData& data);
    void showWin();
    void showLose();
    // The star change of the result, once.
    void showStar();
    // Adds n stars and reports the type.
    void showAddStarFunc(int type, int n);
    // A loss without a card: one star less unless there are none; the type is reported.
    void hideAddStarFunc(int type);
    void showBadge();
    void hideBadge();
    void addStarBtnFunc();
    void unReduleStarBtnFunc();
    void playEffect(const std::string& name);

    void onBtnBack();
    void onBtnAgain();
    void onBtnChange();
    void onBtnAddStar();
    void onBtnUnReduce();
    // "videoOk".
    void on_adOk();
    // The other player's rematch request, and the answer to this player's own.
    void getPlayerAgainInfor();
    void getAccpetInfor(const GameInfor& message);

    int isWin = 0;
    // "againBtn" sent "playAgain" and no answer has come yet.
    bool rematchAsked = false;

    engine::Node* rootNode = nullptr;
    engine::ui::Button* againBtn = nullptr;
    engine::ui::Button* change = nullptr;
    engine::ui::Button* addStar = nullptr;
    engine::ui::Button* unReduce = nullptr;
    engine::Node* tow = nullptr;
    engine::Node* four = nullptr;
    engine::Node* win = nullptr;
    engine::Node* lose = nullptr;
    engine::Node* badgeNode = nullptr;
    engine::ui::Text* number = nullptr;
    engine::Node* particle = nullptr;
    engine::Sprite* s4 = nullptr;

private:
    void removeObservers();
    void playTitle(engine::Node* panel, const std::string& folder, const std::string& dataName);
    void repopBadge();
    void report(int type);
    void showPlayers(int playerCount, int place);
};
