#include "lobby/name_library.h"

#include <gtest/gtest.h>

#include <string>

#include "common/globals.h"
#include "engine/file_utils.h"
#include "tests/support/engine_fixture.h"

namespace {

class NameLibraryTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetGlobalsForTests();
    }
    void TearDown() override {
        resetGlobalsForTests();
        EngineTest::TearDown();
    }
    // A name file in the writable folder, found by its full path.
    std::string file(const std::string& name, const std::string& text) {
        const std::string path = engine::FileUtils::getInstance()->getWritablePath() + name;
        engine::FileUtils::getInstance()->writeStringToFile(text, path);
        return path;
    }
};

TEST_F(NameLibraryTest, TheShippedFileHoldsAFewDozenNamesAndEachCallAppends) {
    getJsonData("skyRove/name.json");
    const size_t once = nameLibrary.size();
    EXPECT_GE(once, 24u);
    getJsonData("skyRove/name.json");
    EXPECT_EQ(nameLibrary.size(), 2 * once);
}

TEST_F(NameLibraryTest, OnlyObjectsWithAStringAINameCount) {
    getJsonData(file("names.json", R"([{"AIName":"甲"}, {"AIName":3}, "乙", {"name":"丙"},
                                       {"AIName":"丁","x":1}])"));
    EXPECT_EQ(nameLibrary, (std::vector<std::string>{"甲", "丁"}));
    for (const char* const bad : {"", "{\"AIName\":\"x\"}", "[{\"AIName\":\"x\"", "[[[[["}) {
        getJsonData(file("bad.json", bad));
    }
    getJsonData("skyRove/no-such-file.json");
    EXPECT_EQ(nameLibrary.size(), 2u);
}

}  // namespace
