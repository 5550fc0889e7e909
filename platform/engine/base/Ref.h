#pragma once

#include <atomic>

namespace engine {

// Base of every engine object whose lifetime is shared. A new object starts with one reference owned by its
// creator; `release` drops one and deletes the object when none is left. `autorelease` hands the creator's
// reference to the pool, which drops it at the end of the current frame. The count itself is atomic, so an
// object handed between threads (an HTTP request built on a worker and answered on the GL thread) may be
// retained and released on either; `autorelease` belongs to the GL thread.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_.load(std::memory_order_relaxed); }

protected:
    Ref() = default;

private:
    std::atomic<unsigned int> referenceCount_{1};
};

// The `create` pattern of engine objects: allocates without throwing, runs `init(args...)` and hands the new
// object to the autorelease pool; null when allocation or `init` fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args);

// The same with another initialiser: `initialize(object)` returns whether it succeeded.
template <class T, class Initialize>
T* createInitialized(Initialize&& initialize);

}  // namespace engine

#include <new>
#include <utility>

namespace engine {

template <class T, class Initialize>
T* createInitialized(Initialize&& initialize) {
    T* object = new (std::nothrow) T();
    if (object && initialize(*object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    return createInitialized<T>([&](T& object) { return object.init(std::forward<Args>(args)...); });
}

}  // namespace engine
