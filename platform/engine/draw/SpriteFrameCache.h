#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/draw/SpriteFrame.h"

namespace engine {

// Sprite frames by name. The engine keeps one shared cache (`getInstance`); code that needs frames of
// several sheets kept apart creates its own instances (or subclasses) and calls `init()`.
//
// Sheets are XML property lists in the common sheet format: a "frames" dictionary of frame name ->
// description, and a "metadata" dictionary with "format" and "textureFileName". Formats 0 (numbers x, y,
// width, height, offsetX, offsetY, originalWidth, originalHeight), 1 and 2 ("frame", "offset", "rotated",
// "sourceSize") and 3 ("textureRect", "spriteOffset", "textureRotated", "spriteSourceSize", "aliases") are
// read. A frame name that is already cached keeps its first frame. A sheet whose metadata has "standin"
// true is a placeholder: its frames are marked as stand-ins (SpriteFrame::isStandIn).
class SpriteFrameCache : public Ref {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    SpriteFrameCache() = default;
    ~SpriteFrameCache() override;
    virtual bool init();

    // Adds the frames of a sheet; its texture is the metadata's "textureFileName" next to the sheet (or
    // the sheet's name with ".png" when none is given) and is loaded into the director's texture cache now.
    // A sheet already added is not read again. A missing or unreadable sheet, or a missing texture, adds
    // nothing and logs why.
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The frame of that name, or null.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    std::size_t getSpriteFrameCount() const { return frames_.size(); }

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    void removeUnusedSpriteFrames();

protected:
    // Adds the frames of an already parsed sheet. `sheetKey` names the sheet for removal and logs.
    void addSpriteFramesWithDictionary(const ValueMap& sheet, Texture2D* texture,
                                       const std::string& sheetKey);

private:
    bool readSheet(const std::string& plist, std::string& fullPath, ValueMap& sheet) const;

    std::unordered_map<std::string, SpriteFrame*> frames_;
    std::unordered_map<std::string, std::string> aliases_;
    std::unordered_map<std::string, std::vector<std::string>> framesBySheet_;
    std::unordered_set<std::string> loadedSheets_;
};

}  // namespace engine
