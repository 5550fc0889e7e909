/*
 * Draws the cards, points and pot of the table and drives their animations. All card widgets are
 * built once in init() and then moved, shown or hidden, so a card is found by its id and no hand
 * creates new ones. Revealed hands are kept as code strings per place, and the points appear when
 * a hand reaches three cards. The player's own hand is read from BaCayConfig at the moment of use,
 * as it can change while the one-by-one layer is open. Touches there advance counter_, which sends
 * reveals to the server and finally settles the hand; reset() prepares the next round.
 */
#include "2_games/bacay/BCCardCommon.h"


#include "5_services/ConstString.h"
#include "5_services/Utils.h"
#include "6_state/game_config.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "2_games/bacay/BCCard.h"
#include "2_games/bacay/BaCayConfig.h"
#include "2_games/bacay/BaCayNet.h"
#include "2_games/bacay/BacayPlaces.h"
#include "2_games/bacay/BacayPoints.h"
#include "3_table/card_code.h"
#include "3_table/table_widgets.h"

namespace {

// Orders inside this layer: the dim backdrop covers the pot, buttons and coins at 5 and 6, but
// stays under the cards, which stay under the point badges. kLayerZ and kOneByOneZ order the layer
// itself among its siblings.
constexpr int kCardsZ = 99;
constexpr int kDimZ = 98;
constexpr int kPointZ = 100;
constexpr int kLayerZ = 4;
constexpr int kOneByOneZ = 10;
constexpr int kCoins = 10;
constexpr float kOwnScale = 1.5f;
const engine::Color3B kTitleColour(234, 197, 71);

// Place 0 is drawn at full size only when the player is seated; for an onlooker it is as small as
// the other places.
float placeScale(int place) { return place == 0 && BaCayConfig::seated() ? 1.0f : 0.6f; }

// Neither this nor seatPoint checks the place: callers validate it first or take it from a loop
// over the places.
engine::Vec2 cardPoint(int place) { return BaCayConfig::__POSITION_MIDDLE_DEALCARD__[static_cast<std::size_t>(place)]; }

engine::Vec2 seatPoint(int place) { return BaCayConfig::__POSITION__[static_cast<std::size_t>(place)]; }

// The button starts hidden and is shown later by its own show method. A null textKey leaves it
// without a caption.
engine::ui::Button* titledButton(const char* normal, const char* disabled, const char* textKey, const char* name) {
    auto* button = engine::ui::Button::create(normal, "", disabled, engine::ui::Widget::TextureResType::PLIST);
    button->setTitleFontName(game_config::__GAMEFONT_TTF__);
    button->setTitleFontSize(28);
    button->setTitleColor(kTitleColour);
    if (textKey) button->setTitleText(ConstString::getInstance()->getString(textKey));
    button->setName(name);
    button->setVisible(false);
    return button;
}

}  // namespace

BCCardCommon* BCCardCommon::createBCCardCommon() { return engine::createAutoreleased<BCCardCommon>(); }

bool BCCardCommon::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size size = getContentSize();
    cardLayer_ = engine::Node::create();
    addChild(cardLayer_, kCardsZ, "bcCards");
    for (int id = 0; id < card_id::kCount; ++id) {
        BCCard* card = BCCard::createBCCard(id);
        // One failed card fails the whole layer. After a successful init every slot of cards_ is
        // filled, which is why reset() and dealMasterCard() use the slots without a null check.
        if (!card) return false;
        card->setPosition(size.width / 2, size.height / 2);
        card->setVisible(false);
        cardLayer_->addChild(card);
        cards_[static_cast<std::size_t>(id)] = card;
        const int index = id;
        // The hand is looked up at each touch, not at creation, because the same widget can belong
        // to a different hand, or to none, in every round. The position of its code in the string
        // is its index: the second code gives 1. A card outside the own hand ignores the touch.
        card->addTouchEventListener([this, card, index](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            const std::string& own = BaCayConfig::__MY_CARDS__;
            const auto at = own.find(encode_card::code(index));
            if (at != std::string::npos) onOwnCardTouch(card, static_cast<int>(at), static_cast<int>(type));
        });
    }

    dim_ = table_widgets::dimBackdrop(size);
    dim_->setName("oneByOneDim");
    dim_->setVisible(false);
    addChild(dim_, kDimZ);
    table_widgets::onRelease(dim_, [this] {
        // A tap beside the cards closes the layer only once all three cards have been turned.
        if (counter_ >= bacay_points::kHandSize) showOneByOneLayer(false);
    });

    for (int place = 0; place < bacay_places::kPlaces; ++place) {
        auto* badge = engine::Sprite::createWithSpriteFrameName("bg_point_text.png");
        badge->setScale(0.8f);
        // The closing of the one-by-one layer and reset() repeat this offset of 20 to bring a
        // badge back, so the three must change together.
        badge->setPosition(cardPoint(place) - engine::Vec2(0, 20));
        badge->setVisible(false);
        addChild(badge, kPointZ, "point" + std::to_string(place));
        auto* label = engine::Label::createWithBMFont(game_config::__DIEM_FONT__, "");
        label->setScale(0.6f);
        label->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
        badge->addChild(label, 0, "pointLabel");
        points_[static_cast<std::size_t>(place)] = badge;
    }

    pot_ = engine::Sprite::createWithSpriteFrameName("ga.png");
    const engine::Size potSize = pot_->getContentSize();
    // Kept so that reset() can undo the pot's moves: for a pot 60 high it lies 66 below the
    // centre.
    potHome_ = engine::Vec2(size.width / 2, size.height / 2 - 1.1f * potSize.height);
    pot_->setPosition(potHome_);
    pot_->setVisible(false);
    addChild(pot_, 5, "chickenPot");
    potLabel_ = engine::Label::createWithTTF("0", game_config::__GAMEFONT_TTF__, 24);
    // Anchored at its left edge, so a longer amount grows to the right from the same starting
    // point.
    potLabel_->setAnchorPoint(engine::Vec2(0, 0.5f));
    potLabel_->setPosition(0.45f * potSize.width, potSize.height / 2 - 3);
    pot_->addChild(potLabel_, 0, "chickenLabel");

    gopGa_ = titledButton("gopga_button.png", "gopga_button_dis.png", nullptr, "btnGopGa");
    gopGa_->setScale(1.5f);
    gopGa_->setPosition(engine::Vec2(size.width / 2 + 0.6f * gopGa_->getContentSize().width, potHome_.y));
    addChild(gopGa_, 5);
    // The press only sends the request; the pot and this button change when showGiveChicken() or
    // showGiveChickenEnd() is called.
    table_widgets::onRelease(gopGa_, [] { BaCayNet::sendContributeChicken(); });

    turnAll_ = titledButton("button1.png", "button1_dis.png", "TURN_ALL_CARD", "btnTurnAll");
    const engine::Size turnSize = turnAll_->getContentSize();
    turnAll_->setPosition(engine::Vec2(size.width - 0.6f * turnSize.width, 0.6f * turnSize.height));
    addChild(turnAll_, 5);
    table_widgets::onRelease(turnAll_, [] { BaCayNet::sendRevealAll(); });

    coins_ = engine::Node::create();
    addChild(coins_, 6, "chickenCoins");
    return true;
}

// Guards the methods that change the table and logs what they skip. The getters below make the
// same check silently and return null or an empty value.
bool BCCardCommon::validPlace(int place) {
    if (bacay_places::validPosition(place)) return true;
    engine::log("Ba cay cards: place %d skipped, not a place of the table", place);
    return false;
}

BCCard* BCCardCommon::card(int id) const {
    if (!card_id::valid(id)) return nullptr;
    return cards_[static_cast<std::size_t>(id)];
}

const std::string& BCCardCommon::revealed(int place) const {
    // Static, so that the returned reference stays valid after the call.
    static const std::string none;
    if (!bacay_places::validPosition(place)) return none;
    return revealed_[static_cast<std::size_t>(place)];
}

engine::Sprite* BCCardCommon::pointBadge(int place) const {
    if (!bacay_places::validPosition(place)) return nullptr;
    return points_[static_cast<std::size_t>(place)];
}

bool BCCardCommon::oneByOneOpen() const { return dim_->isVisible(); }

// Gives the one-character code at the index, or an empty string when the hand is shorter than
// that.
std::string BCCardCommon::ownCard(int index) const {
    const std::string& own = BaCayConfig::__MY_CARDS__;
    return index >= 0 && static_cast<std::size_t>(index) < own.size() ? own.substr(static_cast<std::size_t>(index), 1)
                                                                       : std::string();
}

// ---- Revealed hands ---------------------------------------------------------------------------------------

void BCCardCommon::showPoint(int place) {
    if (!validPlace(place)) return;
    // The points are counted from the stored hand, so revealed_ must be updated before this is
    // called.
    const std::vector<int> ids = decode_card::list(revealed_[static_cast<std::size_t>(place)], bacay_points::kHandSize);
    engine::Sprite* badge = points_[static_cast<std::size_t>(place)];
    auto* label = static_cast<engine::Label*>(badge->getChildByName("pointLabel"));
    label->setString(std::to_string(bacay_points::points(ids)) + " " + ConstString::getInstance()->getString("POINT"));
    badge->setVisible(true);
}

// Puts the card in its final place at once but fully transparent, then fades it in after the
// delay. Earlier actions are stopped first, as a running move or fade would work against the new
// position and opacity. An invalid id is ignored.
void BCCardCommon::reveal(int id, int place, engine::Vec2 at, int z, float delay) {
    BCCard* c = card(id);
    if (!c) return;
    c->stopAllActions();
    c->setC_SELECT(false);
    c->setTouchEnabled(false);
    c->setCascadeOpacityEnabled(true);
    c->setOpacity(0);
    c->setScale(placeScale(place));
    c->setPosition(at);
    c->setLocalZOrder(z);
    c->setVisible(true);
    c->setCTL_State(BCCard::SHOWN);
    c->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(0.22f)));
}

void BCCardCommon::showReconnect(const std::string& cards, int place, int slot) {
    if (!validPlace(place)) return;
    std::string& hand = revealed_[static_cast<std::size_t>(place)];
    const engine::Vec2 point = cardPoint(place);
    // The distance between neighbours is less than a card's width, so the cards overlap: a card
    // 100 wide at scale 0.6 gives 48.
    const float w = 0.8f * game_config::__CARD_SIZE__.width * placeScale(place);
    if (slot < 0) {
        const std::vector<int> ids = decode_card::list(cards, bacay_points::kHandSize);
        // Replaces whatever was revealed before. Encoding the decoded ids again leaves only real
        // card codes in the hand, one character each, so its length is its card count.
        hand = encode_card::codes(ids);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const float k = static_cast<float>(i);
            // Offsets of -1, 0 and 1 steps put the three cards left, middle and right, with fades
            // starting at 0.1, 0.32 and 0.54 seconds.
            reveal(ids[i], place, engine::Vec2(point.x + w * (k - 1), point.y), static_cast<int>(i) + 1,
                   0.1f + 0.22f * k);
        }
    } else {
        const std::vector<int> ids = decode_card::list(cards, 1);
        if (ids.empty()) {
            engine::log("Ba cay cards: a reveal at place %d carries no card, dropped", place);
            return;
        }
        const std::string code = encode_card::code(ids[0]);
        // Refusing repeats and a fourth card keeps the hand at three different cards at most, so a
        // reveal delivered twice cannot distort the points.
        if (hand.size() >= static_cast<std::size_t>(bacay_points::kHandSize) || hand.find(code) != std::string::npos) {
            engine::log("Ba cay cards: a reveal at place %d is dropped, the hand has it or is full", place);
            return;
        }
        hand += code;
        // Slots 1, 2 and 3 give offsets -1, 0 and 1 and the same draw order as a whole hand, so
        // cards revealed singly line up with those revealed together.
        reveal(ids[0], place, engine::Vec2(point.x + w * static_cast<float>(slot - 2), point.y), slot, 0.1f);
    }
    if (hand.size() == static_cast<std::size_t>(bacay_points::kHandSize)) showPoint(place);
}

// Only shows the card and leaves revealed_ alone. The flight is part of the given time: 2 seconds
// mean 0.2 of flight and 1.8 of rest, while anything up to 0.2 hides the card on arrival.
void BCCardCommon::dealMasterCard(int place, const std::string& card, float seconds) {
    if (!validPlace(place)) return;
    const std::vector<int> ids = decode_card::list(card, 1);
    if (ids.empty()) {
        engine::log("Ba cay cards: the banker-draw card of place %d is not a card, dropped", place);
        return;
    }
    BCCard* c = cards_[static_cast<std::size_t>(ids[0])];
    const engine::Size size = getContentSize();
    c->stopAllActions();
    c->setOpacity(255);
    c->setScale(0.7f);
    c->setPosition(size.width / 2, size.height / 2);
    c->setVisible(true);
    c->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.2f, BaCayConfig::__POSITION_MASTER_CARD__[static_cast<std::size_t>(place)]),
        engine::DelayTime::create(std::max(seconds - 0.2f, 0.0f)), engine::Hide::create()));
}

// ---- The own cards one by one -----------------------------------------------------------------------------

void BCCardCommon::showOneByOneLayer(bool show) {
    // With all three cards turned and the layer closed, the hand is finished: further calls do
    // nothing until reset() sets the counter back to 1.
    if (counter_ >= bacay_points::kHandSize && !dim_->isVisible()) return;
    const std::string& own = BaCayConfig::__MY_CARDS__;
    const bool threeCards = own.size() == static_cast<std::size_t>(bacay_points::kHandSize);
    if (show && !threeCards) {
        engine::log("Ba cay cards: the own cards are not three cards, the one-by-one layer stays closed");
        return;
    }
    const engine::Size size = getContentSize();
    const float CW = game_config::__CARD_SIZE__.width;
    const float CH = game_config::__CARD_SIZE__.height;
    engine::Sprite* badge = points_[0];
    if (show) {
        // Lifts the whole layer over siblings of a lower order while the cards are being turned;
        // closing puts it back.
        setLocalZOrder(kOneByOneZ);
        dim_->setVisible(true);
        badge->setPosition(seatPoint(0));
        // Remembered because the configured hand may be replaced before the layer closes, and
        // these are the cards that would then have to be hidden.
        layerCards_ = own;
        for (int i = 0; i < bacay_points::kHandSize; ++i) {
            BCCard* c = card(decode_card::code(own[static_cast<std::size_t>(i)]));
            if (!c) continue;
            c->stopAllActions();
            c->setOpacity(255);
            c->setScale(kOwnScale);
            c->setTouchEnabled(true);
            // The cards form a pile shifted by 12 each, at +12, 0 and -12 from the middle. The
            // first has the highest order, so dragging it away uncovers the second, and that one
            // the third.
            c->setPosition(size.width / 2 + 12 - 12 * static_cast<float>(i), CH + 10);
            c->setLocalZOrder(3 - i);
            c->setVisible(true);
            c->setCTL_State(BCCard::SHOWN);
        }
        (void)CW;
        return;
    }
    setLocalZOrder(kLayerZ);
    dim_->setVisible(false);
    badge->setPosition(cardPoint(0) - engine::Vec2(0, 20));
    if (!threeCards) {
        // A deal or room state replaced the own cards with fewer while the layer was open: the cards it
        // showed are no longer the hand, and the new ones were never turned, so none is laid face up and
        // there are no points to show.
        for (char code : layerCards_) {
            if (BCCard* c = card(decode_card::code(code))) {
                c->setTouchEnabled(false);
                c->stopAllActions();
                c->setVisible(false);
            }
        }
        layerCards_.clear();
        return;
    }
    layerCards_.clear();
    for (int i = 0; i < bacay_points::kHandSize; ++i) {
        BCCard* c = card(decode_card::code(own[static_cast<std::size_t>(i)]));
        if (!c) continue;
        c->setTouchEnabled(false);
        c->stopAllActions();
        c->setOpacity(255);
        c->setVisible(true);
        // The first card goes right, the second to the middle and the third left, matching the
        // order in which the pile was spread.
        const engine::Vec2 to(cardPoint(0).x + 0.6f * CW * static_cast<float>(1 - i), cardPoint(0).y);
        c->runAction(engine::Spawn::create(engine::MoveTo::create(0.2f, to), engine::ScaleTo::create(0.2f, 1.0f)));
    }
    // Waits as long as the move lasts, so the points appear when the cards have arrived.
    settleOwnCards(0.2f);
}

// Makes the own hand the revealed hand of place 0 after the delay. The action runs on the layer
// itself, so the stopAllActions() in reset() cancels it. Running it both after the last release
// and on closing does no harm, as it stores the same hand again.
void BCCardCommon::settleOwnCards(float delay) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this] {
                                           // Replaced meanwhile by fewer than three: no hand to count.
                                           const std::string& own = BaCayConfig::__MY_CARDS__;
                                           if (own.size() != static_cast<std::size_t>(bacay_points::kHandSize)) return;
                                           revealed_[0] = own;
                                           showPoint(0);
                                       })));
}

void BCCardCommon::onOwnCardTouch(BCCard* c, int index, int type) {
    using Type = engine::ui::Widget::TouchEventType;
    if (!dim_->isVisible()) return;
    // Only cards already reached by the counter can be dragged: at 1 just the first card, at 2 the
    // second as well. The touch point is converted because the card's position is relative to
    // cardLayer_.
    if (type == static_cast<int>(Type::MOVED) && index < counter_) {
        c->setPosition(cardLayer_->convertToNodeSpace(c->getTouchMovePosition()));
    } else if (type == static_cast<int>(Type::ENDED) || type == static_cast<int>(Type::CANCELED)) {
        // A card let go away from where it lay is released too.
        releaseOwnCard(c, index);
    }
}

// Counts one more card as turned and moves the released one to its place in the row. Releasing the
// first card takes the counter from 1 to 2, puts that card on the right and sends the second
// card's code. Releasing the second takes it to 3, puts that card in the middle, moves the third
// left by itself, sends the third's code and settles the hand.
void BCCardCommon::releaseOwnCard(BCCard* c, int index) {
    if (counter_ >= bacay_points::kHandSize) return;
    // A deal or room state may replace the own cards with fewer than three while the layer is open.
    if (BaCayConfig::__MY_CARDS__.size() != static_cast<std::size_t>(bacay_points::kHandSize)) {
        engine::log("Ba cay cards: the own cards are not three cards, the release of a card was dropped");
        return;
    }
    ++counter_;
    const engine::Size size = getContentSize();
    const float CW = game_config::__CARD_SIZE__.width;
    const float CH = game_config::__CARD_SIZE__.height;
    // Compared after the increment. The factor 1 - index gives one enlarged card width to the
    // right for the first card and none for the second.
    if (index < counter_) {
        c->stopAllActions();
        c->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.2f, engine::Vec2(size.width / 2 + static_cast<float>(1 - index) * kOwnScale * CW, CH + 10)),
            engine::CallFunc::create([c] { c->setTouchEnabled(false); })));
    }
    if (counter_ == 2) BaCayNet::sendRevealOne(ownCard(1));
    if (counter_ == bacay_points::kHandSize) {
        // Indexing the code is valid because the hand was checked above to have three cards.
        if (BCCard* third = card(decode_card::code(ownCard(2)[0]))) {
            third->setTouchEnabled(false);
            third->stopAllActions();
            third->runAction(engine::MoveTo::create(0.2f, engine::Vec2(size.width / 2 - kOwnScale * CW, CH + 10)));
        }
        BaCayNet::sendRevealOne(ownCard(2));
        settleOwnCards(0.2f);
    }
}

// ---- The chicken pot --------------------------------------------------------------------------------------

void BCCardCommon::setChickenContribute(int64_t amount) {
    potLabel_->setString(Utils::checkDisplayMoney(amount));
    pot_->setVisible(true);
}

void BCCardCommon::showGopGaBtn(bool show) { gopGa_->setVisible(show); }

void BCCardCommon::showTurnCardBtn(bool show) { turnAll_->setVisible(show); }

void BCCardCommon::flyCoins(engine::Vec2 from, engine::Vec2 to, bool randomWait) {
    for (int i = 0; i < kCoins; ++i) {
        auto* coin = engine::Sprite::createWithSpriteFrameName("tay_nam.png");
        coin->setScale(0.4f);
        // With randomWait the coins start scattered and at different moments: a random value of
        // 0.5 means no shift and a wait of 0.25 seconds. Without it all coins leave together from
        // one point.
        const engine::Vec2 jitter = randomWait ? engine::Vec2(40 * table_widgets::unitRandom() - 20, 40 * table_widgets::unitRandom() - 20)
                                               : engine::Vec2(0, 0);
        coin->setPosition(from + jitter);
        coin->setVisible(!randomWait);
        coins_->addChild(coin, 0, "chickenCoin");
        // Each coin removes itself on arrival, so coins_ empties without further bookkeeping.
        coin->runAction(engine::Sequence::create(
            engine::DelayTime::create(randomWait ? 0.1f + 0.3f * table_widgets::unitRandom() : 0.0f), engine::Show::create(),
            engine::MoveTo::create(0.5f, to), engine::RemoveSelf::create()));
    }
}

void BCCardCommon::showGiveChicken(int place) {
    if (!validPlace(place)) return;
    // Every call counts as one payment. Three payments at a stake of 1000 show 15000; the cast
    // comes first so that the product is computed in 64 bits.
    ++chickens_;
    potLabel_->setString(Utils::checkDisplayMoney(static_cast<int64_t>(chickens_) * 5 * BaCayConfig::__ROOM_STAKES__));
    pot_->setVisible(true);
    if (place == 0 && BaCayConfig::seated()) {
        gopGa_->setVisible(false);
        const engine::Vec2 middle(getContentSize().width / 2, pot_->getPositionY());
        pot_->stopAllActions();
        // The coins start after the pot has reached the middle, so they fly to where it rests and
        // not to where it was.
        pot_->runAction(engine::Sequence::create(
            engine::EaseBackOut::create(engine::MoveTo::create(0.2f, middle)),
            engine::CallFunc::create([this, middle] { flyCoins(seatPoint(0), middle, true); })));
        return;
    }
    flyCoins(seatPoint(place), pot_->getPosition(), true);
}

// Shown, the button takes the right side and the pot moves left of the middle by 0.6 of its width.
// Hidden, the pot returns to the middle at its present height.
void BCCardCommon::showGiveChickenEnd(bool show) {
    gopGa_->setVisible(show);
    const engine::Size size = getContentSize();
    const engine::Size potSize = pot_->getContentSize();
    const engine::Vec2 to = show ? engine::Vec2(size.width / 2 - 0.6f * potSize.width, size.height / 2 - 35 - potSize.height / 2)
                                 : engine::Vec2(size.width / 2, pot_->getPositionY());
    // Ends a move still under way, including the coin flight that showGiveChicken() may have
    // queued behind it on the pot.
    pot_->stopAllActions();
    pot_->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0.2f, to)));
}

// Only the coins move: the pot stays visible and its count and amount are kept until reset().
void BCCardCommon::showReturnChicken(int place) {
    if (!validPlace(place)) return;
    flyCoins(pot_->getPosition(), seatPoint(place), false);
}

void BCCardCommon::reset() {
    // Comes first to cancel a pending settleOwnCards(), which could otherwise fill revealed_[0]
    // and show points again after they are cleared below.
    stopAllActions();
    for (BCCard* c : cards_) {
        c->stopAllActions();
        c->resetCard();
    }
    for (std::size_t place = 0; place < points_.size(); ++place) {
        points_[place]->setVisible(false);
        // Place 0 needs this in particular, as the one-by-one layer moves its badge to the seat.
        points_[place]->setPosition(cardPoint(static_cast<int>(place)) - engine::Vec2(0, 20));
        revealed_[place].clear();
    }
    setLocalZOrder(kLayerZ);
    dim_->setVisible(false);
    layerCards_.clear();
    pot_->stopAllActions();
    pot_->setVisible(false);
    pot_->setPosition(potHome_);
    gopGa_->setVisible(false);
    turnAll_->setVisible(false);
    coins_->removeAllChildren();
    chickens_ = 0;
    potLabel_->setString("0");
    // Starts at 1, not 0, because the first card already lies face up on the pile when the layer
    // opens.
    counter_ = 1;
}
