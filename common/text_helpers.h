#pragma once

#include <sstream>
#include <string>

// Decimal text of a number as an output string stream writes it ("-" for negatives, no grouping).
template <typename T>
std::string to_string_platform(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Texts in the code are UTF-8 already: a copy ("" for a null pointer).
template <>
inline std::string to_string_platform<const char*>(const char* const& text) {
    return text != nullptr ? std::string(text) : std::string();
}

// A copy of the UTF-8 text ("" for a null pointer); nothing is converted.
std::string unicode2Utf8(const char* text);
