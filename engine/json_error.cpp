#include "engine/json_error.h"

#include <rapidjson/error/en.h>

namespace engine {

TextPosition textPositionAt(std::string_view text, size_t offset) {
    TextPosition position;
    const size_t end = offset < text.size() ? offset : text.size();
    for (size_t i = 0; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++position.line;
            position.column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++position.column;
        }
    }
    return position;
}

std::string describeParseError(const rapidjson::Document& document, std::string_view text) {
    const TextPosition at = textPositionAt(text, document.GetErrorOffset());
    return "line " + std::to_string(at.line) + ", column " + std::to_string(at.column) + ": " +
           rapidjson::GetParseError_En(document.GetParseError());
}

}  // namespace engine
