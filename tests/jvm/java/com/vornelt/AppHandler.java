package com.vornelt;

import com.vornelt.util.JNIHelper;

// Stand-in for the host's app handler: records each call; the login answers at once.
public class AppHandler {
    public static String loginUid;
    public static String loginNick;
    public static String loginAvatar;
    public static int loginPlatform;

    static {
        reset();
    }

    // The login's answers as at start; a test may have changed them.
    public static void reset() {
        loginUid = "5550123";
        // "飞行员" and U+1F680, which Java holds as a surrogate pair.
        loginNick = "\u98de\u884c\u5458\ud83d\ude80";
        loginAvatar = "http://127.0.0.1/head/7.png";
        loginPlatform = 3;
    }

    // Loads the game the way the phone's activity does.
    public static void start() {
        System.loadLibrary("skyrove_game");
    }

    public static void apkLogin() {
        HostRecord.add("apkLogin");
        JNIHelper.setUserInfo(loginUid, loginNick, loginAvatar, loginPlatform);
    }

    public static void onPressBack() {
        HostRecord.add("onPressBack");
    }

    public static void showPrivacy(int page) {
        HostRecord.add("showPrivacy " + page);
    }
}
