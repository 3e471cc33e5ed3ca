/*
 * Builds one plane as a sprite with five hidden child pictures and later swaps the picture of its
 * "role" child. The base sprite is set up first, and only then are the children attached. Children
 * are found again by name, so a renamed "role" would no longer be reached by setRoleSpriteFrame. A
 * missing picture leaves that child out without making init fail.
 */
#include "board/chess.h"

#include "board/role_picture.h"
#include "common/globals.h"
#include "engine/base/log.h"
#include "engine/digit_label.h"

namespace {

constexpr const char* kDigitGlyphs = "skyRove/atlas/num.png";
constexpr const char* kStackGlyphs = "skyRove/atlas/match_3.png";

// A hidden child picture; null (logged by the engine) when the picture is missing.
engine::Sprite* addHiddenPicture(engine::Node* parent, const std::string& name,
                                 const std::string& picture, const engine::Vec2& position) {
    engine::Sprite* child = engine::Sprite::create(picture);
    if (child == nullptr) {
        return nullptr;
    }
    child->setName(name);
    child->setPosition(position);
    child->setVisible(false);
    parent->addChild(child);
    return child;
}

// A null parent means that its picture was missing, and the badge then goes without digits. The
// label itself is not hidden, because the badge that holds it is.
engine::DigitLabel* addDigits(engine::Node* parent, const std::string& name,
                              const std::string& glyphs, int width, int height,
                              const engine::Vec2& position) {
    if (parent == nullptr) {
        return nullptr;
    }
    engine::DigitLabel* label = engine::DigitLabel::create("2", glyphs, width, height, '0');
    if (label == nullptr) {
        return nullptr;
    }
    label->setName(name);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

}  // namespace

chess* chess::create() {
    return engine::createWithInit<chess>();
}

bool chess::init() {
    if (!Sprite::init()) {
        return false;
    }
    createChess();
    bout = 0;
    chessIndex = 0;
    isFly = false;
    // Together with isFly being false this is the hangar state: no step taken and no ring square.
    nowStep = -1;
    worldPos = -1;
    isFinish = false;
    isSelect = false;
    isWudi = false;
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

void chess::createChess() {
    setTexture("skyRove/common/tm1.png");
    setScale(0.75f);

    if (engine::Sprite* role =
            addHiddenPicture(this, "role", "skyRove/chess/role_01.png", engine::Vec2(36, 7))) {
        role->setAnchorPoint(engine::Vec2(0.5f, 0));
    }

    engine::Sprite* fly = addHiddenPicture(this, "fly", "skyRove/game/dot.png", {36, -5});
    addDigits(fly, "num", kDigitGlyphs, 16, 25, {10, 7});

    // This badge has the same point and picture as "fly", so showing both would stack them.
    engine::Sprite* count = addHiddenPicture(this, "count", "skyRove/game/dot.png", {36, -5});
    addDigits(count, "num1", kDigitGlyphs, 16, 25, {10, 7});

    engine::Sprite* dot = addHiddenPicture(this, "dot", "skyRove/common/quan.png", {77, 73});
    // The result is null when either the badge or its label could not be made, and the styling is
    // then skipped.
    if (engine::DigitLabel* num2 = addDigits(dot, "num2", kStackGlyphs, 53, 77, {6, 5})) {
        num2->setScale(0.35f);
        num2->setColor(engine::Color3B(255, 163, 163));
    }

    if (engine::Sprite* wudi =
            addHiddenPicture(this, "wudi", "skyRove/game/prop_image1.png", {35, 57})) {
        wudi->setScale(0.75f);
    }
}

void chess::setRoleSpriteFrame(int colour, int facing) {
    engine::log("...role %d %d %d", colour, common_my_bout, facing);
    // The child is absent when its picture could not be created; the call then changes nothing.
    auto* role = dynamic_cast<engine::Sprite*>(getChildByName("role"));
    if (role == nullptr) {
        return;
    }
    // The skin globals are read at this moment, so a later change of skin shows only after another
    // call. Visibility is left as it is.
    role->setTexture(
        rolePictureName(colour, facing, common_my_bout, selectSkin, common_other_bout, otherSkin));
}
