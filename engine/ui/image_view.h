#pragma once

#include <string>

#include "engine/ui/widget.h"

namespace engine::ui {

// A picture.
class ImageView : public Widget {
public:
    static ImageView* create(const std::string& picture = "");

    // Takes the picture's size unless a size was set by hand.
    void loadTexture(const std::string& picture);
    const std::string& getPicture() const { return picture_; }
    void setContentSize(const Size& size) override;

    using Widget::init;
    bool init(const std::string& picture);

private:
    std::string picture_;
    bool sizeSet_ = false;
};

}  // namespace engine::ui
