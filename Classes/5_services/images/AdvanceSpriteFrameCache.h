#pragma once

#include "engine/draw/SpriteFrameCache.h"

// An independent frame cache for one sprite sheet, so that frames are found by sheet and name together and
// two sheets may use the same frame names. Starts empty and initialised.
class AdvanceSpriteFrameCache : public engine::SpriteFrameCache {
public:
    AdvanceSpriteFrameCache();
};
