/*
 * Adds a selection frame, a chi number and a dimmed look to the base card; beTarget keeps the
 * frame and the target flag in step.
 */
#include "2_games/maubinh/MBCard.h"

#include "engine/base/Color.h"
#include "engine/draw/Sprite.h"

namespace {

const engine::Color3B kDimmed{100, 100, 100};
const engine::Color3B kWhite{255, 255, 255};

}  // namespace

MBCard* MBCard::createMBCard(int id) {
    return engine::createInitialized<MBCard>([id](MBCard& card) { return card.initMBCard(id); });
}

bool MBCard::initMBCard(int id) {
    if (!Card::init(id)) return false;
    chi_ = 0;
    target_ = false;
    selectFrame_ = engine::Sprite::createWithSpriteFrameName("card_select.png");
    const engine::Size size = getContentSize();
    selectFrame_->setPosition(size.width / 2, size.height / 2);
    const float frameWidth = selectFrame_->getContentSize().width;
    // Fits the frame to the card's width whatever its image size; the check avoids a division by
    // zero.
    if (frameWidth > 0) selectFrame_->setScale(size.width / frameWidth);
    selectFrame_->setVisible(false);
    addChild(selectFrame_, 1);
    setVisible(false);
    return true;
}

void MBCard::resetCard() {
    Card::resetCard();
    setShade(true);
    setCMB_State(0);
    beTarget(false);
}

void MBCard::beTarget(bool target) {
    if (selectFrame_) selectFrame_->setVisible(target);
    setC_BE_TARGET(target);
}

void MBCard::setShade(bool full) {
    setColor(full ? kWhite : kDimmed);
    if (face_) face_->setColor(full ? kWhite : kDimmed);
}

engine::Rect MBCard::getRectangle() const {
    const engine::Size size = getContentSize();
    const engine::Vec2 position = getPosition();
    // Takes the position as the card's centre and ignores its scale: a 108 by 133 card at (200,
    // 100) gets the box from (171, 63.5) to (229, 136.5).
    return engine::Rect(position.x - size.width / 2 + 25, position.y - size.height / 2 + 30, 58, 73);
}
