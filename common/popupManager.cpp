#include "common/popupManager.h"

#include "engine/actions.h"
#include "engine/director.h"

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
    setPosition(origin.x + size.width / 2, origin.y - size.height / 2);
    runAction(engine::EaseBackInOut::create(engine::MoveTo::create(
        0.5f, engine::Vec2(origin.x + size.width / 2, origin.y + size.height / 2))));
}

void popupManager::disappear() {
    engine::Director* const director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
    runAction(engine::EaseBackIn::create(engine::MoveTo::create(
        0.5f, engine::Vec2(origin.x + size.width / 2, origin.y - size.height))));
}

void popupManager::close() {
    disappear();
}
