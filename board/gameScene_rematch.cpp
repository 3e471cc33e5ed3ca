// The board's half of a rematch: the peer's request and the answer to this player's own.
#include "board/gameScene.h"
#include "common/TestWebSocket.h"
#include "common/UIUtils.h"
#include "common/globals.h"
#include "common/show_toast.h"
#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/ui/scene_loader.h"
#include "lobby/matchScene.h"

namespace {

constexpr const char* kAgainName = "againNode";
constexpr int kAgainZOrder = 999;

void toMatchmaking() {
    // Set before createScene, so the flag already holds while the match scene is being built.
    isGameAgain = true;
    engine::Director::getInstance()->replaceScene(matchScene::createScene());
}

}  // namespace

// Shows the peer's request at most once: the dialog is looked up by name, and a repeat is dropped
// while it stands. A refusal removes it, so a later request can appear again.
void gameScene::getPlayerAgainInfor() {
    if (getChildByName(kAgainName) != nullptr) {
        engine::log("playAgain: the request is already shown");
        return;
    }
    engine::Node* const again = engine::ui::SceneLoader::load("skyRove/againNode.csb");
    if (again == nullptr) {
        engine::log("playAgain: no againNode scene file");
        return;
    }
    again->setName(kAgainName);
    again->setScale(0.72f);
    again->setPosition(375, 667);
    addChild(again, kAgainZOrder);
    UIUtils::initButtonClick(again, "back", [this, again](engine::ui::Widget*) {
        GameInfor answer;
        answer.type = 0;
        sendGameMessage("accpetInfor", answer);
        // Must stay last, since it can destroy the dialog together with the button whose listener
        // is running.
        again->removeFromParent();
    });
    UIUtils::initButtonClick(again, "accpet", [this](engine::ui::Widget*) {
        GameInfor answer;
        answer.type = 1;
        // The answer goes out before the scene is replaced; the dialog leaves with the board.
        sendGameMessage("accpetInfor", answer);
        toMatchmaking();
    });
}

// Type 0 is the refusal, and any other value counts as acceptance.
void gameScene::getAccpetInfor(const GameInfor& message) {
    if (message.type != 0) {
        TestWebSocket::getInstance()->sendAgainMsg();
        toMatchmaking();
    } else {
        showToastNode("对方拒绝了您的邀请", 10);
    }
}
