/*
 * Checks the masking of two reply members before the text is logged, for valid, broken and very
 * deep JSON.
 */
#include "common/reply_log_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(ReplyLogTextTest, KeyMaterialIsMaskedAtTheTopLevelOnly) {
    // Only string values of "ck" and "ci" are masked, and duplicates both are. Text that does not
    // parse is masked too: an escaped quote does not end a value, and a cut-off value is masked to
    // the end. A zero byte ends the output.
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {R"({"code":1,"ck":"secretkey12345","ci":"secretiv","ct":7})",
         R"({"code":1,"ck":"***","ci":"***","ct":7})"},
        {R"({"code":1,"is":[{"ck":"inner"}],"c":{"ci":"inner"}})",
         R"({"code":1,"is":[{"ck":"inner"}],"c":{"ci":"inner"}})"},
        {R"({"ck":5,"ci":null,"ckx":"a"})", R"({"ck":5,"ci":null,"ckx":"a"})"},
        {R"({"ck":"a","ck":"b"})", R"({"ck":"***","ck":"***"})"},
        {"not json \"ck\":\"x\"", "not json \"ck\":\"***\""},
        {R"({"code":1,"ck" : "secret12345678","ci":"cut-off)",
         R"({"code":1,"ck" : "***","ci":"***)"},
        {R"({"ck":5,"ci":"a\"b", junk)", R"({"ck":5,"ci":"***", junk)"},
        {"", ""},
        {std::string("{\"code\":1}\0tail", 15), R"({"code":1})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(replyTextForLog(c.in), c.out) << c.in;
    }
}

TEST(ReplyLogTextTest, DeepNestingDoesNotExhaustTheStack) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The input has nothing to mask, so its length must stay the same.
    EXPECT_EQ(replyTextForLog(deep).size(), deep.size());
}
