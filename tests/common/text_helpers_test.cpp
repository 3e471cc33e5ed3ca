/*
 * Checks the small text conversions: integers to decimal text, and C strings copied byte for byte.
 */
#include "common/text_helpers.h"

#include <gtest/gtest.h>

#include <climits>

TEST(TextHelpers, IntsAsDecimalText) {
    EXPECT_EQ(to_string_platform<int>(0), "0");
    EXPECT_EQ(to_string_platform<int>(-42), "-42");
    EXPECT_EQ(to_string_platform<int>(1234567), "1234567");
    // INT_MIN has no positive counterpart in int, so code that negates first would overflow.
    EXPECT_EQ(to_string_platform<int>(INT_MIN), "-2147483648");
}

TEST(TextHelpers, TextsAreCopiedUnchangedAndNullIsEmpty) {
    const char* text = "敬请期待~";
    EXPECT_EQ(to_string_platform<const char*>(text), text);
    EXPECT_EQ(unicode2Utf8(text), text);
    // A null pointer has to be caught, since building a std::string from it is undefined.
    EXPECT_EQ(to_string_platform<const char*>(nullptr), "");
    EXPECT_EQ(unicode2Utf8(nullptr), "");
}
