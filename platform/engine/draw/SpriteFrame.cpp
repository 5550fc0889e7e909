/*
 * Describes one picture inside a texture and fetches that texture when it is first needed. A frame
 * made from a texture holds it from the start; one made from a file name stores the name, and
 * getTexture() loads it through the texture cache. The frame keeps a reference to its texture
 * until it is replaced or the frame is destroyed. The create functions return autoreleased frames,
 * so a caller that keeps one must retain it.
 */
#include "engine/draw/SpriteFrame.h"

#include "engine/base/Director.h"
#include "engine/draw/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
    // Untrimmed and upright: the offset is zero and the original size equals the rectangle's.
    return create(textureFile, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
    auto* frame = new SpriteFrame();
    frame->initWithTextureFilename(textureFile, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    auto* frame = new SpriteFrame();
    frame->initWithTexture(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize) {
    setTexture(texture);
    textureFile_ = texture ? texture->getPath() : std::string();
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

bool SpriteFrame::initWithTextureFilename(const std::string& textureFile, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize) {
    // Dropping the old texture makes the next getTexture() load the new file, and clearing the
    // failure flag below allows that attempt.
    setTexture(nullptr);
    textureFile_ = textureFile;
    textureLoadFailed_ = false;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

Texture2D* SpriteFrame::getTexture() {
    if (!texture_ && !textureFile_.empty() && !textureLoadFailed_) {
        setTexture(Director::getInstance()->getTextureCache()->addImage(textureFile_));
        // Remembers a failed load so that later calls return null without going back to the
        // texture cache.
        textureLoadFailed_ = texture_ == nullptr;
    }
    return texture_;
}

void SpriteFrame::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

SpriteFrame* SpriteFrame::clone() const {
    auto* copy = new SpriteFrame();
    // Fields are copied directly, as initWithTexture() would replace the file name with the
    // texture's path. The copy takes its own reference to the texture, and a texture not loaded
    // yet stays unloaded.
    copy->textureFile_ = textureFile_;
    copy->setTexture(texture_);
    copy->rect_ = rect_;
    copy->rotated_ = rotated_;
    copy->offset_ = offset_;
    copy->originalSize_ = originalSize_;
    copy->name_ = name_;
    copy->standInName_ = standInName_;
    copy->autorelease();
    return copy;
}

}  // namespace engine
