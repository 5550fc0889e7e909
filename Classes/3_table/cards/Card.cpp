/*
 * Builds a card whose face picture is a child sprite fitted to the card's width, then animates the
 * two separately: throws and moves run on the card, the flip runs on face_. resetCard clears the
 * card's own actions and look, while showFace stops the sprite's actions and restores its
 * unmirrored frame. A new id reaches the screen only when showFace or the deal's flip loads its
 * frame.
 */
#include "3_table/cards/Card.h"

#include <cstdlib>

#include "6_state/game_config.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/draw/Sprite.h"
#include "3_table/actions/FakeRotate.h"

namespace {

constexpr float kThrowStartScale = 0.8f;
constexpr float kThrowEndScale = 0.9f;
constexpr float kThrowEaseRate = 1.5f;
constexpr float kDealMoveTime = 0.3f;
constexpr float kDealEaseRate = 1.8f;
constexpr float kFlipHalfTime = 0.3f;
constexpr float kFlipDepth = 6;
constexpr uint8_t kDimmed = 150;
constexpr uint8_t kBright = 255;

}  // namespace

std::string Card::faceFrameName(int id) {
    return "card_" + std::to_string(id) + ".png";
}

// The draw falls into one of five equal slots: 0.5 * 5 = 2.5 is cut to index 2, a tilt of -3. The
// clamps keep a draw outside [0, 1) on the first or fifth entry.
float Card::throwTilt(double r) {
    int index = static_cast<int>(r * 5);
    if (index < 0) index = 0;
    if (index > 4) index = 4;
    return kThrowTilts[index];
}

Card* Card::initCard(int id) {
    return engine::createInitialized<Card>([id](Card& card) { return card.init(id); });
}

bool Card::init(int id) {
    if (!Layout::init()) return false;
    setC_SELECT(false);
    setC_CARD_ID(id);
    face_ = engine::Sprite::createWithSpriteFrameName(faceFrameName(id));
    if (!face_) return false;
    addChild(face_);
    setContentSize(game_config::__CARD_SIZE__);
    const engine::Size size = getContentSize();
    face_->setPosition(size.width / 2, size.height / 2);
    const float faceWidth = face_->getContentSize().width;
    // One factor for both axes keeps the picture's proportions, so its height follows from its own
    // shape. The check avoids dividing by a zero width.
    if (faceWidth > 0) face_->setScale(size.width / faceWidth);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setC_State(NORMAL);
    setCascadeOpacityEnabled(true);
    setTouchEnabled(true);
    return true;
}

void Card::setHighLight(bool on) {
    const uint8_t level = on ? kBright : kDimmed;
    face_->setColor(engine::Color3B(level, level, level));
}

void Card::setSelected() {
    stopAllActions();
    setC_SELECT(!getC_SELECT());
}

void Card::resetCard() {
    stopAllActions();
    setRotation(0);
    setScale(1.0f);
    setHighLight(true);
    setVisible(false);
    setC_SELECT(false);
    setC_State(NORMAL);
    setTouchEnabled(true);
}

void Card::setFighting(float duration, engine::Vec2 from, engine::Vec2 to, int) {
    setC_State(FIGHTING);
    // The reset has to come before the lines below, because it hides the card and puts its scale
    // back to 1.
    resetCard();
    setVisible(true);
    setPosition(from);
    setScale(kThrowStartScale);
    // lrand48 returns 0 to 2^31 - 1, so the quotient stays below 1.
    const float tilt = throwTilt(static_cast<double>(lrand48()) / 2147483648.0);
    runAction(engine::Spawn::create(
        engine::EaseOut::create(engine::MoveTo::create(duration, to), kThrowEaseRate),
        engine::RotateTo::create(duration, tilt),
        engine::EaseOut::create(engine::ScaleTo::create(duration, kThrowEndScale), kThrowEaseRate)));
}

void Card::actionDealCard(float delay, engine::Vec2 from, engine::Vec2 to, float flipDelay) {
    setVisible(true);
    setPosition(from);
    face_->setFlippedX(true);
    face_->setSpriteFrame(kBackFrame);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::EaseOut::create(engine::MoveTo::create(kDealMoveTime, to), kDealEaseRate)));
    // With delay 0.2 and flipDelay 0.4 the move runs from 0.2 to 0.5 s and the flip starts at 0.4
    // + 0.1 = 0.5 s. The frame changes at -90, where the picture is edge-on and the swap does not
    // show.
    face_->runAction(engine::Sequence::create(
        engine::DelayTime::create(flipDelay + 0.5f * delay),
        FakeRotateY::create(kFlipHalfTime, 0, -90, kFlipDepth),
        engine::CallFunc::create([this] { face_->setSpriteFrame(faceFrameName(getC_CARD_ID())); }),
        FakeRotateY::create(kFlipHalfTime, -90, -180, kFlipDepth)));
}

void Card::showFace() {
    face_->stopAllActions();
    face_->setFlippedX(false);
    face_->setSpriteFrame(faceFrameName(getC_CARD_ID()));
}

float Card::cWidth() const {
    return getContentSize().width * getScaleX();
}

float Card::cHeight() const {
    return getContentSize().height * getScaleY();
}

// The unset id -1 gives suit 0 but rank -1, since integer division truncates towards zero.
int Card::getPropertyCard() const {
    return getC_CARD_ID() / 13;
}

int Card::getValueCard() const {
    return getC_CARD_ID() % 13;
}
