#pragma once

#include <string>

#include "engine/node.h"

namespace engine {

class Texture;

// Text drawn from a glyph picture: a row of equal cells, the first showing `startChar`.
class DigitLabel : public Node {
public:
    // Null when the glyph picture cannot be loaded.
    static DigitLabel* create(const std::string& text, const std::string& glyphFile, int itemWidth,
                              int itemHeight, char startChar);
    ~DigitLabel() override;
    using Node::init;
    bool init(const std::string& text, const std::string& glyphFile, int itemWidth, int itemHeight,
              char startChar);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getGlyphFile() const { return glyphFile_; }
    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }
    char getStartChar() const { return startChar_; }
    // Cell of each character in the glyph picture (-1 for one it does not hold).
    int glyphIndex(char c) const;

    DigitLabel() = default;

private:
    std::string text_;
    std::string glyphFile_;
    Texture* texture_ = nullptr;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    char startChar_ = '0';
};

}  // namespace engine
