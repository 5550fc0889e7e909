/*
 * Forwards sharing, rating and page liking to static methods of the Java main activity, without
 * reporting any outcome to the caller.
 */
#include "5_services/bridges/FreecointBridge.h"

#include "jni/JniHelper.h"

using engine::JniHelper;

// The three strings share one type, so the signature cannot catch a swapped order.
void FreecointBridge::shareFB(const std::string& caption, const std::string& description,
                              const std::string& link) {
    JniHelper::callStaticVoidMethod(JniHelper::mainActivityClassName(), "shareContentFacebook",
                                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", caption,
                                    description, link);
}

void FreecointBridge::rateFiveStar() {
    JniHelper::callStaticVoidMethod(JniHelper::mainActivityClassName(), "ShowGooglePlay", "()V");
}

// Method name and signature must match the Java side exactly, as JNI looks methods up by both.
void FreecointBridge::likePage(const std::string& page) {
    JniHelper::callStaticVoidMethod(JniHelper::mainActivityClassName(), "likeFaceBook",
                                    "(Ljava/lang/String;)V", page);
}
