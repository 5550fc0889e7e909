/*
 * Keeps animations by name in one shared cache, created on first use and deleted on request.
 */
#include "engine/actions/AnimationCache.h"

namespace engine {
namespace {

// Returns a reference to the static pointer so that both callers can assign it. After
// destroyInstance it is null, and the next getInstance makes an empty cache.
AnimationCache*& instance() {
    static AnimationCache* cache = nullptr;
    return cache;
}

}  // namespace

AnimationCache* AnimationCache::getInstance() {
    if (!instance()) instance() = new AnimationCache();
    return instance();
}

void AnimationCache::destroyInstance() {
    delete instance();
    instance() = nullptr;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    animations_.insert(name, animation);
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    return animations_.at(name);
}

void AnimationCache::removeAnimation(const std::string& name) {
    animations_.erase(name);
}

}  // namespace engine
