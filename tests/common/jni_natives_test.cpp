#include "common/jni_natives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "common/host_calls.h"
#include "common/settings.h"
#include "engine/base/log.h"
#include "engine/jni/jni_helper.h"
#include "engine/jni/jni_stand_in.h"
#include "engine/notification_center.h"

namespace {

class JniNativesTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobalsForTests();
        engine::NotificationCenter::resetForTests();
        engine::JniStandIn::getInstance().reset();
        engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
        env_ = engine::JniHelper::getEnv();
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        engine::NotificationCenter::resetForTests();
        engine::JniStandIn::getInstance().reset();
        resetGlobalsForTests();
    }
    void observe(const std::string& name) {
        engine::NotificationCenter::getInstance()->addObserver(
            this, [this, name](void* payload) { posted_.push_back(payload ? "?" : name); }, name);
    }
    jstring utf16(const std::u16string& units) {
        return env_->NewString(reinterpret_cast<const jchar*>(units.data()),
                               static_cast<jsize>(units.size()));
    }

    JNIEnv* env_ = nullptr;
    std::vector<std::string> lines_;
    std::vector<std::string> posted_;
};

TEST_F(JniNativesTest, LoginResultFillsSlotZeroThenPostsTheCallBack) {
    std::string seenInObserver;
    engine::NotificationCenter::getInstance()->addObserver(
        this,
        [&](void*) {
            seenInObserver = uidArray[0] + "|" + nickNameArray[0] + "|" + avatarUrlArray[0] + "|" +
                             std::to_string(platFormType);
        },
        "xLoginCallBack");
    jstring uid = env_->NewStringUTF("5550123");
    // "飞行员" and U+1F680 as Java holds them: UTF-16 with a surrogate pair.
    jstring nick = utf16(u"\u98DE\u884C\u5458\U0001F680");
    jstring url = env_->NewStringUTF("http://127.0.0.1/head.png");
    Java_com_vornelt_util_JNIHelper_setUserInfo(env_, nullptr, uid, nick, url, 4);

    EXPECT_EQ(seenInObserver, "5550123|飞行员\xF0\x9F\x9A\x80|http://127.0.0.1/head.png|4");
    EXPECT_EQ(lines_, (std::vector<std::string>{"xLogin back", "plat", "###UserID = 5550123"}));
    EXPECT_EQ(nickNameArray[1], "未设置昵称");
    for (jstring s : {uid, nick, url}) {
        env_->DeleteLocalRef(s);
    }
}

TEST_F(JniNativesTest, NullAndEmptyStringsAreStoredAsEmpty) {
    observe("xLoginCallBack");
    jstring empty = env_->NewStringUTF("");
    Java_com_vornelt_util_JNIHelper_setUserInfo(env_, nullptr, empty, nullptr, nullptr, 0);
    env_->DeleteLocalRef(empty);
    EXPECT_EQ(uidArray[0], "");
    EXPECT_EQ(nickNameArray[0], "");
    EXPECT_EQ(avatarUrlArray[0], "");
    // Each call overwrites slot 0 and posts again.
    jstring uid = env_->NewStringUTF("42");
    Java_com_vornelt_util_JNIHelper_setUserInfo(env_, nullptr, uid, nullptr, nullptr, 1);
    env_->DeleteLocalRef(uid);
    EXPECT_EQ(uidArray[0], "42");
    EXPECT_EQ(posted_, (std::vector<std::string>{"xLoginCallBack", "xLoginCallBack"}));
}

TEST_F(JniNativesTest, WatchedVideoPostsTheLastNameAsked) {
    observe("videoOk");
    observe("videoOkcard_2");
    // Nothing asked since the start: the default name, with purpose 0.
    Java_com_vornelt_util_JNIHelper_onVideoOk(env_, nullptr);
    EXPECT_EQ(xAdBackType, 0);

    xAdBackType = 15;
    xGetRedioAd("videoOkcard_2");
    Java_com_vornelt_util_JNIHelper_onVideoOk(env_, nullptr);
    Java_com_vornelt_util_JNIHelper_onVideoOk(env_, nullptr);
    EXPECT_EQ(posted_, (std::vector<std::string>{"videoOk", "videoOkcard_2", "videoOkcard_2"}));
    EXPECT_EQ(xAdBackType, 15);
    EXPECT_EQ(lines_.front(), "++++ onVideoOk");
}

TEST_F(JniNativesTest, TheUnusedNativesDoNothing) {
    observe("xLoginCallBack");
    observe("videoOk");
    const std::vector<std::string> before = lines_;
    Java_com_vornelt_util_JNIHelper_setEntries(env_, nullptr, nullptr);
    Java_com_vornelt_util_JNIHelper_onNetworkStateChanged(env_, nullptr, 1);
    Java_com_vornelt_util_JNIHelper_onLoginCallBack(env_, nullptr, nullptr);
    Java_com_vornelt_util_JNIHelper_onVideoComplete(env_, nullptr);
    Java_com_vornelt_util_JNIHelper_showNotice(env_, nullptr, nullptr);
    EXPECT_TRUE(posted_.empty());
    EXPECT_EQ(lines_, before);
    EXPECT_EQ(uidArray[0], builtInSettings().defaultUserId);
}

}  // namespace
