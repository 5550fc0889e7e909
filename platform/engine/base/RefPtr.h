#pragma once

#include <utility>

namespace engine {

// Holds one reference to an engine object: retains what it is given, releases it when replaced or destroyed.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) { retain(); }  // NOLINT: converts like a raw pointer
    RefPtr(const RefPtr& other) : object_(other.object_) { retain(); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { releaseHeld(); }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    void retain() {
        if (object_) object_->retain();
    }
    void releaseHeld() {
        if (object_) object_->release();
    }

    T* object_ = nullptr;
};

}  // namespace engine
