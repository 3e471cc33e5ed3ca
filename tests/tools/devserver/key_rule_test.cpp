#include "devserver/key_rule.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
    const char* ck;
    long long ct;
    const char* key;
};

TEST(KeyRule, FirstTwelveCharactersThenFourDigitsOfNumberPlusCt) {
    const KeyCase cases[] = {
        {"abcdefghijkl1234", 5, "abcdefghijkl1239"},
        {"abcdefghijkl", 7, "abcdefghijkl0007"},                       // no digits: N is 0
        {"abcdefghijkl9999", 2, "abcdefghijkl0001"},                   // wraps past 9999
        {"abcdefghijkl0042", -50, "abcdefghijkl9992"},                 // taken non-negative
        {"abcdefghijkl5", -123456, "abcdefghijkl6549"},                // large negative ct
        {"abcdefghijkl98765432109876543210", 10, "abcdefghijkl3220"},  // long run, no overflow
        {"abcdefghijkl12x34", 1, "abcdefghijkl0013"},  // digits end at the first non-digit
        {"012345678901"
         "77",
         3, "0123456789010080"},  // the first 12 may be digits too
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(devserver::requestKey(c.ck, c.ct), c.key) << c.ck << " ct " << c.ct;
    }
}

TEST(KeyRule, ShortKeyTextGivesNoKey) {
    EXPECT_EQ(devserver::requestKey("abcdefghijk", 5), "");
    EXPECT_EQ(devserver::requestKey("", 5), "");
}

}  // namespace
