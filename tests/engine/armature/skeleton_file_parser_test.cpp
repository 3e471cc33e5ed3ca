/*
 * Feeds JSON text straight to the skeleton and atlas parsers, with no files involved. A successful
 * parse fills the data object, which is then searched by armature and animation name; a refused
 * one returns false and explains itself in the error string. The exact wording of those errors is
 * part of what is checked, so changing a message means changing its case here.
 */
#include "engine/armature/skeleton_file_parser.h"

#include <string>

#include <gtest/gtest.h>

namespace engine::armature {
namespace {

TEST(SkeletonFileParser, ReadsArmaturesAndAnimations) {
    SkeletonData data;
    std::string error;
    ASSERT_TRUE(SkeletonFileParser::parseSkeleton(R"({"name": "flag", "armature": [
        {"name": "Armature", "size": [10, 20], "animation": [
            {"name": "newAnimation", "duration": 1.5}, {"name": "wave", "duration": 0.25}]}]})",
                                                  data, error))
        << error;
    EXPECT_EQ(data.name, "flag");
    // Lookups go by exact name and give null for an unknown one, so the result is checked before
    // it is used.
    const ArmatureData* armature = data.findArmature("Armature");
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->size, Size(10, 20));
    ASSERT_NE(armature->findAnimation("wave"), nullptr);
    EXPECT_FLOAT_EQ(armature->findAnimation("wave")->duration, 0.25f);
    EXPECT_EQ(armature->findAnimation("jump"), nullptr);
    EXPECT_EQ(data.findArmature("Other"), nullptr);
}

TEST(SkeletonFileParser, RefusesBadFiles) {
    struct Case {
        const char* text;
        const char* error;
    };
    // A message starts with the path of names down to the faulty element, such as a/A/n for
    // animation n of armature A in skeleton a. Where the skeleton has no name yet, the word
    // skeleton stands in. Syntax errors give a position instead: the closing brace is the ninth
    // character of the second line.
    const Case cases[] = {
        {"{\n\"name\": }", "line 2, column 9: Invalid value."},
        {"[]", "the file must hold one object"},
        {R"({"armature": []})", "skeleton: \"name\" must be a non-empty string"},
        {R"({"name": "a", "armature": []})", "a: \"armature\" must be a non-empty array"},
        {R"({"name": "a", "armature": [{"name": "A"}]})",
         "a/A: \"animation\" must be a non-empty array"},
        {R"({"name": "a", "armature": [{"name": "A", "animation": [{"name": "n"}]}]})",
         "a/A/n: \"duration\" must be a number of seconds above 0"},
        {R"({"name": "a", "armature": [{"name": "A", "animation": [{"name": "n",
            "duration": 0}]}]})",
         "a/A/n: \"duration\" must be a number of seconds above 0"},
        {R"({"name": "a", "armature": [{"name": "A", "size": [1], "animation": [{"name": "n",
            "duration": 1}]}]})",
         "a/A: \"size\" must be an array of two numbers of at least 0"},
    };
    for (const Case& c : cases) {
        // Fresh objects for each case keep a message left by one case from passing for the result
        // of the next.
        SkeletonData data;
        std::string error;
        EXPECT_FALSE(SkeletonFileParser::parseSkeleton(c.text, data, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(SkeletonFileParser, ReadsAtlasFiles) {
    AtlasData atlas;
    std::string error;
    ASSERT_TRUE(SkeletonFileParser::parseAtlas(
        R"({"name": "flag", "imagePath": "flag_tex.png", "width": 64, "height": 32})", atlas,
        error))
        << error;
    EXPECT_EQ(atlas.name, "flag");
    EXPECT_EQ(atlas.imagePath, "flag_tex.png");
    EXPECT_EQ(atlas.size, Size(64, 32));
    // The size is required in an atlas, while the skeleton's size may be left out, as the duration
    // cases above show by failing only on the duration.
    EXPECT_FALSE(
        SkeletonFileParser::parseAtlas(R"({"name": "flag", "imagePath": "x"})", atlas, error));
    EXPECT_EQ(error, "flag: \"width\" and \"height\" must be numbers of at least 0");
}

}  // namespace
}  // namespace engine::armature
