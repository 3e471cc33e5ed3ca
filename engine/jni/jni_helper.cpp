#include "engine/jni/jni_helper.h"

#include <atomic>
#include <vector>

#include "engine/base/log.h"
#include "engine/jni/jni_stand_in.h"
#include "engine/jni/jni_text.h"

namespace engine {
namespace {

// Atomic, as one thread may set it while others look up their environment.
std::atomic<JavaVM*> javaVM{nullptr};

void clearPendingException(JNIEnv* env) {
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    }
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    javaVM = vm;
}

JavaVM* JniHelper::getJavaVM() {
    return javaVM;
}

JNIEnv* JniHelper::getEnv() {
    // Read once, so the null check and the calls below use the same value.
    JavaVM* vm = javaVM;
    if (vm == nullptr) {
        return JniStandIn::getInstance().getEnv();
    }
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) {
        return static_cast<JNIEnv*>(env);
    }
    if (state == JNI_EDETACHED) {
        JNIEnv* attached = nullptr;
        // Needed for threads the VM didn't start. Once attached, the thread gets JNI_OK from
        // GetEnv on later calls.
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) == JNI_OK) {
            return attached;
        }
        log("JniHelper: failed to attach the thread to the Java VM");
        return nullptr;
    }
    log("JniHelper: failed to get the JNI environment (%d)", static_cast<int>(state));
    return nullptr;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature) {
    JNIEnv* env = getEnv();
    if (env == nullptr || className == nullptr || methodName == nullptr || signature == nullptr) {
        return false;
    }
    jclass classID = env->FindClass(className);
    if (classID == nullptr) {
        // A failed lookup leaves a Java exception pending, and most JNI calls aren't allowed until
        // it is cleared.
        clearPendingException(env);
        return false;
    }
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (methodID == nullptr) {
        clearPendingException(env);
        // The caller gets no class to delete on failure, as info is filled in only after both
        // lookups succeed.
        env->DeleteLocalRef(classID);
        return false;
    }
    info.env = env;
    info.classID = classID;
    info.methodID = methodID;
    return true;
}

std::string JniHelper::jstringToUtf8(JNIEnv* env, jstring text) {
    if (env == nullptr || text == nullptr) {
        return std::string();
    }
    const jsize length = env->GetStringLength(text);
    if (length <= 0) {
        return std::string();
    }
    std::vector<jchar> units(static_cast<size_t>(length));
    // Copies the units into our buffer, so there is nothing to release afterwards.
    env->GetStringRegion(text, 0, length, units.data());
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return std::string();
    }
    return utf16ToUtf8(std::u16string(units.begin(), units.end()));
}

jstring JniHelper::newStringUtf8(JNIEnv* env, const std::string& text) {
    if (env == nullptr) {
        return nullptr;
    }
    const std::u16string units = utf8ToUtf16(text);
    // The length counts UTF-16 units, so a character beyond U+FFFF counts as two.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()),
                          static_cast<jsize>(units.size()));
}

}  // namespace engine
