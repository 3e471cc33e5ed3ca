/*
 * Checks where the client's settings come from: built-in values, then a file, then environment
 * variables, each overriding the one before. The fixture clears the variables and resets the
 * globals around each test, because both belong to the whole process. A helper writes a temporary
 * settings file, which the teardown deletes.
 */
#include "common/settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "common/globals.h"

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Variables set in the developer's own shell would otherwise change the results.
        for (const char* name : kNames) {
            unsetenv(name);
        }
        resetGlobalsForTests();
    }
    void TearDown() override {
        for (const char* name : kNames) {
            unsetenv(name);
        }
        if (!file_.empty()) {
            std::remove(file_.c_str());
        }
        resetGlobalsForTests();
    }
    std::string writeFile(const std::string& text) {
        // This has to be a writable array, since mkstemp() replaces the X characters in place with
        // the name it chose.
        char path[] = "/tmp/skyrove_settings_XXXXXX";
        const int fd = mkstemp(path);
        EXPECT_GE(fd, 0);
        // The descriptor is not needed, as the stream below opens the file again by name.
        close(fd);
        file_ = path;
        std::ofstream(file_) << text;
        return file_;
    }

    static constexpr const char* kNames[] = {"SKYROVE_CONFIG", "SKYROVE_REQ_DOMAIN",
                                             "SKYROVE_WEBSOCKET_URL", "SKYROVE_AI_HEAD_PATH",
                                             "SKYROVE_DEFAULT_UID"};
    // Holds a single path, so a test writes at most one file; it is empty when there is nothing to
    // delete.
    std::string file_;
};

TEST_F(SettingsTest, BuiltInValuesHaveTheFixedSchemesAndPaths) {
    const Settings s = builtInSettings();
    // rfind() from position 0 can match at the very start alone, which makes it a prefix test.
    EXPECT_EQ(s.reqDomain.rfind("https://", 0), 0u);
    EXPECT_EQ(s.reqDomain.substr(s.reqDomain.size() - 6), "/wapi/");
    EXPECT_EQ(s.webSocketUrl.rfind("ws://", 0), 0u);
    EXPECT_EQ(s.webSocketUrl.substr(s.webSocketUrl.size() - 10), "/qevsocket");
    EXPECT_EQ(s.aiHeadPath.rfind("https://", 0), 0u);
    EXPECT_EQ(s.aiHeadPath.substr(s.aiHeadPath.size() - 8), "/img/ah/");
    // Checked first because an empty text would also pass the digits-only test that follows.
    ASSERT_FALSE(s.defaultUserId.empty());
    EXPECT_EQ(s.defaultUserId.find_first_not_of("0123456789"), std::string::npos);
    // The globals start from them.
    EXPECT_EQ(reqDomain, s.reqDomain);
    EXPECT_EQ(webSocketUrl, s.webSocketUrl);
    EXPECT_EQ(aiHeadPath, s.aiHeadPath);
    EXPECT_EQ(uidArray[0], s.defaultUserId);
}

TEST_F(SettingsTest, FileOverridesBuiltInAndEnvironmentOverridesFile) {
    // The file mixes spaces around keys and values, comments on their own line and after a value,
    // a blank line and an unknown key; none of these may disturb the known keys.
    setenv("SKYROVE_CONFIG",
           writeFile("# local devserver\n"
                     "reqDomain = http://127.0.0.1:8080/wapi/\n"
                     "  webSocketUrl=ws://127.0.0.1:8080/qevsocket  \n"
                     "colour = blue\n"
                     "\n"
                     "defaultUserId = 777 # a comment\n")
               .c_str(),
           1);
    setenv("SKYROVE_DEFAULT_UID", "4242", 1);
    const Settings s = loadSettings();
    EXPECT_EQ(s.reqDomain, "http://127.0.0.1:8080/wapi/");
    EXPECT_EQ(s.webSocketUrl, "ws://127.0.0.1:8080/qevsocket");
    // Named in neither the file nor the environment, so the built-in value stays.
    EXPECT_EQ(s.aiHeadPath, builtInSettings().aiHeadPath);
    // The file says 777, but the environment is applied after it.
    EXPECT_EQ(s.defaultUserId, "4242");

    // Loading fills a struct; the globals take the values over in this step.
    applySettings(s);
    EXPECT_EQ(reqDomain, "http://127.0.0.1:8080/wapi/");
    EXPECT_EQ(uidArray[0], "4242");
}

TEST_F(SettingsTest, UnreadableFileKeepsEveryValue) {
    Settings s = builtInSettings();
    EXPECT_FALSE(readSettingsFile("/nonexistent/skyrove.conf", s));
    EXPECT_EQ(s.reqDomain, builtInSettings().reqDomain);
}

}  // namespace
