/*
 * Searches node trees by name, wires button clicks through that search, and builds two small
 * effects driven by actions. The search and the wiring report a miss as null, while the effects do
 * nothing when their node, scene or picture is missing. Both effects attach their sprites to a
 * parent node and let actions run them from there, so nothing is stored here.
 */
#include "common/UIUtils.h"

#include <cmath>
#include <cstdlib>

#include "common/goods_icon.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite.h"

engine::Node* UIUtils::seekNodeByName(engine::Node* root, const std::string& name) {
    if (root == nullptr) {
        return nullptr;
    }
    if (root->getName() == name) {
        return root;
    }
    for (engine::Node* const child : root->getChildren()) {
        if (engine::Node* const found = seekNodeByName(child, name)) {
            return found;
        }
    }
    return nullptr;
}

engine::ui::Button* UIUtils::initButtonClick(engine::Node* root, const std::string& name,
                                             const engine::ui::Widget::ClickCallback& callback) {
    // The cast turns both a miss and a node of another type into null. Only the first node of that
    // name is tried, so a non-button carrying it hides a button further on.
    auto* const button = dynamic_cast<engine::ui::Button*>(seekNodeByName(root, name));
    if (button != nullptr) {
        button->addClickEventListener(callback);
    }
    return button;
}

void UIUtils::adTipEffect(engine::Node* node) {
    if (node == nullptr) {
        return;
    }
    engine::Sprite* const ring = engine::Sprite::create("skyRove/common/circle.png");
    if (ring == nullptr) {
        return;
    }
    const engine::Size& size = node->getContentSize();
    ring->setPosition(size.width / 2, size.height / 2);
    node->addChild(ring);
    // One pulse takes a second: 0.5 s down to half size, 0.5 s back to full. A second call on the
    // same node adds a second ring.
    ring->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, 0.5f), engine::ScaleTo::create(0.5f, 1.0f))));
}

void UIUtils::toBong(const std::string& goodsId) {
    engine::Director* const director = engine::Director::getInstance();
    engine::Scene* const scene = director->getRunningScene();
    if (scene == nullptr) {
        return;
    }
    const engine::Size visible = director->getVisibleSize();
    const std::string picture = setGoodsIcon(goodsId);
    const int count = std::rand() % 10 + 10;
    for (int i = 0; i < count; ++i) {
        // Gives 80 to 229 units from the centre.
        const float distance = static_cast<float>(std::rand() % 150 + 80);
        // Whole numbers taken as radians: the spread is uneven, and that is how it looks.
        const float angle = static_cast<float>(std::rand() % 360);
        const engine::Vec2 offset(distance * std::cos(angle), -(distance * std::sin(angle)));

        engine::Sprite* const icon = engine::Sprite::create(picture);
        if (icon == nullptr) {
            continue;
        }
        icon->setPosition(visible.width / 2, visible.height / 2);
        icon->setScale(0.5f);
        scene->addChild(icon, 999);
        // MoveBy scatters each icon by its own offset, then MoveTo gathers them at one shared
        // point. Removal has to come last; the run takes 0.3 + 0.8 + 0.5 = 1.6 s.
        icon->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.3f),
            engine::EaseSineIn::create(engine::MoveBy::create(0.8f, offset)),
            engine::MoveTo::create(0.5f, engine::Vec2(visible.width / 2, visible.height * 0.9f)),
            engine::RemoveSelf::create()));
    }
}
