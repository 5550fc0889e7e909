/*
 * Hands the engine the folder of generated art, as a fallback for lookups by name and sheet by
 * sheet for the frame cache.
 */
#include "artstubs/StandInArt.h"

#include <filesystem>

#include "engine/draw/SpriteFrameCache.h"
#include "engine/files/FileUtils.h"

namespace artstubs {

std::string folder() {
    return TOLVAREK_ART_STUBS_DIR;
}

void useStandInArt() {
    engine::FileUtils::getInstance()->addFallbackSearchPath(folder());
}

int registerStandInSheets() {
    int sheets = 0;
    std::error_code error;
    // With `error` given, a folder that cannot be opened yields no entries instead of throwing, so
    // the count is 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder(), error)) {
        if (entry.path().extension() != ".plist") continue;
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(entry.path().filename().string());
        ++sheets;
    }
    return sheets;
}

}  // namespace artstubs
