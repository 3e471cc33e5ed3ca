#pragma once

#include <jni.h>

#include <string>

namespace engine {

// A static Java method found by class, name and signature. The class is a local reference the
// caller deletes after the call.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// Static Java calls and Java strings. With a Java VM (the phone, or a JVM that loaded the game)
// this is plain JNI on the calling thread; without one, the same calls go to the in-process
// stand-in (JniStandIn), where the desktop host answers them.
class JniHelper {
public:
    // Set by the library-load hook; null detaches the game from the VM (back to the stand-in).
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The environment of the calling thread (attached to the VM if needed), or the stand-in's.
    static JNIEnv* getEnv();

    // Looks the static method up; on failure clears the pending Java exception and returns false.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature);

    // The string as proper UTF-8 (from its UTF-16 text, not JNI's modified UTF-8); "" for null.
    static std::string jstringToUtf8(JNIEnv* env, jstring text);

    // A new local Java string holding the UTF-8 text.
    static jstring newStringUtf8(JNIEnv* env, const std::string& text);
};

}  // namespace engine
