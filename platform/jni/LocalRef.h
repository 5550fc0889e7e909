#pragma once

#include <jni.h>

#include <utility>

namespace engine {

// Owns one JNI local reference and deletes it when it goes out of scope, so that no call path (early return
// included) leaves a reference behind in a long-lived native frame such as the GL thread's.
template <typename T>
class LocalRef {
public:
    LocalRef() = default;
    LocalRef(JNIEnv* env, T ref) : _env(env), _ref(ref) {}
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    LocalRef(LocalRef&& other) noexcept : _env(other._env), _ref(std::exchange(other._ref, nullptr)) {}
    LocalRef& operator=(LocalRef&& other) noexcept {
        if (this != &other) {
            reset();
            _env = other._env;
            _ref = std::exchange(other._ref, nullptr);
        }
        return *this;
    }
    ~LocalRef() { reset(); }

    T get() const { return _ref; }
    explicit operator bool() const { return _ref != nullptr; }

    // Gives the reference up without deleting it, for a native method that returns it to Java.
    T release() { return std::exchange(_ref, nullptr); }

    void reset() {
        if (_ref && _env) _env->DeleteLocalRef(_ref);
        _ref = nullptr;
    }

private:
    JNIEnv* _env = nullptr;
    T _ref = nullptr;
};

}  // namespace engine
