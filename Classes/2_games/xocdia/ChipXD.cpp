/*
 * Builds one chip node from a scaled sprite and keeps its index, kind and value for the board to
 * read.
 */
#include "2_games/xocdia/ChipXD.h"

#include <cstdio>

#include "engine/draw/Sprite.h"

namespace {

constexpr float kChipScale = 0.22f;

}  // namespace

ChipXD* ChipXD::createChipXD(int index, int kind, int value) {
    return engine::createInitialized<ChipXD>([&](ChipXD& chip) { return chip.init(index, kind, value); });
}

bool ChipXD::init(int index, int kind, int value) {
    if (!Node::init()) return false;
    index_ = index;
    // An unknown kind becomes 1, which keeps the frame name within chip1 to chip4; the value is
    // stored as given.
    kind_ = kind >= 1 && kind <= 4 ? kind : 1;
    value_ = value;
    setName("chipXD");
    char frame[32];
    std::snprintf(frame, sizeof frame, "chip%d_light.png", kind_);
    engine::Sprite* image = engine::Sprite::createWithSpriteFrameName(frame);
    if (!image) return false;
    image->setScale(kChipScale);
    // The scale sits on the image alone, so the node's own size has to be multiplied by hand.
    const engine::Size size(image->getContentSize().width * kChipScale, image->getContentSize().height * kChipScale);
    image->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    addChild(image);
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}
