/*
 * Pins down the edge rules of rectangles and the basic arithmetic of vectors and colours.
 */
#include "engine/base/geometry.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::Vec2;

TEST(Geometry, RectContainsEdgesAndRejectsOutside) {
    const Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.containsPoint({10, 20}));
    // The far corner is 10 + 30 and 20 + 40, and it counts as inside.
    EXPECT_TRUE(r.containsPoint({40, 60}));
    EXPECT_FALSE(r.containsPoint({40.5f, 60}));
    EXPECT_FALSE(r.containsPoint({9.9f, 30}));
    EXPECT_EQ(r.getMidX(), 25);
    EXPECT_EQ(r.getMaxY(), 60);
    EXPECT_TRUE(r.intersectsRect(Rect(39, 59, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(41, 0, 5, 5)));
    // The union spans from the smaller origin (0, 0) to the larger far corner (40, 60).
    EXPECT_EQ(r.unionWithRect(Rect(0, 0, 1, 1)), Rect(0, 0, 40, 60));
}

TEST(Geometry, VectorArithmetic) {
    const Vec2 a(3, 4);
    EXPECT_EQ(a.length(), 5);
    EXPECT_EQ(a + Vec2(1, 1), Vec2(4, 5));
    EXPECT_EQ(2.0f * a, Vec2(6, 8));
    EXPECT_EQ(engine::Color4F(engine::Color3B::RED, 0.5f), engine::Color4F(1, 0, 0, 0.5f));
}
