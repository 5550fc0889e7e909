/*
 * Keeps C++ callbacks waiting under numeric ids until Java answers them. A put stores the callback
 * in the map for its kind and returns the id. Later a native method, called on a Java thread,
 * copies the Java arguments into C++ values and posts a task. On the GL thread that task calls
 * answer, which takes the callback out of its map and runs it. The maps have no lock: they are
 * touched on the GL thread alone, which is why the native methods go through postToGLThread.
 */
#include "5_services/bridges/JavaCppBridge.h"

#include <jni.h>

#include <atomic>
#include <exception>
#include <utility>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "jni/JniHelper.h"

std::map<int64_t, JavaCppBridge::TextCallback> JavaCppBridge::_funcs;
std::map<int64_t, JavaCppBridge::ListCallback> JavaCppBridge::_vectorFuncs;
std::map<int64_t, JavaCppBridge::MapCallback> JavaCppBridge::_mapFuncs;

namespace {

// Shared by the three maps, so an id sits in at most one of them. The first put gets 1 and the
// next 2, whatever their kinds.
std::atomic<int64_t> g_nextId{1};

// The native methods must be bound before the Java side can answer the first request; tried again on later
// requests until a virtual machine is there. GL thread only.
void bindNativesOnce() {
    static bool bound = false;
    // A failed registration leaves the flag false, so the next put tries again; after a success
    // the call is skipped.
    if (!bound) bound = JavaCppBridge::registerNatives();
}

template <typename Callback>
int64_t store(std::map<int64_t, Callback>& callbacks, Callback callback) {
    // Binding comes before the id exists, so no request carrying this id can be answered by an
    // unbound method.
    bindNativesOnce();
    const int64_t id = g_nextId.fetch_add(1);
    callbacks.emplace(id, std::move(callback));
    return id;
}

// Takes the callback out before calling it, so that it answers once even if it throws or registers new
// callbacks while it runs.
template <typename Callback, typename Data>
void run(std::map<int64_t, Callback>& callbacks, int64_t id, Data data) {
    auto found = callbacks.find(id);
    // The lookup covers one map only: a list answer for an id stored with a text callback finds
    // nothing here, and the text callback goes on waiting.
    if (found == callbacks.end() || !found->second) return;
    Callback callback = std::move(found->second);
    // The entry goes before the call, because the callback may call put and change this same map,
    // or cause the same id to be answered again.
    callbacks.erase(found);
    try {
        // An exception ends in the handlers below and is logged with the id, so it does not travel
        // on into the scheduler that runs the posted task.
        callback(std::move(data));
    } catch (const std::exception& error) {
        engine::log("Java answer %lld: callback failed: %s", static_cast<long long>(id), error.what());
    } catch (...) {
        engine::log("Java answer %lld: callback failed", static_cast<long long>(id));
    }
}

void postToGLThread(std::function<void()> work) {
    engine::Director::getInstance()->getScheduler()->runOnGLThread(std::move(work));
}

}  // namespace

int64_t JavaCppBridge::put(TextCallback callback) {
    return store(_funcs, std::move(callback));
}
int64_t JavaCppBridge::put(ListCallback callback) {
    return store(_vectorFuncs, std::move(callback));
}
int64_t JavaCppBridge::put(MapCallback callback) {
    return store(_mapFuncs, std::move(callback));
}

void JavaCppBridge::answer(int64_t id, std::string value) {
    run(_funcs, id, std::move(value));
}
void JavaCppBridge::answer(int64_t id, std::vector<std::string> values) {
    run(_vectorFuncs, id, std::move(values));
}
void JavaCppBridge::answer(int64_t id, engine::ValueMap values) {
    run(_mapFuncs, id, std::move(values));
}

// A callback that is running has already left its map, so it is not counted, even when it asks
// from inside itself.
std::size_t JavaCppBridge::pendingCount() {
    return _funcs.size() + _vectorFuncs.size() + _mapFuncs.size();
}

// The native methods run on a Java thread: they only copy the arguments and post the answer to the GL thread.
extern "C" {

JNIEXPORT void JNICALL Java_com_k7_integration_JavaCpp_voidCallback(JNIEnv* env, jclass, jlong id,
                                                                    jstring value) {
    // The text is copied out here because env and the jstring belong to this thread and this call;
    // the posted task runs later on another thread and may hold only C++ values.
    std::string text = engine::JniHelper::toString(env, value);
    // The lambda is mutable so that the captured text can be moved into answer; in a const lambda
    // std::move would copy it.
    postToGLThread([id, text = std::move(text)]() mutable { JavaCppBridge::answer(id, std::move(text)); });
}

JNIEXPORT void JNICALL Java_com_k7_integration_JavaCpp_voidVectorCallback(JNIEnv* env, jclass, jlong id,
                                                                          jobjectArray values) {
    std::vector<std::string> texts = engine::JniHelper::toStrings(env, values);
    postToGLThread([id, texts = std::move(texts)]() mutable { JavaCppBridge::answer(id, std::move(texts)); });
}

JNIEXPORT void JNICALL Java_com_k7_integration_JavaCpp_voidMapCallback(JNIEnv* env, jclass, jlong id,
                                                                       jobjectArray keys,
                                                                       jobjectArray values) {
    const std::vector<std::string> keyTexts = engine::JniHelper::toStrings(env, keys);
    const std::vector<std::string> valueTexts = engine::JniHelper::toStrings(env, values);
    if (keyTexts.size() != valueTexts.size()) {
        engine::log("Java answer %lld: %zu keys but %zu values; the unpaired ones are dropped",
                    static_cast<long long>(id), keyTexts.size(), valueTexts.size());
    }
    engine::ValueMap map;
    const std::size_t pairs = std::min(keyTexts.size(), valueTexts.size());
    // Pairs are matched by index up to the shorter array: 3 keys with 2 values give 2 entries.
    // When a key occurs twice, its later value replaces the earlier one.
    for (std::size_t i = 0; i < pairs; ++i) map[keyTexts[i]] = engine::Value(valueTexts[i]);
    postToGLThread([id, map = std::move(map)]() mutable { JavaCppBridge::answer(id, std::move(map)); });
}

}  // extern "C"

bool JavaCppBridge::registerNatives() {
    // Each signature must match the Java declaration and the C++ parameters after the class: J is
    // the long id, then a String, a String array or two String arrays. The casts serve jni.h
    // variants that declare these fields as plain char*.
    const JNINativeMethod methods[] = {
        {const_cast<char*>("voidCallback"), const_cast<char*>("(JLjava/lang/String;)V"),
         reinterpret_cast<void*>(&Java_com_k7_integration_JavaCpp_voidCallback)},
        {const_cast<char*>("voidVectorCallback"), const_cast<char*>("(J[Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&Java_com_k7_integration_JavaCpp_voidVectorCallback)},
        {const_cast<char*>("voidMapCallback"),
         const_cast<char*>("(J[Ljava/lang/String;[Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&Java_com_k7_integration_JavaCpp_voidMapCallback)},
    };
    // The count must follow the number of entries in the table above.
    return engine::JniHelper::registerNatives(kIntegrationClass, methods, 3);
}
