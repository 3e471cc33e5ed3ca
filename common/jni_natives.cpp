/*
 * Receives the host's calls and turns them into shared state and notifications. A login fills slot
 * 0 of the player arrays and then posts "xLoginCallBack"; a watched video posts the name last
 * stored by xGetRedioAd. The natives with empty bodies do nothing with what the host reports.
 */
#include "common/jni_natives.h"

#include "common/globals.h"
#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/jni/jni_helper.h"
#include "engine/notification_center.h"

extern "C" {

// The exported name spells out package, class and method, so renaming any of them on one side
// alone breaks the link.
JNIEXPORT void JNICALL Java_com_vornelt_util_JNIHelper_setUserInfo(JNIEnv* env, jclass, jstring uid,
                                                                   jstring nickName,
                                                                   jstring avatarUrl,
                                                                   jint platform) {
    engine::log("xLogin back");
    uidArray[0] = engine::JniHelper::jstringToUtf8(env, uid);
    platFormType = platform;
    engine::log("plat");
    engine::log("###UserID = %s", uidArray[0].c_str());
    nickNameArray[0] = engine::JniHelper::jstringToUtf8(env, nickName);
    avatarUrlArray[0] = engine::JniHelper::jstringToUtf8(env, avatarUrl);
    // Posted after all four values are stored, so an observer can read the new user from the
    // globals.
    engine::NotificationCenter::getInstance()->postNotification("xLoginCallBack");
}

JNIEXPORT void JNICALL Java_com_vornelt_util_JNIHelper_onVideoOk(JNIEnv*, jclass) {
    engine::log("++++ onVideoOk");
    // A copy: an observer may ask for the next video, which replaces the name.
    const std::string name = xAdBackName;
    engine::NotificationCenter::getInstance()->postNotification(name);
}

JNIEXPORT void JNICALL Java_com_vornelt_util_JNIHelper_exitGame(JNIEnv*, jclass) {
    engine::Director::getInstance()->end();
}

// Kept with an empty body because Java throws UnsatisfiedLinkError when it calls a native that has
// no implementation.
JNIEXPORT void JNICALL Java_com_vornelt_util_JNIHelper_setEntries(JNIEnv*, jclass, jstring) {}

JNIEXPORT void JNICALL Java_com_vornelt_util_JNIHelper_onNetworkStateChanged(JNIEnv*, jclass,
                                                                             jint) {}

JNIEXPORT void JNICALL Java_com_vornelt_util_JNIHelper_onLoginCallBack(JNIEnv*, jclass, jstring) {}

JNIEXPORT void JNICALL Java_com_vornelt_util_JNIHelper_onVideoComplete(JNIEnv*, jclass) {}

JNIEXPORT void JNICALL Java_com_vornelt_util_JNIHelper_showNotice(JNIEnv*, jclass, jstring) {}
}
