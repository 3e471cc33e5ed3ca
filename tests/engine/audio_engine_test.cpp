/*
 * Checks the bookkeeping of the audio engine: which music is current, which effects were started
 * and which still play. There is one shared engine, so the fixture resets it before each test.
 * Music has a single current track plus a history, while effects are kept as a full record and as
 * a list of those still playing.
 */
#include "engine/audio_engine.h"

#include <gtest/gtest.h>

namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::AudioEngine::resetForTests(); }
    // Fetches the instance on each call, so no pointer is kept across a reset in the middle of a
    // test.
    engine::AudioEngine& audio() { return *engine::AudioEngine::getInstance(); }
};

TEST_F(AudioEngineTest, BackgroundMusicPlaysLoopingUntilStopped) {
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().playBackgroundMusic("skyRove/music/bg.mp3");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_TRUE(audio().isBackgroundMusicLooping());
    EXPECT_EQ(audio().getBackgroundMusic(), "skyRove/music/bg.mp3");

    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // Stopping clears the current path, but the history checked below still lists the stopped
    // track.
    EXPECT_EQ(audio().getBackgroundMusic(), "");

    audio().playBackgroundMusic("skyRove/music/win.mp3", false);
    EXPECT_FALSE(audio().isBackgroundMusicLooping());
    EXPECT_EQ(audio().getMusicHistory(),
              (std::vector<std::string>{"skyRove/music/bg.mp3", "skyRove/music/win.mp3"}));

    engine::AudioEngine::resetForTests();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_TRUE(audio().getMusicHistory().empty());
}

TEST_F(AudioEngineTest, EffectsAreRecordedWithTheirParametersAndStops) {
    const int dice = audio().playEffect("skyRove/music/dice.mp3");
    // The arguments after the path are loop, pitch, pan and gain; the call above leaves them out
    // to show the defaults.
    const int loop = audio().playEffect("skyRove/music/fly.mp3", true, 1.5f, -0.5f, 0.25f);
    const int third = audio().playEffect("skyRove/music/moveJump.mp3");
    EXPECT_NE(dice, loop);
    EXPECT_GT(dice, 0);

    const auto& effects = audio().getEffects();
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_EQ(effects[0].path, "skyRove/music/dice.mp3");
    EXPECT_FALSE(effects[0].loop);
    EXPECT_EQ(effects[0].pitch, 1.0f);
    EXPECT_EQ(effects[0].pan, 0.0f);
    EXPECT_EQ(effects[0].gain, 1.0f);
    EXPECT_TRUE(effects[1].loop);
    EXPECT_EQ(effects[1].pitch, 1.5f);
    EXPECT_EQ(effects[1].pan, -0.5f);
    EXPECT_EQ(effects[1].gain, 0.25f);

    // Removing the middle effect closes the gap: the playing list goes from dice, loop, third to
    // dice, third, so third moves to index 1.
    audio().stopEffect(loop);
    audio().stopEffect(12345);  // unknown ids change nothing
    ASSERT_EQ(audio().getPlayingEffects().size(), 2u);
    EXPECT_EQ(audio().getPlayingEffects()[1].id, third);

    audio().stopAllEffects();
    EXPECT_TRUE(audio().getPlayingEffects().empty());
    EXPECT_EQ(audio().getStopAllCount(), 1);
    // Stopping everything is not a lasting mute; an effect started afterwards plays as usual.
    audio().playEffect("skyRove/music/moveOne.mp3");
    ASSERT_EQ(audio().getPlayingEffects().size(), 1u);
    EXPECT_EQ(audio().getPlayingEffects()[0].path, "skyRove/music/moveOne.mp3");
}

}  // namespace
