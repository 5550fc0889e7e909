/*
 * Gives the Tien len table its dem la layout, timings and reactions by overriding the hooks of
 * TLMNScreen. A tap passes through onCardTouch and flipCard; afterCardTapped then lowers cards
 * that do not fit, raises the suggested ones and updates buttons and arrow from the dem la rules.
 * Server messages arrive in onThrowCards and onFinish, which show the throw or the final hands and
 * start the restart countdown. Hand, table set and turn flag are shared with the base class, and
 * each suggestion is computed afresh from them.
 */
#include "2_games/tienlen/TLDLScreen.h"

#include <algorithm>
#include <cmath>

#include "5_services/ConstString.h"
#include "5_services/ScreenFactory.h"
#include "5_services/AudioManager.h"
#include "5_services/SoundName.h"
#include "6_state/game_config.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/draw/Sprite.h"
#include "engine/node/Scene.h"
#include "engine/ui/Button.h"
#include "2_games/tienlen/DemLaSuggestions.h"
#include "6_state/game_timing_config.h"
#include "7_wire/connection_object.h"
#include "3_table/cards/Card.h"
#include "3_table/seat/UserInfo.h"

engine::Scene* TLDLScreen::createScene() { return screen_factory::createScene<TLDLScreen>(); }

TLDLScreen* TLDLScreen::create() { return screen_factory::create<TLDLScreen>(); }

void TLDLScreen::initTLMNConfig() {
    const float W = window_.width, H = window_.height;
    // The points are indexed by place on the screen, not by server position: bottom, right, top,
    // left. counterPoints_ below must keep the same order.
    seatPoints_ = {engine::Vec2(W * 0.5f, 60), engine::Vec2(W - 50, H * 0.5f), engine::Vec2(W * 0.5f, H - 60),
                   engine::Vec2(50, H * 0.5f)};
    ownSeatPoint_ = engine::Vec2(50, 60);
    counterPoints_ = {engine::Vec2(W * 0.5f + 75, 60), engine::Vec2(W - 50, H * 0.5f + 90),
                      engine::Vec2(W * 0.5f + 75, H - 60), engine::Vec2(50, H * 0.5f + 90)};
    computeHandSlots(50);
    tableCentre_ = engine::Vec2(W * 0.5f, H * 0.5f - 20);
    raiseTime_ = 0.01f;
    // This one value times both the card flight and the delay before the counter drops, so
    // changing it keeps the two in step.
    newRoundDelayUnit_ = 0.2f;
}

float TLDLScreen::suggestedY() const { return game_config::__CARD_SIZE__.height * 0.68f; }

// The step shrinks as the hand grows but is capped at 65: 13 cards give 115 - 65 = 50, 10 cards
// give 65, and 5 cards would give 90 but stay at 65.
float TLDLScreen::handStep(int held) const { return std::min(115.0f - 5.0f * static_cast<float>(held), 65.0f); }

float TLDLScreen::flightSeconds(bool, int, const engine::Vec2&, const engine::Vec2&) const {
    return newRoundDelayUnit_;
}

// The move is relative, so each call on the same card lifts it by another 40.
void TLDLScreen::liftPreviousCard(Card* card) { card->runAction(engine::MoveBy::create(0.01f, engine::Vec2(0, 40))); }

float TLDLScreen::statusY() const { return window_.height * 0.5f - 60; }

// The counter drops once the thrown cards have landed.
void TLDLScreen::dropCounter(int index, int thrown) {
    runAction(engine::Sequence::create(engine::DelayTime::create(newRoundDelayUnit_),
                                       engine::CallFunc::create([this, index, thrown] {
                                           // The call names the base class on purpose: a plain
                                           // dropCounter would dispatch back to this override and
                                           // schedule itself again without ever changing the
                                           // counter.
                                           TLMNScreen::dropCounter(index, thrown);
                                       })));
}

engine::Vec2 TLDLScreen::throwButtonPoint(const engine::Size& size) const {
    // For a button 200 wide and 80 high in a window 1280 wide, this gives x = 1280 - 160 = 1120
    // and y = 72 + 106 = 178.
    return engine::Vec2(window_.width - 0.8f * size.width, 0.9f * size.height + 106);
}

void TLDLScreen::styleButtonTitle(engine::ui::Button* button) const {
    button->setTitleFontName(game_config::__BUTTON_FONT__);
}

void TLDLScreen::startArrow() {
    // Reads the pass button's position, so that button must already exist and be placed. The two
    // moves below cancel out, so the bobbing arrow does not drift.
    arrow_->setPosition(engine::Vec2(passButton_->getPositionX(), passButton_->getPositionY() + 50));
    arrow_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.2f, engine::Vec2(0, 10)), engine::MoveBy::create(0.2f, engine::Vec2(0, -10)))));
}

TLMNScreen::EndCardsLayout TLDLScreen::endCardsLayout() const {
    return {0.4f, 50, game_config::__CARD_SIZE__.width * 0.2f, game_config::__CARD_SIZE__.height * 0.2f};
}

void TLDLScreen::resetPositionUser() {
    for (int position : table_.positions()) {
        UserInfo* seat = seatOf(position);
        const int index = getIndexFromPosition(position);
        // A position without a seat object or a place on the screen is skipped, which also keeps a
        // negative index away from seatPoints_.
        if (!seat || index < 0) continue;
        // The player's own seat goes to the corner only while playing; a player who is just
        // watching keeps the regular point for that place.
        const bool own = position == table_.myPosition() && seat->getIsPlaying();
        seat->setPosition(own ? ownSeatPoint_ : seatPoints_[static_cast<std::size_t>(index)]);
    }
}

void TLDLScreen::onGameFinished() {
    setTimeRound(static_cast<float>(config_tl::FINISHTORESTARTSECONDS),
                 ConstString::getInstance()->getString(ConstString::getInstance()->FINISH_MATCH), true);
}

void TLDLScreen::optimizeSuggestFight(int card) {
    lowerCards(tienlen::dem_la::optimizeSuggestFight(handState(), tableSet_, card));
}

void TLDLScreen::showSuggestFight() {
    const shedding::FightSuggestion suggestion = tienlen::dem_la::showSuggestFight(handState(), tableSet_, isMyTurn_);
    setButtonBright(throwButton_, suggestion.throwBright);
    setButtonBright(takeDownButton_, suggestion.takeDownBright);
    raiseCards(suggestion.raise);
    placeArrow(suggestion.arrow);
}

void TLDLScreen::showArrowBoLuot() { placeArrow(tienlen::dem_la::showArrowBoLuot(handState(), tableSet_)); }

void TLDLScreen::afterCardTapped(int card, bool nowSelected) {
    if (nowSelected) {
        // Lowering has to come first: showSuggestFight reads the selection again, and answers to a
        // pair or a single two are sought only when exactly one card is selected.
        optimizeSuggestFight(card);
        showSuggestFight();
    }
    // Also runs when a card was deselected, since the remaining selection may have become, or
    // stopped being, a legal throw.
    if (isMyTurn_) showArrowFight();
}

void TLDLScreen::onCardTouch(int id, int type) {
    Card* card = cardOf(id);
    if (!card || card->getC_State() != 1) return;
    using Type = engine::ui::Widget::TouchEventType;
    switch (static_cast<Type>(type)) {
        case Type::MOVED: {
            const engine::Vec2 began = card->getTouchBeganPosition();
            const engine::Vec2 now = card->getTouchMovePosition();
            // Movement is measured in a straight line from where the touch began, so 30 across and
            // 40 up counts as 50. Up to kDragStart the card stays put, and a slightly shaky tap
            // does not drag it.
            if (std::hypot(now.x - began.x, now.y - began.y) > kDragStart) dragCard(id, convertToNodeSpace(now));
            break;
        }
        case Type::ENDED:
            flipCard(id);
            break;
        case Type::BEGAN:
        case Type::CANCELED:
            break;
    }
}

void TLDLScreen::onThrowCards(const connection_object& obj) {
    const tienlen_net::ThrowCards t = tienlen_net::decodeThrowCards(obj);
    AudioManager::getInstance()->playSound(SoundName::DANH_BAI, false);
    ++roundEvents_;
    // The round change is handled before fightCards, so the new throw is laid down on a table
    // already prepared for it.
    if (t.newRound) newRoundProcess();
    fightCards(t.throwPosition, t.cards);
    setUserFight(t.nextPosition, static_cast<float>(config_tl::TURNSECONDS));
    // The check for zero or more keeps two negative positions from matching and being taken for
    // the player's own throw.
    if (t.throwPosition >= 0 && t.throwPosition == table_.myPosition()) unselectHeldCards();
    markFinishedHands(t.finishedHands, true);
    if (t.finished) {
        // setUserFight has already run for nextPosition, so the turn is withdrawn here; later taps
        // then no longer ask for the throw arrow.
        isMyTurn_ = false;
        countMatchOnce();
        onGameFinished();
        clearTableCards(previousTableCards_);
        arrow_->setVisible(false);
        showFinishedHands(t.finishHands);
    }
}

void TLDLScreen::onFinish(const connection_object& obj) {
    // Here the hands come from the message's "hands" list, while a throw that ends the match
    // brings them in its own record.
    showFinishedHands(tienlen_net::handsOf(obj, "hands"));
    onGameFinished();
}
