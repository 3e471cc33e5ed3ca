#pragma once

#include <string>

#include "engine/ui/widget.h"

namespace engine::ui {

// A button with pictures for normal, pressed and disabled, an optional title, and children.
class Button : public Widget {
public:
    static Button* create(const std::string& normal = "", const std::string& pressed = "",
                          const std::string& disabled = "");

    // Takes the normal picture's size when the button has none yet.
    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled);
    void loadTextureNormal(const std::string& picture);
    void loadTexturePressed(const std::string& picture) { pressed_ = picture; }
    void loadTextureDisabled(const std::string& picture) { disabled_ = picture; }
    const std::string& getNormalPicture() const { return normal_; }
    const std::string& getPressedPicture() const { return pressed_; }
    const std::string& getDisabledPicture() const { return disabled_; }
    // What shows now: disabled (when not enabled or not bright), pressed (while held), normal.
    const std::string& getCurrentPicture() const;

    void setTitleText(const std::string& text) { title_ = text; }
    const std::string& getTitleText() const { return title_; }
    void setTitleFontSize(float size) { titleFontSize_ = size; }
    float getTitleFontSize() const { return titleFontSize_; }

    using Widget::init;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);

private:
    std::string normal_;
    std::string pressed_;
    std::string disabled_;
    std::string title_;
    float titleFontSize_ = 20;
};

}  // namespace engine::ui
