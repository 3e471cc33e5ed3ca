package com.vornelt;

import com.vornelt.util.JNIHelper;

// Stand-in for the host's advert manager: records each call; every video is watched.
public class AdManager {
    public static void showBannerStatic() {
        HostRecord.add("showBannerStatic");
    }

    public static void closeBannerStatic() {
        HostRecord.add("closeBannerStatic");
    }

    public static void showInsertStatic() {
        HostRecord.add("showInsertStatic");
    }

    public static void showVideoStatic() {
        HostRecord.add("showVideoStatic");
        JNIHelper.onVideoOk();
    }
}
