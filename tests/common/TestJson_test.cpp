/*
 * Pins down what the TestJson getters return for well-formed, mistyped and broken JSON text. The
 * fixture resets the TestJson singleton and collects engine log lines, and json() stores a text
 * and hands back that singleton for a getter call. A getter parses the stored text anew and logs
 * one line for it, except when the text is empty. Values of the wrong type come back as 0, an
 * empty string or an empty list instead of an error, so many cases check for defaults.
 */
#include "common/TestJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"

namespace {

using namespace std::string_literals;

class TestJsonTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestJson::resetForTests();
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override { engine::setLogSink(nullptr); }

    // Storing the text neither parses nor logs; that happens in the getter. The reference is to
    // the singleton, so a later json() call also changes what an earlier reference reads.
    TestJson& json(const std::string& text) {
        TestJson::getInstance()->setGameJsonStr(text);
        return *TestJson::getInstance();
    }

    std::vector<std::string> lines;
};

// An empty text is answered before the parser runs, hence no log line. A text of blanks does reach
// the parser and logs an error, as IntTypeRules shows.
TEST_F(TestJsonTest, EmptyTextGivesEmptyResultsWithoutLogLine) {
    const TestJson& j = *TestJson::getInstance();
    EXPECT_EQ(j.getStrByKey("ck"), "");
    EXPECT_EQ(j.getIntByKey("code"), 0);
    EXPECT_TRUE(j.getArrayByKey("is").empty());
    EXPECT_TRUE(j.getArrayByKey_1("taskList").empty());
    EXPECT_TRUE(j.getArrayByKey_2("shopList").empty());
    EXPECT_TRUE(j.getArrayByKey_5("rankList").empty());
    EXPECT_TRUE(lines.empty());
}

struct IntCase {
    const char* what;
    // A std::string and not a char pointer, because some rows contain NUL bytes that must reach
    // the setter with their full length.
    std::string text;
    const char* key;
    int expected;
    const char* logLine;
};

TEST_F(TestJsonTest, IntTypeRules) {
    // An integer literal within int32 is returned as it is; other values give 0 and are not
    // clamped or rounded, so 2147483648 and 1.0 both read as 0. A raw NUL ends the text: bytes
    // after a complete root are ignored, but a NUL inside the object leaves it unclosed and the
    // parse fails.
    const IntCase cases[] = {
        {"plain int", R"({"code":1})", "code", 1, "parse success"},
        {"negative", R"({"code":-5})", "code", -5, "parse success"},
        {"int32 max", R"({"code":2147483647})", "code", 2147483647, "parse success"},
        {"int32 min", R"({"code":-2147483648})", "code", -2147483647 - 1, "parse success"},
        {"past int32", R"({"code":2147483648})", "code", 0, "parse success"},
        {"below int32", R"({"code":-2147483649})", "code", 0, "parse success"},
        {"fraction", R"({"code":1.0})", "code", 0, "parse success"},
        {"exponent", R"({"code":1e2})", "code", 0, "parse success"},
        {"string", R"({"code":"1"})", "code", 0, "parse success"},
        {"true", R"({"code":true})", "code", 0, "parse success"},
        {"null", R"({"code":null})", "code", 0, "parse success"},
        {"object", R"({"code":{"code":1}})", "code", 0, "parse success"},
        {"first of twice", R"({"code":1,"code":2})", "code", 1, "parse success"},
        {"case matters", R"({"Code":1})", "code", 0, "parse success"},
        {"top level only", R"({"a":{"code":1}})", "code", 0, "parse success"},
        {"missing", R"({"bn":1})", "code", 0, "parse success"},
        {"root array", R"([{"code":1}])", "code", 0, "parse success"},
        {"root number", "3", "code", 0, "parse success"},
        {"white space around", " \n\t{\"code\":7}\r\n ", "code", 7, "parse success"},
        {"NUL ends the text", "{\"code\":3}\0 trailing"s, "code", 3, "parse success"},
        {"letter after root", R"({"code":1} x)", "code", 0, "json parse error : 2"},
        {"NUL before the root", "\0{\"code\":3}"s, "code", 0, "json parse error : 1"},
        {"NUL cuts the object", "{\"code\":3\0}"s, "code", 0, "json parse error : 6"},
        {"blank only", "  ", "code", 0, "json parse error : 1"},
        {"bad value", R"({"code":tru})", "code", 0, "json parse error : 3"},
        {"name not quoted", R"({code:1})", "code", 0, "json parse error : 4"},
        {"trailing comma", R"({"code":1,})", "code", 0, "json parse error : 4"},
    };
    for (const IntCase& c : cases) {
        lines.clear();
        EXPECT_EQ(json(c.text).getIntByKey(c.key), c.expected) << c.what;
        // Compares the whole list, so an extra log line fails the case just as a wrong one does.
        EXPECT_EQ(lines, std::vector<std::string>{c.logLine}) << c.what;
    }
}

TEST_F(TestJsonTest, StringTypeRules) {
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {R"({"ck":"abcdefghijkl0042"})", "abcdefghijkl0042"},
        {R"({"ck":""})", ""},
        {R"({"ck":42})", ""},
        {R"({"ck":["x"]})", ""},
        {R"({"ck":null})", ""},
        {R"({"CK":"x"})", ""},
        {R"({"ck":"a\u0000b"})", "a\0b"s},
        {R"({"ck":"\u8bf7\u6c42"})", "请求"},
        {R"({"ck":"x"} ,)", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(json(c.text).getStrByKey("ck"), c.expected) << c.text;
    }
}

TEST_F(TestJsonTest, KeyMatchesWholeNameByteForByte) {
    // The longer name comes first on purpose: a comparison that stopped at the NUL would take it
    // for "a" and return 5 instead of 6.
    TestJson& j = json("{\"a\\u0000b\":5,\"a\":6}");
    EXPECT_EQ(j.getIntByKey("a\0b"s), 5);
    EXPECT_EQ(j.getIntByKey("a"), 6);
    EXPECT_EQ(j.getIntByKey("a "), 0);
}

TEST_F(TestJsonTest, EveryGetterCallParsesAndLogsOnce) {
    TestJson& j = json(R"({"code":1,"ck":"k"})");
    j.getIntByKey("code");
    j.getStrByKey("ck");
    j.getArrayByKey("is");
    EXPECT_EQ(lines, (std::vector<std::string>{"parse success", "parse success", "parse success"}));
    // j refers to the same singleton, so the getter below sees this broken text.
    json("{");
    lines.clear();
    EXPECT_TRUE(j.getArrayByKey_2("shopList").empty());
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("json parse error : ", 0), 0u);
}

TEST_F(TestJsonTest, GoodsEntriesFollowTheFieldRules) {
    // The entry 5 is not an object but still yields an element with default fields, so the list
    // has as many elements as the array. Unknown members such as other are ignored.
    const auto list = json(R"({"is":[
        {"id":"s0","num":3,"day":2,"expire":1735689600123,"type":1,"other":9},
        {"type":-1,"num":"4","day":1.5,"expire":9223372036854775807},
        {"expire":9223372036854775808,"id":7},
        {"expire":-9223372036854775808,"id":"p1"},
        5,
        {"expire":1.7e12}
    ]})")
                          .getArrayByKey("is");
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0].id, "s0");
    EXPECT_EQ(list[0].num, 3);
    EXPECT_EQ(list[0].day, 2);
    EXPECT_EQ(list[0].expire, 1735689600123LL);
    EXPECT_EQ(list[0].type, 1);
    EXPECT_EQ(list[1].type, -1);
    EXPECT_EQ(list[1].num, 0);
    EXPECT_EQ(list[1].day, 0);
    // expire is 64 bits wide and takes the largest signed value; one more, in the next entry, is
    // out of range and gives 0.
    EXPECT_EQ(list[1].expire, 9223372036854775807LL);
    EXPECT_EQ(list[1].id, "");
    EXPECT_EQ(list[2].expire, 0);
    EXPECT_EQ(list[2].id, "");
    // Written as a subtraction because 9223372036854775808 fits no signed 64-bit literal, even
    // with a minus sign in front.
    EXPECT_EQ(list[3].expire, -9223372036854775807LL - 1);
    for (const PropInfo& p : {list[4], list[5]}) {
        EXPECT_EQ(p.day, 0);
        EXPECT_EQ(p.expire, 0);
        EXPECT_EQ(p.id, "");
        EXPECT_EQ(p.num, 0);
        EXPECT_EQ(p.type, 0);
    }
}

TEST_F(TestJsonTest, ListMemberOfAnotherTypeGivesEmptyList) {
    // An array is needed directly under a root object. In the last text the member exists, but the
    // root is an array, so it is not found.
    for (const char* text :
         {R"({"shopList":[]})", R"({"shopList":{}})", R"({"shopList":"x"})", R"({"shopList":null})",
          R"({"other":[{}]})", R"([{"shopList":[{}]}])"}) {
        EXPECT_TRUE(json(text).getArrayByKey_2("shopList").empty()) << text;
    }
}

TEST_F(TestJsonTest, ShopOffersWithNestedGoods) {
    // The nested is list follows the same rules as the top-level one: a non-array gives an empty
    // list, and a non-object entry such as 3 gives a default element.
    const auto offers = json(R"({"code":1,"shopList":[
        {"b":120,"dis":80,"id":"of1","ix":2,"p":3,"qb":4,"type":31,"ver":5,
         "is":[{"id":"p3","num":1,"day":7,"type":2,"expire":1735689600000},{"id":"s1","num":2}]},
        {},
        {"id":"of3","is":5},
        {"id":"of4","is":[3,{"num":1}]}
    ]})")
                            .getArrayByKey_2("shopList");
    ASSERT_EQ(offers.size(), 4u);
    const GoodsInfo& o = offers[0];
    EXPECT_EQ(o.b, 120);
    EXPECT_EQ(o.dis, 80);
    EXPECT_EQ(o.id, "of1");
    EXPECT_EQ(o.ix, 2);
    EXPECT_EQ(o.p, 3);
    EXPECT_EQ(o.qb, 4);
    EXPECT_EQ(o.type, 31);
    EXPECT_EQ(o.ver, 5);
    ASSERT_EQ(o.is.size(), 2u);
    EXPECT_EQ(o.is[0].id, "p3");
    EXPECT_EQ(o.is[0].expire, 1735689600000LL);
    EXPECT_EQ(o.is[0].day, 7);
    EXPECT_EQ(o.is[1].id, "s1");
    EXPECT_EQ(o.is[1].num, 2);
    const GoodsInfo& empty = offers[1];
    EXPECT_EQ(empty.b + empty.dis + empty.ix + empty.p + empty.qb + empty.type + empty.ver, 0);
    EXPECT_EQ(empty.id, "");
    EXPECT_TRUE(empty.is.empty());
    EXPECT_TRUE(offers[2].is.empty());
    ASSERT_EQ(offers[3].is.size(), 2u);
    EXPECT_EQ(offers[3].is[0].num, 0);
    EXPECT_EQ(offers[3].is[1].num, 1);
}

TEST_F(TestJsonTest, TasksKeepArrayOrderWhateverTheirContent) {
    // The string "x" keeps its place as an empty task, so the index in the result matches the
    // index in the array.
    const auto tasks = json(R"({"taskList":[
        {"a":10,"c":2,"f":1,"g":2,"i":3,"id":"t7","s":1,"t":5,"tn":"赢三局"},
        "x",
        {"id":"t9","s":2,"a":1.5}
    ]})")
                           .getArrayByKey_1("taskList");
    ASSERT_EQ(tasks.size(), 3u);
    const TaskData& t = tasks[0];
    EXPECT_EQ(t.a, 10);
    EXPECT_EQ(t.c, 2);
    EXPECT_EQ(t.f, 1);
    EXPECT_EQ(t.g, 2);
    EXPECT_EQ(t.i, 3);
    EXPECT_EQ(t.id, "t7");
    EXPECT_EQ(t.s, 1);
    EXPECT_EQ(t.t, 5);
    EXPECT_EQ(t.tn, "赢三局");
    EXPECT_EQ(tasks[1].id, "");
    EXPECT_EQ(tasks[1].s, 0);
    EXPECT_EQ(tasks[2].id, "t9");
    EXPECT_EQ(tasks[2].s, 2);
    EXPECT_EQ(tasks[2].a, 0);
}

TEST_F(TestJsonTest, RankRows) {
    // One text serves two getters: rank is read from the root, the rows from rankList. In the
    // second row the string score and the numeric uid fall back to 0 and an empty string.
    TestJson& j = json(R"({"rank":-1,"rankList":[
        {"awardType":2,"nick":"小明","num":1,"pic":"https://x/1.png","score":205,"uid":"1001",
         "param":"p","is":[{"id":"bn","num":50}]},
        {"num":-1,"score":"9","uid":1002}
    ]})");
    EXPECT_EQ(j.getIntByKey("rank"), -1);
    const auto rows = j.getArrayByKey_5("rankList");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].awardType, 2);
    EXPECT_EQ(rows[0].nick, "小明");
    EXPECT_EQ(rows[0].num, 1);
    EXPECT_EQ(rows[0].pic, "https://x/1.png");
    EXPECT_EQ(rows[0].score, 205);
    EXPECT_EQ(rows[0].uid, "1001");
    EXPECT_EQ(rows[0].param, "p");
    ASSERT_EQ(rows[0].is.size(), 1u);
    EXPECT_EQ(rows[0].is[0].id, "bn");
    EXPECT_EQ(rows[0].is[0].num, 50);
    EXPECT_EQ(rows[1].num, -1);
    EXPECT_EQ(rows[1].score, 0);
    EXPECT_EQ(rows[1].uid, "");
    EXPECT_TRUE(rows[1].is.empty());
}

TEST_F(TestJsonTest, DeeplyNestedReplyDoesNotExhaustTheStack) {
    // A parser that called itself once per bracket would need 200000 nested calls here.
    const size_t depth = 200000;
    const std::string nested = std::string(depth, '[') + std::string(depth, ']');
    EXPECT_EQ(json("{\"deep\":" + nested + ",\"code\":5}").getIntByKey("code"), 5);
    EXPECT_EQ(lines.back(), "parse success");
    // code stands before the broken part and was already readable, yet the result is 0: a failed
    // parse gives no partial values.
    EXPECT_EQ(json("{\"code\":5,\"deep\":" + std::string(depth, '[') + "}").getIntByKey("code"), 0);
    EXPECT_EQ(lines.back().rfind("json parse error : ", 0), 0u);
}

// Nothing parsed is kept between calls, so the second text takes effect at once.
TEST_F(TestJsonTest, GetterReadsTheTextStoredAtTheCall) {
    TestJson* j = TestJson::getInstance();
    EXPECT_EQ(j, TestJson::getInstance());
    j->setGameJsonStr(R"({"code":1})");
    EXPECT_EQ(j->getIntByKey("code"), 1);
    j->setGameJsonStr(R"({"code":2})");
    EXPECT_EQ(j->getIntByKey("code"), 2);
}

}  // namespace
