/*
 * Checks the circular stencil that TestCircleHead builds and the references it holds on its
 * clipped content.
 */
#include "common/TestCircleHead.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/shape_node.h"
#include "engine/sprite.h"
#include "tests/support/engine_fixture.h"

namespace {

using TestCircleHeadTest = EngineTest;

TEST_F(TestCircleHeadTest, StencilIsACircleOf360Points) {
    TestCircleHead* const head = TestCircleHead::create(50);
    ASSERT_NE(head, nullptr);
    auto* const stencil = dynamic_cast<engine::ShapeNode*>(head->getStencil());
    ASSERT_NE(stencil, nullptr);
    ASSERT_EQ(stencil->getShapes().size(), 1u);
    const engine::ShapeNode::Shape& circle = stencil->getShapes()[0];
    EXPECT_EQ(circle.kind, engine::ShapeNode::Kind::Polygon);
    // One point per degree, counter-clockwise from (50, 0), so the index is the angle: point 90 is
    // (0, 50) and point 45 is about (35.36, 35.36).
    ASSERT_EQ(circle.points.size(), 360u);
    EXPECT_NEAR(circle.points[0].x, 50, 1e-4);
    EXPECT_NEAR(circle.points[0].y, 0, 1e-4);
    EXPECT_NEAR(circle.points[90].x, 0, 1e-4);
    EXPECT_NEAR(circle.points[90].y, 50, 1e-4);
    EXPECT_NEAR(circle.points[180].x, -50, 1e-4);
    EXPECT_NEAR(circle.points[45].x, 50 * std::cos(3.14159265 / 4), 1e-4);
    EXPECT_EQ(circle.fill, engine::Color4F(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(circle.borderWidth, 1);

    EXPECT_TRUE(stencil->containsPoint(engine::Vec2(0, 0)));
    // (35, 35) lies about 49.5 from the centre, inside the radius of 50. (40, 40) lies about 56.6
    // away yet within the bounding square, so a test of the box alone would fail.
    EXPECT_TRUE(stencil->containsPoint(engine::Vec2(35, 35)));
    EXPECT_FALSE(stencil->containsPoint(engine::Vec2(40, 40)));
}

TEST_F(TestCircleHeadTest, ClipNodeIsHeldAndReplaced) {
    engine::Sprite* const first = engine::Sprite::create("common/p0.png");
    engine::Sprite* const second = engine::Sprite::create("common/p0.png");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->retain();  // watch its count after the head lets it go
    // This one has no parent until setClipNode, so without the retain the frame() below would free
    // it.
    second->retain();

    TestCircleHead* const head = TestCircleHead::create(40, first);
    ASSERT_NE(head, nullptr);
    head->retain();
    frame();  // drains the deferred releases
    EXPECT_EQ(head->getClipNode(), first);
    EXPECT_EQ(first->getParent(), head);
    EXPECT_EQ(first->getReferenceCount(), 3u);  // test, head field, child list

    head->setClipNode(second);
    EXPECT_EQ(head->getClipNode(), second);
    EXPECT_EQ(second->getParent(), head);
    EXPECT_EQ(first->getReferenceCount(), 2u);
    EXPECT_EQ(second->getReferenceCount(), 3u);

    head->setClipNode(second);  // the same content again changes nothing
    EXPECT_EQ(second->getReferenceCount(), 3u);

    // The head was never added to a parent, so the test's reference is its last.
    head->release();  // the head goes, with both its references
    EXPECT_EQ(second->getReferenceCount(), 1u);
    first->release();
    second->release();
}

}  // namespace
