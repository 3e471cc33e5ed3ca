/*
 * Percent-encodes a string byte by byte, so a multi-byte UTF-8 character becomes several escapes.
 */
#include "common/url_encode.h"

namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string urlEncodeValue(const std::string& value) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        // Where char is signed, bytes from 0x80 up would be negative and index outside hex.
        const auto byte = static_cast<unsigned char>(c);
        if (isUnreserved(byte)) {
            out += c;
        } else {
            out += '%';
            // High half first: '&' is 0x26 and becomes "%26".
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
    }
    return out;
}
