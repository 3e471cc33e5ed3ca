/*
 * Stores a label's string and font and estimates its size from them. setString() and setFontSize()
 * end in updateSize(), which does nothing once setFixedSize() was called.
 */
#include "engine/ui/text.h"

namespace engine::ui {

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    return createWithInit<Text>(text, fontName, fontSize);
}

bool Text::init(const std::string& text, const std::string& fontName, float fontSize) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    fontName_ = fontName;
    fontSize_ = fontSize;
    // Comes last because the estimate needs fontSize_.
    setString(text);
    return true;
}

void Text::setString(const std::string& text) {
    text_ = text;
    updateSize();
}

void Text::setFontSize(float size) {
    fontSize_ = size;
    updateSize();
}

void Text::setFixedSize(const Size& size) {
    fixedSize_ = true;
    setContentSize(size);
}

void Text::updateSize() {
    if (fixedSize_) {
        return;
    }
    // Headless estimate: Latin glyphs half an em wide, everything else (CJK) a full em.
    float width = 0;
    // UTF-8 continuation bytes add nothing, so a character counts once, at its lead byte. At size
    // 20, one Latin letter and one CJK character give 10 + 20 = 30.
    for (const char c : text_) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            width += fontSize_ * 0.5f;
        } else if ((byte & 0xC0) == 0xC0) {
            width += fontSize_;
        }
    }
    setContentSize(Size(width, text_.empty() ? 0 : fontSize_ * 1.2f));
}

}  // namespace engine::ui
