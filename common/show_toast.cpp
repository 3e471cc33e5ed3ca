/*
 * Shows a short message on the running scene, using a background sprite with a label as its child.
 * The first call on a scene builds both nodes and names them; later calls find them by those names
 * and only change the text. Either way the two nodes then each get their own show-and-fade
 * sequence.
 */
#include "common/show_toast.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace {

// Makes a new sequence on every call, since an action runs on one node at a time and the toast and
// its label need one each. The zero-length fade-in finishes in its first step and brings back a
// toast that an earlier call has faded out.
engine::Action* showThenFade(float seconds) {
    return engine::Sequence::create(engine::FadeIn::create(0.0f),
                                    engine::DelayTime::create(seconds),
                                    engine::FadeOut::create(0.5f));
}

}  // namespace

void showToastNode(const std::string& text, float seconds) {
    engine::Director* const director = engine::Director::getInstance();
    engine::Scene* const scene = director->getRunningScene();
    if (scene == nullptr) {
        return;
    }
    // The names set below are the only link between calls; no pointer is kept, so a new scene
    // simply gets a toast of its own.
    engine::Node* toast = scene->getChildByName("toastNode");
    engine::Node* label = nullptr;
    if (toast != nullptr) {
        label = toast->getChildByName("toastLabel");
        if (auto* const textLabel = dynamic_cast<engine::Label*>(label)) {
            textLabel->setString(text);
        }
    } else {
        engine::Sprite* sprite = engine::Sprite::create("skyRove/common/toast1.png");
        if (sprite == nullptr) {
            // Without its background the text still shows.
            sprite = engine::Sprite::create();
        }
        if (sprite == nullptr) {
            return;
        }
        const engine::Size visible = director->getVisibleSize();
        sprite->setName("toastNode");
        sprite->setPosition(visible.width / 2, visible.height / 2);
        scene->addChild(sprite, 100);

        engine::Label* const textLabel = engine::Label::createWithSystemFont(text, "", 30);
        if (textLabel == nullptr) {
            return;
        }
        textLabel->setTextColor(engine::Color4B(0, 0, 0, 255));
        textLabel->setName("toastLabel");
        const engine::Size& size = sprite->getContentSize();
        // A child's position is relative to its parent, so half the sprite's content size centres
        // the label on the background.
        textLabel->setPosition(size.width / 2, size.height / 2);
        sprite->addChild(textLabel);
        toast = sprite;
        label = textLabel;
    }
    toast->runAction(showThenFade(seconds));
    if (label != nullptr) {
        label->runAction(showThenFade(seconds));
    }
}
