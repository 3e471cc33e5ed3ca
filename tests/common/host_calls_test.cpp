#include "common/host_calls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "engine/base/log.h"
#include "engine/jni/jni_stand_in.h"

namespace {

// Records every host call and every log line in one sequence, so their order shows.
class HostCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobalsForTests();
        engine::JniStandIn::getInstance().reset();
        engine::setLogSink([this](const std::string& line) { events_.push_back("log " + line); });
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        engine::JniStandIn::getInstance().reset();
        resetGlobalsForTests();
    }
    void answer(const std::string& className, const std::string& method,
                const std::string& signature) {
        engine::JniStandIn::getInstance().registerStaticMethod(
            className, method, signature, [=](JNIEnv*, const std::vector<jvalue>& args) {
                std::string call = className + "." + method + signature;
                if (!args.empty()) {
                    call += " " + std::to_string(args[0].i);
                }
                if (method == "showVideoStatic") {
                    call += " " + xAdBackName;
                }
                events_.push_back(call);
            });
    }
    void answerAll() {
        answer("com/vornelt/AppHandler", "apkLogin", "()V");
        answer("com/vornelt/AppHandler", "onPressBack", "()V");
        answer("com/vornelt/AppHandler", "showPrivacy", "(I)V");
        answer("com/vornelt/AdManager", "showBannerStatic", "()V");
        answer("com/vornelt/AdManager", "closeBannerStatic", "()V");
        answer("com/vornelt/AdManager", "showInsertStatic", "()V");
        answer("com/vornelt/AdManager", "showVideoStatic", "()V");
    }

    std::vector<std::string> events_;
};

TEST_F(HostCallsTest, WrappersCallTheirStaticMethods) {
    answerAll();
    xLogin();
    xPressBack();
    showPrivacy(2);
    xGetBanner();
    xCloseBanner();
    xGetInsert(7);
    xGetRedioAd("videoOkgoods_3");
    EXPECT_EQ(events_, (std::vector<std::string>{
                           "log xLogin",
                           "com/vornelt/AppHandler.apkLogin()V",
                           "com/vornelt/AppHandler.onPressBack()V",
                           "com/vornelt/AppHandler.showPrivacy(I)V 2",
                           "com/vornelt/AdManager.showBannerStatic()V",
                           "com/vornelt/AdManager.closeBannerStatic()V",
                           "com/vornelt/AdManager.closeBannerStatic()V",
                           "log xGetInsert",
                           "com/vornelt/AdManager.showInsertStatic()V",
                           "com/vornelt/AdManager.showVideoStatic()V videoOkgoods_3",
                       }));
    EXPECT_EQ(xAdBackName, "videoOkgoods_3");
}

TEST_F(HostCallsTest, MissingMethodsAreLoggedWithTheHelpersText) {
    answer("com/vornelt/AdManager", "closeBannerStatic", "()V");
    // The right name with the wrong signature is missing too.
    answer("com/vornelt/AppHandler", "showPrivacy", "()V");
    xLogin();
    showPrivacy(1);
    xGetInsert(0);
    call_java("com/vornelt/Nowhere", "anything");
    xGetRedioAd("videoOk");
    EXPECT_EQ(events_, (std::vector<std::string>{
                           "log xLogin",
                           "log call_java can not call function:apkLogin",
                           "log call_java_param_int can not call function:showPrivacy",
                           "com/vornelt/AdManager.closeBannerStatic()V",
                           "log xGetInsert",
                           "log call_java can not call function:showInsertStatic",
                           "log call_java can not call function:anything",
                           "log call_java can not call function:showVideoStatic",
                       }));
    // The name is stored before the host is asked, found or not.
    EXPECT_EQ(xAdBackName, "videoOk");
    EXPECT_EQ(engine::JniStandIn::getInstance().liveStringCount(), 0u);
}

}  // namespace
