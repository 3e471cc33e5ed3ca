/*
 * Turns the JSON text of a skeleton or an atlas into plain structs, checking each member as it is
 * read. Both entry points check the root, fill a local result and move it to the caller's out once
 * everything has passed, so a failed parse leaves out as it was. The first fault ends the parse: a
 * helper writes error and returns false, and its callers pass that up unchanged.
 */
#include "engine/armature/skeleton_file_parser.h"

#include <cmath>

#include <rapidjson/document.h>

#include "engine/json_error.h"

namespace engine::armature {

namespace {

using Value = rapidjson::Value;

// The text in what becomes the prefix of the message: a fixed word for the root, the parent's path
// for anything below it.
bool readName(const Value& object, const char* what, std::string& out, std::string& error) {
    const Value::ConstMemberIterator it = object.FindMember("name");
    if (it == object.MemberEnd() || !it->value.IsString() || it->value.GetStringLength() == 0) {
        error = std::string(what) + ": \"name\" must be a non-empty string";
        return false;
    }
    out = it->value.GetString();
    return true;
}

// Accepts 0 to 1e6 inclusive and leaves out untouched on refusal. IsNumber has to come first,
// because GetDouble asserts on other types.
bool readNumber(const Value& v, float& out) {
    if (!v.IsNumber() || !std::isfinite(v.GetDouble()) || v.GetDouble() < 0 ||
        v.GetDouble() > 1e6) {
        return false;
    }
    out = static_cast<float>(v.GetDouble());
    return true;
}

bool parseDocument(std::string_view text, rapidjson::Document& document, std::string& error) {
    // The iterative parser does not recurse, so deeply nested input cannot exhaust the call stack.
    // The length is passed because a string_view need not end in a null.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        error = describeParseError(document, text);
        return false;
    }
    // An array or a bare number is valid JSON too, but FindMember may only be called on an object.
    if (!document.IsObject()) {
        error = "the file must hold one object";
        return false;
    }
    return true;
}

bool parseAnimation(const Value& v, const std::string& where, AnimationData& out,
                    std::string& error) {
    if (!v.IsObject()) {
        error = where + ": an animation must be an object";
        return false;
    }
    if (!readName(v, where.c_str(), out.name, error)) {
        return false;
    }
    const Value::ConstMemberIterator it = v.FindMember("duration");
    // Zero passes readNumber, so it is refused here. The test is on the stored float: 1e-60 is
    // above 0 as a double but rounds to 0 in out.duration.
    if (it == v.MemberEnd() || !readNumber(it->value, out.duration) || out.duration <= 0) {
        error = where + "/" + out.name + ": \"duration\" must be a number of seconds above 0";
        return false;
    }
    return true;
}

bool parseArmature(const Value& v, const std::string& where, ArmatureData& out,
                   std::string& error) {
    if (!v.IsObject()) {
        error = where + ": an armature must be an object";
        return false;
    }
    if (!readName(v, where.c_str(), out.name, error)) {
        return false;
    }
    // For armature "body" in skeleton "hero" this is "hero/body", and a bad duration in its
    // animation "walk" is reported under "hero/body/walk".
    const std::string path = where + "/" + out.name;
    const Value::ConstMemberIterator size = v.FindMember("size");
    // The size is optional: without it the armature keeps 0 by 0. When present it must be right,
    // and the length is tested before s[0] and s[1] are touched.
    if (size != v.MemberEnd()) {
        const Value& s = size->value;
        if (!s.IsArray() || s.Size() != 2 || !readNumber(s[0], out.size.width) ||
            !readNumber(s[1], out.size.height)) {
            error = path + ": \"size\" must be an array of two numbers of at least 0";
            return false;
        }
    }
    const Value::ConstMemberIterator animations = v.FindMember("animation");
    if (animations == v.MemberEnd() || !animations->value.IsArray() || animations->value.Empty()) {
        error = path + ": \"animation\" must be a non-empty array";
        return false;
    }
    for (const Value& a : animations->value.GetArray()) {
        AnimationData animation;
        if (!parseAnimation(a, path, animation, error)) {
            return false;
        }
        out.animations.push_back(std::move(animation));
    }
    return true;
}

}  // namespace

bool SkeletonFileParser::parseSkeleton(std::string_view text, SkeletonData& out,
                                       std::string& error) {
    rapidjson::Document document;
    if (!parseDocument(text, document, error)) {
        return false;
    }
    SkeletonData result;
    if (!readName(document, "skeleton", result.name, error)) {
        return false;
    }
    const Value::ConstMemberIterator armatures = document.FindMember("armature");
    if (armatures == document.MemberEnd() || !armatures->value.IsArray() ||
        armatures->value.Empty()) {
        error = result.name + ": \"armature\" must be a non-empty array";
        return false;
    }
    // Repeated names are not refused; both armatures are kept and findArmature returns the earlier
    // one.
    for (const Value& a : armatures->value.GetArray()) {
        ArmatureData armature;
        if (!parseArmature(a, result.name, armature, error)) {
            return false;
        }
        result.armatures.push_back(std::move(armature));
    }
    // This replaces every field of out, path included, so a caller that wants path filled has to
    // set it after the parse.
    out = std::move(result);
    return true;
}

bool SkeletonFileParser::parseAtlas(std::string_view text, AtlasData& out, std::string& error) {
    rapidjson::Document document;
    if (!parseDocument(text, document, error)) {
        return false;
    }
    AtlasData result;
    if (!readName(document, "atlas", result.name, error)) {
        return false;
    }
    const Value::ConstMemberIterator image = document.FindMember("imagePath");
    if (image == document.MemberEnd() || !image->value.IsString()) {
        error = result.name + ": \"imagePath\" must be a string";
        return false;
    }
    result.imagePath = image->value.GetString();
    const Value::ConstMemberIterator width = document.FindMember("width");
    const Value::ConstMemberIterator height = document.FindMember("height");
    // Unlike an armature's size, both members are required here, though 0 is accepted.
    if (width == document.MemberEnd() || height == document.MemberEnd() ||
        !readNumber(width->value, result.size.width) ||
        !readNumber(height->value, result.size.height)) {
        error = result.name + ": \"width\" and \"height\" must be numbers of at least 0";
        return false;
    }
    out = std::move(result);
    return true;
}

}  // namespace engine::armature
