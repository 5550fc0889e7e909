/*
 * Keeps a shared table of sprite frames by name, filled from sheet files or one at a time. Loading
 * a sheet runs from readSheet() through the choice of texture to addSpriteFramesWithDictionary(),
 * which parses each entry and records which names the sheet contributed. The table owns one
 * reference to each frame, and lookups hand out the pointer without adding another. Aliases are
 * kept apart as names pointing to names, so they own nothing. Sheets are tracked by key, normally
 * the resolved path, to avoid reading one twice and to remove its frames together.
 */
#include "engine/draw/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/draw/RetainedEntries.h"
#include "engine/draw/TextureCache.h"
#include "engine/files/FileUtils.h"

namespace engine {
namespace {

constexpr float kMaxCoordinate = 65536.0f;
SpriteFrameCache* sharedCache = nullptr;

// The numbers of a sheet text such as "{{2,4},{100,50}}" or "{-1.5,0}"; false unless exactly `count`
// finite numbers are found.
bool parseNumbers(const std::string& text, float* out, int count) {
    int found = 0;
    const char* p = text.c_str();
    while (*p) {
        // Braces, commas and other characters that cannot start a number are skipped, so
        // "{{2,4},{100,50}}" gives 2, 4, 100, 50.
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const float value = std::strtof(p, &end);
            // A lone sign or dot converts to nothing; without this return p would never advance.
            if (end == p) return false;
            // Testing found before the store keeps a surplus number from being written past the
            // end of out.
            if (found == count || !std::isfinite(value) || std::fabs(value) > kMaxCoordinate) return false;
            out[found++] = value;
            p = end;
        } else {
            ++p;
        }
    }
    return found == count;
}

bool rectFrom(const Value& value, Rect& out) {
    float n[4];
    // The output is assigned after all checks, so a failed parse leaves the caller's rectangle
    // untouched. A zero width or height is accepted, a negative one is not.
    if (!parseNumbers(value.asString(), n, 4) || n[2] < 0 || n[3] < 0) return false;
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

bool pointFrom(const Value& value, Vec2& out) {
    float n[2];
    if (!parseNumbers(value.asString(), n, 2)) return false;
    out = Vec2(n[0], n[1]);
    return true;
}

bool sizeFrom(const Value& value, Size& out) {
    float n[2];
    if (!parseNumbers(value.asString(), n, 2) || n[0] < 0 || n[1] < 0) return false;
    out = Size(n[0], n[1]);
    return true;
}

const Value& field(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    // A missing key yields the shared null value, so callers can chain conversions without testing
    // for presence, and the returned reference stays valid.
    return it == map.end() ? Value::Null : it->second;
}

bool finiteCoordinate(float v) {
    return std::isfinite(v) && std::fabs(v) <= kMaxCoordinate;
}

// Reads one frame description; false when it is malformed.
bool readFrame(const ValueMap& d, int format, Rect& rect, bool& rotated, Vec2& offset, Size& original) {
    rotated = false;
    switch (format) {
        case 0: {
            const float values[] = {field(d, "x").asFloat(),
                                    field(d, "y").asFloat(),
                                    field(d, "width").asFloat(),
                                    field(d, "height").asFloat(),
                                    field(d, "offsetX").asFloat(),
                                    field(d, "offsetY").asFloat(),
                                    field(d, "originalWidth").asFloat(),
                                    field(d, "originalHeight").asFloat()};
            for (float v : values) {
                // Checked before the sign test below, because a NaN compares false with zero and
                // would pass it.
                if (!finiteCoordinate(v)) return false;
            }
            if (values[2] < 0 || values[3] < 0) return false;
            rect = Rect(values[0], values[1], values[2], values[3]);
            offset = Vec2(values[4], values[5]);
            // This format may give a negative original size; the magnitude is used.
            original = Size(std::fabs(values[6]), std::fabs(values[7]));
            return true;
        }
        case 1:
        case 2:
            if (!rectFrom(field(d, "frame"), rect)) return false;
            if (format == 2) rotated = field(d, "rotated").asBool();
            // The rectangle is required, but a missing or malformed offset falls back to zero and
            // a bad source size to the rectangle's own size, as for an untrimmed picture.
            if (!pointFrom(field(d, "offset"), offset)) offset = Vec2();
            if (!sizeFrom(field(d, "sourceSize"), original)) original = rect.size;
            return true;
        case 3:
            if (!rectFrom(field(d, "textureRect"), rect)) return false;
            rotated = field(d, "textureRotated").asBool();
            if (!pointFrom(field(d, "spriteOffset"), offset)) offset = Vec2();
            if (!sizeFrom(field(d, "spriteSourceSize"), original)) original = rect.size;
            return true;
        default:
            return false;
    }
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // The slash is kept, so a file name can be appended directly: "ui/menu.plist" gives "ui/", and
    // a path without a slash gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!sharedCache) {
        sharedCache = new SpriteFrameCache();
        sharedCache->init();
    }
    return sharedCache;
}

void SpriteFrameCache::destroyInstance() {
    if (sharedCache) sharedCache->release();
    // Clearing the pointer lets a later getInstance() build a new, empty cache.
    sharedCache = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() {
    removeSpriteFrames();
}

bool SpriteFrameCache::init() {
    removeSpriteFrames();
    return true;
}

// Callers must go by the result, since fullPath and sheet may already be filled when it is false.
bool SpriteFrameCache::readSheet(const std::string& plist, std::string& fullPath, ValueMap& sheet) const {
    FileUtils* files = FileUtils::getInstance();
    fullPath = files->fullPathForFilename(plist);
    if (fullPath.empty() || !files->isFileExist(fullPath)) {
        engine::log("sprite sheet %s: file not found", plist.c_str());
        return false;
    }
    sheet = files->getValueMapFromFile(fullPath);
    if (field(sheet, "frames").getType() != Value::Type::MAP) {
        engine::log("sprite sheet %s: no frames dictionary, nothing added", plist.c_str());
        return false;
    }
    return true;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    addSpriteFramesWithFile(plist, std::string());
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    if (isSpriteFramesWithFileLoaded(plist)) return;
    std::string fullPath;
    ValueMap sheet;
    if (!readSheet(plist, fullPath, sheet)) return;
    std::string texturePath = textureFile;
    if (texturePath.empty()) {
        const ValueMap& metadata = field(sheet, "metadata").asValueMap();
        texturePath = field(metadata, "textureFileName").asString();
        // The texture is chosen in order: the caller's file, textureFileName, realTextureFileName,
        // then the sheet's own path with its extension changed to .png.
        if (texturePath.empty()) texturePath = field(metadata, "realTextureFileName").asString();
        if (texturePath.empty()) {
            texturePath = fullPath;
            const auto dot = texturePath.find_last_of('.');
            // The dot must come after the first character of the file name, so "ui/menu.plist"
            // becomes "ui/menu", while the dot in "a.b/menu" belongs to the folder and is left
            // alone.
            if (dot != std::string::npos && dot > texturePath.find_last_of('/') + 1) texturePath.erase(dot);
            texturePath += ".png";
        } else if (!FileUtils::isAbsolutePath(texturePath) &&
                   FileUtils::getInstance()->isFileExist(folderOf(fullPath) + texturePath)) {
            // A relative name is taken as lying beside the sheet when a file exists there;
            // otherwise it goes to the texture cache unchanged.
            texturePath = folderOf(fullPath) + texturePath;
        }
    }
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(texturePath);
    if (!texture) {
        engine::log("sprite sheet %s: texture %s cannot be loaded, no frames added", plist.c_str(),
                    texturePath.c_str());
        // The sheet has not been marked as loaded yet, so a later call tries it again.
        return;
    }
    addSpriteFramesWithDictionary(sheet, texture, fullPath);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (!texture) {
        engine::log("sprite sheet %s: no texture given, no frames added", plist.c_str());
        return;
    }
    if (isSpriteFramesWithFileLoaded(plist)) return;
    std::string fullPath;
    ValueMap sheet;
    if (readSheet(plist, fullPath, sheet)) addSpriteFramesWithDictionary(sheet, texture, fullPath);
}

void SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& sheet, Texture2D* texture,
                                                     const std::string& sheetKey) {
    // Marked before the format is checked, so asking again for an unsupported sheet under this key
    // returns early instead of parsing it once more.
    loadedSheets_.insert(sheetKey);
    const ValueMap& metadata = field(sheet, "metadata").asValueMap();
    const int format = field(metadata, "format").asInt();
    if (format < 0 || format > 3) {
        engine::log("sprite sheet %s: unsupported format %d, no frames added", sheetKey.c_str(), format);
        return;
    }
    // Placeholder sheets say so in their metadata; their frames draw as labelled rectangles.
    const bool standIn = field(metadata, "standin").asBool();
    std::vector<std::string>& names = framesBySheet_[sheetKey];
    for (const auto& entry : field(sheet, "frames").asValueMap()) {
        const std::string& name = entry.first;
        // The first frame with a name wins. The skipped name is not added to this sheet's list
        // either, so removing this sheet leaves the other frame in place.
        if (frames_.count(name)) continue;
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size original;
        if (entry.second.getType() != Value::Type::MAP ||
            !readFrame(entry.second.asValueMap(), format, rect, rotated, offset, original)) {
            engine::log("sprite sheet %s: frame %s is malformed, skipped", sheetKey.c_str(), name.c_str());
            continue;
        }
        // The frame is neither autoreleased nor retained here: the reference it is created with
        // becomes the one the table owns.
        auto* frame = new SpriteFrame();
        frame->initWithTexture(texture, rect, rotated, offset, original);
        frame->setName(name);
        if (standIn) frame->setStandInName(name);
        frames_[name] = frame;
        names.push_back(name);
        if (format == 3) {
            for (const Value& alias : field(entry.second.asValueMap(), "aliases").asValueVector()) {
                const std::string aliasName = alias.asString();
                // An alias stores the frame's name rather than its pointer, and an alias already
                // registered keeps its first target.
                if (!aliasName.empty() && !aliases_.count(aliasName)) aliases_[aliasName] = name;
            }
        }
    }
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    // Both spellings are tried because addSpriteFramesWithDictionary() stores whatever key its
    // caller passes, which need not be a resolved path.
    return loadedSheets_.count(plist) != 0 ||
           loadedSheets_.count(FileUtils::getInstance()->fullPathForFilename(plist)) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) return;
    // Retained before the old entry is released, so adding the same frame again under its name
    // cannot destroy it.
    frame->retain();
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        it->second->release();
        it->second = frame;
    } else {
        frames_[name] = frame;
    }
}

// Real frame names take precedence over aliases. The pointer is borrowed: a caller that needs the
// frame after it is removed from the cache must retain it.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second;
    auto alias = aliases_.find(name);
    if (alias == aliases_.end()) return nullptr;
    it = frames_.find(alias->second);
    // Removing a frame leaves its aliases behind, so an alias may point to a name that is gone;
    // this second lookup then gives null.
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    it->second->release();
    frames_.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    std::string key = FileUtils::getInstance()->fullPathForFilename(plist);
    // Falls back to the name as given, for sheets registered under a key that is not a resolved
    // path.
    if (!framesBySheet_.count(key)) key = plist;
    auto it = framesBySheet_.find(key);
    if (it != framesBySheet_.end()) {
        // Removal by name changes frames_ and not this list, so iterating over it stays valid;
        // names already removed one by one are ignored.
        for (const std::string& name : it->second) removeSpriteFrameByName(name);
        framesBySheet_.erase(it);
    }
    loadedSheets_.erase(key);
}

void SpriteFrameCache::removeSpriteFrames() {
    // Releases just the cache's references; a sprite showing one of these frames has its own and
    // keeps displaying it.
    releaseEntriesIf(frames_, [](const SpriteFrame*) { return true; });
    aliases_.clear();
    framesBySheet_.clear();
    loadedSheets_.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A count of 1 means the cache is the sole holder, so a pointer obtained from a lookup but not
    // retained does not protect its frame here.
    releaseUnusedEntries(frames_);
}

}  // namespace engine
