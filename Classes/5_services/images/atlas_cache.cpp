/*
 * Looks sprite frames up through a static map with one frame cache per sheet. getSpriteFrame()
 * tries the sheet under its own name and then its numbered parts; each try goes through reserve(),
 * which loads a sheet on first use.
 */
#include "5_services/images/atlas_cache.h"

#include <new>

#include "engine/base/Log.h"
#include "engine/draw/SpriteFrame.h"
#include "engine/files/FileUtils.h"

namespace atlas_cache {
namespace {

constexpr int kMaxSheetParts = 10;

// The cached sheet's frame, or null when the sheet has no cache.
engine::SpriteFrame* cachedFrame(const std::string& sheet, const std::string& frame) {
    AdvanceSpriteFrameCache* cache = __holder().at(sheet);
    return cache ? cache->getSpriteFrameByName(frame) : nullptr;
}

// Reserves the sheet when its file exists and looks the frame up in it.
engine::SpriteFrame* frameOfExistingSheet(const std::string& sheet, const std::string& frame, bool& exists) {
    // The map is asked first, so a sheet already cached needs no file check.
    exists = __holder().contains(sheet) || engine::FileUtils::getInstance()->isFileExist(sheet);
    if (!exists) return nullptr;
    reserve(sheet);
    return cachedFrame(sheet, frame);
}

}  // namespace

engine::Map<std::string, AdvanceSpriteFrameCache*>& __holder() {
    // Never destroyed: the caches and their textures live until the process ends.
    static auto* holder = new engine::Map<std::string, AdvanceSpriteFrameCache*>();
    return *holder;
}

void reserve(const std::string& sheet) {
    if (__holder().contains(sheet) || !engine::FileUtils::getInstance()->isFileExist(sheet)) return;
    auto* cache = new (std::nothrow) AdvanceSpriteFrameCache();
    if (!cache) {
        engine::log("atlas_cache: no memory for the cache of %s", sheet.c_str());
        return;
    }
    cache->addSpriteFramesWithFile(sheet);
    __holder().insert(sheet, cache);
    // The map holds its own reference by now, so this gives up only the one from `new`.
    cache->autorelease();
}

engine::SpriteFrame* getSpriteFrame(const std::string& sheet, const std::string& frame) {
    bool exists = false;
    engine::SpriteFrame* found = frameOfExistingSheet(sheet, frame, exists);
    // An existing sheet settles the answer: a frame it lacks gives null, and the parts are not
    // tried.
    if (exists) return found;
    for (int part = 0; part < kMaxSheetParts; ++part) {
        std::string partName = sheet;
        // For part 3, "play.plist" becomes "play3.plist".
        replace_string(partName, ".plist", std::to_string(part) + ".plist");
        found = frameOfExistingSheet(partName, frame, exists);
        if (found) return found;
    }
    return nullptr;
}

void replace_string(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    // Searching on behind the inserted text keeps a `to` that contains `from` from looping: "a" to
    // "aa" turns "aba" into "aabaa".
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace atlas_cache
