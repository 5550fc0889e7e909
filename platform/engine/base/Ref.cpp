/*
 * Counts references atomically for engine objects, deleting an object when its last reference goes
 * and handing deferred releases to the autorelease pool.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    referenceCount_.fetch_add(1, std::memory_order_relaxed);
}

void Ref::release() {
    // The compare-and-swap loop tests for zero and decrements as one step, so the count cannot
    // wrap below zero.
    unsigned int count = referenceCount_.load(std::memory_order_relaxed);
    do {
        if (count == 0) {
            log("Ref: release of an object that holds no reference (%p), ignored", static_cast<void*>(this));
            return;
        }
    } while (!referenceCount_.compare_exchange_weak(count, count - 1, std::memory_order_acq_rel,
                                                    std::memory_order_relaxed));
    if (count == 1) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

}  // namespace engine
