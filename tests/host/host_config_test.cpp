/*
 * Sets environment variables, builds a HostConfig from them and checks which fields moved away
 * from their defaults. The environment belongs to the whole process, so the fixture unsets the
 * variables on both sides of a test; values from the calling shell or an earlier test would
 * otherwise decide the result.
 */
#include "host/host_config.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// clear() unsets exactly these names, so a variable that a new test sets has to be added here too.
const char* const kNames[] = {"SKYROVE_HOST_UID",           "SKYROVE_HOST_NICK",
                              "SKYROVE_HOST_AVATAR",        "SKYROVE_HOST_PLATFORM",
                              "SKYROVE_HOST_VIDEO_SECONDS", "SKYROVE_HOST_VIDEO"};

class HostConfigTest : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear() {
        for (const char* name : kNames) {
            unsetenv(name);
        }
    }
};

TEST_F(HostConfigTest, EnvironmentOverridesTheDefaults) {
    setenv("SKYROVE_HOST_UID", "31337", 1);
    setenv("SKYROVE_HOST_NICK", "测试", 1);
    setenv("SKYROVE_HOST_PLATFORM", "4", 1);
    setenv("SKYROVE_HOST_VIDEO_SECONDS", "0.25", 1);
    setenv("SKYROVE_HOST_VIDEO", "skip", 1);
    const host::HostConfig config = host::hostConfigFromEnvironment();
    EXPECT_EQ(config.userId, "31337");
    EXPECT_EQ(config.nickName, "测试");
    // The avatar variable is left unset: a missing variable keeps its own default while the others
    // are overridden.
    EXPECT_EQ(config.avatarUrl, host::HostConfig{}.avatarUrl);
    EXPECT_EQ(config.platformType, 4);
    EXPECT_FLOAT_EQ(config.videoSeconds, 0.25f);
    EXPECT_FALSE(config.videoCompletes);
}

TEST_F(HostConfigTest, ValuesThatDoNotParseKeepTheDefaults) {
    setenv("SKYROVE_HOST_PLATFORM", "four", 1);
    // "-1" is a well-formed number but no usable delay, so it is refused just like the word
    // "four".
    setenv("SKYROVE_HOST_VIDEO_SECONDS", "-1", 1);
    setenv("SKYROVE_HOST_VIDEO", "maybe", 1);
    const host::HostConfig config = host::hostConfigFromEnvironment();
    const host::HostConfig defaults;
    EXPECT_EQ(config.platformType, defaults.platformType);
    EXPECT_FLOAT_EQ(config.videoSeconds, defaults.videoSeconds);
    EXPECT_TRUE(config.videoCompletes);
}

}  // namespace
