/*
 * Builds a pop-up layer whose slide-in and slide-out are eased moves run as actions. loadWindow()
 * loads the content, adds it and calls appear(); closeAndRemove() starts the slide-out and, beside
 * it, a timer that takes the layer off its parent.
 */
#include "common/popupManager.h"

#include "engine/actions.h"
#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/ui/scene_loader.h"

popupManager* popupManager::create() {
    return engine::createWithInit<popupManager>();
}

bool popupManager::init() {
    return engine::Layer::init();
}

void popupManager::appear() {
    engine::Director* const director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // Placed here first because MoveTo starts from the node's position when it begins: with origin
    // 0 and height 960 the layer travels from -480 to 480.
    setPosition(origin.x + size.width / 2, origin.y - size.height / 2);
    runAction(engine::EaseBackInOut::create(engine::MoveTo::create(
        0.5f, engine::Vec2(origin.x + size.width / 2, origin.y + size.height / 2))));
}

void popupManager::disappear() {
    engine::Director* const director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // Set to the centre first, so that the slide-out starts there wherever the layer stood.
    setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
    runAction(engine::EaseBackIn::create(engine::MoveTo::create(
        0.5f, engine::Vec2(origin.x + size.width / 2, origin.y - size.height))));
}

void popupManager::close() {
    disappear();
}

void popupManager::closeAndRemove(const std::function<void()>& beforeRemove) {
    close();
    // The wait equals the length of the move in disappear(); change the two together, or the
    // window goes before it has slid out.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([this, beforeRemove] {
                                           if (beforeRemove) {
                                               beforeRemove();
                                           }
                                           // Comes last because it may destroy this layer;
                                           // beforeRemove still finds the window on its parent.
                                           removeFromParent(true);
                                       })));
}

engine::Node* popupManager::loadWindow(const std::string& sceneFile) {
    engine::Node* const root = engine::ui::SceneLoader::load(sceneFile);
    if (root == nullptr) {
        engine::log("popupManager: no window in %s", sceneFile.c_str());
        return nullptr;
    }
    // At 0.72 a layout of 750 x 1334 covers about 540 x 960.
    root->setScale(0.72f);
    addChild(root);
    appear();
    return root;
}
