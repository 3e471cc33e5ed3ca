#pragma once

#include <jni.h>

// The natives of the host's class com.vornelt.util.JNIHelper, all declared static there:
//   static native void setUserInfo(String uid, String nickName, String avatarUrl, int platform);
//   static native void onVideoOk();
//   static native void exitGame();
//   static native void setEntries(String entries);
//   static native void onNetworkStateChanged(int state);
//   static native void onLoginCallBack(String result);
//   static native void onVideoComplete();
//   static native void showNotice(String text);
// The host calls them on the engine thread; the desktop host calls them directly.
extern "C" {

JNIEXPORT void JNICALL Java_com_vornelt_util_JNIHelper_setUserInfo(JNIEnv* env, jclass, jstring uid,
                                                                   jstring nickName,
                                                                   jstring avatarUrl,
                                                                   jint platform);
JNIEXPORT void JNICALL Java_com_vornelt_util_JNIHelper_onVideoOk(JNIEnv* env, jclass);
JNIEXPORT void JNICALL Java_com_vornelt_util_JNIHelper_exitGame(JNIEnv* env, jclass);
JNIEXPORT void JNICALL Java_com_vornelt_util_JNIHelper_setEntries(JNIEnv* env, jclass,
                                                                  jstring entries);
JNIEXPORT void JNICALL Java_com_vornelt_util_JNIHelper_onNetworkStateChanged(JNIEnv* env, jclass,
                                                                             jint state);
JNIEXPORT void JNICALL Java_com_vornelt_util_JNIHelper_onLoginCallBack(JNIEnv* env, jclass,
                                                                       jstring result);
JNIEXPORT void JNICALL Java_com_vornelt_util_JNIHelper_onVideoComplete(JNIEnv* env, jclass);
JNIEXPORT void JNICALL Java_com_vornelt_util_JNIHelper_showNotice(JNIEnv* env, jclass,
                                                                  jstring text);
}
