#include "engine/label.h"

#include <algorithm>

namespace engine {

Label::Label() {
    anchor_ = Vec2(0.5f, 0.5f);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font,
                                   float fontSize) {
    return createWithInit<Label>(text, font, fontSize);
}

bool Label::init(const std::string& text, const std::string& font, float fontSize) {
    font_ = font;
    fontSize_ = fontSize > 0 ? fontSize : 12;
    setString(text);
    return true;
}

void Label::setString(const std::string& text) {
    text_ = text;
    updateSize();
}

void Label::setSystemFontSize(float size) {
    if (size > 0) {
        fontSize_ = size;
        updateSize();
    }
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(std::max(0.0f, width), std::max(0.0f, height));
    updateSize();
}

void Label::updateSize() {
    float lineWidth = 0;
    float widest = 0;
    int lines = text_.empty() ? 0 : 1;
    for (size_t i = 0; i < text_.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text_[i]);
        if (byte == '\n') {
            widest = std::max(widest, lineWidth);
            lineWidth = 0;
            ++lines;
        } else if (byte < 0x80) {
            lineWidth += fontSize_ / 2;
        } else if (byte >= 0xC0) {  // the lead byte of a multi-byte character
            lineWidth += fontSize_;
        }
    }
    widest = std::max(widest, lineWidth);
    Size size(widest, static_cast<float>(lines) * fontSize_ * 1.2f);
    if (dimensions_.width > 0) {
        size.width = dimensions_.width;
    }
    if (dimensions_.height > 0) {
        size.height = dimensions_.height;
    }
    setContentSize(size);
}

}  // namespace engine
