/*
 * Declares a widget that holds a picture name, a fill percent and a direction for others to read.
 * Its setters just record values, except that loadTexture() may also set the content size.
 */
#pragma once

#include <string>

#include "engine/ui/widget.h"

namespace engine::ui {

// A bar filled to a percent from 0 to 100.
class LoadingBar : public Widget {
public:
    enum class Direction { LeftToRight, RightToLeft };

    static LoadingBar* create(const std::string& picture = "", float percent = 0);

    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    // The name is stored even when no size can be found for it.
    void loadTexture(const std::string& picture);
    const std::string& getPicture() const { return picture_; }
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    using Widget::init;
    // Passes the percent through setPercent(), so the starting value is clamped too.
    bool init(const std::string& picture, float percent);

private:
    std::string picture_;
    float percent_ = 0;
    Direction direction_ = Direction::LeftToRight;
};

}  // namespace engine::ui
