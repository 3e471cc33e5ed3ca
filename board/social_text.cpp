/*
 * Filters a peer's text byte by byte, so a three-byte UTF-8 character becomes three question
 * marks.
 */
#include "board/social_text.h"

namespace socialText {

std::string forLog(const std::string& text) {
    constexpr size_t kLimit = 16;
    std::string shown;
    for (size_t i = 0; i < text.size() && i < kLimit; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        shown += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    }
    // The dots come on top of the limit, so the result can reach 19 characters.
    if (text.size() > kLimit) {
        shown += "...";
    }
    return shown;
}

}  // namespace socialText
