// Creation, the clock, the back button and the match server's notifications.
#include "lobby/matchScene.h"

#include <cstdlib>
#include <string>

#include "board/gameScene.h"
#include "common/TestWebSocket.h"
#include "common/UIUtils.h"
#include "common/globals.h"
#include "engine/actions.h"
#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/notification_center.h"
#include "engine/scene.h"
#include "engine/ui/layout.h"
#include "engine/ui/scene_loader.h"
#include "engine/ui/text_atlas.h"
#include "lobby/HallScene.h"
#include "lobby/computer_opponents.h"

namespace {

// The client is null only when it could not be made; nothing is sent then.
void cancelMatch() {
    if (TestWebSocket* const client = TestWebSocket::getInstance()) {
        client->sendCancleMatch();
    }
}

}  // namespace

const std::array<engine::Vec2, 4> matchScene::seatPositions = {
    engine::Vec2(-200, 220), engine::Vec2(200, -220), engine::Vec2(200, 220),
    engine::Vec2(-200, -220)};

engine::Scene* matchScene::createScene() {
    engine::Scene* const scene = engine::Scene::create();
    // A failed layer still yields a scene, just an empty one; null means that the scene itself
    // could not be made.
    if (scene == nullptr) {
        return nullptr;
    }
    matchScene* const layer = matchScene::create();
    if (layer != nullptr) {
        scene->addChild(layer);
    }
    return scene;
}

matchScene* matchScene::create() {
    return engine::createWithInit<matchScene>();
}

matchScene::~matchScene() {
    // A screen superseded in the frame it was made never reaches the stage, nor leaves it.
    removeObservers();
}

// Runs from onExit and again from the destructor. The observers capture this, so none may outlive
// the layer.
void matchScene::removeObservers() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool matchScene::init() {
    if (!Layer::init()) {
        return false;
    }
    setName("matchScene");
    rootNode = engine::ui::SceneLoader::load("skyRove/matchScene.csb");
    if (rootNode == nullptr) {
        engine::log("matchScene: no scene file, the screen stays empty");
        return false;
    }
    rootNode->setScale(0.72f);
    rootNode->setPosition(0, offsetWinSizeY);
    addChild(rootNode);

    UIUtils::initButtonClick(rootNode, "escBtn", [this](engine::ui::Widget*) { onBtnEsc(); });

    matchStartNode =
        dynamic_cast<engine::ui::Layout*>(UIUtils::seekNodeByName(rootNode, "matchStart"));
    waitNode = dynamic_cast<engine::ui::Layout*>(UIUtils::seekNodeByName(rootNode, "waitNode"));
    timeLabel =
        dynamic_cast<engine::ui::TextAtlas*>(UIUtils::seekNodeByName(rootNode, "timeLabel"));
    // The clock and the panel methods use these three without a null check, so init must not
    // succeed without them.
    if (matchStartNode == nullptr || waitNode == nullptr || timeLabel == nullptr) {
        engine::log("matchScene: the scene file lacks matchStart, waitNode or timeLabel");
        return false;
    }
    matchStartNode->setVisible(false);
    waitNode->setVisible(true);
    timeLabel->setString("0");

    // Gives 3 to 6. It is drawn before setComputerInfor, whose draws re-seed the same generator.
    matchTimeout = rand() % 4 + 3;
    matchFinished = false;
    elapsedSeconds = 0;

    if (isGameAgain) {
        // An accepted rematch: the players of the last match keep their slots.
        isGameAgain = false;
    } else {
        // Prepared before any answer arrives, so the clock can seat these opponents at once when
        // the limit passes. The rematch path skips it because it would overwrite slots 1 to 3.
        setComputerInfor();
        if (TestWebSocket* const client = TestWebSocket::getInstance()) {
            client->sendMatchMsg();
        }
    }

    // The name is the key that updateTime and onBtnEsc pass to unschedule; keep the three the
    // same.
    schedule([this](float dt) { updateTime(dt); }, kTickInterval, "updateTime");

    // Registered last, when the nodes the handlers use are known to exist.
    engine::NotificationCenter* const center = engine::NotificationCenter::getInstance();
    center->addObserver(
        this, [this](void* object) { onMatching(object); }, "onMatching");
    center->addObserver(
        this, [this](void* object) { onMatchSuccess(object); }, "onMatchSuccess");
    center->addObserver(
        this, [this](void* object) { onMatchFail(object); }, "onMatchFail");
    return true;
}

void matchScene::onExit() {
    removeObservers();
    Layer::onExit();
}

// Three things can settle the match: this clock, onMatchSuccess and the back button. Whichever
// comes first sets matchFinished, and the clock and the server handlers then return early. After
// an online match the timer stays scheduled and its ticks end at this check.
void matchScene::updateTime(float /*dt*/) {
    if (matchFinished) {
        return;
    }
    ++elapsedSeconds;
    timeLabel->setString(std::to_string(elapsedSeconds));
    // With a matchTimeout of 3, ticks 1 to 3 return here and the fourth goes on to the computer
    // match.
    if (elapsedSeconds <= matchTimeout) {
        return;
    }
    unschedule("updateTime");
    // Records who fills the seats: 1 for the prepared computer players, 0 in onMatchSuccess for an
    // online match.
    computer = 1;
    engine::log("match computer");
    cancelMatch();
    // Set before the show starts, so that a success notification arriving during it cannot start a
    // second one.
    matchFinished = true;
    showMatchSuccess();
    enterGameScene();
}

void matchScene::onBtnEsc() {
    engine::log("escbtn.....");
    matchFinished = true;
    // The board due after the show must not start on the way out, even in the same frame.
    unschedule("updateTime");
    // Drops the delayed scene change that enterGameScene queued on this layer, which would
    // otherwise replace the lobby with the board.
    stopAllActions();
    cancelMatch();
    engine::Director::getInstance()->replaceScene(HallScene::createScene());
}

void matchScene::onMatching(void* /*object*/) {
    if (matchFinished) {
        return;
    }
    engine::log("matching....");
    showWaitNode();
}

void matchScene::onMatchSuccess(void* /*object*/) {
    if (matchFinished) {
        return;
    }
    engine::log("match success....");
    matchFinished = true;
    // Set here as well, since the global may still hold 1 from an earlier match.
    computer = 0;
    showMatchSuccess();
    enterGameScene();
}

void matchScene::onMatchFail(void* /*object*/) {
    if (matchFinished) {
        return;
    }
    // The clock falls back to the computer players at the wait limit.
    engine::log("match fail....");
}

// The wait runs as an action of this layer, which is why stopAllActions in onBtnEsc can cancel it.
// kBoardDelay has to outlast the banners, which take about 2.6 s in runBanner.
void matchScene::enterGameScene() {
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kBoardDelay), engine::CallFunc::create([] {
            engine::Director::getInstance()->replaceScene(gameScene::createScene());
        })));
}
