/*
 * Shows a rematch request and sends the player's answer through the web socket client as a
 * GameInfor whose type is 1 for accepting and 0 for refusing.
 */
#include "popups/rematchOffer.h"

#include "common/GameInfor.h"
#include "common/TestWebSocket.h"
#include "common/UIUtils.h"
#include "common/globals.h"
#include "engine/base/log.h"
#include "engine/ui/scene_loader.h"
#include "lobby/start_matchmaking.h"

namespace {

constexpr int kOfferZOrder = 999;

void answer(int accepted) {
    GameInfor info;
    info.type = accepted;
    // Without a client no answer goes out, but the button's remaining steps still run.
    if (TestWebSocket* const client = TestWebSocket::getInstance()) {
        client->sendGameMsg("action", 103, "accpetInfor", info);
    }
}

}  // namespace

engine::Node* showRematchOffer(engine::Node* parent) {
    if (parent == nullptr) {
        return nullptr;
    }
    engine::Node* const offer = engine::ui::SceneLoader::load("skyRove/againNode.csb");
    if (offer == nullptr) {
        engine::log("rematch offer: no scene file, the request goes unanswered");
        return nullptr;
    }
    offer->setScale(0.72f);
    offer->setPosition(375, 667);
    parent->addChild(offer, kOfferZOrder);
    UIUtils::initButtonClick(offer, "back", [offer](engine::ui::Widget*) {
        answer(0);
        offer->removeFromParent(true);
    });
    UIUtils::initButtonClick(offer, "accpet", [](engine::ui::Widget*) {
        answer(1);
        // Set before the call below, so the flag is already true when matchmaking starts.
        isGameAgain = true;
        startMatchmaking();
    });
    return offer;
}
