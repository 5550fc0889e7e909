#pragma once

#include <string>

#include "5_services/images/AdvanceSpriteFrameCache.h"
#include "engine/base/Map.h"

namespace engine {
class SpriteFrame;
}

// Sprite frames by sheet file and frame name. Each sheet gets its own frame cache the first time one of its
// frames is asked for; it is parsed, and its texture loaded, once and kept until the process ends. A sheet
// delivered in numbered parts ("play0.plist" ... "play9.plist" for "play.plist") is found by its unsplit
// name. GL thread only.
namespace atlas_cache {

// The caches by sheet name; entries are never removed.
engine::Map<std::string, AdvanceSpriteFrameCache*>& __holder();

// Makes sure the sheet's cache exists when the sheet file does (search paths included); a missing file
// does nothing. A sheet that exists but cannot be read keeps an empty cache, so it is not read again.
void reserve(const std::string& sheet);

// The frame of that sheet, or, when the sheet file does not exist, of the first of its parts 0 to 9 that
// has it. Null when none has it. The frame belongs to the cache.
engine::SpriteFrame* getSpriteFrame(const std::string& sheet, const std::string& frame);

// Replaces every occurrence of `from` in `text` by `to`, searching on after each replacement. An empty
// `from` changes nothing.
void replace_string(std::string& text, const std::string& from, const std::string& to);

}  // namespace atlas_cache
