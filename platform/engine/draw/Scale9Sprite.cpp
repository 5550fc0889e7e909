/*
 * Wraps one Sprite holding the whole picture and works out the nine rectangles that cover the
 * node's content size. The picture setters hand the new picture to that sprite, then adopt() takes
 * over its size unless the caller keeps the current one. getSlices() derives the rectangles afresh
 * on each call, so nothing needs refreshing after a change of size or insets. init() must have
 * succeeded before a picture is set or measured, because it creates the sprite.
 */
#include "engine/draw/Scale9Sprite.h"

#include <algorithm>

namespace engine {

Scale9Sprite* Scale9Sprite::create() {
    return createAutoreleased<Scale9Sprite>();
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    Scale9Sprite* node = create();
    if (node) node->setTexture(file);
    return node;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Scale9Sprite* node = create();
    if (node) node->setSpriteFrame(frame);
    return node;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName) {
    Scale9Sprite* node = create();
    if (node) node->setSpriteFrame(frameName);
    return node;
}

Scale9Sprite::~Scale9Sprite() {
    if (sprite_) sprite_->release();
}

bool Scale9Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    sprite_ = Sprite::create();
    if (!sprite_) return false;
    // create() returns an autoreleased sprite and it is not added as a child, so this reference is
    // what keeps it alive until the destructor.
    sprite_->retain();
    return true;
}

void Scale9Sprite::setTexture(const std::string& file, bool keepSize) {
    sprite_->setTexture(file);
    adopt(keepSize);
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, bool keepSize) {
    sprite_->setSpriteFrame(frame);
    adopt(keepSize);
}

void Scale9Sprite::setSpriteFrame(const std::string& frameName, bool keepSize) {
    sprite_->setSpriteFrame(frameName);
    adopt(keepSize);
}

void Scale9Sprite::adopt(bool keepSize) {
    if (!keepSize) setContentSize(sprite_->getContentSize());
}

void Scale9Sprite::load(const std::string& name, bool fromSheet) {
    if (fromSheet) {
        setSpriteFrame(name);
    } else {
        setTexture(name);
    }
}

void Scale9Sprite::stretchTo(const Size& size) {
    if (scale9Enabled_) {
        // Clears a scale left by an earlier call with slicing off, which would otherwise multiply
        // the new content size.
        setScale(1);
        setContentSize(size);
        return;
    }
    const Size original = getOriginalSize();
    setContentSize(original);
    // A 100x50 picture stretched to 300x100 gets scales 3 and 2; a side of zero length gets 1
    // instead of a division by zero.
    setScale(original.width > 0 ? size.width / original.width : 1,
             original.height > 0 ? size.height / original.height : 1);
}

Size Scale9Sprite::getOriginalSize() const {
    return sprite_->getContentSize();
}

Rect Scale9Sprite::getCapInsets() const {
    // All-zero insets count as not given. A 90x60 picture then yields origin (30, 20) and size
    // 30x20.
    if (capInsets_.size.width > 0 || capInsets_.size.height > 0 || capInsets_.origin != Vec2::ZERO) {
        return capInsets_;
    }
    const Size original = getOriginalSize();
    return Rect(original.width / 3, original.height / 3, original.width / 3, original.height / 3);
}

void Scale9Sprite::getSlices(Rect out[9]) const {
    const Size original = getOriginalSize();
    const Size& size = getContentSize();
    const Rect insets = getCapInsets();
    float left = std::max(0.0f, insets.origin.x);
    float bottom = std::max(0.0f, insets.origin.y);
    float right = std::max(0.0f, original.width - insets.getMaxX());
    float top = std::max(0.0f, original.height - insets.getMaxY());
    if (!scale9Enabled_) left = right = top = bottom = 0;
    // Caps shrink in proportion when the content is smaller than both together.
    if (left + right > size.width && left + right > 0) {
        // With caps of 30 and 30 and a width of 40, k is 2/3: both caps become 20 and the middle
        // column has no width.
        const float k = size.width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > size.height && bottom + top > 0) {
        const float k = size.height / (bottom + top);
        bottom *= k, top *= k;
    }
    const float xs[4] = {0, left, size.width - right, size.width};
    const float ys[4] = {0, bottom, size.height - top, size.height};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            out[row * 3 + col] = Rect(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
        }
    }
}

}  // namespace engine
