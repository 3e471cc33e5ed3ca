/*
 * Checks label sizes, clipping stencils and trails by placing nodes on the scene kept by the
 * SceneTest fixture and letting time pass. Labels are measured directly, without a scene. The
 * stencil and the trail must first join the stage, since drawing, running state and fading are
 * observed through frame() and advance().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/actions.h"
#include "engine/clipping_node.h"
#include "engine/digit_label.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/shape_node.h"
#include "engine/trail.h"
#include "tests/support/scene_fixture.h"

using namespace engine;

class DrawnNodesTest : public SceneTest {};

TEST_F(DrawnNodesTest, LabelsKeepTheirTextAndSize) {
    Label* label = Label::createWithSystemFont("请求数据失败", "Arial", 30);
    label->setTextColor(Color4B(0, 0, 0, 255));
    EXPECT_EQ(label->getString(), "请求数据失败");
    // Six full-width characters at size 30 give 6 * 30 = 180. The two Latin letters below count
    // half each, so "ok" measures 2 * 15 = 30.
    EXPECT_EQ(label->getContentSize(), Size(180, 36));
    label->setString("ok");
    EXPECT_EQ(label->getContentSize().width, 30);
    EXPECT_EQ(label->getTextColor(), Color4B(0, 0, 0, 255));

    DigitLabel* digits = DigitLabel::create("2", "skyRove/atlas/num.png", 16, 25, '0');
    ASSERT_NE(digits, nullptr);
    digits->setString("30");
    // Width is digits times cell width, 2 * 16 = 32; the height stays one cell.
    EXPECT_EQ(digits->getContentSize(), Size(32, 25));
    EXPECT_EQ(digits->glyphIndex('9'), 9);
    EXPECT_EQ(digits->glyphIndex(':'), -1);  // the picture holds ten cells
    EXPECT_EQ(DigitLabel::create("1", "skyRove/none.png", 16, 25, '0'), nullptr);
}

TEST_F(DrawnNodesTest, ClippingNodeKeepsACircleStencilOnItsStage) {
    ShapeNode* stencil = ShapeNode::create();
    std::vector<Vec2> circle;
    const float radius = 40;
    for (int i = 0; i < 360; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 180;
        circle.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    stencil->drawPolygon(circle, Color4F::GREEN, 1, Color4F::GREEN);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->addChild(Node::create());
    scene->addChild(clip);
    EXPECT_TRUE(stencil->isRunning());
    frame();
    EXPECT_EQ(stencil->getDrawCount(), 1u);
    ASSERT_EQ(stencil->getShapes().size(), 1u);
    EXPECT_EQ(stencil->getShapes()[0].points.size(), 360u);
    EXPECT_TRUE(stencil->containsPoint(Vec2(20, 20)));
    // With radius 40, (20, 20) lies about 28.3 from the centre and (30, 30) about 42.4.
    EXPECT_FALSE(stencil->containsPoint(Vec2(30, 30)));
    // This extra reference keeps the stencil alive after its clipping node goes, so the checks
    // below can still read it.
    stencil->retain();
    clip->removeFromParent();
    EXPECT_FALSE(stencil->isRunning());
    EXPECT_EQ(stencil->getReferenceCount(), 1u);  // the clipping node let go of it
    stencil->release();
}

TEST_F(DrawnNodesTest, TrailKeepsItsParametersAndFadesItsPoints) {
    Trail* trail = Trail::create(1, 10, 20, Color3B::WHITE, "skyRove/game/streak.png");
    EXPECT_EQ(trail->getFadeTime(), 1);
    EXPECT_EQ(trail->getMinSegment(), 10);
    EXPECT_EQ(trail->getStroke(), 20);
    EXPECT_EQ(trail->getPicture(), "skyRove/game/streak.png");
    scene->addChild(trail);
    trail->runAction(MoveBy::create(0.5f, Vec2(300, 0)));
    advance(0.5);
    const size_t moving = trail->getPointCount();
    EXPECT_GT(moving, 10u);
    advance(1.5);
    // The movement ended 1.5 seconds ago, longer than the fade time of 1, so the points laid on
    // the way have expired.
    EXPECT_EQ(trail->getPointCount(), 1u);  // only where it rests
}
