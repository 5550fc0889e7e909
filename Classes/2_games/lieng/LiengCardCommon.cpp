/*
 * Keeps one face-up card object for each of the 52 ids and reuses them for the hands it shows. A
 * hand string is decoded into ids, which pick the cards that lay() places around the middle point
 * of a place and fades in one after another. The own hand and a reconnect differ only in their
 * Spread and in the pot coin that follows the own hand. LiengConfig's points must be computed
 * before a hand is laid.
 */
#include "2_games/lieng/LiengCardCommon.h"

#include "5_services/Utils.h"
#include "6_state/game_config.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "2_games/lieng/LiengCard.h"
#include "2_games/lieng/LiengConfig.h"
#include "2_games/lieng/LiengHand.h"

LiengCardCommon* LiengCardCommon::createCardCommon() { return engine::createAutoreleased<LiengCardCommon>(); }

bool LiengCardCommon::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size size = getContentSize();
    cardLayer_ = engine::Node::create();
    addChild(cardLayer_, 1);
    for (int id = 0; id < 52; ++id) {
        LiengCard* card = LiengCard::createLiengCard(id);
        if (!card) return false;
        card->setPosition(size.width / 2, size.height / 2);
        card->setVisible(false);
        cardLayer_->addChild(card);
        // The index is the card id, which lets card() and lay() look a card up directly.
        cards_[static_cast<std::size_t>(id)] = card;
    }

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    potCoin_ = engine::Sprite::createWithSpriteFrameName("coin_3cay.png");
    potCoin_->setPosition(window.width / 2, window.height / 2);
    potCoin_->setVisible(false);
    addChild(potCoin_, 0, "potCoin");
    const engine::Size coin = potCoin_->getContentSize();
    potLabel_ = engine::Label::createWithBMFont(game_config::__SF_30_FONT__, "");
    // Anchored at its left middle, the amount grows to the right as it gets longer and its start
    // stays on the coin.
    potLabel_->setAnchorPoint(engine::Vec2(0, 0.5f));
    potLabel_->setPosition(coin.width * 0.6f, coin.height * 0.5f + 3);
    potCoin_->addChild(potLabel_, 0, "potLabel");
    return true;
}

LiengCard* LiengCardCommon::card(int id) const {
    if (id < 0 || id >= 52) return nullptr;
    return cards_[static_cast<std::size_t>(id)];
}

void LiengCardCommon::setDecision(int amount) {
    potLabel_->setString(Utils::checkDisplayMoney(amount));
    potCoin_->setVisible(true);
}

void LiengCardCommon::lay(const std::string& cards, int place, const Spread& spread) {
    if (place < 0 || place >= 5) {
        engine::log("Lieng cards: place %d skipped, not a place of the table", place);
        return;
    }
    const engine::Vec2 middle = LiengConfig::__POSITION_MIDDLE_DEALCARD__[static_cast<std::size_t>(place)];
    const float CW = game_config::__CARD_SIZE__.width;
    const std::vector<int> ids = lieng_hand::fromWire(cards);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        LiengCard* card = cards_[static_cast<std::size_t>(ids[i])];
        const float k = static_cast<float>(i);
        // A fade left from an earlier hand would otherwise go on changing the opacity set below.
        card->stopAllActions();
        card->setC_SELECT(false);
        card->setCascadeOpacityEnabled(true);
        card->setOpacity(0);
        card->setVisible(true);
        // Later cards lie over earlier ones, since neighbours overlap when the gap is under one
        // card width.
        card->setLocalZOrder(static_cast<int>(i) + 1);
        card->setScale(spread.scale);
        // Card 1 is the middle one: with a gap of 0.7 the three centres lie at -0.7, 0 and +0.7
        // card widths from the middle point.
        card->setPosition(middle.x + CW * spread.gap * (k - 1), middle.y);
        // A delay of 0.2 starts the fades at 0.2, 0.4 and 0.6 seconds.
        card->runAction(engine::Sequence::create(engine::DelayTime::create(spread.delay * (1 + k)),
                                                 engine::FadeIn::create(spread.fade)));
        card->setCL_State(LiengCard::IN_HAND);
    }
}

void LiengCardCommon::showAnimationCardInHand(const std::string& cards) {
    lay(cards, 0, Spread{1.0f, 0.7f, 0.2f, 0.12f});
    engine::Sprite* coin = potCoin_;
    // 0.6 seconds is when the third card starts to fade in (0.2 x 3), so the coin appears along
    // with it.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.6f),
                                       engine::CallFunc::create([coin] { coin->setVisible(true); })));
}

void LiengCardCommon::showReconnect(const std::string& cards, int place) {
    lay(cards, place, Spread{0.8f, 0.6f, 0.3f, 0.22f});
}

void LiengCardCommon::reset() {
    stopAllActions();  // a pot coin still due from the last deal must not show on the new table
    for (LiengCard* card : cards_) card->resetCard();
    potCoin_->setVisible(false);
}
