/*
 * Checks the text that reaches a log sink, both for plain and for Android-style messages, with
 * stderr output on and off.
 */
#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Log, SinkReceivesFormattedLines) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    engine::log("send msg: %s", "{\"code\":101}");
    engine::androidLog(engine::LogPriority::Debug, "main", "start %d", 1);
    // The sink refers to the local vector, so it is removed before an assertion can leave the
    // test.
    engine::setLogSink(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "send msg: {\"code\":101}");
    // The line is the priority's letter, the tag and the formatted text.
    EXPECT_EQ(lines[1], "D/main: start 1");
}

TEST(Log, SinkStillReceivesLinesWhenStderrIsOff) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    engine::setLogToStderr(false);
    engine::log("quiet %d", 2);
    engine::setLogToStderr(true);
    engine::setLogSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "quiet 2");
}
