#include <jni.h>

#include "engine/application.h"
#include "engine/jni/jni_helper.h"

// The Java VM loads the game library: from now on static calls go to Java, then the game starts.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    engine::onLibraryLoaded();
    return JNI_VERSION_1_6;
}
