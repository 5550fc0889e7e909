/*
 * Turns calls from the Java activity into work on the GL thread. Each exported function first
 * copies its string arguments, if it has any, and then posts a closure that sends a request, logs
 * in, queues a login outcome or sets a flag. The function names are built by macros from a
 * configured prefix, so the virtual machine can find them by export; registerMainActivityNatives
 * binds the same functions through a table instead.
 */
#include "4_net/MainActivityNatives.h"

#include <jni.h>

#include <functional>
#include <string>
#include <utility>

#include "4_net/GameTransition.h"
#include "6_state/game_config.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "jni/JniHelper.h"
#include "4_net/Connector.h"
#include "5_services/Response.h"
#include "4_net/extcmd.h"
#include "sfs2x/SFSObject.h"

namespace {

void onGLThread(std::function<void()> work) {
    engine::Director::getInstance()->getScheduler()->runOnGLThread(std::move(work));
}

void reportPurchase(const std::string& s, const std::string& r) {
    auto params = Sfs2X::SFSObject::NewInstance();
    params->PutUtfString("s", s);
    params->PutUtfString("r", r);
    Connector::getInstance()->sendSFSObject("iapG", params, false);
}

// The Java side passes these texts in place of a token when the user left the login or the SDK failed.
// They are reported to the lobby and are no token: nothing is remembered and no login is sent with them.
bool isLoginOutcomeText(const std::string& token) {
    // These values must equal the texts the Java side passes. A text that matches neither counts
    // as a token and goes on to the login.
    return token == extcmd::__FB_OUT__ || token == extcmd::__FB_ERR__;
}

void reportFacebookLogin(const std::string& token, const std::string& facebookId) {
    if (isLoginOutcomeText(token)) {
        // The token text itself serves as the event code, so "ombrout" is queued as the event
        // "ombrout" with an empty payload.
        GameTransition::getInstance()->addResponse(
            Response::create(token, std::make_shared<connection_object>()));
        return;
    }
    Connector::getInstance()->loginWithFacebookToken(token, facebookId);
}

}  // namespace

// Exported names follow the configured main activity class: MAIN_ACTIVITY_JNI_PREFIX is Java_<class>.
#define MAIN_ACTIVITY_JOIN(prefix, method) prefix##_##method
// The extra macro level lets MAIN_ACTIVITY_JNI_PREFIX expand before ## joins it to the method.
// Joined directly, the function would literally be called
// MAIN_ACTIVITY_JNI_PREFIX_awesomeLikeCppFunction; with the prefix Java_a_Main it becomes
// Java_a_Main_awesomeLikeCppFunction.
#define MAIN_ACTIVITY_NAME(prefix, method) MAIN_ACTIVITY_JOIN(prefix, method)
#define MAIN_ACTIVITY_NATIVE(method) MAIN_ACTIVITY_NAME(MAIN_ACTIVITY_JNI_PREFIX, method)

extern "C" {

JNIEXPORT void JNICALL MAIN_ACTIVITY_NATIVE(awesomeIAPCppFunction)(JNIEnv* env, jobject, jstring s,
                                                                          jstring r) {
    // The copies are made here and not in the closure: env belongs to the calling thread, and the
    // jstring references end when this call returns.
    std::string first = engine::JniHelper::toString(env, s);
    std::string second = engine::JniHelper::toString(env, r);
    onGLThread([first = std::move(first), second = std::move(second)] { reportPurchase(first, second); });
}

JNIEXPORT void JNICALL MAIN_ACTIVITY_NATIVE(awesomeFacebookCppFunction)(JNIEnv* env, jobject,
                                                                               jstring token, jstring id) {
    std::string accessToken = engine::JniHelper::toString(env, token);
    std::string facebookId = engine::JniHelper::toString(env, id);
    onGLThread([accessToken = std::move(accessToken), facebookId = std::move(facebookId)] {
        reportFacebookLogin(accessToken, facebookId);
    });
}

JNIEXPORT void JNICALL MAIN_ACTIVITY_NATIVE(awesomeLikeCppFunction)(JNIEnv*, jobject) {
    // The connector is looked up when the closure runs, so the Java thread does not touch the
    // session.
    onGLThread([] { Connector::getInstance()->processLikeFacebook(); });
}

JNIEXPORT void JNICALL MAIN_ACTIVITY_NATIVE(awesomeShareCppFunction)(JNIEnv*, jobject) {
    onGLThread([] { Connector::getInstance()->processShareFacebook(); });
}

JNIEXPORT void JNICALL MAIN_ACTIVITY_NATIVE(awesomeRateCppFunction)(JNIEnv*, jobject) {
    onGLThread([] { Connector::getInstance()->processRateAppstore(); });
}

JNIEXPORT void JNICALL MAIN_ACTIVITY_NATIVE(awesomeDeeplinkfacebook)(JNIEnv*, jobject) {
    // Even this single write is posted, which keeps the flag from being changed in the middle of a
    // frame.
    onGLThread([] { game_config::__GET_DEEP_LINK__ = true; });
}

}  // extern "C"

bool registerMainActivityNatives() {
    // Names and signatures must match the Java declarations exactly.
    // "(Ljava/lang/String;Ljava/lang/String;)V" stands for two String parameters and no result,
    // "()V" for neither.
    const JNINativeMethod methods[] = {
        {const_cast<char*>("awesomeIAPCppFunction"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&MAIN_ACTIVITY_NATIVE(awesomeIAPCppFunction))},
        {const_cast<char*>("awesomeFacebookCppFunction"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&MAIN_ACTIVITY_NATIVE(awesomeFacebookCppFunction))},
        {const_cast<char*>("awesomeLikeCppFunction"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&MAIN_ACTIVITY_NATIVE(awesomeLikeCppFunction))},
        {const_cast<char*>("awesomeShareCppFunction"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&MAIN_ACTIVITY_NATIVE(awesomeShareCppFunction))},
        {const_cast<char*>("awesomeRateCppFunction"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&MAIN_ACTIVITY_NATIVE(awesomeRateCppFunction))},
        {const_cast<char*>("awesomeDeeplinkfacebook"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&MAIN_ACTIVITY_NATIVE(awesomeDeeplinkfacebook))},
    };
    const char* className = engine::JniHelper::mainActivityClassName();
    // The 6 is the number of rows in the table above. Raise it together with a new row, or that
    // row is not bound.
    if (!engine::JniHelper::registerNatives(className, methods, 6)) {
        engine::log("Main activity %s does not declare the native methods", className);
        return false;
    }
    return true;
}
