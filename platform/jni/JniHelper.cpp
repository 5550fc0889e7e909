/*
 * Connects native threads to the Java virtual machine and wraps look-ups, string conversion and
 * exception handling. The machine pointer is shared by the process, while the attachment record
 * belongs to each thread. Look-ups first get the thread's environment, so setJavaVM has to come
 * before them. JNI calls that can throw are followed by clearPendingException, because most JNI
 * functions must not be called while an exception is pending.
 */
#include "jni/JniHelper.h"

#include <atomic>

#include "engine/base/Log.h"
#include "jni/Utf16.h"

#ifndef MAIN_ACTIVITY_CLASS
#error "MAIN_ACTIVITY_CLASS must name the main activity's Java class"
#endif

namespace engine {

namespace {

// Atomic because the thread that sets the machine need not be the one that reads it.
std::atomic<JavaVM*> g_javaVM{nullptr};

// Detaches a thread that this helper attached when the thread ends, so the virtual machine does not keep a
// dead thread's Java object alive.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        // The pointer stays null on threads that were attached by other means, such as Java's own,
        // and those must not be detached here.
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment t_attachment;

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    g_javaVM.store(vm);
}

JavaVM* JniHelper::getJavaVM() {
    return g_javaVM.load();
}

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = g_javaVM.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    // JNI_OK means the thread is already attached, JNI_EDETACHED that it still has to be; other
    // results are errors.
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) {
        log("JNI: the virtual machine does not offer JNI 1.6 (%d)", static_cast<int>(state));
        return nullptr;
    }
#ifdef __ANDROID__
    // Android's jni.h declares this parameter as JNIEnv**, the desktop's as void**.
    const jint attached = vm->AttachCurrentThread(&env, nullptr);
#else
    const jint attached = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (attached != JNI_OK) {
        log("JNI: could not attach the thread to the virtual machine (%d)", static_cast<int>(attached));
        return nullptr;
    }
    // Recorded only after a successful attach; it arms the detach at thread end.
    t_attachment.vm = vm;
    return env;
}

const char* JniHelper::mainActivityClassName() {
    return MAIN_ACTIVITY_CLASS;
}

std::optional<JniHelper::StaticMethod> JniHelper::findStaticMethod(const std::string& className,
                                                                   const char* name, const char* signature) {
    JNIEnv* env = getEnv();
    if (!env) return std::nullopt;
    StaticMethod found;
    found.env = env;
    found.owner = LocalRef<jclass>(env, env->FindClass(className.c_str()));
    // The exception check stands first so that it runs even when the reference is null: a failed
    // FindClass leaves an exception pending, which would spoil the next JNI call.
    if (clearPendingException(env, className.c_str()) || !found.owner) {
        log("JNI: class %s not found", className.c_str());
        return std::nullopt;
    }
    found.method = env->GetStaticMethodID(found.owner.get(), name, signature);
    if (clearPendingException(env, name) || !found.method) {
        log("JNI: static method %s.%s%s not found", className.c_str(), name, signature);
        return std::nullopt;
    }
    // The result carries this thread's environment and a local reference, so it is valid only on
    // the thread that made the look-up.
    return found;
}

bool JniHelper::registerNatives(const std::string& className, const JNINativeMethod* methods, int count) {
    JNIEnv* env = getEnv();
    if (!env) return false;
    LocalRef<jclass> owner(env, env->FindClass(className.c_str()));
    if (clearPendingException(env, className.c_str()) || !owner) return false;
    const jint registered = env->RegisterNatives(owner.get(), methods, count);
    // Clearing comes before the result test, so a failed registration leaves no exception behind.
    return !clearPendingException(env, "RegisterNatives") && registered == JNI_OK;
}

LocalRef<jstring> JniHelper::newString(JNIEnv* env, const std::string& utf8) {
    // NewStringUTF would expect modified UTF-8, which encodes characters above U+FFFF differently;
    // NewString takes plain UTF-16 units with a length.
    const std::u16string utf16 = utf8ToUtf16(utf8);
    static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is one UTF-16 unit");
    LocalRef<jstring> text(
        env, env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size())));
    clearPendingException(env, "NewString");
    return text;
}

std::string JniHelper::toString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const jsize length = env->GetStringLength(text);
    std::u16string utf16(static_cast<std::size_t>(length), u'\0');
    // Copies into our own buffer, so there are no pinned characters to release.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(utf16.data()));
    if (clearPendingException(env, "GetStringRegion")) return {};
    return utf16ToUtf8(utf16.data(), utf16.size());
}

std::vector<std::string> JniHelper::toStrings(JNIEnv* env, jobjectArray texts) {
    std::vector<std::string> result;
    if (!texts) return result;
    const jsize count = env->GetArrayLength(texts);
    result.reserve(static_cast<std::size_t>(count));
    for (jsize i = 0; i < count; ++i) {
        // Released at the end of each pass, so a long array does not pile up local references.
        LocalRef<jstring> element(env, static_cast<jstring>(env->GetObjectArrayElement(texts, i)));
        // A failed read ends the loop; the texts gathered so far are still returned.
        if (clearPendingException(env, "GetObjectArrayElement")) break;
        result.push_back(toString(env, element.get()));
    }
    return result;
}

bool JniHelper::clearPendingException(JNIEnv* env, const char* context) {
    if (!env->ExceptionCheck()) return false;
    LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    // Has to precede the look-ups below, which are not allowed while an exception is pending; the
    // local reference in thrown keeps the object usable.
    env->ExceptionClear();
    std::string description = "unknown exception";
    LocalRef<jclass> objectClass(env, env->FindClass("java/lang/Object"));
    jmethodID toStringMethod =
        objectClass ? env->GetMethodID(objectClass.get(), "toString", "()Ljava/lang/String;") : nullptr;
    if (thrown && toStringMethod) {
        // The method ID comes from Object, but the call dispatches to the exception's own
        // toString, which usually gives class name and message.
        LocalRef<jstring> text(env,
                               static_cast<jstring>(env->CallObjectMethod(thrown.get(), toStringMethod)));
        if (!env->ExceptionCheck()) description = toString(env, text.get());
    }
    // Describing the exception must not leave one of its own behind.
    if (env->ExceptionCheck()) env->ExceptionClear();
    log("JNI: %s threw %s", context, description.c_str());
    return true;
}

}  // namespace engine
