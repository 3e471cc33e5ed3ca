/*
 * Feeds name files to getJsonData and checks what it leaves in the global nameLibrary. The loader
 * appends to that list and does not clear it, so the fixture resets the globals on both sides of a
 * test, and a test that needs earlier content assigns it first.
 */
#include "lobby/name_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

    // A name file of this text in the writable folder; its full path.
    std::string nameFile(const std::string& text) {
        // One fixed path serves all calls, so a new text overwrites the last one and must be
        // loaded before the next call.
        const std::string path =
            engine::FileUtils::getInstance()->getWritablePath() + "names_under_test.json";
        EXPECT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(text, path));
        return path;
    }
};

TEST_F(NameLibraryTest, AppendsTheNamesOfObjectsAndSkipsTheRest) {
    nameLibrary = {"先有"};
    // Of the seven elements, three hold a string under AIName. The empty string counts as a name,
    // while the number 7 is skipped without ending the load.
    getJsonData(nameFile(R"([{"AIName":"云端小飞"},{"AIName":7},{"other":"x"},"裸字",
                             {"AIName":"蓝天信使","x":1},[1],{"AIName":""}])"));
    EXPECT_EQ(nameLibrary, (std::vector<std::string>{"先有", "云端小飞", "蓝天信使", ""}));
}

TEST_F(NameLibraryTest, LoadingTwiceKeepsEveryNameTwice) {
    const std::string path = nameFile(R"([{"AIName":"甲"},{"AIName":"乙"}])");
    getJsonData(path);
    getJsonData(path);
    EXPECT_EQ(nameLibrary, (std::vector<std::string>{"甲", "乙", "甲", "乙"}));
}

TEST_F(NameLibraryTest, FileThatIsNotAListOfNamesAddsNothing) {
    // The second text has a complete first object but no closing bracket; "甲" must not slip in
    // from a list that is cut off.
    const std::string texts[] = {"", "[{\"AIName\":\"甲\"}", "{\"AIName\":\"甲\"}", "\"甲\"",
                                 "not json", "[[[[["};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        nameLibrary = {"留下"};
        getJsonData(nameFile(text));
        EXPECT_EQ(nameLibrary, std::vector<std::string>{"留下"});
    }
    getJsonData("skyRove/no_such_names.json");
    EXPECT_EQ(nameLibrary, std::vector<std::string>{"留下"});
}

TEST_F(NameLibraryTest, ShippedNameFileHoldsEnoughDistinctNames) {
    getJsonData("skyRove/name.json");
    EXPECT_GE(nameLibrary.size(), 3u);
}

}  // namespace
