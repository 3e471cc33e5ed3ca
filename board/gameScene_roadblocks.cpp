// Roadblocks: the pillars of a choice, the roadblock placed, and one that has stopped a plane
// blinking and leaving the board.
#include <vector>

#include "board/chessPos.h"
#include "board/gameScene.h"
#include "board/prop_rules.h"
#include "common/GameUseProp.h"
#include "common/globals.h"
#include "engine/actions.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"

namespace {

// Marks the action of a roadblock on its way out, so it leaves only once.
constexpr int kLeavingTag = 0x520ad;
constexpr const char* kPillarPicture = "skyRove/game/prop_image2.png";
constexpr const char* kRoadblockPicture = "skyRove/game/prop_road.png";

// The anchor lies a fifth of the way up the picture, so it stands on its square instead of being
// centred on it. Null means the button could not be created.
engine::ui::Button* squareButton(const char* picture, int square) {
    engine::ui::Button* const button = engine::ui::Button::create(picture, picture, "");
    if (button != nullptr) {
        button->setAnchorPoint(engine::Vec2(0.5f, 0.2f));
        button->setPosition(chessPos::getInstance()->chessboardPos(square));
    }
    return button;
}

}  // namespace

// Offers every square without a plane as a pillar. A tap leads through showSetBtnNode to
// createRoad, which clears the pillars, places the roadblock and tells the peer; useProp has
// already taken the payment.
void gameScene::roadBlockFunc() {
    // Pillars a lost turn left standing are not doubled.
    clearRoadLogo();
    const int squares = propRules::ringSquares(flyMode);
    std::vector<bool> free(static_cast<size_t>(squares), true);
    for (const chess* const plane : allPlanes) {
        // worldPos counts ring squares from 1 while the list counts from 0: a plane at 1 occupies
        // entry 0. Values outside 1 to squares are not on the ring and block nothing.
        if (plane->worldPos >= 1 && plane->worldPos <= squares) {
            free[static_cast<size_t>(plane->worldPos - 1)] = false;
        }
    }
    for (int square = 0; square < squares; ++square) {
        if (!free[static_cast<size_t>(square)]) {
            continue;
        }
        engine::ui::Button* const pillar = squareButton(kPillarPicture, square);
        if (pillar == nullptr || chessNode == nullptr) {
            continue;
        }
        pillar->addClickEventListener(
            [this, square](engine::ui::Widget*) { showSetBtnNode(square); });
        chessNode->addChild(pillar);
        roadPillars.pushBack(pillar);
    }
    showToast("点击光柱选择设置路障");
    roadPillarsShown = 1;
}

void gameScene::showSetBtnNode(int square) {
    chosenSquare = square;
    // This removes the tapped pillar while its listener is still running; the square was passed by
    // value and stays usable.
    createRoad(square);
}

void gameScene::createRoad(int square) {
    clearRoadLogo();
    createRoadByIndex(square);
    GameUseProp use;
    use.user = myBout;
    use.index = square;
    sendPropUse(propRules::kRoad, use);
}

// Serves both this player's choice and the peer's message. Roadblocks are appended, and
// "removeRoad" names them by list position, so both boards must add them in the same order.
void gameScene::createRoadByIndex(int square) {
    engine::ui::Button* const roadblock = squareButton(kRoadblockPicture, square);
    if (roadblock == nullptr || chessNode == nullptr) {
        return;
    }
    // It has nothing to do on a tap and must not take one meant for a plane on its square.
    roadblock->setTouchEnabled(false);
    // getEndPos reads the square back from this tag.
    roadblock->setTag(square);
    chessNode->addChild(roadblock);
    roadblocks.pushBack(roadblock);
}

void gameScene::clearRoadLogo() {
    if (roadPillarsShown == 0) {
        return;
    }
    roadPillarsShown = 0;
    for (engine::Node* const pillar : roadPillars) {
        pillar->removeFromParent();
    }
    roadPillars.clear();
}

// The roadblock stays in the list for the 1.5 seconds of pause and blinking, so indices do not
// shift meanwhile. A second request in that time finds the tagged action and does nothing.
void gameScene::removeRoad(int index) {
    if (index < 0 || static_cast<size_t>(index) >= roadblocks.size()) {
        engine::log("removeRoad: no roadblock %d of %d", index,
                    static_cast<int>(roadblocks.size()));
        return;
    }
    engine::Node* const roadblock = roadblocks.at(static_cast<size_t>(index));
    if (roadblock->getActionByTag(kLeavingTag) != nullptr) {
        return;
    }
    engine::Action* const leave =
        engine::Sequence::create(engine::DelayTime::create(0.5f), engine::Blink::create(1.0f, 3),
                                 engine::CallFunc::create([this, roadblock]() {
                                     roadblock->removeFromParent();
                                     // Later entries move down by one: when 0 of three leaves, 1
                                     // and 2 become 0 and 1.
                                     roadblocks.eraseObject(roadblock);
                                     showToast("被路障挡住");
                                 }));
    // The tag has to be on the action before a further removeRoad call can recognise it.
    leave->setTag(kLeavingTag);
    roadblock->runAction(leave);
}
