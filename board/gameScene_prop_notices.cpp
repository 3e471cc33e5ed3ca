// The other player's prop uses and its removals of shields and roadblocks. Every value comes
// from the peer and is checked before it names a seat, a plane or a square.
#include <string>

#include "board/gameScene.h"
#include "board/prop_rules.h"
#include "common/globals.h"
#include "engine/base/log.h"

namespace {

bool isSeat(int seat) {
    return seat >= 0 && seat < 4;
}

// The using seat is a real seat and not this player's own.
bool peerUser(const char* action, int user, int myBout) {
    if (!isSeat(user) || user == myBout) {
        engine::log("%s: user %d is not the opponent; ignored", action, user);
        return false;
    }
    return true;
}

}  // namespace

void gameScene::getUseAgainPropInfor(const GameUseProp& prop) {
    if (!peerUser("propAgain", prop.user, myBout)) {
        return;
    }
    if (!isSeat(prop.bout)) {
        engine::log("propAgain: seat %d is no seat; ignored", prop.bout);
        return;
    }
    showToast(std::string(propRules::colourWord(prop.bout)) +
              propRules::kindOf(propRules::kAgain).noticeText);
}

void gameScene::getUseFlyPropInfor(const GameUseProp& prop) {
    if (!peerUser("propfly", prop.user, myBout)) {
        return;
    }
    if (!isSeat(prop.bout)) {
        engine::log("propfly: seat %d is no seat; ignored", prop.bout);
        return;
    }
    showToast(std::string(propRules::colourWord(prop.bout)) +
              propRules::kindOf(propRules::kFly).noticeText);
}

void gameScene::getUseWudiPropInfor(const GameUseProp& prop) {
    if (!peerUser("propWudi", prop.user, myBout)) {
        return;
    }
    if (!isSeat(prop.bout)) {
        engine::log("propWudi: seat %d is no seat; ignored", prop.bout);
        return;
    }
    const engine::RefVector<chess>& list = boutPlanes[prop.bout];
    if (prop.index < 0 || static_cast<size_t>(prop.index) >= list.size()) {
        engine::log("propWudi: seat %d has no plane %d of %d; ignored", prop.bout, prop.index,
                    static_cast<int>(list.size()));
        return;
    }
    showToast(std::string(propRules::colourWord(prop.bout)) +
              propRules::kindOf(propRules::kWudi).noticeText);
    chess* const plane = list.at(static_cast<size_t>(prop.index));
    plane->isWudi = true;
    if (engine::Node* const wudi = plane->getChildByName("wudi")) {
        wudi->setVisible(true);
    }
}

void gameScene::getUseRoadPropInfor(const GameUseProp& prop) {
    if (!peerUser("propRoad", prop.user, myBout)) {
        return;
    }
    const int squares = propRules::ringSquares(flyMode);
    if (prop.index < 0 || prop.index >= squares) {
        engine::log("propRoad: square %d is off the ring of %d; ignored", prop.index, squares);
        return;
    }
    showToast(std::string(propRules::colourWord(prop.user)) +
              propRules::kindOf(propRules::kRoad).noticeText);
    createRoadByIndex(prop.index);
}

void gameScene::getRemoveWudiPropInfor(const GameInfor& message) {
    // No test of the sender: a landing of the peer's plane ends a shield of this player's.
    if (!isSeat(message.bout)) {
        engine::log("removeWudi: seat %d is no seat; ignored", message.bout);
        return;
    }
    const engine::RefVector<chess>& list = boutPlanes[message.bout];
    if (message.index < 0 || static_cast<size_t>(message.index) >= list.size()) {
        engine::log("removeWudi: seat %d has no plane %d of %d; ignored", message.bout,
                    message.index, static_cast<int>(list.size()));
        return;
    }
    chess* const plane = list.at(static_cast<size_t>(message.index));
    if (!plane->isWudi) {
        return;
    }
    plane->isWudi = false;
    if (engine::Node* const wudi = plane->getChildByName("wudi")) {
        wudi->setVisible(false);
    }
}

void gameScene::getRemoveRoadPropInfor(const GameInfor& message) {
    // Both boards remove a roadblock met by a move; the second request is absorbed while it
    // blinks.
    removeRoad(message.index);
}
