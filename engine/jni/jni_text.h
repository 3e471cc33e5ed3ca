#pragma once

#include <string>

namespace engine {

// Java strings are UTF-16. Proper UTF-8 joins each surrogate pair into one four-byte sequence; a
// lone surrogate becomes U+FFFD.
std::string utf16ToUtf8(const std::u16string& text);

// Standard UTF-8, and Java's modified form too (surrogates written as three-byte sequences,
// NUL as C0 80). Malformed bytes become U+FFFD.
std::u16string utf8ToUtf16(const std::string& text);

// Java's modified UTF-8: what JNI's GetStringUTFChars hands out.
std::string utf16ToModifiedUtf8(const std::u16string& text);

}  // namespace engine
