#pragma once

#include <string>

#include "engine/node.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// Text in a system font. Its size is estimated from the text: a full-width character (Chinese)
// is one font size wide, a narrow one half of that; lines are 1.2 font sizes high.
class Label : public Node {
public:
    static Label* createWithSystemFont(const std::string& text, const std::string& font,
                                       float fontSize);
    using Node::init;
    bool init(const std::string& text, const std::string& font, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getSystemFontName() const { return font_; }
    float getSystemFontSize() const { return fontSize_; }
    void setSystemFontSize(float size);
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    void setHorizontalAlignment(TextHAlignment a) { hAlign_ = a; }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(TextVAlignment a) { vAlign_ = a; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    // A fixed box (0 x 0: follow the text).
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }

    Label();

private:
    void updateSize();

    std::string text_;
    std::string font_;
    float fontSize_ = 12;
    Color4B textColor_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    Size dimensions_;
};

}  // namespace engine
