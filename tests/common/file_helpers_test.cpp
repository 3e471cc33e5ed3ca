/*
 * Checks that isFileExist tells a file that opens from an absent one and logs one line for each
 * call.
 */
#include "common/file_helpers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/log.h"

TEST(FileHelpers, ReportsWhetherTheFileOpensWithItsLogLine) {
    // mkdtemp writes the final name into this array, so it cannot be a string literal.
    char dir[] = "/tmp/skyrove_file_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string present = std::string(dir) + "/head.png";
    std::FILE* f = std::fopen(present.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    const std::string absent = std::string(dir) + "/none.png";

    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_TRUE(isFileExist(present));
    EXPECT_FALSE(isFileExist(absent));
    // Detached here because the sink refers to the local vector.
    engine::setLogSink(nullptr);

    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "open file " + present + " success");
    EXPECT_EQ(lines[1], "open file " + absent + " failed");
    std::remove(present.c_str());
    // Goes last, since a directory must be empty to be removed.
    std::remove(dir);
}
