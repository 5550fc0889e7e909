/*
 * Starts the Facebook login through a static Java method without arguments or result.
 */
#include "5_services/bridges/FacebookBridge.h"

#include "jni/JniHelper.h"

void FacebookBridge::loginFacebook() {
    engine::JniHelper::callStaticVoidMethod(engine::JniHelper::mainActivityClassName(), "loginByFacebook",
                                            "()V");
}
