/*
 * Runs the inherited init() on construction, before any sheet is added.
 */
#include "5_services/images/AdvanceSpriteFrameCache.h"

AdvanceSpriteFrameCache::AdvanceSpriteFrameCache() {
    init();
}
