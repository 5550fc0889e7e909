/*
 * Shows a rectangle of a texture by keeping a quad of positions, colours and texture coordinates
 * up to date. The ways of choosing a picture end in setTextureRect(), which stores the rectangle,
 * sets the content size and calls rebuildQuad(), or in clearPicture() when there is nothing to
 * show. The sprite holds its own reference to the texture and to the frame, swapped through the
 * two retained setters. rebuildQuad() reads the stored state, so the texture, offset and content
 * size must be in place before it runs.
 */
#include "engine/draw/Sprite.h"

#include <algorithm>
#include <utility>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* sprite = create();
    if (sprite) sprite->initWithFile(file);
    return sprite;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Sprite* sprite = create();
    if (!sprite) return nullptr;
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    if (texture) {
        sprite->initWithTexture(texture, rect, false);
    } else {
        // The caller still gets a sprite, left empty as init() made it; null is returned only when
        // create() itself fails.
        engine::log("sprite: image file %s not found, the sprite is empty", file.c_str());
    }
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = create();
    if (sprite && texture)
        sprite->initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    Sprite* sprite = create();
    if (sprite) sprite->initWithTexture(texture, rect, rotated);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    if (sprite) sprite->initWithSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    Sprite* sprite = create();
    if (sprite) sprite->initWithSpriteFrameName(frameName);
    return sprite;
}

Sprite::~Sprite() {
    setFrameRetained(nullptr);
    setTextureRetained(nullptr);
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    clearPicture();
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    setTexture(file);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    setFrameRetained(nullptr);
    if (!texture) {
        clearPicture();
        return true;
    }
    setTextureRetained(texture);
    // A plain rectangle has no trimmed border, so an offset left by an earlier frame must go
    // before setTextureRect() rebuilds the quad.
    unflippedOffset_ = Vec2::ZERO;
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    setSpriteFrame(frameName);
    return true;
}

void Sprite::clearPicture() {
    setFrameRetained(nullptr);
    setTextureRetained(nullptr);
    rect_ = Rect::ZERO;
    rectRotated_ = false;
    unflippedOffset_ = Vec2::ZERO;
    // The size has to be reset before rebuildQuad(), which centres the rectangle in the content
    // size.
    Node::setContentSize(Size::ZERO);
    rebuildQuad();
}

void Sprite::setFrameRetained(SpriteFrame* frame) {
    if (frame == frame_) return;
    // The new object is retained before the old one is released, in case releasing the old one
    // would drop the last other reference to the new one.
    if (frame) frame->retain();
    if (frame_) frame_->release();
    frame_ = frame;
}

void Sprite::setTextureRetained(Texture2D* texture) {
    if (texture == texture_) return;
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

void Sprite::setTexture(const std::string& file) {
    Texture2D* texture = file.empty() ? nullptr : Director::getInstance()->getTextureCache()->addImage(file);
    if (!texture) {
        engine::log("sprite: image file %s not found, the sprite is empty", file.c_str());
        clearPicture();
        return;
    }
    initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
}

void Sprite::setTexture(Texture2D* texture) {
    if (!texture) {
        clearPicture();
        return;
    }
    // Has to be read before setTextureRetained() overwrites texture_.
    const bool hadPicture = texture_ != nullptr;
    setTextureRetained(texture);
    if (!hadPicture && rect_.size == Size::ZERO) {
        setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    } else {
        // The rectangle is kept, but its texture coordinates are fractions of the texture's size
        // and must be worked out again for the new texture.
        rebuildQuad();
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rectRotated_ = rotated;
    Node::setContentSize(untrimmedSize);
    rebuildQuad();
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        engine::log("sprite: no sprite frame given, the sprite is empty");
        clearPicture();
        return;
    }
    frame->retain();  // the frame may be the one shown now, held only by this sprite
    Texture2D* texture = frame->getTexture();
    if (!texture) {
        engine::log("sprite: the texture of the sprite frame (%s) is missing, the sprite is empty",
                    frame->getTextureFilename().c_str());
        clearPicture();
        frame->release();
        return;
    }
    setTextureRetained(texture);
    setFrameRetained(frame);
    // Set before setTextureRect(), whose rebuild uses it. The original size passed there becomes
    // the content size, while the quad covers just the trimmed rectangle.
    unflippedOffset_ = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    frame->release();
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        engine::log("sprite: sprite frame %s not found, the sprite is empty", frameName.c_str());
        clearPicture();
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setFlippedX(bool flipped) {
    // Returning early also preserves a quad written through setQuad(), which a rebuild would
    // overwrite.
    if (flipped == flippedX_) return;
    flippedX_ = flipped;
    rebuildQuad();
}

void Sprite::setFlippedY(bool flipped) {
    if (flipped == flippedY_) return;
    flippedY_ = flipped;
    rebuildQuad();
}

void Sprite::rebuildQuad() {
    const Size& content = getContentSize();
    // The stored offset stays unflipped and a copy is negated, so flipping twice gives the first
    // position again.
    Vec2 offset = unflippedOffset_;
    if (flippedX_) offset.x = -offset.x;
    if (flippedY_) offset.y = -offset.y;
    // The offset runs from the content's centre to the rectangle's centre. For content 100x50, a
    // rectangle of 60x30 and offset (5, -2) the corner is at (25, 8), leaving 15 on the right;
    // flipped in x it moves to 15, leaving 25 on the right.
    offsetPosition_ = Vec2(offset.x + (content.width - rect_.size.width) / 2,
                           offset.y + (content.height - rect_.size.height) / 2);
    const float x1 = offsetPosition_.x;
    const float y1 = offsetPosition_.y;
    const float x2 = x1 + rect_.size.width;
    const float y2 = y1 + rect_.size.height;
    quad_.bottomLeft.position = Vec2(x1, y1);
    quad_.bottomRight.position = Vec2(x2, y1);
    quad_.topLeft.position = Vec2(x1, y2);
    quad_.topRight.position = Vec2(x2, y2);

    // Texture coordinates: v grows downwards in the texture. A rotated frame is stored turned a quarter
    // clockwise, so its width runs down the texture.
    float left = 0, right = 0, top = 0, bottom = 0;
    if (texture_) {
        const float w = static_cast<float>(texture_->getPixelsWide());
        const float h = static_cast<float>(texture_->getPixelsHigh());
        // rect_ keeps the upright width and height, so a rotated frame swaps them in the texture.
        // A rotated rectangle at (10, 20) of size 60x30 covers x from 10 to 40 and y from 20 to 80
        // there.
        const float rw = rectRotated_ ? rect_.size.height : rect_.size.width;
        const float rh = rectRotated_ ? rect_.size.width : rect_.size.height;
        left = rect_.origin.x / w;
        right = (rect_.origin.x + rw) / w;
        top = rect_.origin.y / h;
        bottom = (rect_.origin.y + rh) / h;
    }
    if (rectRotated_) {
        // In a rotated frame the sprite's horizontal axis runs along the texture's v, so a flip in
        // x swaps top and bottom, and a flip in y swaps left and right.
        if (flippedX_) std::swap(top, bottom);
        if (flippedY_) std::swap(left, right);
        quad_.bottomLeft.texCoords = Vec2(left, top);
        quad_.bottomRight.texCoords = Vec2(left, bottom);
        quad_.topLeft.texCoords = Vec2(right, top);
        quad_.topRight.texCoords = Vec2(right, bottom);
    } else {
        if (flippedX_) std::swap(left, right);
        if (flippedY_) std::swap(top, bottom);
        quad_.bottomLeft.texCoords = Vec2(left, bottom);
        quad_.bottomRight.texCoords = Vec2(right, bottom);
        quad_.topLeft.texCoords = Vec2(left, top);
        quad_.topRight.texCoords = Vec2(right, top);
    }
    updateQuadColor();
}

// Writes nothing but the four corner colours, so positions changed through setQuad() survive a
// fade or a tint.
void Sprite::updateQuadColor() {
    const Color3B& c = getDisplayedColor();
    const Color4B color(c.r, c.g, c.b, getDisplayedOpacity());
    quad_.bottomLeft.color = quad_.bottomRight.color = quad_.topLeft.color = quad_.topRight.color = color;
}

void Sprite::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The base class goes first, because updateQuadColor() reads the displayed opacity back from
    // the node.
    Node::updateDisplayedOpacity(parentOpacity);
    updateQuadColor();
}

void Sprite::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    updateQuadColor();
}

}  // namespace engine
