/*
 * Adds to a table card its place in the game, a glow and a meld dot, both child nodes built once
 * and then shown or hidden. The moves to a pile, a taken place or a meld each set the state first
 * and then start a straight move. resetCard brings a card back to its hidden starting look so that
 * it can be used again.
 */
#include "2_games/phom/TalaCard.h"

#include <vector>

#include "6_state/game_config.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/draw/DrawNode.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrameCache.h"

namespace {

constexpr float kGlowFrameSeconds = 0.3f;
constexpr float kPileScale = 0.7f;
constexpr float kDotRadius = 3;

}  // namespace

TalaCard* TalaCard::createTalaCard(int id) {
    return engine::createInitialized<TalaCard>([id](TalaCard& card) { return card.initTalaCard(id); });
}

bool TalaCard::initTalaCard(int id) {
    if (!Card::init(id)) return false;
    setName("talaCard");
    setCTL_State(NOT_IN_PLAY);
    // Sets only the flag, since setHighLight would touch the glow sprite, which does not exist
    // yet.
    setCTL_Hightlight(false);
    const engine::Size size = getContentSize();

    std::vector<engine::SpriteFrame*> frames;
    for (int i = 1; i <= 4; ++i) {
        auto* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("bai_an" + std::to_string(i) + ".png");
        // Frames that are not found are left out. With none at all an empty sprite stands in, so
        // highlightSprite is never left unset for the later calls.
        if (frame) frames.push_back(frame);
    }
    highlightSprite = frames.empty() ? engine::Sprite::create() : engine::Sprite::createWithSpriteFrame(frames.front());
    highlightSprite->setName("glow");
    const float glowWidth = highlightSprite->getContentSize().width;
    // Fits the glow to the card's width: a 120 wide frame on a 90 wide card gets scale 0.75. An
    // empty sprite has no width to divide by.
    if (glowWidth > 0) highlightSprite->setScale(game_config::__CARD_SIZE__.width / glowWidth);
    highlightSprite->setPosition(size.width / 2, size.height / 2 + 2);
    highlightSprite->setVisible(false);
    addChild(highlightSprite);
    if (!frames.empty()) {
        // The loop runs on the glow sprite and goes on while it is hidden, so setHighLight only
        // has to switch visibility.
        highlightSprite->runAction(engine::RepeatForever::create(
            engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, kGlowFrameSeconds))));
    }

    symbolDot = engine::DrawNode::create();
    symbolDot->setName("meldMark");
    addChild(symbolDot, 10);
    setSymbol(false, true);
    return true;
}

void TalaCard::setHighLight(bool on) {
    setCTL_Hightlight(on);
    highlightSprite->setVisible(on);
}

void TalaCard::setSelected() { setC_SELECT(!getC_SELECT()); }

void TalaCard::setFighting(float duration, engine::Vec2 from, engine::Vec2 to, int) {
    // Must come first: it hides the card and sets scale 1 and state 0, which the next lines
    // replace.
    resetCard();
    setCTL_State(THROWN);
    setScale(kPileScale);
    setVisible(true);
    setPosition(from);
    runAction(engine::MoveTo::create(duration, to));
}

void TalaCard::resetCard() {
    setRotation(0);
    setScale(1.0f);
    face_->setColor(engine::Color3B(255, 255, 255));
    setVisible(false);
    setC_SELECT(false);
    setCTL_State(NOT_IN_PLAY);
    setHighLight(false);
    setSymbol(false, false);
}

void TalaCard::setTakeCard(float duration, engine::Vec2 to) {
    // Ends a move still under way, which would otherwise pull the card towards its old target as
    // well.
    stopAllActions();
    setCTL_State(TAKEN);
    runAction(engine::MoveTo::create(duration, to));
}

void TalaCard::setSendCard(float duration, engine::Vec2 from, engine::Vec2 to) {
    setCTL_State(IN_MELD);
    setScale(kPileScale);
    setVisible(true);
    setPosition(from);
    runAction(engine::MoveTo::create(duration, to));
}

void TalaCard::setSymbol(bool show, bool red) {
    symbolDot->setVisible(show);
    // Drawn dots add up in the node, so the old one is wiped before a new colour is drawn. The
    // colour is remembered even when the mark is hidden.
    symbolDot->clear();
    symbolRed = red;
    if (!show) return;
    const engine::Size size = getContentSize();
    const engine::Color4F colour = red ? engine::Color4F(1, 0, 0, 1) : engine::Color4F(0, 1, 0, 1);
    symbolDot->drawDot(engine::Vec2(size.width / 2, size.height * 0.9f), kDotRadius, colour);
}

bool TalaCard::hasSymbol() const { return symbolDot->isVisible(); }
