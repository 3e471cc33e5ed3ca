#pragma once

#include "engine/clipping_node.h"

// A round avatar: only the part of its content inside a circle around its origin is drawn.
class TestCircleHead : public engine::ClippingNode {
public:
    // Null when initialisation fails.
    static TestCircleHead* create(float radius);
    static TestCircleHead* create(float radius, engine::Node* content);
    ~TestCircleHead() override;

    // Builds the circular stencil.
    virtual bool initWithRadius(float radius);

    // Replaces the content the head holds a reference to and adds it as a child.
    void setClipNode(engine::Node* content);
    engine::Node* getClipNode() const { return clipNode; }

    TestCircleHead() = default;

private:
    engine::Node* clipNode = nullptr;
};
