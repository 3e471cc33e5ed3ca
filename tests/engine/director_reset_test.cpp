/*
 * Checks that resetting the director replaces the state of the engine services as well. The test
 * first leaves a trace in the writable folder, observers, key-value store, texture cache and audio
 * engine, then resets and looks for what is left. Services are fetched again after the reset
 * instead of being kept in pointers across it.
 */
#include "engine/audio_engine.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/key_value_store.h"
#include "engine/notification_center.h"
#include "engine/texture_cache.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using DirectorResetTest = EngineTest;

TEST_F(DirectorResetTest, ResetGivesFreshServices) {
    // Copied before the reset, since the folder must be compared with the new one later.
    const std::string oldFolder = engine::FileUtils::getInstance()->getWritablePath();
    int target = 0;
    engine::NotificationCenter::getInstance()->addObserver(
        &target, [](void*) {}, "changeProp");
    engine::KeyValueStore::getInstance()->setInteger("isMusic234", 1);
    // The value is flushed first, so the check after the reset also covers stored values and not
    // just those in memory.
    ASSERT_TRUE(engine::KeyValueStore::getInstance()->flush());
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeDataToFile(
        {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
         'I',  'H', 'D', 'R', 0,    0,    0,    2,    0, 0, 0, 2},
        oldFolder + "head.png"));
    // Must load for the later count of 0 to mean anything, hence the assertion below. The pointer
    // is not used again after the reset.
    engine::Texture* const texture =
        director()->getTextureCache()->addImage(oldFolder + "head.png");
    ASSERT_NE(texture, nullptr);
    engine::AudioEngine::getInstance()->playBackgroundMusic("skyRove/music/bg.mp3");
    engine::AudioEngine::getInstance()->playEffect("skyRove/music/dice.mp3");

    engine::Director::resetForTests();

    EXPECT_NE(engine::FileUtils::getInstance()->getWritablePath(), oldFolder);
    EXPECT_EQ(engine::NotificationCenter::getInstance()->getObserverCount(), 0u);
    EXPECT_FALSE(engine::KeyValueStore::getInstance()->hasKey("isMusic234"));
    EXPECT_EQ(director()->getTextureCache()->getTextureCount(), 0u);
    EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_TRUE(engine::AudioEngine::getInstance()->getEffects().empty());
}

}  // namespace
