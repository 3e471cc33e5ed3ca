#include "host/desktop_host.h"

#include <utility>
#include <vector>

#include "common/jni_natives.h"
#include "engine/base/handover.h"
#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/jni/jni_helper.h"
#include "engine/jni/jni_stand_in.h"
#include "engine/scheduler.h"

namespace host {
namespace {

const char* const kAppHandler = "com/vornelt/AppHandler";
const char* const kAdManager = "com/vornelt/AdManager";
const char* const kVideoKey = "host.video";

struct StaticMethod {
    const char* className;
    const char* name;
    const char* signature;
};

// Used by uninstall alone, so it must list the same class, name and signature triples that install
// registers. A method added only to install would stay registered after the host is gone.
const StaticMethod kMethods[] = {
    {kAppHandler, "apkLogin", "()V"},         {kAppHandler, "onPressBack", "()V"},
    {kAppHandler, "showPrivacy", "(I)V"},     {kAdManager, "showBannerStatic", "()V"},
    {kAdManager, "closeBannerStatic", "()V"}, {kAdManager, "showInsertStatic", "()V"},
    {kAdManager, "showVideoStatic", "()V"},
};

}  // namespace

DesktopHost::DesktopHost(HostConfig config) : config_(std::move(config)) {}

// Some handlers capture this, so they must be unregistered before the object goes away.
DesktopHost::~DesktopHost() {
    uninstall();
}

void DesktopHost::install() {
    engine::JniStandIn& standIn = engine::JniStandIn::getInstance();
    using Args = std::vector<jvalue>;
    standIn.registerStaticMethod(kAppHandler, "apkLogin", "()V",
                                 [this](JNIEnv*, const Args&) { answerLogin(); });
    standIn.registerStaticMethod(kAppHandler, "onPressBack", "()V", [](JNIEnv* env, const Args&) {
        engine::log("host: back key, leaving the game");
        Java_com_vornelt_util_JNIHelper_exitGame(env, nullptr);
    });
    standIn.registerStaticMethod(kAppHandler, "showPrivacy", "(I)V", [](JNIEnv*, const Args& a) {
        // The page number is the single int argument of "(I)V"; a call without arguments logs 0.
        engine::log("host: legal page %d shown", a.empty() ? 0 : static_cast<int>(a[0].i));
    });
    standIn.registerStaticMethod(kAdManager, "showBannerStatic", "()V",
                                 [](JNIEnv*, const Args&) { engine::log("host: banner shown"); });
    standIn.registerStaticMethod(kAdManager, "closeBannerStatic", "()V",
                                 [](JNIEnv*, const Args&) { engine::log("host: banner closed"); });
    standIn.registerStaticMethod(kAdManager, "showInsertStatic", "()V", [](JNIEnv*, const Args&) {
        engine::log("host: interstitial shown");
    });
    standIn.registerStaticMethod(kAdManager, "showVideoStatic", "()V",
                                 [this](JNIEnv*, const Args&) { answerVideo(); });
    installed_ = true;
}

void DesktopHost::uninstall() {
    // Turns a second call, such as the destructor's after an explicit uninstall, into a no-op.
    if (!installed_) {
        return;
    }
    engine::JniStandIn& standIn = engine::JniStandIn::getInstance();
    for (const StaticMethod& m : kMethods) {
        standIn.unregisterStaticMethod(m.className, m.name, m.signature);
    }
    // The director may not exist at this point, and then there is no timer to cancel.
    if (engine::Director* director = engine::Director::peekInstance()) {
        director->getScheduler()->unschedule(kVideoKey, this);
    }
    installed_ = false;
}

void DesktopHost::answerLogin() {
    engine::log("host: login as %s", config_.userId.c_str());
    // Like a phone's login, the answer comes later, on the engine thread.
    engine::performInEngineThread([config = config_]() {
        // The lambda holds its own copy of the config, so a queued login does not read the host
        // object, which may be gone by then.
        JNIEnv* env = engine::JniHelper::getEnv();
        jstring uid = engine::JniHelper::newStringUtf8(env, config.userId);
        jstring nick = engine::JniHelper::newStringUtf8(env, config.nickName);
        jstring avatar = engine::JniHelper::newStringUtf8(env, config.avatarUrl);
        Java_com_vornelt_util_JNIHelper_setUserInfo(env, nullptr, uid, nick, avatar,
                                                    config.platformType);
        // These references were created by hand, outside a call from Java that would release them
        // on return.
        env->DeleteLocalRef(uid);
        env->DeleteLocalRef(nick);
        env->DeleteLocalRef(avatar);
    });
}

void DesktopHost::answerVideo() {
    if (!config_.videoCompletes) {
        engine::log("host: video shown, closed before its end");
        return;
    }
    engine::log("host: video shown, watched to the end in %.2f s", config_.videoSeconds);
    // The timer is registered under this and kVideoKey, the pair that uninstall needs to cancel
    // it.
    engine::Director::getInstance()->getScheduler()->scheduleOnce(
        [](float) {
            Java_com_vornelt_util_JNIHelper_onVideoOk(engine::JniHelper::getEnv(), nullptr);
        },
        this, config_.videoSeconds, kVideoKey);
}

}  // namespace host
