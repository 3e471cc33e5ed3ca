/*
 * Drives TextureCache with tiny hand-made picture files and size tables written to a private
 * resource root. A test writes its files first, then loads through addImage and compares sizes,
 * cache entries, reference counts and captured log lines. The count of live Ref objects taken in
 * SetUp is compared again in TearDown, so a texture leaked by a test makes that test fail.
 */
#include "engine/texture_cache.h"

#include "engine/base/log.h"
#include "engine/file_utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Builds just the start of a PNG, up to the end of the IHDR fields. There is no checksum and no
// pixel data, so a size can be read from it but no picture decoded. PNG sizes are four bytes,
// highest first; the argument fills the lowest, which limits a side to 255.
std::vector<unsigned char> pngHeader(unsigned char width, unsigned char height) {
    return {0x89, 'P', 'N', 'G', '\r',  '\n', 0x1a, '\n', 0,      0, 0, 13, 'I', 'H', 'D',
            'R',  0,   0,   0,   width, 0,    0,    0,    height, 8, 6, 0,  0,   0};
}

// Height comes before width here, the reverse of PNG. A small segment stands ahead of the frame
// header that holds the size, so a reader has to step over it by its length instead of looking at
// a fixed offset.
std::vector<unsigned char> jpegHeader(unsigned char width, unsigned char height) {
    return {0xff, 0xd8, 0xff,   0xe0, 0,     4, 0, 0,    0xff, 0xc0, 0,   11,
            8,    0,    height, 0,    width, 1, 1, 0x11, 0,    0xff, 0xd9};
}

// Every test gets its own resource root (first search path) in the writable folder.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::resetForTests();
        engine::TextureCache::resetForTests();
        root_ = files().getWritablePath() + "res/";
        std::filesystem::create_directories(root_ + "skyRove/game");
        files().addSearchPath(root_, true);
        // Taken after the cache reset, so textures left by an earlier test are not counted.
        liveBefore_ = engine::Ref::getLiveCount();
        engine::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
    }
    void TearDown() override {
        // The reset must come before the count is compared, because cached textures are live
        // objects too. The log sink captures this fixture and so has to be removed before the
        // fixture is destroyed.
        engine::TextureCache::resetForTests();
        EXPECT_EQ(engine::Ref::getLiveCount(), liveBefore_);
        engine::setLogSink(nullptr);
    }

    engine::FileUtils& files() { return *engine::FileUtils::getInstance(); }
    engine::TextureCache& cache() { return *engine::TextureCache::getInstance(); }
    void writeRes(const std::string& name, const std::vector<unsigned char>& bytes) {
        // A fatal assertion in a helper leaves just the helper: the test is marked failed but
        // carries on.
        ASSERT_TRUE(files().writeDataToFile(bytes, root_ + name));
    }
    void writeTable(const std::string& json) {
        ASSERT_TRUE(files().writeStringToFile(json, root_ + "textures.json"));
    }
    bool logged(const std::string& part) const {
        for (const auto& line : logLines_) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::string root_;
    size_t liveBefore_ = 0;
    std::vector<std::string> logLines_;
};

TEST_F(TextureCacheTest, SizesComeFromPngAndJpegHeaders) {
    writeRes("skyRove/game/dice.png", pngHeader(3, 5));
    writeRes("skyRove/game/board.jpg", jpegHeader(7, 2));
    // A listed size does not override the file's own.
    writeTable(R"({"skyRove/game/dice.png": [100, 100]})");

    engine::Texture* const dice = cache().addImage("skyRove/game/dice.png");
    ASSERT_NE(dice, nullptr);
    EXPECT_EQ(dice->getPixelSize(), engine::Size(3, 5));
    EXPECT_EQ(dice->getPath(), root_ + "skyRove/game/dice.png");
    engine::Texture* const board = cache().addImage("skyRove/game/board.jpg");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getPixelSize(), engine::Size(7, 2));

    // Cached by resolved path, found by name or path.
    EXPECT_EQ(cache().addImage("skyRove/game/dice.png"), dice);
    EXPECT_EQ(cache().addImage(root_ + "skyRove/game/dice.png"), dice);
    EXPECT_EQ(cache().getTextureForKey("skyRove/game/dice.png"), dice);
    EXPECT_EQ(cache().getTextureForKey(dice->getPath()), dice);
    EXPECT_EQ(cache().getTextureCount(), 2u);
    // Neither repeated loads nor lookups add a reference. The one counted is the cache's, so a
    // caller that keeps the pointer must retain it.
    EXPECT_EQ(dice->getReferenceCount(), 1u);
}

TEST_F(TextureCacheTest, ListedSizesStandInForMissingOrUnreadablePictures) {
    writeTable(R"({"skyRove/game/dice.png": [64, 32], "skyRove/game/odd.png": [9, 4],
                   "skyRove/game/bad1.png": [0, 4], "skyRove/game/bad2.png": {"w": 1},
                   "skyRove/game/bad3.png": [1.5, 2], "skyRove/game/bad4.png": [1, 2, 3]})");
    writeRes("skyRove/game/odd.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});

    engine::Texture* const dice = cache().addImage("skyRove/game/dice.png");
    ASSERT_NE(dice, nullptr);
    EXPECT_EQ(dice->getPixelSize(), engine::Size(64, 32));
    // With no file to resolve to, the texture's path is the name as it was asked for, and that
    // name is also its key.
    EXPECT_EQ(dice->getPath(), "skyRove/game/dice.png");
    EXPECT_EQ(cache().getTextureForKey("skyRove/game/dice.png"), dice);

    // This file exists but is not a picture, so the listed 9 x 4 is used.
    engine::Texture* const odd = cache().addImage("skyRove/game/odd.png");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->getPixelSize(), engine::Size(9, 4));

    // None of these has a file, so the table is their last chance. A zero side, an object, a
    // fraction and a third number are each refused, and the log names the picture.
    for (const char* bad : {"skyRove/game/bad1.png", "skyRove/game/bad2.png",
                            "skyRove/game/bad3.png", "skyRove/game/bad4.png"}) {
        EXPECT_EQ(cache().addImage(bad), nullptr) << bad;
        EXPECT_TRUE(logged(std::string("bad size for ") + bad)) << bad;
    }
}

TEST_F(TextureCacheTest, PictureInNeitherPlaceIsAFailedLoad) {
    writeTable("{}");
    EXPECT_EQ(cache().addImage("skyRove/game/missing.png"), nullptr);
    EXPECT_TRUE(logged("cannot load picture skyRove/game/missing.png"));
    EXPECT_EQ(cache().addImage(""), nullptr);
    EXPECT_EQ(cache().getTextureForKey("skyRove/game/missing.png"), nullptr);
    // Failed loads leave no entry behind.
    EXPECT_EQ(cache().getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, DamagedSizeTableIsLoggedAndEmpty) {
    for (const char* text : {"{\"skyRove/game/dice.png\": [1, 2]", "[1, 2]", "", "\xff\xfe"}) {
        SCOPED_TRACE(text);
        writeTable(text);
        // Cleared each round, or a line logged for the previous text would satisfy the check
        // below.
        logLines_.clear();
        // Starting with a new cache makes sure this round's table is the one read.
        engine::TextureCache::resetForTests();
        EXPECT_EQ(cache().addImage("skyRove/game/dice.png"), nullptr);
        EXPECT_TRUE(logged("textures.json is not a JSON object"));
    }
}

TEST_F(TextureCacheTest, TextureOutlivesItsCacheEntryWhileHeld) {
    // The name has no extension and the file holds PNG bytes first and JPEG bytes later, so the
    // format has to be told from the content.
    const std::string local = files().getWritablePath() + "headIcon";
    ASSERT_TRUE(files().writeDataToFile(pngHeader(40, 40), local));
    engine::Texture* const oldHead = cache().addImage(local);
    ASSERT_NE(oldHead, nullptr);
    oldHead->retain();  // what a sprite showing it does
    const size_t live = engine::Ref::getLiveCount();

    // A new picture replaces the file: the cached texture goes, the shown one stays.
    cache().removeTextureForKey(local);
    EXPECT_EQ(cache().getTextureForKey(local), nullptr);
    EXPECT_EQ(engine::Ref::getLiveCount(), live);
    EXPECT_EQ(oldHead->getReferenceCount(), 1u);
    ASSERT_TRUE(files().writeDataToFile(jpegHeader(80, 60), local));

    engine::Texture* const newHead = cache().addImage(local);
    ASSERT_NE(newHead, nullptr);
    // The old texture is still alive, so its address cannot have been reused and different
    // pointers really mean different textures.
    EXPECT_NE(newHead, oldHead);
    EXPECT_EQ(newHead->getPixelSize(), engine::Size(80, 60));
    EXPECT_EQ(oldHead->getPixelSize(), engine::Size(40, 40));

    oldHead->release();  // the sprite goes: only now is the old texture freed
    EXPECT_EQ(engine::Ref::getLiveCount(), live);
    cache().removeTexture(newHead);
    // live was counted with the old texture in it. Loading the new one made live + 1, releasing
    // the old one gave live, and dropping the new one, held by the cache alone, gives live - 1.
    EXPECT_EQ(engine::Ref::getLiveCount(), live - 1);
    EXPECT_EQ(cache().getTextureCount(), 0u);
}

}  // namespace
