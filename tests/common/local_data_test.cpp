#include "common/local_data.h"

#include <gtest/gtest.h>

#include "common/globals.h"
#include "engine/key_value_store.h"
#include "tests/support/engine_fixture.h"

namespace {

class LocalDataTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetGlobalsForTests();
    }
};

TEST_F(LocalDataTest, NamesGetTheGameIdSuffixAndAbsentKeysReadZero) {
    EXPECT_EQ(getDataFromLocal("isMusic"), 0);
    setDataToLocal("isMusic", 0);
    EXPECT_EQ(getDataFromLocal("isMusic"), 0);
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    EXPECT_TRUE(store->hasKey("isMusic234"));
    EXPECT_FALSE(store->hasKey("isMusic"));

    setDataToLocal("record_num", 7);
    EXPECT_EQ(store->getInteger("record_num234"), 7);
    // Something written without the suffix is not a setting.
    store->setInteger("free_egg", 3);
    EXPECT_EQ(getDataFromLocal("free_egg"), 0);
}

TEST_F(LocalDataTest, EveryWriteIsFlushedAtOnce) {
    setDataToLocal("day_win", 2);
    setDataToLocal("local_day", 17);
    // A relaunch reads the file again; nothing else flushed it.
    engine::KeyValueStore::resetForTests();
    EXPECT_EQ(getDataFromLocal("day_win"), 2);
    EXPECT_EQ(getDataFromLocal("local_day"), 17);
}

}  // namespace
