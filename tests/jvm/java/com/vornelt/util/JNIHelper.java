package com.vornelt.util;

// The natives of the game library.
public class JNIHelper {
    public static native void setUserInfo(String uid, String nickName, String avatarUrl,
                                          int platform);
    public static native void onVideoOk();
    public static native void exitGame();
    public static native void setEntries(String entries);
    public static native void onNetworkStateChanged(int state);
    public static native void onLoginCallBack(String result);
    public static native void onVideoComplete();
    public static native void showNotice(String text);
}
