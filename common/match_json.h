#pragma once

#include <rapidjson/document.h>

#include <string>

// Reading the match server's frames: a parse that a hostile nesting depth cannot overflow, and
// members that read as 0 or "" when missing or of another type.

// Default flags; false, with the parser's error number logged, when the text does not parse.
bool parseMatchJson(const std::string& text, rapidjson::Document& doc);

// Like atoi (blanks, one sign, the leading digits; 0 without digits), but clamped to the int
// range instead of overflowing.
int decimalPrefix(const char* text);

// The member, or null when `object` is not an object or has no such member.
const rapidjson::Value* findMember(const rapidjson::Value& object, const char* name);
// A JSON integer in the int range; otherwise 0.
int intMember(const rapidjson::Value& object, const char* name);
// A JSON integer, or a string holding a decimal number (read by decimalPrefix); otherwise 0.
int intOrDecimalMember(const rapidjson::Value& object, const char* name);
// A string only (read by decimalPrefix); otherwise 0.
int decimalStringMember(const rapidjson::Value& object, const char* name);
// A JSON string; otherwise "".
std::string stringMember(const rapidjson::Value& object, const char* name);
