#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <string>

namespace devserver {

// Length of the well-formed UTF-8 sequence at text[at], or 0 when there is none: overlong
// forms, surrogates (U+D800 to U+DFFF) and code points past U+10FFFF are not well-formed.
size_t utf8SequenceAt(const std::string& text, size_t at);
bool validUtf8(const std::string& text);

// A uid a peer may name: 1 to 64 bytes of valid UTF-8 without control characters.
bool validUid(const std::string& uid);

// Every string of a parsed document, names included, is valid UTF-8. rapidjson's own check
// lets a lone surrogate escape ("\udc00") through as the bytes ED B0 80; this one does not.
bool validStrings(const rapidjson::Value& value);

}  // namespace devserver
