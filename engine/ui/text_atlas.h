/*
 * Declares a label of equally sized glyphs whose content size depends on its string length and
 * glyph measures.
 */
#pragma once

#include <string>

#include "engine/ui/widget.h"

namespace engine::ui {

// A digit string drawn from a glyph picture: glyphs of itemWidth x itemHeight in a row, the first
// being startChar.
class TextAtlas : public Widget {
public:
    // With the default measures the size stays zero by zero, whatever the text, until
    // setProperty() supplies others.
    static TextAtlas* create(const std::string& text = "", const std::string& charMapFile = "",
                             float itemWidth = 0, float itemHeight = 0, char startChar = '0');

    // Replaces the text and the glyph measures together, so the size is computed once from
    // matching values.
    void setProperty(const std::string& text, const std::string& charMapFile, float itemWidth,
                     float itemHeight, char startChar);
    // Recomputes the width from the current glyph measures.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getCharMapFile() const { return charMapFile_; }
    float getItemWidth() const { return itemWidth_; }
    float getItemHeight() const { return itemHeight_; }
    char getStartChar() const { return startChar_; }

    using Widget::init;
    bool init(const std::string& text, const std::string& charMapFile, float itemWidth,
              float itemHeight, char startChar);

private:
    std::string text_;
    std::string charMapFile_;
    float itemWidth_ = 0;
    float itemHeight_ = 0;
    // Kept for getStartChar(); the size does not depend on it.
    char startChar_ = '0';
};

}  // namespace engine::ui
