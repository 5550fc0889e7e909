/*
 * Gives a desktop process its Java virtual machine by reusing one that is registered or already
 * running, and otherwise creating one from the class path and options.
 */
#include "jni/DesktopJavaVM.h"

#ifndef __ANDROID__

#include <jni.h>

#include <cstdlib>
#include <mutex>

#include "engine/base/Log.h"
#include "jni/JniHelper.h"

namespace engine {

bool startDesktopJavaVM(const std::string& classPath, const std::vector<std::string>& extraOptions) {
    static std::mutex startLock;
    // Held to the end, so a second thread starting at the same time waits and then finds the first
    // one's machine.
    std::lock_guard<std::mutex> guard(startLock);
    if (JniHelper::getJavaVM()) return true;
    if (classPath.empty()) return false;

    // Other code in the process may have created a machine; it is adopted as it runs, without the
    // class path or options given here.
    JavaVM* existing = nullptr;
    jsize existingCount = 0;
    if (JNI_GetCreatedJavaVMs(&existing, 1, &existingCount) == JNI_OK && existingCount > 0) {
        JniHelper::setJavaVM(existing);
        return true;
    }

    // "-Xrs" keeps the virtual machine away from the process's interrupt and termination signals, which
    // belong to the game.
    std::vector<std::string> optionTexts = {"-Djava.class.path=" + classPath, "-Xrs"};
    optionTexts.insert(optionTexts.end(), extraOptions.begin(), extraOptions.end());
    std::vector<JavaVMOption> options(optionTexts.size());
    for (std::size_t i = 0; i < optionTexts.size(); ++i) {
        // Points into the strings of optionTexts, so that vector must not change from here until
        // the machine is created.
        options[i].optionString = optionTexts[i].data();
        options[i].extraInfo = nullptr;
    }
    JavaVMInitArgs arguments;
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = static_cast<jint>(options.size());
    arguments.options = options.data();
    // An option the machine does not recognise makes creation fail instead of being skipped.
    arguments.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint created = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &arguments);
    if (created != JNI_OK) {
        log("JNI: could not create the Java virtual machine (%d)", static_cast<int>(created));
        return false;
    }
    JniHelper::setJavaVM(vm);
    log("JNI: Java virtual machine started");
    return true;
}

std::string configuredJavaClassPath() {
    const char* classPath = std::getenv("TOLVAREK_JAVA_CLASS_PATH");
    // A std::string must not be built from a null pointer, which getenv returns for an unset
    // variable.
    return classPath ? classPath : "";
}

}  // namespace engine

#endif  // __ANDROID__
