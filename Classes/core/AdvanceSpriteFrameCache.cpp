/*
 * Runs init() while constructing, so a new object needs no separate call.
 */
#include "core/AdvanceSpriteFrameCache.h"

AdvanceSpriteFrameCache::AdvanceSpriteFrameCache() {
    init();
}
