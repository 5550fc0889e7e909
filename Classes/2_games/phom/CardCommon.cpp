/*
 * Builds the card table's nodes and turns touches on cards and buttons into requests sent through
 * TalaNet; a press of draw, throw, reveal or send does not itself move a card between the hand and
 * the piles. The shared PhomBoard holds card ids, and cardWidgets turns an id into its node.
 * controlOptionMenu opens a turn state, which picks the visible button and decides how a card
 * release is read; update then follows selectedCardId every frame to light the throw button. reset
 * clears the touch, selection and turn state that would otherwise carry over into the next match.
 */
#include "2_games/phom/CardCommon.h"

#include <algorithm>

#include "5_services/AudioManager.h"
#include "5_services/ConstString.h"
#include "5_services/SoundName.h"
#include "6_state/game_config.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/Button.h"
#include "2_games/phom/TalaCard.h"
#include "2_games/phom/TalaConfig.h"
#include "2_games/phom/TalaNet.h"
#include "3_table/card_code.h"

namespace {

using engine::ui::Widget;

// A touch that stays within this distance of its start is still a tap, so a slightly shaky finger
// does not pull the card out of its slot.
constexpr float kDragThreshold = 10;
constexpr float kTakeHintDelay = 0.6f;
constexpr uint8_t kDimmed = 100;
constexpr uint8_t kLit = 255;

float cardHeight() { return game_config::__CARD_SIZE__.height; }

// The two moves are relative and cancel out, +15 then -15, so the endless loop does not drift.
// Stopped halfway it leaves the node off its base point, which is why placeArrow sets the position
// again after stopping.
engine::ActionInterval* bobbing() {
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseBackOut::create(engine::MoveBy::create(0.4f, engine::Vec2(0, 15))),
        engine::EaseBackOut::create(engine::MoveBy::create(0.4f, engine::Vec2(0, -15)))));
}

}  // namespace

CardCommon* CardCommon::createCardCommon() {
    return engine::createInitialized<CardCommon>([](CardCommon& layer) { return layer.init(); });
}

// The nodes must exist before anything else is called, because the other methods use the pointers
// without checking them. A card that cannot be created makes the whole layer fail.
bool CardCommon::init() {
    if (!engine::Layer::init()) return false;
    setName("cardCommon");
    set_tl_is_time_reveal(false);
    lastThrowerSeat = -1;
    selectedCardId = -1;
    set_tl_is_finish_match(false);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre(window.width / 2, window.height / 2);

    deckSprite = engine::Sprite::createWithSpriteFrameName("bai_up.png");
    deckSprite->setName("deck");
    deckSprite->setPosition(centre);
    addChild(deckSprite);
    deckLabel = engine::Label::createWithTTF("", game_config::__GAMEFONT_TTF__, 25);
    deckLabel->setName("deckLabel");
    deckLabel->setPosition(deckSprite->getContentSize().width / 2, deckSprite->getContentSize().height / 2);
    deckSprite->addChild(deckLabel);
    drawSprite = engine::Sprite::createWithSpriteFrameName("bai_up.png");
    drawSprite->setName("drawCard");
    drawSprite->setPosition(centre);
    drawSprite->setVisible(false);
    addChild(drawSprite);

    cardLayer = engine::Layer::create();
    cardLayer->setName("cardLayer");
    // The z-orders stack the layer: cards at 2, buttons at 3, point badges at 10 and the hint
    // arrow at 100, so the arrow stays on top of whatever it points at.
    addChild(cardLayer, 2);
    hintArrow = engine::Sprite::createWithSpriteFrameName("goi_y.png");
    hintArrow->setName("hintArrow");
    hintArrow->setVisible(false);
    hintArrow->runAction(bobbing());
    addChild(hintArrow, 100);

    // The card id is also the index into cardWidgets, and every lookup by id relies on this. All
    // 52 nodes are made once and reused; reset returns them to their starting state instead of
    // creating new ones.
    for (int id = 0; id < 52; ++id) {
        TalaCard* card = TalaCard::createTalaCard(id);
        if (!card) return false;
        card->setName("card_" + std::to_string(id));
        card->setPosition(centre);
        card->setVisible(false);
        // The callback keeps plain pointers to this layer and the card. The card sits below this
        // layer in the node tree, so it must not be kept alive elsewhere and touched after the
        // layer is gone.
        card->addTouchEventListener(
            [this, card](engine::Ref*, Widget::TouchEventType type) { onTalaCardTouch(card, type); });
        cardLayer->addChild(card, 1);
        cardWidgets[id] = card;
    }

    optionLayer = engine::Layer::create();
    optionLayer->setName("optionLayer");
    optionLayer->setVisible(false);
    addChild(optionLayer, 3);
    createOptionMenu(optionLayer);

    // The badge is the label's parent, so hiding or scaling a badge in reset also affects its
    // number.
    for (int seat = 0; seat < 4; ++seat) {
        pointBackgrounds[seat] = engine::Sprite::createWithSpriteFrameName("bg_point_text.png");
        pointBackgrounds[seat]->setName("pointBg" + std::to_string(seat));
        pointBackgrounds[seat]->setPosition(TalaConfig::__POSITION__[seat]);
        pointBackgrounds[seat]->setVisible(false);
        addChild(pointBackgrounds[seat], 10);
        pointLabels[seat] = engine::Label::createWithBMFont(game_config::__DIEM_FONT__, "");
        pointLabels[seat]->setName("pointLabel");
        pointLabels[seat]->setScale(0.8f);
        const engine::Size size = pointBackgrounds[seat]->getContentSize();
        pointLabels[seat]->setPosition(size.width / 2, size.height / 2);
        pointBackgrounds[seat]->addChild(pointLabels[seat], 10);
    }
    // Without this the engine would not call update, and the throw button would not follow the
    // selection.
    scheduleUpdate();
    return true;
}

// Joins a button to a member function, so each handler can stay an ordinary method. The pressed
// image also serves as the disabled one, and the button starts hidden until a turn state shows it.
engine::ui::Button* CardCommon::makeButton(const char* name, const char* image, const char* pressedImage,
                                           const std::string& title, engine::Color3B colour,
                                           void (CardCommon::*handler)(engine::Ref*, Widget::TouchEventType)) {
    auto* button = engine::ui::Button::create(image, pressedImage, pressedImage, Widget::TextureResType::PLIST);
    button->setName(name);
    button->setTitleFontName(game_config::__GAMEFONT_TTF__);
    button->setTitleFontSize(30);
    button->setTitleText(title);
    button->setTitleColor(colour);
    button->getTitleRenderer()->enableShadow(engine::Color4B(33, 19, 11, 255), engine::Size(2, -1), 2);
    button->addTouchEventListener([this, handler](engine::Ref* sender, Widget::TouchEventType type) {
        (this->*handler)(sender, type);
    });
    button->setVisible(false);
    return button;
}

void CardCommon::createOptionMenu(engine::Layer* layer) {
    ConstString* texts = ConstString::getInstance();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    drawButton = makeButton("btnPick", "button2.png", "button2_dis.png", texts->getString("PICKCARD"),
                            engine::Color3B(9, 247, 245), &CardCommon::onPickCardPressed);
    throwButton = makeButton("btnThrow", "button1.png", "button1_dis.png", texts->getString("FIGHT"),
                             engine::Color3B(234, 197, 71), &CardCommon::onFightPressed);
    revealButton = makeButton("btnReveal", "button1.png", "button1_dis.png", texts->getString("REVEALPHOMS"),
                              engine::Color3B(234, 197, 71), &CardCommon::onRevealPhomsPressed);
    sendButton = makeButton("btnSend", "button1.png", "button1_dis.png", texts->getString("SENDCARDS"),
                            engine::Color3B(234, 197, 71), &CardCommon::onSendCardsPressed);
    skipSendButton = makeButton("btnSkipSend", "button3.png", "button3_dis.png", "BỎ GỬI",
                                engine::Color3B(0, 189, 252), &CardCommon::onSkipSendPressed);
    arrangeButton = makeButton("btnArrange", "button3.png", "button3_dis.png", texts->getString("ARRANGECARDS"),
                               engine::Color3B(0, 189, 252), &CardCommon::onArrangeCardsPressed);
    // Arranging the hand is not tied to a turn, so this button starts visible inside its layer
    // while the others wait for controlOptionMenu.
    arrangeButton->setVisible(true);

    const engine::Size drawSize = drawButton->getContentSize();
    const float x = window.width - drawSize.width / 2 - 5;
    const engine::Vec2 actionPoint(x, cardHeight() / 2 + drawSize.height / 2 + 10);
    // These four buttons share one point, so at most one may be visible at a time. Each turn state
    // in controlOptionMenu that shows one of them hides the other three; a new state has to do the
    // same.
    for (engine::ui::Button* button : {drawButton, throwButton, revealButton, sendButton}) {
        button->setPosition(actionPoint);
        layer->addChild(button);
    }
    skipSendButton->setPosition(x, skipSendButton->getContentSize().height / 2);
    layer->addChild(skipSendButton);
    arrangeButton->setPosition(x, cardHeight() / 2);
    layer->addChild(arrangeButton);
}

// ---- Buttons ----------------------------------------------------------------------------------------------

void CardCommon::onPickCardPressed(engine::Ref*, Widget::TouchEventType type) {
    if (type == Widget::TouchEventType::ENDED) TalaNet::sendPickCard();
}

void CardCommon::onFightPressed(engine::Ref*, Widget::TouchEventType type) {
    // Without a selected card there is no id to encode, so the press does nothing even if it
    // arrives before update has disabled the button.
    if (type == Widget::TouchEventType::ENDED && selectedCardId != -1) {
        TalaNet::sendThrowCard(encode_card::code(selectedCardId));
    }
}

void CardCommon::onRevealPhomsPressed(engine::Ref*, Widget::TouchEventType type) {
    // The codes were filled in when the REVEAL state opened and then changed by each card release,
    // so they match the cards that are raised at this moment.
    if (type == Widget::TouchEventType::ENDED) TalaNet::sendRevealPhoms(revealCodes);
}

void CardCommon::onSendCardsPressed(engine::Ref*, Widget::TouchEventType type) {
    if (type == Widget::TouchEventType::ENDED) TalaNet::sendSendCards(sendableCodes);
}

void CardCommon::onSkipSendPressed(engine::Ref*, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::ENDED) return;
    hintArrow->setVisible(false);
    TalaNet::sendSendCards("");
    for (int id : table.handCards) {
        TalaCard* card = cardWidgets[id];
        // Cards in the hand list may be in a state other than IN_HAND, such as taken ones; those
        // are left alone, and so are cards that are already down.
        if (!card->getC_SELECT() || card->getCTL_State() != TalaCard::IN_HAND) continue;
        card->setC_SELECT(false);
        card->runAction(engine::EaseBackOut::create(
            engine::MoveTo::create(0.15f, engine::Vec2(card->getPositionX(), loweredY()))));
    }
}

void CardCommon::onArrangeCardsPressed(engine::Ref*, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::ENDED) return;
    AudioManager::getInstance()->playSound(SoundName::CARD_FLIP, false);
    actionArrangeCard();
}

// Disabling touch does the blocking; the opacity of 100 instead of 255 only shows it. Both change
// together so that a dim button is also a dead one.
void CardCommon::setButtonActive(engine::ui::Button* button, bool active) {
    button->setTouchEnabled(active);
    button->setOpacity(active ? kLit : kDimmed);
}

void CardCommon::hideSendButtons() {
    sendButton->setVisible(false);
    skipSendButton->setVisible(false);
}

// ---- Turn controls ----------------------------------------------------------------------------------------

bool CardCommon::isMine(int seat) const { return seat == 0 && TalaConfig::iPlay(); }
float CardCommon::raisedY() const { return cardHeight() / 2 + 20; }
float CardCommon::loweredY() const { return cardHeight() / 2; }

// Positions are centres, so half of each height is added to leave a gap of 20. A button at y 100
// with height 80 and an arrow of height 40 gives 100 + 40 + 20 + 20 = 180.
engine::Vec2 CardCommon::pointAbove(engine::ui::Button* button) const {
    const float arrowHeight = hintArrow->getContentSize().height;
    return {button->getPositionX(),
            button->getPositionY() + button->getContentSize().height / 2 + arrowHeight / 2 + 20};
}

// The old bobbing has to stop before the position is set, or its remaining relative move would
// shift the arrow away from the new point. With show false the visibility stays as it was; the
// arrow is not hidden.
void CardCommon::placeArrow(engine::Vec2 point, bool show) {
    if (show) hintArrow->setVisible(true);
    hintArrow->stopAllActions();
    hintArrow->setPosition(point);
    hintArrow->runAction(bobbing());
}

// The wait is an action of this layer, so the stopAllActions in reset also drops callbacks that
// are still pending. A callback that does run must check the state again, because the turn may
// have changed during the delay.
void CardCommon::after(float seconds, std::function<void()> then) {
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(then))));
}

void CardCommon::controlOptionMenu(int seat, int state) {
    if (!isMine(seat) || viewerOnly) return;
    // Makes room for the action buttons above. With a card height of 120 and a button height of 60
    // the centre goes to 60 - 30 - 10 = 20. HIDE runs through this line too, so the button stays
    // low until reset puts it back.
    arrangeButton->setPositionY(cardHeight() / 2 - arrangeButton->getContentSize().height / 2 - 10);
    const bool finished = get_tl_is_finish_match();
    switch (state) {
        case DRAW_OR_TAKE:
            drawButton->setVisible(true);
            for (auto* b : {throwButton, sendButton, revealButton, skipSendButton}) b->setVisible(false);
            break;
        case THROW:
            // From here update looks after the throw button and the arrow. The arrow is therefore
            // only moved into place below, without being shown, and appears once a card is
            // selected.
            throwMode = true;
            throwButton->setVisible(true);
            for (auto* b : {drawButton, sendButton, revealButton, skipSendButton}) b->setVisible(false);
            placeArrow(pointAbove(throwButton), false);
            break;
        case REVEAL:
            // While this is set, a card release adds the card to the reveal or removes it, instead
            // of choosing a single card to throw, and cards cannot be dragged.
            set_tl_is_time_reveal(true);
            revealButton->setVisible(true);
            setButtonActive(revealButton, true);
            for (auto* b : {drawButton, throwButton, sendButton, skipSendButton}) b->setVisible(false);
            placeArrow(pointAbove(revealButton), !finished);
            // The list is rebuilt from the suggested melds, and each card added is also marked and
            // raised. Codes and raised cards must stay in step, since onCardReleased changes both
            // and the reveal button sends the codes as they are.
            revealCodes.clear();
            for (int id : filterSuiter()) {
                TalaCard* card = cardWidgets[id];
                revealCodes += encode_card::code(id);
                card->setC_SELECT(true);
                card->runAction(engine::EaseBackOut::create(
                    engine::MoveTo::create(0.15f, engine::Vec2(card->getPositionX(), raisedY()))));
            }
            break;
        case SEND:
            sendButton->setVisible(true);
            skipSendButton->setVisible(true);
            for (auto* b : {drawButton, throwButton, revealButton, arrangeButton}) b->setVisible(false);
            setButtonActive(sendButton, true);
            placeArrow(pointAbove(sendButton), !finished);
            break;
        case HIDE:
            optionLayer->setVisible(false);
            for (auto* b : {drawButton, throwButton, sendButton, revealButton}) b->setVisible(false);
            hintArrow->setVisible(false);
            arrangeButton->setVisible(true);
            // A finish that lands while a taken card flies stops the flight that would enable it again.
            arrangeButton->setTouchEnabled(true);
            break;
        default:
            break;
    }
}

// A negative state, which includes HIDE, changes nothing here. Otherwise the controls open first,
// and for a draw-or-take turn the thrower's seat must be set before pickFollowSend, which looks up
// that seat's pile.
void CardCommon::setLastFightCard(int state, int seat, int playerCount) {
    if (!isMine(seat) || state < 0) return;
    controlOptionMenu(0, state);
    if (state == DRAW_OR_TAKE) {
        // With two players the opponent sits opposite at seat 2; otherwise the card to take is the
        // one thrown by the left neighbour at seat 3.
        lastThrowerSeat = playerCount == 2 ? 2 : 3;
        pickFollowSend(0);
    }
}

// Sets the throw button anew every frame: usable only in throw mode with a card selected. Other
// code therefore only has to change throwMode or selectedCardId, and a direct change to the
// button's touch state would be overwritten on the next frame.
void CardCommon::update(float) {
    if (throwMode && selectedCardId >= 0) {
        if (!get_tl_is_finish_match() && TalaConfig::iPlay()) {
            // The arrow is placed only when it was hidden. Placing it every frame would restart
            // the bobbing each time and hold it at its first step.
            if (!hintArrow->isVisible()) placeArrow(pointAbove(throwButton), false);
            hintArrow->setVisible(true);
        }
        setButtonActive(throwButton, true);
        return;
    }
    // Outside throw mode the arrow belongs to the other turn states and hints, so it is hidden
    // here only while throwing with nothing selected.
    if (throwMode) hintArrow->setVisible(false);
    setButtonActive(throwButton, false);
}

void CardCommon::pickFollowSend(int seat) {
    // The seat check has to come before the pile is read, because lastThrowerSeat is -1 until a
    // thrower is known and would index outside the array. The empty check likewise protects the
    // call to back() below.
    if (get_tl_is_finish_match() || seat != 0 || !PhomBoard::validSeat(lastThrowerSeat) || !TalaConfig::iPlay() ||
        table.thrownCards[lastThrowerSeat].empty() || viewerOnly) {
        return;
    }
    const int thrown = table.thrownCards[lastThrowerSeat].back();
    const std::size_t taken = table.takenCards[0].size();
    // The number of cards already taken selects the rule: none uses checkThrowCard, one uses
    // checkPhom2 with the melds of the first take, two uses checkPhom3. With three or more taken,
    // no card counts as takeable and the hint goes to the draw button.
    const bool takeable = (taken == 0 && checkThrowCard(thrown)) || (taken == 1 && checkPhom2(thrown)) ||
                          (taken == 2 && checkPhom3(thrown));
    if (takeable) {
        // The glow is more than decoration: onTalaCardTouch sends a take only for a thrown card
        // that glows, and showTakeHint reads it to see whether the offer still stands.
        cardWidgets[thrown]->setHighLight(true);
        after(kTakeHintDelay, [this, thrown] { showTakeHint(thrown); });
        return;
    }
    placeArrow(pointAbove(drawButton), !get_tl_is_finish_match());
}

void CardCommon::showTakeHint(int id) {
    // The turn may have moved on meanwhile (a draw clears the glow): the arrow then stays where it is.
    TalaCard* card = cardWidgets[id];
    if (get_tl_is_finish_match() || !card->getCTL_Hightlight() || card->getCTL_State() != TalaCard::THROWN) return;
    placeArrow(engine::Vec2(card->getPositionX(), card->getPositionY() + card->cHeight()), true);
}

// ---- Card touches -----------------------------------------------------------------------------------------

void CardCommon::onTalaCardTouch(TalaCard* card, Widget::TouchEventType type) {
    const int id = card->getC_CARD_ID();
    const bool inHand = card->getCTL_State() == TalaCard::IN_HAND;
    switch (type) {
        case Widget::TouchEventType::BEGAN:
            // The first finger holds its card until release, and a second finger on another card
            // is ignored while touchedCardId is set. Without this, two cards could be dragged
            // using one shared start point.
            if (inHand && touchedCardId == -1) {
                touchedCardId = id;
                touchBegan = card->getTouchBeganPosition();
                dragging = false;
            }
            break;
        case Widget::TouchEventType::MOVED:
            if (!get_tl_is_time_reveal() && inHand && touchedCardId == id) onCardDragged(card);
            break;
        case Widget::TouchEventType::ENDED:
        case Widget::TouchEventType::CANCELED:
            // A cancelled touch must settle the card as well, otherwise it would hang where it was
            // dragged and touchedCardId would block every other card.
            if (inHand && touchedCardId == id) onCardReleased(card);
            // Taking requires a real ENDED; a cancelled touch on a glowing card sends nothing.
            if (type == Widget::TouchEventType::ENDED && card->getCTL_State() == TalaCard::THROWN &&
                card->getCTL_Hightlight()) {
                TalaNet::sendTakeCard(encode_card::code(id));
            }
            break;
    }
}

void CardCommon::onCardDragged(TalaCard* card) {
    const engine::Vec2 point = card->getTouchMovePosition();
    // Once the threshold has been passed, dragging stays set, so bringing the finger back near its
    // start still moves the card.
    if (!dragging && point.distance(touchBegan) <= kDragThreshold) return;
    dragging = true;
    // The touch point is in world coordinates, while a card's position is relative to cardLayer.
    card->setPosition(cardLayer->convertToNodeSpace(point));
    std::vector<int>& hand = table.handCards;
    // The card changes places when it passes a neighbour's slot. With slots at 100, 150 and 200, a
    // card from index 0 dragged to x 210 swaps to index 1, is met again by the loop and swaps to
    // index 2. To the left it moves one slot per touch event, since the loop has already passed
    // its new index.
    for (std::size_t i = 0; i < hand.size(); ++i) {
        if (hand[i] != card->getC_CARD_ID()) continue;
        const float x = card->getPositionX();
        if (i > 0 && x < TalaConfig::handSlot(static_cast<int>(i) - 1).x) {
            std::swap(hand[i], hand[i - 1]);
        } else if (i + 1 < hand.size() && x > TalaConfig::handSlot(static_cast<int>(i) + 1).x) {
            std::swap(hand[i], hand[i + 1]);
        }
    }
    // The z-order follows the new order so that each card overlaps the one before it. The other
    // cards jump to their slots at once, while the dragged card keeps following the finger.
    for (std::size_t j = 0; j < hand.size(); ++j) {
        TalaCard* other = cardWidgets[hand[j]];
        other->setLocalZOrder(10 + static_cast<int>(j));
        if (other != card) other->setPositionX(TalaConfig::handSlot(static_cast<int>(j)).x);
    }
}

void CardCommon::onCardReleased(TalaCard* card) {
    // Cleared before anything else, so that both ways out of this method leave the hand free for
    // the next touch.
    touchedCardId = -1;
    dragging = false;
    const int id = card->getC_CARD_ID();
    const auto found = std::find(table.handCards.begin(), table.handCards.end(), id);
    // A card that is no longer in the hand list falls back to slot 0, which keeps the index valid.
    const int index = found == table.handCards.end() ? 0 : static_cast<int>(found - table.handCards.begin());
    const float slotX = TalaConfig::handSlot(index).x;
    auto settle = [&](bool raised) {
        card->runAction(engine::EaseBackOut::create(
            engine::MoveTo::create(0.2f, engine::Vec2(slotX, raised ? raisedY() : loweredY()))));
    };
    if (get_tl_is_time_reveal()) {
        card->setSelected();
        const std::string code = encode_card::code(id);
        if (card->getC_SELECT()) {
            revealCodes += code;
        } else {
            // Removing exactly one character relies on each card code being one character long.
            // Deselecting b from "abc" leaves "ac"; a card selected again is appended at the end,
            // so the order is that of selection.
            const auto at = revealCodes.rfind(code);
            if (at != std::string::npos) revealCodes.erase(at, 1);
        }
        settle(card->getC_SELECT());
        return;
    }
    // Outside the reveal at most one card may be raised, because only one can be thrown. The
    // others are unmarked and lowered before the released card gets its new state.
    for (int other : table.handCards) {
        if (other == id) continue;
        TalaCard* widget = cardWidgets[other];
        widget->setC_SELECT(false);
        widget->runAction(engine::MoveTo::create(0.05f, engine::Vec2(widget->getPositionX(), loweredY())));
    }
    // The id is cleared first and set again only if the card ends up selected. A release that
    // deselects the card thus leaves -1, and update disables the throw button on the next frame.
    selectedCardId = -1;
    card->setSelected();
    if (card->getC_SELECT()) selectedCardId = id;
    settle(card->getC_SELECT());
}

void CardCommon::reArrangeCardInHand() {
    for (std::size_t i = 0; i < table.handCards.size(); ++i) {
        TalaCard* card = cardWidgets[table.handCards[i]];
        const int slot = static_cast<int>(i);
        // Moves still running would pull the card towards its old slot. Stopping may also cut a
        // fade short, so the opacity is restored right after.
        card->stopAllActions();
        card->setOpacity(255);
        card->setLocalZOrder(slot + 1);
        const engine::Vec2 to(TalaConfig::handSlot(slot).x, card->getC_SELECT() ? raisedY() : loweredY());
        card->runAction(engine::EaseOut::create(engine::MoveTo::create(0.15f, to), 1.5f));
    }
}

// ---- Hand helpers and arranging ---------------------------------------------------------------------------

void CardCommon::changeCardsInHand(int id, int index, bool insert) {
    table.changeCardsInHand(id, index, insert);
    // A card the server throws, lays or sends while my finger holds it never sees its touch end as a hand
    // card: let go of it here, or no other card could be picked until the match ends.
    if (!insert && id == touchedCardId) {
        touchedCardId = -1;
        dragging = false;
    }
}

// A taken card keeps its glow, which marks it apart from the rest; all others lose theirs, and
// with it the chance to be taken by touch.
void CardCommon::removeHightlight() {
    for (TalaCard* card : cardWidgets) {
        if (card->getCTL_State() != TalaCard::TAKEN) card->setHighLight(false);
    }
}

// Not a plain query: it wipes the meld marks of the hand first, so a caller that wants marks must
// set them again, as actionArrangeCard does. All three branches end in best(), which reads the
// taken cards itself.
phom_rules::CardList CardCommon::filterSuiter() {
    for (int id : table.handCards) cardWidgets[id]->setSymbol(false, false);
    switch (table.takenCards[0].size()) {
        case 2: return getPhomC2();
        case 1: return getPhomC1();
        default: return getPhomC0();
    }
}

bool CardCommon::checkThrowCard(int id) const { return phom_rules::checkThrowCard(table.handCards, id); }

// Must run for the first taken card before checkPhom2 is asked about a second one, as that check
// works on the melds stored here.
void CardCommon::checkPhom1(int id) { table.firstTakeMelds = phom_rules::checkPhom1(table.handCards, id); }

bool CardCommon::checkPhom2(int id) const { return phom_rules::checkPhom2(table.handCards, table.firstTakeMelds, id); }

// Works from the list of taken cards, unlike checkPhom2, so it does not need the stored melds.
bool CardCommon::checkPhom3(int id) const { return phom_rules::checkPhom3(table.handCards, table.takenCards[0], id); }

phom_rules::CardList CardCommon::best() const { return phom_rules::best(table.handCards, table.takenCards[0]); }

void CardCommon::getSortSpecial(phom_rules::CardList& list) const {
    phom_rules::getSortSpecial(list, arrangeCount % 2 == 1);
}

int CardCommon::getPoint(const std::string& codes) { return phom_rules::getPoint(codes); }

// Splits the hand into suggested melds and the rest, then writes it back as melds followed by the
// sorted rest. A hand of 1, 40, 2, 7, 3 with melds 1, 2, 3 becomes 1, 2, 3 and then 40 and 7 in
// the order of this press. The melds must come from the hand itself, or the new list would gain
// cards.
void CardCommon::actionArrangeCard() {
    const phom_rules::CardList melds = filterSuiter();
    for (int id : melds) cardWidgets[id]->setSymbol(true, cardWidgets[id]->getCTL_State() != TalaCard::TAKEN);
    phom_rules::CardList rest;
    for (int id : table.handCards) {
        if (!phom_rules::some_vector(melds, id)) rest.push_back(id);
    }
    // Counted before sorting, so the first press sees 1, an odd count, and sorts suit first; the
    // second sees 2 and sorts number first. As reset keeps the count, the alternation continues
    // across matches.
    ++arrangeCount;
    getSortSpecial(rest);
    table.handCards = melds;
    table.handCards.insert(table.handCards.end(), rest.begin(), rest.end());
    reArrangeCardInHand();
}

// The deck stays visible at zero; only its number disappears. A negative count is treated like
// zero.
void CardCommon::setNoc(int count) {
    deckSprite->setVisible(true);
    deckLabel->setVisible(count > 0);
    deckLabel->setString(count > 0 ? std::to_string(count) : "");
}

void CardCommon::reset() {
    // Comes first so that delayed callbacks of the old match cannot run on the cleared table.
    stopAllActions();
    // A watching player must be marked again with setViewerOnly after a reset, otherwise the turn
    // controls could open.
    viewerOnly = false;
    touchedCardId = -1;
    lastThrowerSeat = -1;
    selectedCardId = -1;
    dragging = false;
    sendableCodes.clear();
    revealCodes.clear();
    throwMode = false;
    set_tl_is_finish_match(false);
    set_tl_is_time_reveal(false);
    setNoc(0);
    optionLayer->setVisible(false);
    for (auto* b : {drawButton, throwButton, sendButton, revealButton, skipSendButton}) b->setVisible(false);
    hintArrow->setVisible(false);
    arrangeButton->setVisible(true);
    // Stopping the cards below may cut a taken card's flight, whose last step enables the button.
    arrangeButton->setTouchEnabled(true);
    arrangeButton->setPositionY(cardHeight() / 2);
    for (int seat = 0; seat < 4; ++seat) {
        pointBackgrounds[seat]->setVisible(false);
        pointBackgrounds[seat]->setScale(1.0f);
    }
    for (TalaCard* card : cardWidgets) {
        // The actions are stopped before resetCard, or a running move would carry the card off
        // again from its reset state.
        card->stopAllActions();
        card->resetCard();
        card->setLocalZOrder(1);
    }
    table.clear();
}

// Returns null for an id outside the deck, so callers with an id from elsewhere must check the
// result.
TalaCard* CardCommon::cardWidget(int id) const { return card_id::valid(id) ? cardWidgets[id] : nullptr; }

// Returns null for a seat outside 0 to 3, so the caller has to check before setting a text.
engine::Label* CardCommon::getPointLabel(int seat) const {
    return PhomBoard::validSeat(seat) ? pointLabels[seat] : nullptr;
}
