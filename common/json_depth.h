#pragma once

#include <rapidjson/document.h>

// rapidjson's default parser recurses once per nesting level, so a hostile text nested deep
// enough would overflow the stack. Such texts take the iterative parser instead; everything
// shallower goes through the default parser and keeps its error codes.

// Whether the brackets outside strings ever open more than `limit` levels.
bool nestedDeeperThan(const char* text, int limit);

// Parses the text (it ends at its first NUL byte) with the default flags, or with the iterative
// parser when it nests too deep for the default one.
void parseWithoutDeepRecursion(rapidjson::Document& doc, const char* text);
