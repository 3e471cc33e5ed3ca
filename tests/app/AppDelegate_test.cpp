/*
 * Drives AppDelegate through the engine's test harness: library load, launch, and the switch to
 * the background and back. Creating a surface sets off the launch, and the results are read from
 * the director and from globals such as offsetWinSizeY. Those globals outlast a single test, so
 * the fixture resets them before and after each one.
 */
#include "app/AppDelegate.h"

#include <gtest/gtest.h>

#include "app/app_main.h"
#include "common/globals.h"
#include "engine/app_harness.h"
#include "engine/gl_view.h"
#include "engine/scene.h"
#include "lobby/HallScene.h"
#include "tests/support/engine_fixture.h"

namespace {

class AppDelegateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetGlobalsForTests();
        // As on the phone: no view until the launch makes one.
        director()->setOpenGLView(nullptr);
    }
    // The reverse order of SetUp: the globals are reset while the engine fixture is still up.
    void TearDown() override {
        resetGlobalsForTests();
        EngineTest::TearDown();
    }
};

TEST_F(AppDelegateTest, LibraryLoadLogsOnceAndHoldsOneApplicationObject) {
    engine::onLibraryLoaded();
    EXPECT_EQ(logLines(), std::vector<std::string>{"D/main: skyrove: library loaded"});
    AppDelegate* first = getAppDelegate();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(engine::Application::getInstance(), first);

    // After a second load the registered application must be the one getAppDelegate returns. The
    // test does not ask for the same object as before, so first is not used again.
    engine::onLibraryLoaded();
    ASSERT_NE(getAppDelegate(), nullptr);
    EXPECT_EQ(engine::Application::getInstance(), getAppDelegate());
}

TEST_F(AppDelegateTest, LaunchSetsUpTheEngineAndRunsTheFirstScene) {
    AppDelegate app;
    ASSERT_TRUE(engine::AppHarness::createSurface(engine::Size{1080, 1920}));
    const engine::GLContextAttrs& attrs = engine::AppHarness::getContextAttrs();
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.greenBits, 8);
    EXPECT_EQ(attrs.blueBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);

    engine::GLView* view = director()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), AppDelegate::kWindowTitle);
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::FixedWidth);
    // The design width, not the frame's 1080 pixels.
    EXPECT_FLOAT_EQ(director()->getWinSize().width, 540);
    EXPECT_FALSE(director()->isDisplayStats());
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    // The running scene is looked up only after one frame has passed.
    frame();
    ASSERT_NE(director()->getRunningScene(), nullptr);
    EXPECT_NE(dynamic_cast<HallScene*>(director()->getRunningScene()->getChildByName("HallScene")),
              nullptr);
}

// The offset is half of what the design height has over 960. A 1080x2340 frame at width 540 is
// 1170 high, so (1170 - 960) / 2 = 105; 1536x2048 is 720 high, so (720 - 960) / 2 = -120.
TEST_F(AppDelegateTest, OffsetFollowsTheFrameAspect) {
    struct Case {
        engine::Size frame;
        float offset;
    };
    // Taller than 16:9 (1170 design units high), exactly 16:9, wider (720 high).
    const Case cases[] = {{{1080, 2340}, 105.0f}, {{1080, 1920}, 0.0f}, {{1536, 2048}, -120.0f}};
    for (const Case& c : cases) {
        // Every case is a launch of its own, with no view and a new AppDelegate, so the offset
        // comes from that case's frame.
        director()->setOpenGLView(nullptr);
        AppDelegate app;
        ASSERT_TRUE(engine::AppHarness::createSurface(c.frame));
        EXPECT_NEAR(offsetWinSizeY, c.offset, 0.01f) << c.frame.width << "x" << c.frame.height;
    }
}

TEST_F(AppDelegateTest, BackgroundOnlyStopsTheLoopAndForegroundStartsIt) {
    AppDelegate app;
    ASSERT_TRUE(engine::AppHarness::createSurface(engine::Size{540, 960}));
    frame();
    engine::AppHarness::enterBackground();
    EXPECT_FALSE(director()->isAnimationRunning());
    // Going to the background must stop the loop but keep the scene, so that the foreground can
    // carry on with it.
    EXPECT_NE(director()->getRunningScene(), nullptr);
    engine::AppHarness::enterForeground();
    EXPECT_TRUE(director()->isAnimationRunning());
}

}  // namespace
