/*
 * Checks percent-encoding of single URL values, byte by byte and with upper-case hex digits.
 */
#include "common/url_encode.h"

#include <gtest/gtest.h>

TEST(UrlEncodeTest, OnlyUnreservedCharactersStay) {
    // A space becomes %20 and not a plus, a zero byte does not end the value, and a UTF-8
    // character gives one escape for each of its bytes.
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"100001", "100001"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"", ""},
        {"a&b=c#d", "a%26b%3Dc%23d"},
        {"x y+z/?%", "x%20y%2Bz%2F%3F%25"},
        {std::string("\0\xff", 2), "%00%FF"},
        {"飞", "%E9%A3%9E"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(urlEncodeValue(c.in), c.out) << c.in;
    }
}
