// On Android the system loads this library into the app's virtual machine and hands the machine over here.
#ifdef __ANDROID__

#include <jni.h>

#include "jni/JniHelper.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_6;
}

#endif  // __ANDROID__
