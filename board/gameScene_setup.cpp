// Creation, set-up, match start and the per-match reset of the board.
#include <string>

#include "board/gameScene.h"
#include "common/TestWebSocket.h"
#include "common/UIUtils.h"
#include "common/globals.h"
#include "common/host_calls.h"
#include "common/local_data.h"
#include "engine/actions.h"
#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/notification_center.h"
#include "engine/scene.h"
#include "engine/ui/layout.h"
#include "engine/ui/scene_loader.h"

engine::Scene* gameScene::createScene() {
    engine::Scene* const scene = engine::Scene::create();
    if (scene == nullptr) {
        return nullptr;
    }
    gameScene* const layer = gameScene::create();
    if (layer != nullptr) {
        scene->addChild(layer);
    }
    return scene;
}

gameScene* gameScene::create() {
    return engine::createWithInit<gameScene>();
}

gameScene::~gameScene() {
    // Observers hold this layer; none may outlive it.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool gameScene::init() {
    if (!Layer::init()) {
        return false;
    }
    setName("gameScene");
    onGameMessage();

    visibleSize = engine::Director::getInstance()->getVisibleSize();
    rootNode = engine::ui::SceneLoader::load("skyRove/gameScene.csb");
    if (rootNode == nullptr) {
        engine::log("gameScene: no scene file, the board stays empty");
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        return false;
    }
    rootNode->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    rootNode->setScale(0.72f);
    addChild(rootNode);

    waitingNode =
        dynamic_cast<engine::ui::Layout*>(UIUtils::seekNodeByName(rootNode, "waitingNode"));
    handshakeDone = false;

    if (computer != 0) {
        gameStart();
        showWaiting();
    } else {
        TestWebSocket::getInstance()->sendGameMsg("action", 103, "G1", GameInfor());
        showWaiting();
        escTicks = 0;
    }
    return true;
}

void gameScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    xGetBanner();
}

void gameScene::onExitTransitionDidStart() {
    Layer::onExitTransitionDidStart();
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    xCloseBanner();
}

void gameScene::gameStart() {
    if (waitingNode != nullptr) {
        waitingNode->setVisible(false);
    }
    initData();
    initUI();
    initRecord();

    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                       engine::CallFunc::create([this]() {
                                           decisionPlayerBout();
                                           refreshBoutTip();
                                           startChess();
                                           initChess();
                                           touchEventListener();
                                           refreshHead();
                                           engine::log("my_bout_count = %d", myBout);
                                           engine::log("other_bout_count = %d", otherBout);
                                           engine::log("fristValue = %d", fristValue);
                                       })));
    schedule([this](float dt) { update(dt); }, kUpdateInterval, "update");
}

std::string gameScene::tutorialKey(int mode) {
    return "new_player_tip_" + std::to_string(mode);
}

void gameScene::initData() {
    static_cast<matchState&>(*this) = matchState();
    useTempCount = 0;
    inGameScene = true;
    for (size_t i = 0; i < itemCount.size(); ++i) {
        const auto owned = propMap.find("a" + std::to_string(i));
        itemCount[i] = owned != propMap.end() ? owned->second.num : 0;
    }
    tutorialDone = getDataFromLocal(tutorialKey(flyMode));
}
