/*
 * Feeds JSON texts to SceneFileParser and checks the NodeDescription tree or the error text that
 * comes back. Accepted texts show how members map to fields and which defaults fill the gaps.
 * Refused ones fall into two groups: syntax errors are located by line and column, while bad
 * members are located by the path of their node. The last test covers the nesting limit.
 */
#include "engine/ui/scene_file_parser.h"

#include <string>

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

TEST(SceneFileParser, ReadsEveryMemberOfATree) {
    const char* text = R"({
  "kind": "node", "name": "Scene", "size": [750, 1334],
  "children": [
    {"kind": "button", "name": "back", "tag": 7, "position": [60, 1270], "anchor": [0, 1],
     "scale": [0.5, 2], "rotation": 90, "visible": false, "opacity": 128, "zOrder": 3,
     "picture": "skyRove/common/back.png", "pressed": "p.png", "disabled": "d.png",
     "text": "OK", "fontSize": 24, "enabled": false, "touchEnabled": false, "bright": false,
     "color": [1, 2, 3]},
    {"kind": "loadingBar", "name": "bar", "percent": 40, "direction": "rightToLeft"},
    {"kind": "scrollView", "name": "list", "size": [600, 400], "innerSize": [600, 1600],
     "direction": "horizontal"},
    {"kind": "atlasText", "name": "digits", "picture": "n.png", "itemSize": [20, 30],
     "startChar": "/", "text": "123"},
    {"kind": "sprite", "name": "s", "scale": 0.72}
  ]
})";
    NodeDescription root;
    std::string error;
    ASSERT_TRUE(SceneFileParser::parse(text, root, error)) << error;
    EXPECT_EQ(root.kind, NodeKind::Node);
    EXPECT_EQ(root.name, "Scene");
    EXPECT_TRUE(root.hasSize);
    EXPECT_EQ(root.size, Size(750, 1334));
    // A plain node without an "anchor" gets (0, 0), whereas the sprite at the end of the list gets
    // its centre, (0.5, 0.5).
    EXPECT_EQ(root.anchor, Vec2(0, 0));
    // Fatal on a mismatch, because the children are indexed below.
    ASSERT_EQ(root.children.size(), 5u);

    const NodeDescription& back = root.children[0];
    EXPECT_EQ(back.kind, NodeKind::Button);
    EXPECT_EQ(back.tag, 7);
    EXPECT_EQ(back.position, Vec2(60, 1270));
    EXPECT_EQ(back.anchor, Vec2(0, 1));
    // An array scales each axis on its own; a single number, like the sprite's 0.72, goes to both.
    EXPECT_FLOAT_EQ(back.scaleX, 0.5f);
    EXPECT_FLOAT_EQ(back.scaleY, 2);
    EXPECT_FLOAT_EQ(back.rotation, 90);
    EXPECT_FALSE(back.visible);
    EXPECT_EQ(back.opacity, 128);
    EXPECT_EQ(back.zOrder, 3);
    EXPECT_EQ(back.picture, "skyRove/common/back.png");
    EXPECT_EQ(back.pressedPicture, "p.png");
    EXPECT_EQ(back.disabledPicture, "d.png");
    EXPECT_EQ(back.text, "OK");
    EXPECT_FLOAT_EQ(back.fontSize, 24);
    EXPECT_FALSE(back.enabled);
    EXPECT_FALSE(back.touchEnabled);
    EXPECT_FALSE(back.bright);
    EXPECT_EQ(back.color, Color3B(1, 2, 3));
    // hasSize tells a size left out from one given in the file, so code using the tree need not
    // guess from the value.
    EXPECT_FALSE(back.hasSize);

    EXPECT_FLOAT_EQ(root.children[1].percent, 40);
    // "direction" is read by kind: a loading bar fills barDirection and a scroll view
    // scrollDirection, each with its own set of words.
    EXPECT_EQ(root.children[1].barDirection, BarDirection::RightToLeft);
    EXPECT_EQ(root.children[2].innerSize, Size(600, 1600));
    EXPECT_EQ(root.children[2].scrollDirection, ScrollDirection::Horizontal);
    // Not given in the text: a scroll view takes touches unless told otherwise.
    EXPECT_TRUE(root.children[2].touchEnabled);
    EXPECT_EQ(root.children[3].itemSize, Size(20, 30));
    EXPECT_EQ(root.children[3].startChar, '/');
    EXPECT_EQ(root.children[4].anchor, Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(root.children[4].scaleX, 0.72f);
    EXPECT_FLOAT_EQ(root.children[4].scaleY, 0.72f);
}

// Without an "innerSize" the content area is as large as the view, here 10 x 20.
TEST(SceneFileParser, ScrollViewWithoutInnerSizeTakesItsOwnSize) {
    NodeDescription root;
    std::string error;
    ASSERT_TRUE(SceneFileParser::parse(R"({"kind": "scrollView", "size": [10, 20]})", root, error));
    EXPECT_EQ(root.innerSize, Size(10, 20));
}

TEST(SceneFileParser, SyntaxErrorNamesLineAndColumn) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"{\n  \"kind\": \"node\",\n  \"name\": \"x\"\n  \"tag\": 1\n}", "line 4, column 3:"},
        {"{\"kind\": \"node\"", "line 1, column 16:"},
        {"", "line 1, column 1:"},
        // Column counts characters, so the two-byte letters before the fault count once each.
        {"{\"kind\": \"node\", \"name\": \"ééé\" x}", "line 1, column 32:"},
        {"{\"kind\": \"node\"} {}", "line 1, column 18:"},
    };
    for (const Case& c : cases) {
        NodeDescription root;
        std::string error;
        EXPECT_FALSE(SceneFileParser::parse(c.text, root, error)) << c.text;
        // rfind from position 0 matches just at the start, so this checks the prefix and leaves
        // the rest of the message free.
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.text << " -> " << error;
    }
}

TEST(SceneFileParser, BadMembersAreNamedWithTheNodePath) {
    struct Case {
        const char* text;
        const char* error;
    };
    // A path joins names with "/", and a node without a name appears as "#" and its index, the
    // root being "#0". The name is used even if "kind" is missing, as in "a: ...". Which members
    // are known depends on the kind, so "percent" is refused on a sprite but range-checked on a
    // loading bar. Several values sit just past a limit, such as opacity 256 and percent 101.
    const Case cases[] = {
        {R"({"kind": "window"})", "#0: unknown kind \"window\""},
        {R"({"name": "a"})", "a: \"kind\" must be a string"},
        {R"({"kind": "node", "name": "a", "children": [{"kind": "sprite", "name": "b",
           "percent": 3}]})",
         "a/b: unknown member \"percent\" for kind \"sprite\""},
        {R"({"kind": "node", "enabled": true})",
         "#0: unknown member \"enabled\" for kind \"node\""},
        {R"({"kind": "node", "children": [1]})", "#0/#0: a node must be an object"},
        {R"({"kind": "node", "position": [1]})",
         "#0: \"position\" must be an array of two numbers"},
        {R"({"kind": "node", "size": [-1, 2]})", "#0: \"size\" must be two numbers of at least 0"},
        {R"({"kind": "node", "opacity": 256})", "#0: \"opacity\" must be an integer from 0 to 255"},
        {R"({"kind": "node", "tag": 1.5})", "#0: \"tag\" must be an integer"},
        {R"({"kind": "node", "visible": 1})", "#0: \"visible\" must be true or false"},
        {R"({"kind": "node", "children": {}})", "#0: \"children\" must be an array"},
        {R"({"kind": "loadingBar", "percent": 101})",
         "#0: \"percent\" must be a number from 0 to 100"},
        {R"({"kind": "scrollView", "direction": "up"})",
         "#0: \"direction\" must be \"vertical\", \"horizontal\" or \"both\""},
        {R"({"kind": "atlasText", "startChar": "01"})",
         "#0: \"startChar\" must be one ASCII character"},
        {R"({"kind": "node", "color": [1, 2]})",
         "#0: \"color\" must be an array of three integers from 0 to 255"},
        {R"({"kind": "node", "scale": "big"})",
         "#0: \"scale\" must be a number or an array of two numbers"},
        {R"([])", "#0: a node must be an object"},
    };
    for (const Case& c : cases) {
        NodeDescription root;
        // Set beforehand to show that a failed parse leaves the caller's description alone, even
        // when the fault lies in a child.
        root.name = "untouched";
        std::string error;
        EXPECT_FALSE(SceneFileParser::parse(c.text, root, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(root.name, "untouched");
    }
}

TEST(SceneFileParser, RefusesTreesDeeperThanTheLimit) {
    // Wraps one innermost node in depth others, which makes depth + 1 nodes in a single chain.
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) {
            text += R"({"kind": "node", "children": [)";
        }
        text += R"({"kind": "node"})";
        for (int i = 0; i < depth; ++i) {
            text += "]}";
        }
        return text;
    };
    NodeDescription root;
    std::string error;
    // The limit counts levels below the root: kMaxDepth wrappers still parse, and one more is
    // refused.
    EXPECT_TRUE(SceneFileParser::parse(nested(SceneFileParser::kMaxDepth), root, error)) << error;
    EXPECT_FALSE(SceneFileParser::parse(nested(SceneFileParser::kMaxDepth + 1), root, error));
    EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos) << error;
    // Far deeper input must not exhaust the stack either.
    EXPECT_FALSE(SceneFileParser::parse(nested(100000), root, error));
}

}  // namespace
}  // namespace engine::ui
