#include "lobby/setLayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/globals.h"
#include "common/local_data.h"
#include "engine/audio_engine.h"
#include "engine/jni/jni_stand_in.h"
#include "tests/lobby/select_fixture.h"

namespace {

using selecttest::SelectTest;

TEST_F(SelectTest, AFreshSettingsWindowShowsTheMusicOff) {
    setLayer* const window = setLayer::create();
    ASSERT_NE(window, nullptr);
    director()->getRunningScene()->addChild(window);
    EXPECT_EQ(isMusic_on, 0);
    EXPECT_TRUE(window->musicOffSp->isVisible());
    EXPECT_FALSE(window->musicOnSp->isVisible());
}

TEST_F(SelectTest, TheMusicSwitchPlaysStopsAndStores) {
    std::vector<int> pages;
    engine::JniStandIn::getInstance().registerStaticMethod(
        "com/vornelt/AppHandler", "showPrivacy", "(I)V",
        [&pages](JNIEnv*, const std::vector<jvalue>& args) { pages.push_back(args[0].i); });
    openLobby();  // its first start switches the music on
    engine::AudioEngine* const audio = engine::AudioEngine::getInstance();
    ASSERT_TRUE(audio->isBackgroundMusicPlaying());
    setLayer* const window = tapLobbyFor<setLayer>("setBtn");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->musicOnSp->isVisible());
    EXPECT_FALSE(window->musicOffSp->isVisible());

    tapIn(window, "musicOff");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(getDataFromLocal("isMusic"), 0);
    EXPECT_EQ(isMusic_on, 0);
    EXPECT_TRUE(window->musicOffSp->isVisible());
    EXPECT_FALSE(window->musicOnSp->isVisible());

    tapIn(window, "musicOn");
    EXPECT_EQ(audio->getBackgroundMusic(), "skyRove/music/bg.mp3");
    EXPECT_TRUE(audio->isBackgroundMusicLooping());
    EXPECT_EQ(getDataFromLocal("isMusic"), 1);
    EXPECT_EQ(isMusic_on, 1);
    EXPECT_TRUE(window->musicOnSp->isVisible());

    for (const char* const button : {"privacy_3", "privacy_1", "privacy_2"}) {
        tapIn(window, button);
    }
    EXPECT_EQ(pages, (std::vector<int>{3, 1, 2}));

    tapIn(window, "backBtn");
    advance(0.6);
    EXPECT_EQ(windowsOn<setLayer>(lobby), 0);
}

}  // namespace
