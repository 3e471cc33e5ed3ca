/*
 * Reaches the host's static Java methods through two generic callers, one without arguments and
 * one with an int; the named functions only pick class and method. A method that cannot be found
 * is logged and skipped, so the caller gets no sign of failure.
 */
#include "common/host_calls.h"

#include "common/globals.h"
#include "engine/base/log.h"
#include "engine/jni/jni_helper.h"

namespace {

// JNI wants slashes, not dots, between package parts.
const char* const kAppHandler = "com/vornelt/AppHandler";
const char* const kAdManager = "com/vornelt/AdManager";

}  // namespace

void call_java(const std::string& className, const std::string& methodName) {
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, className.c_str(), methodName.c_str(),
                                                "()V")) {
        engine::log("call_java can not call function:%s", methodName.c_str());
        return;
    }
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    // Frees the class reference now; otherwise it would last until the native frame returns to
    // Java, and repeated calls could fill the local reference table.
    info.env->DeleteLocalRef(info.classID);
}

void call_java_param_int(const std::string& className, const std::string& methodName, int value) {
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, className.c_str(), methodName.c_str(),
                                                "(I)V")) {
        engine::log("call_java_param_int can not call function:%s", methodName.c_str());
        return;
    }
    // The argument is variadic and unchecked by the compiler, so its type must match the "(I)V"
    // signature.
    info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(value));
    info.env->DeleteLocalRef(info.classID);
}

void xLogin() {
    engine::log("xLogin");
    call_java(kAppHandler, "apkLogin");
}

void xPressBack() {
    call_java(kAppHandler, "onPressBack");
}

void showPrivacy(int page) {
    call_java_param_int(kAppHandler, "showPrivacy", page);
}

void xGetBanner() {
    call_java(kAdManager, "showBannerStatic");
}

void xCloseBanner() {
    call_java(kAdManager, "closeBannerStatic");
}

void xGetInsert(int /*unused*/) {
    xCloseBanner();
    engine::log("xGetInsert");
    call_java(kAdManager, "showInsertStatic");
}

void xGetRedioAd(const std::string& name) {
    // Stored before the request, as onVideoOk posts whatever name is held when it runs; a second
    // request replaces the first.
    xAdBackName = name;
    call_java(kAdManager, "showVideoStatic");
}
