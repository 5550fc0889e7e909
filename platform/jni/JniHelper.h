#pragma once

#include <jni.h>

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "jni/LocalRef.h"

namespace engine {

// Calls into the Java side of the app and converts what crosses the boundary.
//
// The virtual machine is handed over by the platform: on Android by the library's load hook, on the desktop
// by the start-up when a Java class path is configured (DesktopJavaVM.h). Without a virtual machine every
// look-up fails quietly, so callers behave as if the Java side lacked the method.
//
// Every call made through this class checks for a pending Java exception afterwards, logs it and clears it,
// and releases every local reference it created (class, argument strings, result).
class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's environment, attaching the thread to the virtual machine on first use (it is
    // detached again when the thread ends). Null when there is no virtual machine.
    static JNIEnv* getEnv();

    // The JNI name ("com/example/Activity") of the app's main activity, a build setting.
    static const char* mainActivityClassName();

    struct StaticMethod {
        JNIEnv* env = nullptr;
        LocalRef<jclass> owner;
        jmethodID method = nullptr;
    };
    // Looks a static method up by class (JNI name), method name and JNI signature. Empty when there is no
    // virtual machine or the class or method does not exist.
    static std::optional<StaticMethod> findStaticMethod(const std::string& className, const char* name,
                                                        const char* signature);

    // Calls a static void method. Arguments: std::string / const char* (passed as java.lang.String), bool,
    // integers (int for up to 32 bits, long for 64), float and double, matching the signature. Returns false
    // when the method was not found or threw.
    template <typename... Args>
    static bool callStaticVoidMethod(const std::string& className, const char* name, const char* signature,
                                     const Args&... args);

    // Calls a static method returning java.lang.String and returns its text; empty when the method was not
    // found, threw or returned null.
    template <typename... Args>
    static std::string callStaticStringMethod(const std::string& className, const char* name,
                                              const char* signature, const Args&... args);

    // Binds native methods of a class to functions of this program. Android finds natives by their exported
    // names; a virtual machine embedded in the process (the desktop's) needs them bound. False when there is
    // no virtual machine, no such class, or a method the class does not declare.
    static bool registerNatives(const std::string& className, const JNINativeMethod* methods, int count);

    // A new Java string with the text of the UTF-8 bytes (converted through UTF-16, so characters outside the
    // Basic Multilingual Plane survive). Empty reference if the virtual machine is out of memory.
    static LocalRef<jstring> newString(JNIEnv* env, const std::string& utf8);
    // The UTF-8 text of a Java string; a null string gives an empty text.
    static std::string toString(JNIEnv* env, jstring text);
    // The texts of a String[] in order; a null array gives none and a null element an empty text.
    static std::vector<std::string> toStrings(JNIEnv* env, jobjectArray texts);

    // Logs and clears a pending Java exception. Returns true when there was one.
    static bool clearPendingException(JNIEnv* env, const char* context);

private:
    class Arguments;
};

// Turns native arguments into JNI values for the duration of one call; the strings it makes are released with
// it.
class JniHelper::Arguments {
public:
    Arguments(JNIEnv* env, std::size_t count) : _env(env) { _strings.reserve(count); }

    jvalue convert(const std::string& text) {
        _strings.push_back(newString(_env, text));
        jvalue value;
        value.l = _strings.back().get();
        return value;
    }
    jvalue convert(const char* text) { return convert(std::string(text ? text : "")); }

    template <typename T, typename = std::enable_if_t<std::is_arithmetic_v<T>>>
    jvalue convert(T number) {
        jvalue value;
        if constexpr (std::is_same_v<T, bool>) {
            value.z = number ? JNI_TRUE : JNI_FALSE;
        } else if constexpr (std::is_floating_point_v<T>) {
            if constexpr (sizeof(T) == sizeof(float)) {
                value.f = number;
            } else {
                value.d = static_cast<jdouble>(number);
            }
        } else if constexpr (sizeof(T) > sizeof(jint)) {
            value.j = static_cast<jlong>(number);
        } else {
            value.i = static_cast<jint>(number);
        }
        return value;
    }

    // True when a string argument could not be made.
    bool failed() const {
        for (const auto& text : _strings) {
            if (!text) return true;
        }
        return false;
    }

private:
    JNIEnv* _env;
    std::vector<LocalRef<jstring>> _strings;
};

template <typename... Args>
bool JniHelper::callStaticVoidMethod(const std::string& className, const char* name, const char* signature,
                                     const Args&... args) {
    auto found = findStaticMethod(className, name, signature);
    if (!found) return false;
    Arguments holder(found->env, sizeof...(Args));
    jvalue values[sizeof...(Args) + 1] = {holder.convert(args)...};
    if (holder.failed()) {
        clearPendingException(found->env, name);
        return false;
    }
    found->env->CallStaticVoidMethodA(found->owner.get(), found->method, values);
    return !clearPendingException(found->env, name);
}

template <typename... Args>
std::string JniHelper::callStaticStringMethod(const std::string& className, const char* name,
                                              const char* signature, const Args&... args) {
    auto found = findStaticMethod(className, name, signature);
    if (!found) return {};
    Arguments holder(found->env, sizeof...(Args));
    jvalue values[sizeof...(Args) + 1] = {holder.convert(args)...};
    if (holder.failed()) {
        clearPendingException(found->env, name);
        return {};
    }
    LocalRef<jstring> result(found->env, static_cast<jstring>(found->env->CallStaticObjectMethodA(
                                             found->owner.get(), found->method, values)));
    if (clearPendingException(found->env, name)) return {};
    return toString(found->env, result.get());
}

}  // namespace engine
