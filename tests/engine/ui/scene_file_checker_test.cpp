/*
 * Parses small scene texts and compares the problems SceneFileChecker finds in the resulting tree,
 * then checks how it collects picture names from a textures file.
 */
#include "engine/ui/scene_file_checker.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/ui/scene_file_parser.h"

namespace engine::ui {
namespace {

std::vector<std::string> checkText(const char* text, const std::set<std::string>& pictures) {
    NodeDescription root;
    std::string error;
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(SceneFileParser::parse(text, root, error)) << error;
    return SceneFileChecker::check(root, pictures);
}

TEST(SceneFileChecker, ReportsUnknownPicturesAndTwinNames) {
    const std::vector<std::string> problems = checkText(R"({
  "kind": "node", "name": "Scene", "children": [
    {"kind": "button", "name": "ok", "picture": "a.png", "pressed": "missing.png"},
    {"kind": "node", "name": "panel", "children": [
      {"kind": "sprite", "name": "ok", "picture": "a.png"},
      {"kind": "sprite", "name": "icon", "picture": "b.png"},
      {"kind": "sprite", "name": "icon", "picture": "a.png"}
    ]},
    {"kind": "node"},
    {"kind": "node"}
  ]})",
                                                        {"a.png", "b.png"});
    // The two nodes named "ok" have different parents and the two nameless nodes have no name to
    // share, so neither pair is reported. Problems are compared in order, each with the path of
    // its node.
    const std::vector<std::string> expected = {
        "Scene/ok: picture \"missing.png\" is not in textures.json",
        "Scene/panel: two children named \"icon\"",
    };
    EXPECT_EQ(problems, expected);
}

TEST(SceneFileChecker, ReadsPictureNamesFromTheTexturesFile) {
    std::set<std::string> names;
    std::string error;
    ASSERT_TRUE(SceneFileChecker::readPictureNames(
        R"({"a.png": {"width": 1, "height": 2}, "b.png": [3, 4]})", names, error));
    // The keys alone count, whatever shape their values have. The extra parentheses stop the macro
    // from splitting its arguments at the comma.
    EXPECT_EQ(names, (std::set<std::string>{"a.png", "b.png"}));
    EXPECT_FALSE(SceneFileChecker::readPictureNames("[]", names, error));
    EXPECT_FALSE(SceneFileChecker::readPictureNames("{", names, error));
    EXPECT_EQ(error.rfind("line 1, column 2:", 0), 0u) << error;
}

}  // namespace
}  // namespace engine::ui
