/*
 * Exercises file lookup, reading and writing against real folders on disk. Each test starts from a
 * reset FileUtils, whose writable path is a new folder, and builds the files it needs there.
 * Relative names are resolved through the ordered search paths, while writes here are given full
 * paths.
 */
#include "engine/file_utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    // The instance is shared by the whole process, so search paths set by one test would otherwise
    // leak into the next.
    void SetUp() override { engine::FileUtils::resetForTests(); }

    engine::FileUtils& files() { return *engine::FileUtils::getInstance(); }
};

TEST_F(FileUtilsTest, WritablePathIsAFreshFolderPerReset) {
    const std::string first = files().getWritablePath();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(first));
    // Leaves a file behind, so the reset has to delete a folder that is not empty.
    ASSERT_TRUE(files().writeStringToFile("x", first + "left.txt"));

    engine::FileUtils::resetForTests();
    EXPECT_NE(files().getWritablePath(), first);
    EXPECT_FALSE(std::filesystem::exists(first));
}

TEST_F(FileUtilsTest, DefaultSearchPathIsTheResourceTree) {
    ASSERT_FALSE(files().getSearchPaths().empty());
    // The test run must set this variable to the resource folder without a trailing slash, because
    // the expected values append one.
    const char* const res = std::getenv("SKYROVE_RES");
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(files().getSearchPaths().front(), std::string(res) + "/");
    EXPECT_EQ(files().fullPathForFilename("textures.json"), std::string(res) + "/textures.json");
}

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    const std::string root = files().getWritablePath();
    std::filesystem::create_directories(root + "a/skyRove");
    // Creates a folder with a picture's name, for the check that a folder does not count as a
    // file.
    std::filesystem::create_directories(root + "b/skyRove/dir.png");
    ASSERT_TRUE(files().writeStringToFile("from a", root + "a/skyRove/only_a.txt"));
    ASSERT_TRUE(files().writeStringToFile("a wins", root + "a/skyRove/both.txt"));
    ASSERT_TRUE(files().writeStringToFile("b loses", root + "b/skyRove/both.txt"));

    files().setSearchPaths({root + "b"});
    // The path was given without a slash before; both spellings must count as one entry.
    files().addSearchPath(root + "b/");  // already present
    EXPECT_EQ(files().getSearchPaths().size(), 1u);
    EXPECT_EQ(files().getStringFromFile("skyRove/both.txt"), "b loses");
    EXPECT_FALSE(files().isFileExist("skyRove/only_a.txt"));
    // The flag puts the new path in front, so a's copy of both.txt now hides b's.
    files().addSearchPath(root + "a", true);
    EXPECT_EQ(files().getStringFromFile("skyRove/both.txt"), "a wins");
    EXPECT_EQ(files().fullPathForFilename("skyRove/only_a.txt"), root + "a/skyRove/only_a.txt");

    // Folders are not files; absolute names bypass the search paths.
    EXPECT_FALSE(files().isFileExist("skyRove/dir.png"));
    EXPECT_EQ(files().fullPathForFilename("skyRove/missing.txt"), "");
    EXPECT_EQ(files().fullPathForFilename(""), "");
    EXPECT_TRUE(files().isFileExist(root + "b/skyRove/both.txt"));
    EXPECT_FALSE(files().isFileExist(root + "b/skyRove/nothing.txt"));
}

TEST_F(FileUtilsTest, WholeFileReadsAndWritesKeepEveryByte) {
    const std::string path = files().getWritablePath() + "headIcon";
    // Zero bytes and line-end characters reveal a read that stops at NUL or translates text; all
    // seven bytes must return.
    const std::vector<unsigned char> bytes = {0x89, 'P', 0, '\n', 0xff, '\r', 0};
    ASSERT_TRUE(files().writeDataToFile(bytes, path));
    EXPECT_EQ(files().getDataFromFile(path), bytes);
    EXPECT_EQ(files().getStringFromFile(path).size(), bytes.size());

    // A second write replaces the file entirely.
    ASSERT_TRUE(files().writeStringToFile("short", path));
    EXPECT_EQ(files().getStringFromFile(path), "short");
    ASSERT_TRUE(files().writeStringToFile("", path));
    // An empty file and a missing one both read as "", so only this check tells them apart.
    EXPECT_TRUE(files().isFileExist(path));
    EXPECT_EQ(files().getStringFromFile(path), "");
}

TEST_F(FileUtilsTest, FailuresGiveEmptyResults) {
    EXPECT_TRUE(files().getDataFromFile("no/such/file.bin").empty());
    EXPECT_EQ(files().getStringFromFile("no/such/file.txt"), "");
    // Writing does not create the missing parent folders.
    EXPECT_FALSE(files().writeStringToFile("x", files().getWritablePath() + "no/folder/x.txt"));
}

}  // namespace
