/*
 * Checks a plane's node: its starting fields, its badge children, and the role picture, which
 * depends on colour, facing and skins. The picture changes in two ways: setRoleSpriteFrame sets it
 * at once, while the chessPos calls look up a square, return its point and turn the plane after a
 * delay. Seat and skin globals feed the picture rule, so the fixture resets them and the chessPos
 * instance before and after each test. Tests of a delayed turn have to advance the engine clock
 * before they look.
 */
#include "board/chess.h"

#include <gtest/gtest.h>

#include "board/chessPos.h"
#include "common/globals.h"
#include "engine/digit_label.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "tests/support/scene_fixture.h"

namespace {

class ChessTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        resetGlobalsForTests();
        chessPos::resetForTests();
        plane = chess::create();
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use plane
        // without checking it. TearDown still runs.
        ASSERT_NE(plane, nullptr);
        scene->addChild(plane);
    }
    void TearDown() override {
        resetGlobalsForTests();
        chessPos::resetForTests();
        SceneTest::TearDown();
    }

    // Null when there is no child of that name or it is not a Sprite.
    engine::Sprite* child(const std::string& name) const {
        return dynamic_cast<engine::Sprite*>(plane->getChildByName(name));
    }
    std::string rolePicture() const { return child("role")->getTextureName(); }

    chess* plane = nullptr;
};

TEST_F(ChessTest, NewPlaneWaitsInItsHangarWithItsBadgesHidden) {
    EXPECT_EQ(plane->bout, 0);
    EXPECT_EQ(plane->chessIndex, 0);
    EXPECT_FALSE(plane->isFly);
    EXPECT_EQ(plane->nowStep, -1);
    EXPECT_EQ(plane->worldPos, -1);
    EXPECT_FALSE(plane->isFinish);
    EXPECT_FALSE(plane->isSelect);
    EXPECT_FALSE(plane->isWudi);
    EXPECT_EQ(plane->getTextureName(), "skyRove/common/tm1.png");
    EXPECT_FLOAT_EQ(plane->getScale(), 0.75f);
    EXPECT_EQ(plane->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));

    struct Child {
        const char* name;
        const char* picture;
        engine::Vec2 position;
    };
    const Child children[] = {
        {"role", "skyRove/chess/role_01.png", {36, 7}},
        {"fly", "skyRove/game/dot.png", {36, -5}},
        {"count", "skyRove/game/dot.png", {36, -5}},
        {"dot", "skyRove/common/quan.png", {77, 73}},
        {"wudi", "skyRove/game/prop_image1.png", {35, 57}},
    };
    for (const Child& c : children) {
        engine::Sprite* sprite = child(c.name);
        ASSERT_NE(sprite, nullptr) << c.name;
        EXPECT_EQ(sprite->getTextureName(), c.picture) << c.name;
        EXPECT_EQ(sprite->getPosition(), c.position) << c.name;
        EXPECT_FALSE(sprite->isVisible()) << c.name;
    }
    EXPECT_EQ(child("role")->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(child("wudi")->getScale(), 0.75f);
}

TEST_F(ChessTest, BadgesCarryTheirDigitLabels) {
    struct Badge {
        const char* parent;
        const char* label;
        const char* glyphs;
        int width, height;
        engine::Vec2 position;
    };
    const Badge badges[] = {
        {"fly", "num", "skyRove/atlas/num.png", 16, 25, {10, 7}},
        {"count", "num1", "skyRove/atlas/num.png", 16, 25, {10, 7}},
        {"dot", "num2", "skyRove/atlas/match_3.png", 53, 77, {6, 5}},
    };
    for (const Badge& b : badges) {
        auto* label = dynamic_cast<engine::DigitLabel*>(child(b.parent)->getChildByName(b.label));
        ASSERT_NE(label, nullptr) << b.label;
        EXPECT_EQ(label->getGlyphFile(), b.glyphs) << b.label;
        EXPECT_EQ(label->getItemWidth(), b.width) << b.label;
        EXPECT_EQ(label->getItemHeight(), b.height) << b.label;
        EXPECT_EQ(label->getStartChar(), '0') << b.label;
        EXPECT_EQ(label->getPosition(), b.position) << b.label;
    }
    auto* num2 = dynamic_cast<engine::DigitLabel*>(child("dot")->getChildByName("num2"));
    EXPECT_EQ(num2->getString(), "2");
    EXPECT_FLOAT_EQ(num2->getScale(), 0.35f);
    EXPECT_EQ(num2->getColor(), engine::Color3B(255, 163, 163));
}

TEST_F(ChessTest, PictureRuleWithAndWithoutSkins) {
    common_my_bout = 2;
    common_other_bout = 0;
    selectSkin = 3;
    // With a skin the picture name holds skin and colour but no facing: skin 3 on colour 2 is p3_2
    // in all four directions. Skin 0 means none, and the name becomes colour then facing, as in
    // role_21.
    for (int facing = 0; facing < 4; ++facing) {
        plane->setRoleSpriteFrame(2, facing);
        EXPECT_EQ(rolePicture(), "skyRove/resources/skin/p3_2.png") << facing;
    }
    selectSkin = 0;
    plane->setRoleSpriteFrame(2, 1);
    EXPECT_EQ(rolePicture(), "skyRove/chess/role_21.png");

    // The opponent's skin dresses the opponent's colour only.
    otherSkin = 5;
    plane->setRoleSpriteFrame(0, 3);
    EXPECT_EQ(rolePicture(), "skyRove/resources/skin/p5_0.png");
    plane->setRoleSpriteFrame(1, 3);
    EXPECT_EQ(rolePicture(), "skyRove/chess/role_13.png");
    EXPECT_TRUE(logContains("...role 1 2 3"));
}

TEST_F(ChessTest, PlaneTurnsToTheSquaresFacingAfterTheDelay) {
    plane->bout = 1;
    // The starting picture must differ from the expected one, or a turn that did not happen would
    // pass. Skins are off after the reset; with one, the picture would not follow the facing.
    plane->setRoleSpriteFrame(1, 1);
    chessPos* pos = chessPos::getInstance();
    // Classic colour 1, path 38: ring index 51, facing 3.
    EXPECT_EQ(pos->get_jindian_posInfor(0.3f, 38, 1, plane), engine::Vec2(548, 590));
    // 0.25 lies before the 0.3 delay and 0.35 in total lies after it, so the picture must change
    // between the two looks. The point, by contrast, is returned at once.
    advance(0.25);
    EXPECT_EQ(rolePicture(), "skyRove/chess/role_11.png");
    advance(0.1);
    EXPECT_EQ(rolePicture(), "skyRove/chess/role_13.png");

    // Its home column faces the colour's own way.
    EXPECT_EQ(pos->get_jindian_posInfor(0, 50, 1, plane), engine::Vec2(185, 666));
    // The code is 101, 100 plus colour 1, so the facing is 1. The clock is run before the look
    // even though the delay is 0.
    advance(0.05);
    EXPECT_EQ(rolePicture(), "skyRove/chess/role_11.png");
}

TEST_F(ChessTest, CodeInNoFacingSetOrNoPlaneChangesNothing) {
    plane->bout = 3;
    plane->setRoleSpriteFrame(3, 3);
    chessPos* pos = chessPos::getInstance();
    // 20 is one past the fast ring's last index and 104 one past the last home code; the third
    // call has no plane to turn. Ludo path 57 is past the route's end, so its code is -1. The
    // delays are 0, so the short advance would bring out a turn queued by mistake.
    pos->fast_chessDirection(20, plane, 0);
    pos->ludo_chessDirection(104, plane, 0);
    pos->jindian_chessDirection(52, nullptr, 0);
    EXPECT_EQ(pos->get_ludo_posInfor(0, 57, 3, plane), engine::Vec2());
    advance(0.1);
    EXPECT_EQ(rolePicture(), "skyRove/chess/role_33.png");
}

}  // namespace
