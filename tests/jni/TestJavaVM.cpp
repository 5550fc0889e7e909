#include "TestJavaVM.h"

#include <gtest/gtest.h>

#include "jni/DesktopJavaVM.h"
#include "jni/JniHelper.h"

namespace testing_jni {

JNIEnv* startJavaVM() {
    // -Xcheck:jni makes the virtual machine report JNI misuse (such as a call with an exception pending); a
    // crash report goes to the temporary folder, not into the source tree the tests run in.
    const bool started = engine::startDesktopJavaVM(
        TEST_JAVA_CLASS_PATH,
        {"-Xcheck:jni", "-Xmx64m", "-XX:+UseSerialGC", "-Xss1m", "-XX:ErrorFile=/tmp/hs_err_pid%p.log"});
    EXPECT_TRUE(started) << "could not start the Java virtual machine";
    return started ? engine::JniHelper::getEnv() : nullptr;
}

engine::LocalRef<jobjectArray> newStringArray(JNIEnv* env, const std::vector<const char*>& texts) {
    engine::LocalRef<jclass> stringClass(env, env->FindClass("java/lang/String"));
    engine::LocalRef<jobjectArray> array(
        env, env->NewObjectArray(static_cast<jsize>(texts.size()), stringClass.get(), nullptr));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!texts[i]) continue;
        auto text = engine::JniHelper::newString(env, texts[i]);
        env->SetObjectArrayElement(array.get(), static_cast<jsize>(i), text.get());
    }
    return array;
}

std::vector<std::string> takeActivityCalls() {
    auto found = engine::JniHelper::findStaticMethod(engine::JniHelper::mainActivityClassName(), "takeCalls",
                                                     "()[Ljava/lang/String;");
    if (!found) {
        ADD_FAILURE() << "the test activity has no takeCalls";
        return {};
    }
    JNIEnv* env = found->env;
    engine::LocalRef<jobjectArray> calls(
        env, static_cast<jobjectArray>(env->CallStaticObjectMethod(found->owner.get(), found->method)));
    engine::JniHelper::clearPendingException(env, "takeCalls");
    return engine::JniHelper::toStrings(env, calls.get());
}

void setActivityOperator(const std::string& name) {
    engine::JniHelper::callStaticVoidMethod(engine::JniHelper::mainActivityClassName(), "setOperator",
                                            "(Ljava/lang/String;)V", name);
}

}  // namespace testing_jni

// The virtual machine lives until the process ends and never frees its own heap, class data or compiled code;
// the leak checker is told to ignore what the virtual machine allocates for itself (through its allocator, or
// through the zip library for its class path). Leaks of this program's own code are still reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:os::malloc\n"
           "leak:os::realloc\n"
           "leak:os::strdup\n"
           "leak:Java_java_util_zip_Inflater_init\n"
           "leak:inflateInit2_\n";
}
