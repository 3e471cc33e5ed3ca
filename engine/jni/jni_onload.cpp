#include <jni.h>

#include "engine/jni/jni_helper.h"

// The Java VM loads the game library: from now on static calls go to Java.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_6;
}
