#pragma once

#include <deque>
#include <string>

#include "engine/node.h"

namespace engine {

// A fading trail behind a moving node: each frame it is drawn, a point is kept where the node
// has moved at least `minSegment` from the last one; points older than `fadeTime` go.
class Trail : public Node {
public:
    static Trail* create(float fadeTime, float minSegment, float stroke, const Color3B& color,
                         const std::string& picture);
    using Node::init;
    bool init(float fadeTime, float minSegment, float stroke, const Color3B& color,
              const std::string& picture);

    float getFadeTime() const { return fadeTime_; }
    float getMinSegment() const { return minSegment_; }
    float getStroke() const { return stroke_; }
    const std::string& getPicture() const { return picture_; }
    // Drops every point (the next draw starts a new trail).
    void reset() { points_.clear(); }
    size_t getPointCount() const { return points_.size(); }

    void draw() override;

    Trail() = default;

private:
    struct Point {
        Vec2 position;
        double time;
    };

    float fadeTime_ = 1;
    float minSegment_ = 0;
    float stroke_ = 1;
    std::string picture_;
    std::deque<Point> points_;
};

}  // namespace engine
