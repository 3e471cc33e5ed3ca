/*
 * Turns JSON text into a tree of node descriptions, refusing the whole text at the first fault.
 * The text is parsed into a rapidjson document, then one Reader walks it from the root, calling
 * itself for the children. At each node it settles the path, the kind and the permitted member
 * names before it reads values, because error texts, defaults and the meaning of "direction"
 * depend on them. The small readers share a convention: an absent member succeeds and leaves the
 * default, a bad one writes the error and returns false. That false travels straight up to parse,
 * which hands over the tree only when the walk succeeds.
 */
#include "engine/ui/scene_file_parser.h"

#include <cmath>
#include <vector>

#include <rapidjson/document.h>

#include "engine/json_error.h"

namespace engine::ui {

namespace {

using Value = rapidjson::Value;

// Members every node may carry.
constexpr const char* kCommonMembers[] = {"kind",   "name",  "tag",      "position", "anchor",
                                          "size",   "scale", "rotation", "visible",  "opacity",
                                          "zOrder", "color", "children"};
// Accepted on top of the common members, but only for kinds that isWidgetKind confirms.
constexpr const char* kWidgetMembers[] = {"enabled", "touchEnabled", "bright"};

// Lists the members a kind accepts beyond the common and widget ones. The lists are function
// statics, so the returned reference stays valid after the call. A member that gets a new reader
// in Reader::node must also be listed here or in the shared arrays, or allowed() refuses it before
// the reader runs.
const std::vector<std::string>& kindMembers(NodeKind kind) {
    static const std::vector<std::string> none;
    static const std::vector<std::string> picture = {"picture"};
    static const std::vector<std::string> button = {"picture", "pressed", "disabled", "text",
                                                    "fontSize"};
    static const std::vector<std::string> text = {"text", "fontSize"};
    static const std::vector<std::string> atlasText = {"picture", "text", "itemSize", "startChar"};
    static const std::vector<std::string> loadingBar = {"picture", "percent", "direction"};
    static const std::vector<std::string> scrollView = {"picture", "innerSize", "direction"};
    switch (kind) {
        case NodeKind::Node:
            return none;
        case NodeKind::Sprite:
        case NodeKind::ImageView:
        case NodeKind::Layout:
        case NodeKind::PageView:
        case NodeKind::Particle:
            return picture;
        case NodeKind::Button:
            return button;
        case NodeKind::Text:
            return text;
        case NodeKind::AtlasText:
            return atlasText;
        case NodeKind::LoadingBar:
            return loadingBar;
        case NodeKind::ScrollView:
            return scrollView;
    }
    // Reached for a kind value without a case above; such a kind gets no members of its own.
    return none;
}

// Carries the error target and the current path through the recursive walk, so the value readers
// need just the JSON value, the member name and the output.
class Reader {
public:
    // Keeps a reference, so the string must outlive the reader.
    explicit Reader(std::string& error) : error_(error) {}

    // Fills out from one JSON object and then recurses into its children. index is the position
    // among the siblings, used to label a node without a name. On false, out may be partly filled
    // and must be discarded.
    bool node(const Value& value, const std::string& parentPath, size_t index, int depth,
              NodeDescription& out) {
        // The root has no parent and so no leading slash. A root named "Scene" whose third child
        // is unnamed gives "Scene/#2" for that child, as indexes count from 0.
        std::string path = parentPath.empty() ? std::string() : parentPath + "/";
        if (!value.IsObject()) {
            return fail(path + "#" + std::to_string(index), "a node must be an object");
        }
        const Value::ConstMemberIterator nameIt = value.FindMember("name");
        // The name is needed early for the path. One of the wrong type falls back to the index
        // here and is refused later, when the string reader reaches it.
        if (nameIt != value.MemberEnd() && nameIt->value.IsString()) {
            path += nameIt->value.GetString();
        } else {
            path += "#" + std::to_string(index);
        }
        // The root has depth 0, so depth 64 still passes and 65 is refused. The check comes before
        // the recursion into children, which bounds the stack this walk uses.
        if (depth > SceneFileParser::kMaxDepth) {
            return fail(path, "nodes nested deeper than " +
                                  std::to_string(SceneFileParser::kMaxDepth) + " levels");
        }
        // bad() reports with path_, so it has to be set before the first value reader runs.
        path_ = path;

        const Value::ConstMemberIterator kindIt = value.FindMember("kind");
        if (kindIt == value.MemberEnd() || !kindIt->value.IsString()) {
            return fail(path, "\"kind\" must be a string");
        }
        const std::string kind = kindIt->value.GetString();
        if (!kindFromName(kind, out.kind)) {
            return fail(path, "unknown kind \"" + kind + "\"");
        }
        // Refusing unknown names turns a typo such as "postion" into an error instead of a
        // silently kept default.
        for (Value::ConstMemberIterator m = value.MemberBegin(); m != value.MemberEnd(); ++m) {
            if (!allowed(out.kind, m->name.GetString())) {
                return fail(path, "unknown member \"" + std::string(m->name.GetString()) +
                                      "\" for kind \"" + kind + "\"");
            }
        }
        // These defaults depend on the kind, so they are set after it is known and before the
        // readers, which overwrite them only when the file has the member.
        out.anchor = defaultAnchor(out.kind);
        out.touchEnabled = defaultTouchEnabled(out.kind);

        // The chain stops at the first reader that fails, so the error names that member and is
        // not overwritten by a later one.
        if (!string(value, "name", out.name) || !integer(value, "tag", out.tag) ||
            !vec2(value, "position", out.position) || !vec2(value, "anchor", out.anchor) ||
            !scale(value, out) || !number(value, "rotation", out.rotation) ||
            !boolean(value, "visible", out.visible) || !opacity(value, out) ||
            !integer(value, "zOrder", out.zOrder) || !color(value, out) ||
            !string(value, "picture", out.picture) ||
            !string(value, "pressed", out.pressedPicture) ||
            !string(value, "disabled", out.disabledPicture) || !string(value, "text", out.text) ||
            !number(value, "fontSize", out.fontSize) || !size(value, "itemSize", out.itemSize) ||
            !startChar(value, out) || !percent(value, out) ||
            !size(value, "innerSize", out.innerSize) || !direction(value, out) ||
            !boolean(value, "enabled", out.enabled) ||
            !boolean(value, "touchEnabled", out.touchEnabled) ||
            !boolean(value, "bright", out.bright)) {
            return false;
        }
        // "size" is read apart from the chain because its presence matters too: hasSize tells the
        // loader whether the file gave a size.
        if (value.HasMember("size")) {
            if (!size(value, "size", out.size)) {
                return false;
            }
            out.hasSize = true;
        } else if (out.kind == NodeKind::ScrollView) {
            // A scroll view without "size" takes that of its content. hasSize stays false, so code
            // that uses the size must check for the kind as well.
            out.size = out.innerSize;
        }
        // The reverse case: with "size" [300, 200] and no "innerSize", both end up 300 by 200.
        // This must follow the block above, which settles out.size.
        if (out.kind == NodeKind::ScrollView && !value.HasMember("innerSize")) {
            out.innerSize = out.size;
        }

        const Value::ConstMemberIterator childrenIt = value.FindMember("children");
        if (childrenIt == value.MemberEnd()) {
            return true;
        }
        if (!childrenIt->value.IsArray()) {
            return fail(path, "\"children\" must be an array");
        }
        const Value& children = childrenIt->value;
        // Sized once before the loop, so the reference passed for each child stays valid while its
        // subtree is read.
        out.children.resize(children.Size());
        for (rapidjson::SizeType i = 0; i < children.Size(); ++i) {
            // The recursion replaces path_ with the child's path. Members of this node therefore
            // have to be read before this loop; afterwards bad() would blame a descendant.
            if (!node(children[i], path, i, depth + 1, out.children[i])) {
                return false;
            }
        }
        return true;
    }

private:
    // Looks through the common names, then the widget names, then the kind's own. "percent" passes
    // for a LoadingBar but not for a Text.
    static bool allowed(NodeKind kind, const char* member) {
        const std::string m = member;
        for (const char* c : kCommonMembers) {
            if (m == c) {
                return true;
            }
        }
        if (isWidgetKind(kind)) {
            for (const char* c : kWidgetMembers) {
                if (m == c) {
                    return true;
                }
            }
        }
        for (const std::string& c : kindMembers(kind)) {
            if (m == c) {
                return true;
            }
        }
        return false;
    }

    // Returns false so that callers can report and leave in one statement.
    bool fail(const std::string& path, const std::string& message) {
        error_ = path + ": " + message;
        return false;
    }
    bool bad(const char* member, const char* expected) {
        return fail(path_, "\"" + std::string(member) + "\" must be " + expected);
    }

    bool string(const Value& v, const char* member, std::string& out) {
        const Value::ConstMemberIterator it = v.FindMember(member);
        if (it == v.MemberEnd()) {
            return true;
        }
        if (!it->value.IsString()) {
            return bad(member, "a string");
        }
        // Assigning with the length keeps any zero character inside the string, which a plain C
        // string copy would cut off.
        out.assign(it->value.GetString(), it->value.GetStringLength());
        return true;
    }
    bool integer(const Value& v, const char* member, int& out) {
        const Value::ConstMemberIterator it = v.FindMember(member);
        if (it == v.MemberEnd()) {
            return true;
        }
        // IsInt refuses fractions, numbers written like 3.0 and values outside the range of int.
        if (!it->value.IsInt()) {
            return bad(member, "an integer");
        }
        out = it->value.GetInt();
        return true;
    }
    // Leaves out untouched on failure. The limit of 1e9 in either direction keeps the narrowing
    // within what a float can represent, though large values may be rounded.
    static bool toFloat(const Value& v, float& out) {
        if (!v.IsNumber()) {
            return false;
        }
        const double d = v.GetDouble();
        if (!std::isfinite(d) || std::fabs(d) > 1e9) {
            return false;
        }
        out = static_cast<float>(d);
        return true;
    }
    bool number(const Value& v, const char* member, float& out) {
        const Value::ConstMemberIterator it = v.FindMember(member);
        if (it == v.MemberEnd()) {
            return true;
        }
        if (!toFloat(it->value, out)) {
            return bad(member, "a number");
        }
        return true;
    }
    bool boolean(const Value& v, const char* member, bool& out) {
        const Value::ConstMemberIterator it = v.FindMember(member);
        if (it == v.MemberEnd()) {
            return true;
        }
        if (!it->value.IsBool()) {
            return bad(member, "true or false");
        }
        out = it->value.GetBool();
        return true;
    }
    // Both numbers are converted into locals first, so [10, "x"] is refused without changing a.
    bool pair(const Value& v, const char* member, float& a, float& b) {
        const Value::ConstMemberIterator it = v.FindMember(member);
        if (it == v.MemberEnd()) {
            return true;
        }
        const Value& p = it->value;
        float x = 0;
        float y = 0;
        if (!p.IsArray() || p.Size() != 2 || !toFloat(p[0], x) || !toFloat(p[1], y)) {
            return bad(member, "an array of two numbers");
        }
        a = x;
        b = y;
        return true;
    }
    bool vec2(const Value& v, const char* member, Vec2& out) {
        return pair(v, member, out.x, out.y);
    }
    bool size(const Value& v, const char* member, Size& out) {
        // Works on a copy: an absent member hands the old value back, and a negative one is
        // refused before out changes.
        Size s = out;
        if (!pair(v, member, s.width, s.height)) {
            return false;
        }
        if (s.width < 0 || s.height < 0) {
            return bad(member, "two numbers of at least 0");
        }
        out = s;
        return true;
    }
    // A single number sets both axes, so 2 means (2, 2), while [2, 0.5] sets them apart. Negative
    // factors are accepted, unlike in size.
    bool scale(const Value& v, NodeDescription& out) {
        const Value::ConstMemberIterator it = v.FindMember("scale");
        if (it == v.MemberEnd()) {
            return true;
        }
        float s = 0;
        if (toFloat(it->value, s)) {
            out.scaleX = out.scaleY = s;
            return true;
        }
        if (it->value.IsArray()) {
            return pair(v, "scale", out.scaleX, out.scaleY);
        }
        return bad("scale", "a number or an array of two numbers");
    }
    bool opacity(const Value& v, NodeDescription& out) {
        const Value::ConstMemberIterator it = v.FindMember("opacity");
        if (it == v.MemberEnd()) {
            return true;
        }
        // IsUint already excludes negatives and fractions, and the upper bound makes the cast to
        // uint8_t lossless.
        if (!it->value.IsUint() || it->value.GetUint() > 255) {
            return bad("opacity", "an integer from 0 to 255");
        }
        out.opacity = static_cast<uint8_t>(it->value.GetUint());
        return true;
    }
    bool color(const Value& v, NodeDescription& out) {
        const Value::ConstMemberIterator it = v.FindMember("color");
        if (it == v.MemberEnd()) {
            return true;
        }
        const Value& c = it->value;
        if (!c.IsArray() || c.Size() != 3) {
            return bad("color", "an array of three integers from 0 to 255");
        }
        uint8_t rgb[3];
        for (rapidjson::SizeType i = 0; i < 3; ++i) {
            if (!c[i].IsUint() || c[i].GetUint() > 255) {
                return bad("color", "an array of three integers from 0 to 255");
            }
            rgb[i] = static_cast<uint8_t>(c[i].GetUint());
        }
        out.color = Color3B(rgb[0], rgb[1], rgb[2]);
        return true;
    }
    bool startChar(const Value& v, NodeDescription& out) {
        const Value::ConstMemberIterator it = v.FindMember("startChar");
        if (it == v.MemberEnd()) {
            return true;
        }
        const Value& c = it->value;
        // The length counts bytes, so a character that UTF-8 encodes in several bytes fails it.
        // The second test refuses a lone byte outside ASCII, which the parse flags used here do
        // not check for.
        if (!c.IsString() || c.GetStringLength() != 1 ||
            static_cast<unsigned char>(c.GetString()[0]) >= 0x80) {
            return bad("startChar", "one ASCII character");
        }
        out.startChar = c.GetString()[0];
        return true;
    }
    bool percent(const Value& v, NodeDescription& out) {
        const Value::ConstMemberIterator it = v.FindMember("percent");
        if (it == v.MemberEnd()) {
            return true;
        }
        float p = 0;
        if (!toFloat(it->value, p) || p < 0 || p > 100) {
            return bad("percent", "a number from 0 to 100");
        }
        out.percent = p;
        return true;
    }
    // The permitted words depend on out.kind, so the kind must be set first. Kinds without a
    // direction never get here with the member present, because allowed() has refused it.
    bool direction(const Value& v, NodeDescription& out) {
        const Value::ConstMemberIterator it = v.FindMember("direction");
        if (it == v.MemberEnd()) {
            return true;
        }
        // A value that is not a string becomes empty, matches no word and ends in the same error
        // as a wrong word.
        const std::string d = it->value.IsString() ? it->value.GetString() : "";
        if (out.kind == NodeKind::LoadingBar) {
            if (d == "leftToRight") {
                out.barDirection = BarDirection::LeftToRight;
            } else if (d == "rightToLeft") {
                out.barDirection = BarDirection::RightToLeft;
            } else {
                return bad("direction", "\"leftToRight\" or \"rightToLeft\"");
            }
            return true;
        }
        if (d == "vertical") {
            out.scrollDirection = ScrollDirection::Vertical;
        } else if (d == "horizontal") {
            out.scrollDirection = ScrollDirection::Horizontal;
        } else if (d == "both") {
            out.scrollDirection = ScrollDirection::Both;
        } else {
            return bad("direction", "\"vertical\", \"horizontal\" or \"both\"");
        }
        return true;
    }

    std::string& error_;
    // Path of the node entered last, used by bad().
    std::string path_;
};

}  // namespace

bool SceneFileParser::parse(std::string_view text, NodeDescription& root, std::string& error) {
    rapidjson::Document document;
    // Iterative: a hostile file cannot exhaust the stack while rapidjson reads it.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        error = describeParseError(document, text);
        return false;
    }
    // Built in a local and moved out at the end, so the caller's root keeps its old content when
    // reading fails.
    NodeDescription result;
    Reader reader(error);
    if (!reader.node(document, "", 0, 0, result)) {
        return false;
    }
    root = std::move(result);
    return true;
}

}  // namespace engine::ui
