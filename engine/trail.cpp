/*
 * Records where a node has been as a queue of world-space points, oldest first. Points age and are
 * added only in draw(), which drops expired ones before it considers a new one.
 */
#include "engine/trail.h"

#include "engine/director.h"

namespace engine {

Trail* Trail::create(float fadeTime, float minSegment, float stroke, const Color3B& color,
                     const std::string& picture) {
    return createWithInit<Trail>(fadeTime, minSegment, stroke, color, picture);
}

bool Trail::init(float fadeTime, float minSegment, float stroke, const Color3B& color,
                 const std::string& picture) {
    fadeTime_ = fadeTime;
    minSegment_ = minSegment;
    stroke_ = stroke;
    picture_ = picture;
    setColor(color);
    return true;
}

void Trail::draw() {
    Node::draw();
    const double now = Director::getInstance()->getClock().now();
    // New points go to the back, so the loop can stop at the first young one. With a fade time of
    // 1, a point from 2.0 stays at 3.0 and goes at 3.5.
    while (!points_.empty() && now - points_.front().time > fadeTime_) {
        points_.pop_front();
    }
    const Vec2 here =
        getParent() != nullptr ? getParent()->convertToWorldSpace(position_) : position_;
    if (points_.empty() || points_.back().position.distance(here) >= minSegment_) {
        points_.push_back({here, now});
    }
}

}  // namespace engine
