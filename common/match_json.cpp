/*
 * Parses match frames and reads their members without failing on odd content. The readers go
 * through findMember, and those that accept numbers in strings share decimalPrefix, so a frame
 * with missing or mistyped members yields zeros and empty texts.
 */
#include "common/match_json.h"

#include <climits>

#include "common/json_depth.h"
#include "engine/base/log.h"

namespace {

using rapidjson::Value;

// A fixed set, so the result does not depend on the locale as isspace does.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

bool parseMatchJson(const std::string& text, rapidjson::Document& doc) {
    parseWithoutDeepRecursion(doc, text.c_str());
    if (doc.HasParseError()) {
        engine::log("json parse error : %d", static_cast<int>(doc.GetParseError()));
        return false;
    }
    return true;
}

int decimalPrefix(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    const char* c = text;
    while (isBlank(*c)) {
        ++c;
    }
    const bool negative = *c == '-';
    if (*c == '-' || *c == '+') {
        ++c;
    }
    long long value = 0;
    for (; *c >= '0' && *c <= '9'; ++c) {
        // Stops growing past 2147483648 but still consumes the digits, so long long cannot
        // overflow. "-2147483648" stays exact, "99999999999" ends as INT_MAX and " -12ab" as -12.
        if (value <= static_cast<long long>(INT_MAX) + 1) {
            value = value * 10 + (*c - '0');
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

const Value* findMember(const Value& object, const char* name) {
    // FindMember asserts on a value that is not an object.
    if (!object.IsObject()) {
        return nullptr;
    }
    const auto it = object.FindMember(name);
    // Points into the document and is valid only while that is alive and unchanged.
    return it == object.MemberEnd() ? nullptr : &it->value;
}

int intMember(const Value& object, const char* name) {
    const Value* value = findMember(object, name);
    // IsInt rejects 1.0 and 3000000000, which both read as 0.
    return value != nullptr && value->IsInt() ? value->GetInt() : 0;
}

int intOrDecimalMember(const Value& object, const char* name) {
    const Value* value = findMember(object, name);
    if (value != nullptr && value->IsString()) {
        return decimalPrefix(value->GetString());
    }
    return value != nullptr && value->IsInt() ? value->GetInt() : 0;
}

int decimalStringMember(const Value& object, const char* name) {
    const Value* value = findMember(object, name);
    return value != nullptr && value->IsString() ? decimalPrefix(value->GetString()) : 0;
}

std::string stringMember(const Value& object, const char* name) {
    const Value* value = findMember(object, name);
    if (value == nullptr || !value->IsString()) {
        return std::string();
    }
    return std::string(value->GetString(), value->GetStringLength());
}
