#include "common/json_depth.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(JsonDepthTest, OnlyBracketsOutsideStringsCount) {
    const struct {
        const char* text;
        bool deeper;  // than 2 levels
    } cases[] = {
        {"[[]]", false},
        {"[[[]]]", true},
        {"[[]][[]][{}]", false},
        {"{\"a\":[{}]}", true},
        {"[\"[[[\"]", false},
        {"[\"\\\"[[[\"]", false},  // an escaped quote does not end the string
        {"[\"\\\\\"[[]]]", true},  // an escaped backslash does
        {"[\"[[[", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nestedDeeperThan(c.text, 2), c.deeper) << c.text;
    }
}

TEST(JsonDepthTest, DeepTextsParseWithoutExhaustingTheStack) {
    const size_t depth = 100000;
    std::string object;
    for (size_t i = 0; i < depth; ++i) {
        object += "{\"a\":";
    }
    object += "1" + std::string(depth, '}');
    rapidjson::Document doc;
    parseWithoutDeepRecursion(doc, object.c_str());
    ASSERT_FALSE(doc.HasParseError());
    EXPECT_TRUE(doc.IsObject());
    parseWithoutDeepRecursion(doc, (std::string(depth, '[') + std::string(depth, ']')).c_str());
    EXPECT_FALSE(doc.HasParseError());
    parseWithoutDeepRecursion(doc, std::string(depth, '[').c_str());
    EXPECT_TRUE(doc.HasParseError());
}

}  // namespace
