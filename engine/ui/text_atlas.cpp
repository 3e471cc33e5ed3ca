/*
 * Sizes a fixed-width glyph string by multiplying its length by the glyph width; init() and
 * setProperty() both lead to setString().
 */
#include "engine/ui/text_atlas.h"

namespace engine::ui {

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile,
                             float itemWidth, float itemHeight, char startChar) {
    return createWithInit<TextAtlas>(text, charMapFile, itemWidth, itemHeight, startChar);
}

bool TextAtlas::init(const std::string& text, const std::string& charMapFile, float itemWidth,
                     float itemHeight, char startChar) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setProperty(text, charMapFile, itemWidth, itemHeight, startChar);
    return true;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile,
                            float itemWidth, float itemHeight, char startChar) {
    charMapFile_ = charMapFile;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    // Must follow the assignments above, since the size is computed from the new glyph measures.
    setString(text);
}

void TextAtlas::setString(const std::string& text) {
    text_ = text;
    // Counts bytes: "2024" with glyphs 14 wide gives 56. An empty string has no width but keeps
    // the glyph height.
    setContentSize(Size(itemWidth_ * static_cast<float>(text_.size()), itemHeight_));
}

}  // namespace engine::ui
