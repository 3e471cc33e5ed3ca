/*
 * Checks the tolerant readers for match messages: number text turned into an int, member lookups
 * that give zero or empty on a type mismatch, and parsing of very deep input. The tests share no
 * state, as each builds its own text or document.
 */
#include "common/match_json.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(MatchJsonTest, DecimalPrefixReadsLikeAtoiWithoutOverflow) {
    // Leading white space and one sign are accepted, and reading stops at the first character that
    // is not a digit, so "0x10" gives 0. Values outside int clamp to the nearer limit.
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"3", 3},
        {"  \t\n42abc", 42},
        {"-17", -17},
        {"+5", 5},
        {"", 0},
        {"abc", 0},
        {"- 5", 0},
        {"--5", 0},
        {"3.9", 3},
        {"0x10", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", INT_MAX},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999999", INT_MAX},
        {"-99999999999999999999999999", INT_MIN},
        {"000000000000000000000000012", 12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decimalPrefix(c.text), c.expected) << '"' << c.text << '"';
    }
    EXPECT_EQ(decimalPrefix(nullptr), 0);
}

TEST(MatchJsonTest, MembersOfAnotherTypeReadAsZeroOrEmpty) {
    rapidjson::Document doc;
    ASSERT_TRUE(parseMatchJson(
        R"({"i":5,"s":"12x","f":1.5,"big":4294967296,"t":true,"n":null,"str":"a\u0000b"})", doc));
    EXPECT_EQ(intMember(doc, "i"), 5);
    EXPECT_EQ(intMember(doc, "s"), 0);
    EXPECT_EQ(intMember(doc, "f"), 0);
    // 4294967296 is 2 to the power 32; it must give 0 as too large for an int, not a truncated
    // value.
    EXPECT_EQ(intMember(doc, "big"), 0);
    EXPECT_EQ(intMember(doc, "t"), 0);
    EXPECT_EQ(intMember(doc, "missing"), 0);
    EXPECT_EQ(intOrDecimalMember(doc, "i"), 5);
    EXPECT_EQ(intOrDecimalMember(doc, "s"), 12);
    EXPECT_EQ(intOrDecimalMember(doc, "f"), 0);
    EXPECT_EQ(decimalStringMember(doc, "i"), 0);
    EXPECT_EQ(decimalStringMember(doc, "s"), 12);
    EXPECT_EQ(stringMember(doc, "s"), "12x");
    EXPECT_EQ(stringMember(doc, "i"), "");
    // The explicit length keeps the zero byte in the expected text, so a reader that stopped at it
    // would fail here.
    EXPECT_EQ(stringMember(doc, "str"), std::string("a\0b", 3));
    // The parent here is a number, which has no members to search.
    EXPECT_EQ(findMember(doc["i"], "x"), nullptr);
}

TEST(MatchJsonTest, DeepNestingParsesWithoutExhaustingTheStack) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    rapidjson::Document doc;
    EXPECT_TRUE(parseMatchJson(deep, doc));
    EXPECT_TRUE(doc.IsArray());
    // The same depth left unclosed has to come back as an ordinary parse failure.
    const std::string open(100000, '[');
    EXPECT_FALSE(parseMatchJson(open, doc));
    EXPECT_FALSE(parseMatchJson("{\"code\":", doc));
}

}  // namespace
