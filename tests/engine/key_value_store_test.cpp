/*
 * Checks that the integer store keeps its values across restarts and survives interrupted or
 * damaged files. Values are set in memory, and flush writes them to a ".new" file that is then
 * renamed over the real one. Resetting the singleton plays the part of a process restart, so the
 * next store() call loads from disk again. A log sink collects messages, which lets the tests tell
 * a quiet load from a reported failure.
 */
#include "engine/key_value_store.h"

#include "engine/base/log.h"
#include "engine/file_utils.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Gives each test an empty writable folder, and with it no store file at the start.
        engine::FileUtils::resetForTests();
        engine::KeyValueStore::resetForTests();
        engine::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
    }
    void TearDown() override {
        // The sink captures the fixture, so it must be removed before the fixture is destroyed.
        engine::setLogSink(nullptr);
        engine::KeyValueStore::resetForTests();
    }

    engine::KeyValueStore& store() { return *engine::KeyValueStore::getInstance(); }
    std::string storePath() const {
        return engine::FileUtils::getInstance()->getWritablePath() +
               engine::KeyValueStore::kFileName;
    }

    std::vector<std::string> logLines_;
};

TEST_F(KeyValueStoreTest, AbsentKeysReadZeroAndFlushedValuesSurviveARelaunch) {
    EXPECT_EQ(store().getInteger("isMusic234"), 0);
    EXPECT_EQ(store().getFilePath(), storePath());

    // Keys with the characters the format escapes, and the int extremes.
    const std::map<std::string, int> values = {
        {"isMusic234", 1},   {"", 7},
        {"a=b", -3},         {"back\\slash\\", 4},
        {"two\nlines\r", 5}, {std::string("nul\0byte\x7f", 9), 6},
        {"中文键", INT_MIN}, {"record_rank3", INT_MAX},
        {"\\x41=\\n", 8},
    };
    for (const auto& entry : values) {
        store().setInteger(entry.first, entry.second);
    }
    ASSERT_TRUE(store().flush());

    engine::KeyValueStore::resetForTests();  // the process ends
    for (const auto& entry : values) {
        EXPECT_EQ(store().getInteger(entry.first), entry.second) << entry.first;
    }
    const engine::KeyValueStore second(storePath());  // another reader of the same file
    EXPECT_EQ(second.getInteger("a=b"), -3);
    // The key "a=b" must not be split at its own equals sign, which would leave an entry named
    // "a".
    EXPECT_FALSE(second.hasKey("a"));
    // This also covers the first use, when no file existed: a missing file is normal and is not
    // reported as damaged.
    EXPECT_TRUE(logLines_.empty());
}

TEST_F(KeyValueStoreTest, UnflushedWritesAreLostButFlushedOnesStay) {
    store().setInteger("free_egg234", 2);
    ASSERT_TRUE(store().flush());
    // This newer value exists only in memory, so the restart must bring back 2.
    store().setInteger("free_egg234", 3);
    store().setInteger("tip_hudong_count", 1);

    engine::KeyValueStore::resetForTests();
    EXPECT_EQ(store().getInteger("free_egg234"), 2);
    EXPECT_FALSE(store().hasKey("tip_hudong_count"));
}

TEST_F(KeyValueStoreTest, FlushInterruptedBeforeTheRenameLeavesTheOldValues) {
    store().setInteger("day_win234", 1);
    store().setInteger("local_day234", 14);
    ASSERT_TRUE(store().flush());

    store().setInteger("day_win234", 2);
    store().setInteger("new_key", 9);
    // Makes flush stop once the new file is written, with the real file still holding the old
    // values.
    store().setStopBeforeRenameForTests(true);
    EXPECT_FALSE(store().flush());  // the process dies here
    EXPECT_TRUE(std::filesystem::exists(storePath() + ".new"));

    engine::KeyValueStore::resetForTests();
    EXPECT_EQ(store().getInteger("day_win234"), 1);
    EXPECT_EQ(store().getInteger("local_day234"), 14);
    // Loading reads only the real file, so a key that reached just the ".new" file is not picked
    // up.
    EXPECT_FALSE(store().hasKey("new_key"));
    EXPECT_TRUE(logLines_.empty());

    // The leftover new file does not get in the way of the next flush.
    store().setInteger("day_win234", 5);
    ASSERT_TRUE(store().flush());
    // The rename turns the new file into the store, so nothing is left under the temporary name.
    EXPECT_FALSE(std::filesystem::exists(storePath() + ".new"));
    EXPECT_EQ(engine::KeyValueStore(storePath()).getInteger("day_win234"), 5);
}

TEST_F(KeyValueStoreTest, DamagedFileIsLoggedAndReadAsEmpty) {
    const std::string good = engine::KeyValueStore::serialize({{"a", 1}, {"b", 2}});
    // The cases show the layout: a header line, one key=value line per entry, and an end line with
    // the entry count. The value 2147483648 is one more than INT_MAX. Several cases hold a
    // readable a=1 line, which must still be dropped with the rest of the file.
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"empty", ""},
        {"garbage", std::string("\x00\xff\x13garbage", 10)},
        {"other header", "skyrove-store 2\na=1\nend 1\n"},
        {"cut off before the end", good.substr(0, good.find("end"))},
        {"cut off inside a line", good.substr(0, good.size() - 3)},
        {"count mismatch", "skyrove-store 1\na=1\nend 2\n"},
        {"no equals sign", "skyrove-store 1\na1\nend 1\n"},
        {"value not a number", "skyrove-store 1\na=1x\nend 1\n"},
        {"empty value", "skyrove-store 1\na=\nend 1\n"},
        {"value out of range", "skyrove-store 1\na=2147483648\nend 1\n"},
        {"huge value", "skyrove-store 1\na=99999999999999999999999\nend 1\n"},
        {"bad escape", "skyrove-store 1\na\\q=1\nend 1\n"},
        {"bad hex escape", "skyrove-store 1\na\\xz1=1\nend 1\n"},
        {"escape at end", "skyrove-store 1\na\\\nend 1\n"},
        {"repeated key", "skyrove-store 1\na=1\na=2\nend 2\n"},
        {"text after the end", good + "c=3\n"},
    };
    for (const auto& [name, text] : damaged) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(text, storePath()));
        // Clearing comes before the reload, so the count below covers this case alone.
        logLines_.clear();
        engine::KeyValueStore::resetForTests();
        EXPECT_FALSE(store().hasKey("a"));
        EXPECT_EQ(store().getInteger("a"), 0);
        // The store is used twice above, yet the file is loaded and reported once.
        ASSERT_EQ(logLines_.size(), 1u);
        EXPECT_NE(logLines_[0].find("damaged store file"), std::string::npos) << logLines_[0];
    }

    // The store stays usable and the next flush writes a sound file.
    store().setInteger("a", 11);
    ASSERT_TRUE(store().flush());
    engine::KeyValueStore::resetForTests();
    EXPECT_EQ(store().getInteger("a"), 11);
}

TEST_F(KeyValueStoreTest, FlushIntoAMissingFolderFailsWithALogLine) {
    // Opening a store in a folder that does not exist logs nothing; the single line expected below
    // comes from flush.
    engine::KeyValueStore lost(engine::FileUtils::getInstance()->getWritablePath() +
                               "gone/store.txt");
    lost.setInteger("a", 1);
    EXPECT_FALSE(lost.flush());
    ASSERT_EQ(logLines_.size(), 1u);
    EXPECT_NE(logLines_[0].find("cannot create"), std::string::npos);
}

}  // namespace
