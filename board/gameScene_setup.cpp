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

// Returns a scene even when the layer could not be made, for example without a scene file; null
// comes back only when the scene itself fails.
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
        // A false return means this layer will not be used, so observers pointing at it are
        // dropped before leaving.
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        return false;
    }
    rootNode->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    rootNode->setScale(0.72f);
    addChild(rootNode);

    // Looked up here and not in initUI, because gameStart and showWaiting use it, and gameStart
    // hides it before initUI runs.
    waitingNode =
        dynamic_cast<engine::ui::Layout*>(UIUtils::seekNodeByName(rootNode, "waitingNode"));
    handshakeDone = false;

    if (computer != 0) {
        // The order matters: gameStart hides the waiting node, then showWaiting brings it back for
        // one second, which covers the wait before seatStep. The other way round the spinner would
        // vanish at once.
        gameStart();
        showWaiting();
    } else {
        // The seats of the last match must not stand in for the host's draw of this one.
        short_num1 = -1;
        short_num2 = -1;
        TestWebSocket::getInstance()->sendGameMsg("action", 103, "G1", GameInfor());
        showWaiting();
        escTicks = 0;
        schedule([this](float dt) { updataEscTime(dt); }, 1.0f, "updataEscTime");
    }
    return true;
}

void gameScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    xGetBanner();
}

// Observers go as soon as the exit transition starts, so messages arriving while it plays no
// longer reach this layer.
void gameScene::onExitTransitionDidStart() {
    Layer::onExitTransitionDidStart();
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    xCloseBanner();
}

// Resets the match data before the interface is wired, then leaves seat work to a delayed
// seatStep, which relies on nodes such as chessNode and headNode found by initUI. Online, the
// exchange of seats and skins starts after 0.1 s, leaving about 0.9 s for data to arrive before
// seatStep looks at it.
void gameScene::gameStart() {
    if (waitingNode != nullptr) {
        waitingNode->setVisible(false);
    }
    if (computer == 0) {
        runAction(engine::Sequence::create(
            engine::DelayTime::create(0.1f),
            engine::CallFunc::create([this]() { exchangeSeatsAndSkins(); })));
    }
    initData();
    initUI();
    initSocialUI();
    initRecord();

    seatStepWaiting = false;
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                       engine::CallFunc::create([this]() { seatStep(); })));
    // The tick starts now, but update returns early while timerRunning is 0; refreshOffLine sets
    // it when a turn is displayed.
    schedule([this](float dt) { update(dt); }, kUpdateInterval, "update");
}

// The steps build on each other: decisionPlayerBout settles myBout, initChess needs it to fill
// myPlanes, touchEventListener walks that list, and refreshHead uses the seats to hand out player
// slots.
void gameScene::seatStep() {
    const bool pairKnown = short_num1 >= 0 && short_num1 < 4 && short_num2 >= 0 && short_num2 < 4 &&
                           short_num1 != short_num2;
    // Only the guest of a four-seat online match can wait. Two-player seats are fixed at 0 and 2,
    // and a computer match draws its own seat.
    if (computer == 0 && flyPeople == 4 && fristValue != 0 && !pairKnown) {
        // The host's seats are late: this step runs when they arrive.
        engine::log("seats not known yet (%d, %d), waiting for the host", short_num1, short_num2);
        seatStepWaiting = true;
        return;
    }
    seatStepWaiting = false;
    decisionPlayerBout();
    refreshBoutTip();
    startChess();
    initChess();
    touchEventListener();
    refreshHead();
    engine::log("my_bout_count = %d", myBout);
    engine::log("other_bout_count = %d", otherBout);
    engine::log("fristValue = %d", fristValue);
}

// The key carries the mode, so mode 2 uses new_player_tip_2 and finishing the tutorial in one mode
// leaves the others untouched.
std::string gameScene::tutorialKey(int mode) {
    return "new_player_tip_" + std::to_string(mode);
}

void gameScene::initData() {
    // Assigning a fresh matchState to the base part resets all its fields in one go, so a field
    // added there is reset too. Members declared outside it keep their values and must be set by
    // hand, as below.
    static_cast<matchState&>(*this) = matchState();
    useTempCount = 0;
    inGameScene = true;
    for (size_t i = 0; i < itemCount.size(); ++i) {
        // Item slot 2 reads the key "a2"; a key that is not in the map counts as 0 items.
        const auto owned = propMap.find("a" + std::to_string(i));
        itemCount[i] = owned != propMap.end() ? owned->second.num : 0;
    }
    tutorialDone = getDataFromLocal(tutorialKey(flyMode));
}
