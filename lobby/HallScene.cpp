// Creation, set-up, the login road and the lobby's lifecycle.
#include "lobby/HallScene.h"

#include "common/TestHttp.h"
#include "common/TestJson.h"
#include "common/TestWebSocket.h"
#include "common/UIUtils.h"
#include "common/encryption.h"
#include "common/globals.h"
#include "common/goods_inventory.h"
#include "common/host_calls.h"
#include "common/local_data.h"
#include "engine/actions.h"
#include "engine/audio_engine.h"
#include "engine/base/log.h"
#include "engine/notification_center.h"
#include "engine/progress_bar.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/scene_loader.h"
#include "popups/initCheckinData.h"

// A layer that fails to build still gives a scene, only an empty one; null means that the scene
// itself could not be made.
engine::Scene* HallScene::createScene() {
    engine::Scene* const scene = engine::Scene::create();
    if (scene == nullptr) {
        return nullptr;
    }
    HallScene* const layer = HallScene::create();
    if (layer != nullptr) {
        scene->addChild(layer);
    }
    return scene;
}

HallScene* HallScene::create() {
    return engine::createWithInit<HallScene>();
}

HallScene::~HallScene() {
    // A lobby superseded before it ever reached the stage never leaves it either.
    removeObservers();
}

// The observers' callbacks capture `this`, so they have to be gone before the layer is. Both
// `onExit` and the destructor come here.
void HallScene::removeObservers() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool HallScene::init() {
    if (!Layer::init()) {
        return false;
    }
    setName("HallScene");
    // A stored 0 counts as the first run and switches music on. This has to come before `isMusic`
    // is read below, or the first lobby would open silent.
    if (getDataFromLocal("isFrist") == 0) {
        setDataToLocal("isFrist", 1);
        setDataToLocal("isMusic", 1);
    }
    isMusic_on = getDataFromLocal("isMusic");
    if (isMusic_on != 0) {
        engine::AudioEngine::getInstance()->playBackgroundMusic("skyRove/music/bg.mp3", true);
    }
    inGameScene = false;

    // The rest of the set-up hangs on this node, so without it `init` fails before any listener or
    // observer is added.
    rootNode = engine::ui::SceneLoader::load("skyRove/hallScene.csb");
    if (rootNode == nullptr) {
        engine::log("HallScene: no scene file, the lobby stays empty");
        return false;
    }
    rootNode->setScale(0.72f);
    rootNode->setPosition(0, offsetWinSizeY);
    addChild(rootNode);

    // With `loading` already set, the interface is built at once and no login starts. Otherwise
    // the overlay covers the lobby and `initUI` waits until `parseLoginData` has the reply.
    if (loading != 0) {
        initUI();
    } else {
        engine::log("load %d", 0);
        loading = 1;
        showLoadingOverlay();
        // The delay lets `init` finish first: the observer for "xLoginCallBack" is added only
        // further down, and an action cannot fire before the layer is running.
        runAction(engine::Sequence::create(engine::DelayTime::create(kLoginDelay),
                                           engine::CallFunc::create([] { xLogin(); })));
    }

    engine::KeyListener* const keys = engine::KeyListener::create();
    keys->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
    engine::Input::getInstance()->addListener(keys, this);

    engine::NotificationCenter* const center = engine::NotificationCenter::getInstance();
    // The login goes through these names: "xLoginCallBack" leads to `getUserInfor`, whose request
    // carries the name "connectServer", which leads to `enterHall`. A name changed on one side
    // only leaves the player on the loading overlay.
    center->addObserver(this, [this](void* object) { enterHall(object); }, "connectServer");
    center->addObserver(this, [this](void* object) { changePropFunc(object); }, "changeProp");
    center->addObserver(this, [this](void* object) { xLoginCallBack(object); }, "xLoginCallBack");
    return true;
}

// Needs `rootNode` in place. If the overlay cannot be loaded, the login still runs, just without
// anything shown for it.
void HallScene::showLoadingOverlay() {
    loadNode = engine::ui::SceneLoader::load("skyRove/loadNode.csb");
    if (loadNode == nullptr) {
        engine::log("HallScene: no loading overlay");
        return;
    }
    loadNode->setPosition(375, 667);
    rootNode->addChild(loadNode, 99);
    for (int page = 1; page <= 3; ++page) {
        // `page` is captured by value because the click comes long after the loop has ended; a
        // reference would dangle.
        UIUtils::initButtonClick(loadNode, "privacy_" + std::to_string(page),
                                 [page](engine::ui::Widget*) { showPrivacy(page); });
    }
    loadNode->setVisible(true);

    // The bar from the scene file serves only as a place marker: it is hidden and the fill made
    // here takes its position. If the bar is missing, the fill is still added, at its default
    // position.
    loadingBar = dynamic_cast<engine::ui::LoadingBar*>(UIUtils::seekNodeByName(loadNode, "LoadingBar"));
    engine::Sprite* const picture = engine::Sprite::create("skyRove/game/jindut.png");
    loadingFill = picture != nullptr ? engine::ProgressBar::create(picture) : nullptr;
    if (loadingFill == nullptr) {
        return;
    }
    loadingFill->setType(engine::ProgressBar::Type::Bar);
    // Midpoint x of 0 with a change rate of (1, 0) makes the fill grow in width only, starting at
    // its left edge.
    loadingFill->setMidpoint(engine::Vec2(0, 0));
    loadingFill->setBarChangeRate(engine::Vec2(1, 0));
    if (loadingBar != nullptr) {
        loadingBar->setVisible(false);
        loadingFill->setPosition(loadingBar->getPosition());
    }
    loadNode->addChild(loadingFill);
    // Each repetition starts from the fill it finds: 90 % after the first second, then it stays.
    loadingFill->runAction(engine::RepeatForever::create(engine::ProgressTo::create(1.0f, 90)));
}

void HallScene::onExit() {
    removeObservers();
    Layer::onExit();
}

void HallScene::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) {
        xPressBack();
    }
}

// Nick and picture are only logged here, from slot 0, which also takes the player's own star count
// and uid. The config request follows as a delayed action on this layer, not from inside the
// notification.
void HallScene::xLoginCallBack(void* /*object*/) {
    engine::log(".........nick %s", nickNameArray[0].c_str());
    engine::log(".........pick %s", avatarUrlArray[0].c_str());
    runAction(engine::Sequence::create(engine::DelayTime::create(kRequestDelay),
                                       engine::CallFunc::create([this] { getUserInfor(); })));
}

// "connectServer" is the name under which `init` listens for the reply, so it has to match that
// observer's name exactly.
void HallScene::getUserInfor() {
    TestHttp::getInstance()->sendData(reqDomain + "config?" + "&ch=" + channel + "&ver=" + ver +
                                          "&ct=1",
                                      "connectServer", nullptr);
}

// `object` must point to a std::string, as the cast cannot check it. A null means that no reply
// text came: nothing is parsed, no socket is started and the overlay stays up.
void HallScene::enterHall(void* object) {
    if (object == nullptr) {
        engine::log("HallScene: connectServer without a reply text");
        return;
    }
    // Copied so that the parsing does not depend on how long the sender keeps its string.
    const std::string text = *static_cast<const std::string*>(object);
    parseLoginData(text);
    // Started only after the parsing, so that key, uid and numbers from the reply are in place
    // before the socket is set up.
    if (TestWebSocket* const client = TestWebSocket::getInstance()) {
        client->initSocket();
    }
}

// Loads the text into the shared parser, and every getter below reads from it. Nothing called in
// between may set another text there, or the later fields would come from the wrong reply.
void HallScene::parseLoginData(const std::string& text) {
    TestJson* const json = TestJson::getInstance();
    json->setGameJsonStr(text);
    parseEncryptKey(json->getStrByKey("ck"), json->getStrByKey("ci"), json->getIntByKey("ct"));
    initCheckinData(json->getIntByKey("cd"));
    parsePropNumber(json->getArrayByKey("is"));
    coinNumber = json->getIntByKey("bn");
    starNumberArray[0] = json->getIntByKey("star");
    const std::string uid = json->getStrByKey("uid");
    // A reply without a uid leaves the one already held, so a known player does not lose it.
    if (!uid.empty()) {
        uidArray[0] = uid;
    }
    const int tasksDone = json->getIntByKey("hd");
    // Only a positive count replaces the present one: with 3 held, a reply of 0 leaves 3 and a
    // reply of 5 makes it 5.
    if (tasksDone > 0) {
        completeTaskNumber = tasksDone;
    }
    // The overlay goes and the interface is built only after all the values above are stored, so
    // that it starts with this reply's numbers.
    loginSuccess();
    initUI();
}

// The overlay is hidden, not removed, so both pointers stay usable. They are checked separately
// because the overlay can exist without a fill, when the fill's picture could not be loaded.
void HallScene::loginSuccess() {
    if (loadingFill != nullptr) {
        loadingFill->setVisible(false);
    }
    if (loadNode != nullptr) {
        loadNode->setVisible(false);
    }
}
