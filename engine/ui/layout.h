#pragma once

#include <string>

#include "engine/ui/widget.h"

namespace engine::ui {

// A container with an optional background picture; clips its children when asked to.
class Layout : public Widget {
public:
    static Layout* create();

    void setBackGroundImage(const std::string& picture) { background_ = picture; }
    const std::string& getBackGroundImage() const { return background_; }
    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }

    bool init() override;

protected:
    bool clipsChildren() const override { return clipping_; }

private:
    std::string background_;
    bool clipping_ = false;
};

}  // namespace engine::ui
