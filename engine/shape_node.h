#pragma once

#include <vector>

#include "engine/node.h"

namespace engine {

// Vector shapes, recorded in the order drawn (nothing is rasterised).
class ShapeNode : public Node {
public:
    enum class Kind { Polygon, Dot, Segment };

    struct Shape {
        Kind kind = Kind::Polygon;
        std::vector<Vec2> points;  // polygon corners, the dot's centre, or the segment's ends
        Color4F fill;
        float borderWidth = 0;  // polygon border; segment and dot radius
        Color4F borderColor;
    };

    static ShapeNode* create();

    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawDot(const Vec2& centre, float radius, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void clear() { shapes_.clear(); }
    const std::vector<Shape>& getShapes() const { return shapes_; }
    // Whether a point of this node's space lies inside a recorded polygon.
    bool containsPoint(const Vec2& point) const;

    ShapeNode() = default;

private:
    std::vector<Shape> shapes_;
};

}  // namespace engine
