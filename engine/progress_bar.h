#pragma once

#include "engine/node.h"

namespace engine {

// A picture shown in part, from 0 to 100 percent (bar-shaped: along the change rate from the
// midpoint). Headless: the percent and the shape are kept for tests.
class ProgressBar : public Node {
public:
    enum class Type { Bar, Radial };

    // `content` is usually a sprite; the bar takes its size and holds it by a reference.
    static ProgressBar* create(Node* content);
    ~ProgressBar() override;
    using Node::init;
    bool init(Node* content);

    Node* getContent() const { return content_; }
    // Clamped to 0..100.
    void setPercentage(float percent);
    float getPercentage() const { return percent_; }
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Where the bar starts (0..1 of the content) and which axes it fills along.
    void setMidpoint(const Vec2& midpoint) { midpoint_ = midpoint; }
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate) { barChangeRate_ = rate; }
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    // The shown part of the content, in its own space (bar type).
    Rect getShownRect() const;

private:
    Node* content_ = nullptr;
    float percent_ = 0;
    Type type_ = Type::Bar;
    Vec2 midpoint_{0, 0.5f};
    Vec2 barChangeRate_{1, 0};
};

}  // namespace engine
