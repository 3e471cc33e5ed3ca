#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

namespace engine {

struct TextPosition {
    size_t line = 1;    // from 1
    size_t column = 1;  // from 1, in characters (UTF-8 continuation bytes do not count)
};

// Where a byte offset falls in a text, for error messages that a person can act on.
TextPosition textPositionAt(std::string_view text, size_t offset);

// "line L, column C: <rapidjson's message>" for a failed parse of text.
std::string describeParseError(const rapidjson::Document& document, std::string_view text);

}  // namespace engine
