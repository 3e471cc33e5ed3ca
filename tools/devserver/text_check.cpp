/*
 * Checks text for well-formed UTF-8 by decoding it sequence by sequence. utf8SequenceAt() does the
 * decoding, validUtf8() walks a string with it, and the uid and JSON checks build on that walk.
 */
#include "devserver/text_check.h"

namespace devserver {

// Needs at < text.size(); at the end itself the terminating NUL would count as a one-byte
// sequence.
size_t utf8SequenceAt(const std::string& text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    unsigned long cp = 0;
    // Leads 0xc0 and 0xc1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        cp = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        cp = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80)
            return 0;
        cp = (cp << 6) | (byte(at + i) & 0x3f);
    }
    const unsigned long smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    // Bytes ED B0 80 decode to 0xd, 0x370, then 0xdc00, a surrogate, so the result is 0.
    if (cp < smallest || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))
        return 0;
    return length;
}

bool validUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const size_t n = utf8SequenceAt(text, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

bool validUid(const std::string& uid) {
    if (uid.empty() || uid.size() > 64 || !validUtf8(uid))
        return false;
    for (const char c : uid) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

// Recurses through arrays and objects; numbers, booleans and null fall through to true.
bool validStrings(const rapidjson::Value& value) {
    if (value.IsString())
        return validUtf8(std::string(value.GetString(), value.GetStringLength()));
    if (value.IsArray()) {
        for (const auto& v : value.GetArray()) {
            if (!validStrings(v))
                return false;
        }
    }
    if (value.IsObject()) {
        for (const auto& m : value.GetObject()) {
            if (!validStrings(m.name) || !validStrings(m.value))
                return false;
        }
    }
    return true;
}

}  // namespace devserver
