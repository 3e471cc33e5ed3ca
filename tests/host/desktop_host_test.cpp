/*
 * Calls the functions through which the game reaches its platform, with a DesktopHost installed to
 * answer them, and checks what comes back: posted notifications, filled globals and log lines. The
 * globals and the JniStandIn are shared by the whole process, so the fixture resets both before
 * and after a test. Login and video are answered later than the call, so a test has to move engine
 * time with frame or advance before it looks for the result.
 */
#include "host/desktop_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "common/host_calls.h"
#include "engine/jni/jni_stand_in.h"
#include "engine/notification_center.h"
#include "tests/support/engine_fixture.h"

namespace {

class DesktopHostTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetGlobalsForTests();
        engine::JniStandIn::getInstance().reset();
    }
    void TearDown() override {
        engine::JniStandIn::getInstance().reset();
        resetGlobalsForTests();
        EngineTest::TearDown();
    }
    // Records the name at each post, so posted_ shows how often and in what order notifications
    // came.
    void observe(const std::string& name) {
        engine::NotificationCenter::getInstance()->addObserver(
            this, [this, name](void*) { posted_.push_back(name); }, name);
    }
    std::vector<std::string> posted_;
};

TEST_F(DesktopHostTest, LoginIsAnsweredOnTheNextFrameWithTheConfiguredPlayer) {
    host::HostConfig config;
    config.userId = "8800";
    config.nickName = "小明😀";
    config.avatarUrl = "http://127.0.0.1:8080/head/1.png";
    config.platformType = 4;
    host::DesktopHost desktop(config);
    desktop.install();
    observe("xLoginCallBack");

    xLogin();
    EXPECT_TRUE(posted_.empty());
    frame();
    EXPECT_EQ(posted_, std::vector<std::string>{"xLoginCallBack"});
    EXPECT_EQ(uidArray[0], "8800");
    EXPECT_EQ(nickNameArray[0], "小明😀");
    EXPECT_EQ(avatarUrlArray[0], "http://127.0.0.1:8080/head/1.png");
    EXPECT_EQ(platFormType, 4);
    EXPECT_EQ(engine::JniStandIn::getInstance().liveStringCount(), 0u);
}

TEST_F(DesktopHostTest, VideoIsReportedAfterItsDelayOrNotAtAll) {
    host::HostConfig config;
    config.videoSeconds = 2.0f;
    {
        host::DesktopHost desktop(config);
        desktop.install();
        observe("videoOkcard_1");
        xGetRedioAd("videoOkcard_1");
        // 1.9 s is short of the 2 s delay; the next 0.2 s makes 2.1 s and passes it. The 5 s after
        // that show that the report isn't repeated.
        advance(1.9);
        EXPECT_TRUE(posted_.empty());
        advance(0.2);
        EXPECT_EQ(posted_, std::vector<std::string>{"videoOkcard_1"});
        advance(5);
        EXPECT_EQ(posted_.size(), 1u);
    }
    config.videoCompletes = false;
    host::DesktopHost skipping(config);
    skipping.install();
    xGetRedioAd("videoOkcard_1");
    advance(5);
    // The observer added in the block above still listens and has recorded one post, so a size
    // still at 1 means the skipped video posted nothing.
    EXPECT_EQ(posted_.size(), 1u);
    EXPECT_TRUE(logContains("host: video shown, closed before its end"));
}

TEST_F(DesktopHostTest, AdvertsAndLegalPagesAreLoggedAndTheBackKeyEndsTheEngine) {
    host::DesktopHost desktop(host::HostConfig{});
    desktop.install();
    xGetBanner();
    xGetInsert(0);
    showPrivacy(2);
    EXPECT_TRUE(logContains("host: banner shown"));
    EXPECT_TRUE(logContains("host: banner closed"));
    EXPECT_TRUE(logContains("host: interstitial shown"));
    EXPECT_TRUE(logContains("host: legal page 2 shown"));
    // Checked first, so that the end can be put down to the back key and not to the adverts or the
    // legal page.
    EXPECT_FALSE(director()->hasEnded());
    xPressBack();
    EXPECT_TRUE(director()->hasEnded());
}

// The inner block destroys the host without an explicit uninstall, so its destructor has to take
// the handlers away; the later call then finds no function and logs that.
TEST_F(DesktopHostTest, UninstalledHostAnswersNothing) {
    {
        host::DesktopHost desktop(host::HostConfig{});
        desktop.install();
    }
    xLogin();
    EXPECT_TRUE(logContains("call_java can not call function:apkLogin"));
}

}  // namespace
