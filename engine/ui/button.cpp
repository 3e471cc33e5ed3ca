/*
 * Stores the button's picture names and picks one from the widget's state whenever it is asked.
 * Only the normal picture can affect the size.
 */
#include "engine/ui/button.h"

#include "engine/ui/picture_size.h"

namespace engine::ui {

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled) {
    return createWithInit<Button>(normal, pressed, disabled);
}

bool Button::init(const std::string& normal, const std::string& pressed,
                  const std::string& disabled) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTouchEnabled(true);
    loadTextures(normal, pressed, disabled);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    loadTextureNormal(normal);
    pressed_ = pressed;
    disabled_ = disabled;
}

void Button::loadTextureNormal(const std::string& picture) {
    normal_ = picture;
    Size size;
    // A default Size() counts as not yet sized. Once a first picture has made the button 80 by 30,
    // later pictures leave that size alone and are not looked up here.
    if (getContentSize() == Size() && lookUpPictureSize(picture, size)) {
        setContentSize(size);
    }
}

const std::string& Button::getCurrentPicture() const {
    // Disabled is tested before pressed, and an empty name falls through to the next choice.
    if ((!isEnabled() || !isBright()) && !disabled_.empty()) {
        return disabled_;
    }
    if (isHighlighted() && !pressed_.empty()) {
        return pressed_;
    }
    return normal_;
}

}  // namespace engine::ui
