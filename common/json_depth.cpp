/*
 * Picks rapidjson's parser after a flat scan of the text, which uses no recursion itself.
 */
#include "common/json_depth.h"

namespace {

constexpr int kMaxRecursiveDepth = 512;

}  // namespace

bool nestedDeeperThan(const char* text, int limit) {
    int depth = 0;
    bool inString = false;
    for (const char* c = text; *c; ++c) {
        if (inString) {
            // Skips the escaped character, so \" does not end the string; testing c[1] keeps the
            // loop from stepping past the NUL.
            if (*c == '\\' && c[1]) {
                ++c;
            } else if (*c == '"') {
                inString = false;
            }
        } else if (*c == '"') {
            inString = true;
        } else if (*c == '[' || *c == '{') {
            // With limit 2, "[[" passes and the third "[" returns true at once.
            if (++depth > limit) {
                return true;
            }
        } else if (*c == ']' || *c == '}') {
            --depth;
        }
    }
    return false;
}

void parseWithoutDeepRecursion(rapidjson::Document& doc, const char* text) {
    if (nestedDeeperThan(text, kMaxRecursiveDepth)) {
        doc.Parse<rapidjson::kParseIterativeFlag>(text);
    } else {
        doc.Parse(text);
    }
}
