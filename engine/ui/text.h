/*
 * Declares a label whose content size follows its string and font size until a fixed size is set.
 */
#pragma once

#include <string>

#include "engine/ui/widget.h"

namespace engine::ui {

// A system-font text.
class Text : public Widget {
public:
    static Text* create(const std::string& text = "", const std::string& fontName = "",
                        float fontSize = 20);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Also estimates the content size again, unless it is fixed.
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    const std::string& getFontName() const { return fontName_; }
    // Leaves the size alone, since colour plays no part in it.
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    // Keeps the size given here instead of following the text.
    void setFixedSize(const Size& size);

    using Widget::init;
    bool init(const std::string& text, const std::string& fontName, float fontSize);

private:
    void updateSize();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 20;
    Color4B textColor_;
    // Set by setFixedSize() and not cleared again, so later text changes keep that size.
    bool fixedSize_ = false;
};

}  // namespace engine::ui
