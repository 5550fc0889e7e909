/*
 * Asks the Java main activity for a picture and reports the outcome through a callback stored
 * under a numeric id.
 */
#include "5_services/bridges/DeviceInfo.h"

#include <cstdint>

#include "5_services/bridges/JavaCppBridge.h"
#include "jni/JniHelper.h"

// done is copied into the stored callback because the answer comes after this call returns. Any
// result other than "success" counts as false.
void DeviceInfo::chooseImage(const std::string& path, const std::function<void(bool)>& done) {
    const int64_t id = JavaCppBridge::put(JavaCppBridge::TextCallback([done](const std::string& result) {
        if (done) done(result == "success");
    }));
    engine::JniHelper::callStaticVoidMethod(engine::JniHelper::mainActivityClassName(), "pickImage",
                                            "(Ljava/lang/String;J)V", path, id);
}
