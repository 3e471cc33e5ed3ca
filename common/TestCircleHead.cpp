/*
 * Builds a clipping node whose stencil is a filled 360-point circle, so content shows only within
 * that radius. Both create calls return an autoreleased node or null; the second also attaches the
 * content through setClipNode.
 */
#include "common/TestCircleHead.h"

#include <cmath>
#include <new>
#include <vector>

#include "engine/shape_node.h"

TestCircleHead* TestCircleHead::create(float radius) {
    auto* const head = new (std::nothrow) TestCircleHead();
    if (head == nullptr) {
        return nullptr;
    }
    // Until autorelease() nothing else refers to the head, so a failed init can delete it
    // directly.
    if (!head->initWithRadius(radius)) {
        delete head;
        return nullptr;
    }
    head->autorelease();
    return head;
}

TestCircleHead* TestCircleHead::create(float radius, engine::Node* content) {
    TestCircleHead* const head = create(radius);
    if (head != nullptr) {
        head->setClipNode(content);
    }
    return head;
}

TestCircleHead::~TestCircleHead() {
    if (clipNode != nullptr) {
        clipNode->release();
    }
}

bool TestCircleHead::initWithRadius(float radius) {
    if (!init()) {
        return false;
    }
    engine::ShapeNode* const stencil = engine::ShapeNode::create();
    if (stencil == nullptr) {
        return false;
    }
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    std::vector<engine::Vec2> points;
    points.reserve(360);
    // One vertex per degree: with radius 50, i = 0 gives (50, 0) and i = 90 gives about (0, 50).
    for (int i = 0; i < 360; ++i) {
        points.emplace_back(static_cast<float>(radius * std::cos(i * kDegree)),
                            static_cast<float>(radius * std::sin(i * kDegree)));
    }
    // Only shapes the stencil; the colour is never seen.
    const engine::Color4F green(0, 1, 0, 1);
    stencil->drawPolygon(points, green, 1, green);
    setStencil(stencil);
    return true;
}

void TestCircleHead::setClipNode(engine::Node* content) {
    // Setting the same node again must stop here, or it would be added as a child twice.
    if (content == clipNode) {
        return;
    }
    if (clipNode != nullptr) {
        clipNode->release();
    }
    clipNode = content;
    if (content != nullptr) {
        content->retain();
        addChild(content);
    }
}
