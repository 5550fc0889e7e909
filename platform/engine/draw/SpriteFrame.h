#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/draw/Texture2D.h"
#include "engine/math/Rect.h"

namespace engine {

// One picture of a sheet: the rectangle of the texture that holds it, whether it is stored turned by 90
// degrees, and the size and offset it had before the sheet packer trimmed its transparent border. A
// sprite showing the frame takes the original size as its content size.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect);
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect, bool rotated,
                               const Vec2& offset, const Size& originalSize);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);

    SpriteFrame() = default;
    ~SpriteFrame() override;

    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);
    bool initWithTextureFilename(const std::string& textureFile, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize);

    // The texture, loaded from its file through the director's texture cache on first use when the
    // frame was made from a file name; null when that file cannot be loaded.
    Texture2D* getTexture();
    void setTexture(Texture2D* texture);
    const std::string& getTextureFilename() const { return textureFile_; }

    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect) { rect_ = rect; }
    bool isRotated() const { return rotated_; }
    void setRotated(bool rotated) { rotated_ = rotated; }
    const Vec2& getOffset() const { return offset_; }
    void setOffset(const Vec2& offset) { offset_ = offset; }
    const Size& getOriginalSize() const { return originalSize_; }
    void setOriginalSize(const Size& size) { originalSize_ = size; }

    // A frame of a placeholder sheet: drawn as a flat rectangle showing this name, not as its pixels.
    void setStandInName(const std::string& name) { standInName_ = name; }
    const std::string& getStandInName() const { return standInName_; }
    bool isStandIn() const { return !standInName_.empty(); }

    SpriteFrame* clone() const;

    // The name the frame has in its sheet (empty for frames made in code); set by the sprite-frame cache.
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

private:
    Texture2D* texture_ = nullptr;
    std::string textureFile_;
    bool textureLoadFailed_ = false;  // a missing file is tried and logged once
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
    std::string standInName_;
};

}  // namespace engine
