/*
 * Records polygons, dots and segments as plain data in drawing order and tests points against the
 * polygons among them. The draw methods append to shapes_, which containsPoint walks.
 */
#include "engine/shape_node.h"

namespace engine {

ShapeNode* ShapeNode::create() {
    return createWithInit<ShapeNode>();
}

void ShapeNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                            const Color4F& borderColor) {
    // containsPoint relies on recorded polygons having corners, as it starts from the last one.
    if (points.size() < 3) {
        return;
    }
    shapes_.push_back({Kind::Polygon, points, fill, borderWidth, borderColor});
}

void ShapeNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    // The corners go round the outline; listing them in another order could make the edges cross.
    drawPolygon({origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)},
                color, 0, color);
}

void ShapeNode::drawDot(const Vec2& centre, float radius, const Color4F& color) {
    shapes_.push_back({Kind::Dot, {centre}, color, radius, color});
}

void ShapeNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    shapes_.push_back({Kind::Segment, {from, to}, color, radius, color});
}

bool ShapeNode::containsPoint(const Vec2& point) const {
    for (const Shape& shape : shapes_) {
        if (shape.kind != Kind::Polygon) {
            continue;
        }
        // Even-odd rule.
        bool inside = false;
        const std::vector<Vec2>& p = shape.points;
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
            // Counts the edges crossed to the right of the point. In a square from (0, 0) to (10,
            // 10), point (5, 5) crosses only the edge at x 10 and is inside. The first test also
            // rules out horizontal edges, so the division never has a zero divisor.
            if ((p[i].y > point.y) != (p[j].y > point.y) &&
                point.x < (p[j].x - p[i].x) * (point.y - p[i].y) / (p[j].y - p[i].y) + p[i].x) {
                inside = !inside;
            }
        }
        if (inside) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
