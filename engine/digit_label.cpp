/*
 * Holds a text with its glyph texture and works out the label's size and each character's cell
 * from a fixed cell size. init comes first: it takes the texture reference that the destructor
 * gives back and sets the cell size the other methods use.
 */
#include "engine/digit_label.h"

#include "engine/base/log.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"

namespace engine {

DigitLabel* DigitLabel::create(const std::string& text, const std::string& glyphFile, int itemWidth,
                               int itemHeight, char startChar) {
    return createWithInit<DigitLabel>(text, glyphFile, itemWidth, itemHeight, startChar);
}

DigitLabel::~DigitLabel() {
    if (texture_ != nullptr) {
        texture_->release();
    }
}

bool DigitLabel::init(const std::string& text, const std::string& glyphFile, int itemWidth,
                      int itemHeight, char startChar) {
    // glyphIndex divides by the width, so zero must not get through.
    if (itemWidth <= 0 || itemHeight <= 0) {
        log("DigitLabel: bad cell size %d x %d", itemWidth, itemHeight);
        return false;
    }
    Texture* texture = TextureCache::getInstance()->addImage(glyphFile);
    if (texture == nullptr) {
        return false;
    }
    texture->retain();
    texture_ = texture;
    glyphFile_ = glyphFile;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    setString(text);
    return true;
}

void DigitLabel::setString(const std::string& text) {
    text_ = text;
    // One cell per byte: five digits in 20 x 30 cells give 100 x 30.
    setContentSize(Size(static_cast<float>(itemWidth_) * static_cast<float>(text_.size()),
                        static_cast<float>(itemHeight_)));
}

int DigitLabel::glyphIndex(char c) const {
    if (texture_ == nullptr) {
        return -1;
    }
    const int cells = texture_->getPixelsWide() / itemWidth_;
    // With '0' as the start and 10 cells, '7' gives 55 - 48 = 7, while ':' gives 10 and so -1.
    const int index = static_cast<int>(static_cast<unsigned char>(c)) -
                      static_cast<int>(static_cast<unsigned char>(startChar_));
    return index >= 0 && index < cells ? index : -1;
}

}  // namespace engine
