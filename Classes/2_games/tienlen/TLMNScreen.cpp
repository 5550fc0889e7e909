/*
 * Runs one four-seat card table: it builds the widgets once, then lets server messages drive what
 * they show. Each frame update asks GameTransition for a response, onUpdateResponseQueue picks a
 * handler by its code, and the handler changes seats, hand, table and turn. hand_ and tableSet_
 * hold card ids that the rule functions read, while tableCards_ and previousTableCards_ hold the
 * widgets lying on the table. Taps change the selection and the suggestions, but the buttons for
 * throwing and passing just send a request, and the cards move when the server's message arrives.
 * Handlers must fill hand_ and tableSet_ before setUserFight, which works out suggestions from
 * both.
 */
#include "2_games/tienlen/TLMNScreen.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "5_services/AudioManager.h"
#include "5_services/ConstString.h"
#include "5_services/ScreenFactory.h"
#include "5_services/images/atlas_cache.h"
#include "4_net/GameTransition.h"
#include "5_services/SoundName.h"
#include "5_services/dialogs/Toast.h"
#include "6_state/game_config.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/node/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "3_table/shedding/HandSpread.h"
#include "3_table/shedding/HandWidgets.h"
#include "3_table/shedding/ServerErrorDialog.h"
#include "3_table/shedding/TableLayout.h"
#include "2_games/tienlen/TienLenRules.h"
#include "2_games/tienlen/TienLenSuggestions.h"
#include "6_state/game_timing_config.h"
#include "6_state/room_info.h"
#include "4_net/Connector.h"
#include "7_wire/connection_object.h"
#include "3_table/card_code.h"
#include "3_table/cards/Card.h"
#include "3_table/cards/CardUp.h"
#include "3_table/seat/UserInfo.h"

namespace {


// Values of the "state" field in the room message. onRoomState branches on them and also stores
// the field in room_info::roomState.
constexpr int kStateWaiting = 1;
constexpr int kStatePlaying = 3;
constexpr int kStateRestoring = 4;
constexpr float kRaise = 20;
// Distance covered per second, so a flight over 400 units takes 0.5 seconds.
constexpr float kFlightSpeed = 800;
// Fixes where the first card of a table set starts. The step from one card to the next comes from
// tableCardSpacing().
constexpr float kTableSpacing = 60;

// Indexed directly by rank. showRankUser lets through ranks 1 to 7, so the first entry just keeps
// the numbering aligned.
const char* const kRankFrames[8] = {"", "nhat.png", "nhi.png", "ba.png", "bet.png", "toi_thang.png", "thua.png",
                                    "cong.png"};

void play(SoundName& sound) { AudioManager::getInstance()->playSound(sound, false); }

engine::Size cardSize() { return game_config::__CARD_SIZE__; }
engine::Size seatSize() { return game_config::__PLAYER_CONTENTSIZE__; }

float distance(const engine::Vec2& a, const engine::Vec2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

std::string codesOf(const std::vector<int>& cards) { return encode_card::codes(cards); }


}  // namespace

engine::Scene* TLMNScreen::createScene() { return screen_factory::createScene<TLMNScreen>(); }

TLMNScreen* TLMNScreen::create() { return screen_factory::create<TLMNScreen>(); }

// The order matters: initTLMNConfig fills counterPoints_ before initCards places the counters, and
// createOptionMenu makes passButton_ before startArrow measures it.
bool TLMNScreen::init() {
    if (!GameBaseScreen::init()) return false;
    initTLMNConfig();
    initCards();
    optionLayer_ = engine::ui::Layout::create();
    optionLayer_->setName("optionLayer");
    optionLayer_->setVisible(false);
    addChild(optionLayer_, 20);
    createOptionMenu();
    // afterCardTapped gives no suggestions while this flag is set, so it has to be cleared before
    // play.
    set_tl_is_finish_match(false);

    status_.build(this, 5);

    arrow_ = engine::Sprite::createWithSpriteFrameName("goi_y.png");
    arrow_->setName("arrow");
    arrow_->setVisible(false);
    addChild(arrow_, 100);
    startArrow();
    scheduleUpdate();
    return true;
}

// Derives the seat, counter and hand positions from the window, seat and card sizes. reset() runs
// it again to bring the hand slots back to the spacing of a full hand after
// resetDistanceCardOnHand has changed them.
void TLMNScreen::initTLMNConfig() {
    const shedding::TableLayout layout = shedding::tableLayout(window_, seatSize(), cardSize());
    seatPoints_ = layout.seats;
    ownSeatPoint_ = layout.ownSeat;
    counterPoints_ = layout.counters;
    tableCentre_ = layout.tableCentre;
    // Thirteen cards have twelve gaps between them. With 600 units from the first card's place to
    // the last, the step is 50 and slot 12 lands half a card width from the right edge.
    computeHandSlots((window_.width - cardSize().width * 0.5f - handStartX()) / 12);
    raiseTime_ = 0.01f;
    newRoundDelayUnit_ = 0.3f;
}

// Places the arrow 20 units above the pass button and starts a bounce that goes on for good. The
// two moves of 15 up and 15 down cancel out, so the arrow doesn't drift however long it runs;
// other methods show, hide or place it without restarting the action.
void TLMNScreen::startArrow() {
    const float passTop = passButton_->getPositionY() + passButton_->getContentSize().height * 0.5f;
    arrow_->setPosition(engine::Vec2(passButton_->getPositionX(), passTop + arrow_->getContentSize().height * 0.5f + 20));
    arrow_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseBackOut::create(engine::MoveBy::create(0.3f, engine::Vec2(0, 15))),
        engine::EaseBackOut::create(engine::MoveBy::create(0.4f, engine::Vec2(0, -15))))));
}

float TLMNScreen::handStartX() const { return ownSeatPoint_.x + seatSize().width; }

// Uses the same span that initTLMNConfig divides by 12, but works out the spacing for the number
// of cards still held.
float TLMNScreen::handStep(int held) const {
    const float full = window_.width - cardSize().width * 0.5f - handStartX();
    return shedding::handSpacing(full, held, cardSize().width * 0.8f);
}

// Comes to 0.56 of a card's width, so cards 100 wide lie 56 apart and overlap.
float TLMNScreen::tableCardSpacing() const { return cardSize().width * 0.8f * 0.7f; }

// The own throw is timed from the bottom centre of the window, not from where the card lies in the
// hand, so the time depends on the target alone. Place 2 is timed by its real distance, and the
// other places take a fixed 0.4 seconds.
float TLMNScreen::flightSeconds(bool own, int index, const engine::Vec2& from, const engine::Vec2& to) const {
    if (own) return distance(engine::Vec2(window_.width * 0.5f, cardSize().height * 0.5f), to) / kFlightSpeed;
    return index == 2 ? distance(from, to) / kFlightSpeed : 0.4f;
}

// Moves the card up by half its drawn height: a card 100 high at scale 0.6 goes up 30, so it stays
// partly visible behind the new set.
void TLMNScreen::liftPreviousCard(Card* card) {
    card->setPositionY(card->getPositionY() + cardSize().height * 0.5f * card->getScale());
}

float TLMNScreen::statusY() const { return seatSize().height * 1.2f; }

// Stops at zero when more cards are thrown than the counter shows: 2 left and 3 thrown gives 0,
// not -1. The index must be 0 to 3, because counterAt gives null for others.
void TLMNScreen::dropCounter(int index, int thrown) {
    CardUp* counter = counterAt(index);
    counter->setCardNumber(std::max(0, counter->getCardNumber() - thrown));
}

// A resting hand reaches up to one card height, so adding the button's own height keeps the button
// row above the cards.
engine::Vec2 TLMNScreen::throwButtonPoint(const engine::Size& size) const {
    return engine::Vec2(window_.width - 0.8f * size.width, cardSize().height + size.height);
}

void TLMNScreen::styleButtonTitle(engine::ui::Button* button) const {
    button->setTitleFontName(game_config::__GAMEFONT_TTF__);
    button->setTitleFontSize(30);
    button->setTitleColor(engine::Color3B(234, 197, 71));
    // A button without a title renderer gets the font settings but no shadow.
    if (engine::Label* title = button->getTitleRenderer()) {
        title->enableShadow(engine::Color4B(33, 19, 11, 255), engine::Size(2, -1), 2);
    }
}

// The values go in by position, so their order must follow the fields of the struct. showEndCards
// reads scale, gap, step and rowStep from it.
TLMNScreen::EndCardsLayout TLMNScreen::endCardsLayout() const {
    return {0.65f, seatSize().width * 0.55f, cardSize().width * 0.4f, cardSize().height * 0.3f};
}

// A match can end with the deal itself or with a throw, and both paths come here. matchCounted_
// keeps a second call from counting again until the next deal or reset clears it.
void TLMNScreen::countMatchOnce() {
    if (!matchCounted_) updateCountMatch();
    matchCounted_ = true;
}

// Slot i lies at the hand's start plus i steps: with a start of 200 and a step of 50, slot 3 is at
// 350. All 13 slots are filled even when fewer cards are held.
void TLMNScreen::computeHandSlots(float step) {
    const float x0 = handStartX();
    for (int i = 0; i < 13; ++i) handSlots_[static_cast<std::size_t>(i)] = engine::Vec2(x0 + step * i, restingY());
}

float TLMNScreen::restingY() const { return cardSize().height * 0.5f; }
float TLMNScreen::raisedY() const { return restingY() + kRaise; }

// Clamping makes an index of -1 from a failed lookup fall on slot 0 and an index above 12 on the
// last slot, so the array is not read out of bounds.
engine::Vec2 TLMNScreen::handSlot(int i) const {
    return handSlots_[static_cast<std::size_t>(std::clamp(i, 0, 12))];
}

// Makes the widgets once for the life of the screen; later matches reuse them through resetCard.
// cards_ is indexed by card id, so one id has one widget, which can't lie in the hand and on the
// table at the same time.
void TLMNScreen::initCards() {
    for (int index = 0; index < 4; ++index) {
        CardUp* counter = CardUp::initCardUp();
        counter->setName("counter" + std::to_string(index));
        counter->setPosition(counterPoints_[static_cast<std::size_t>(index)]);
        counter->setCardNumber(0);
        addChild(counter, 3);
        counters_[static_cast<std::size_t>(index)] = counter;
    }
    for (int id = 0; id < 52; ++id) {
        Card* card = Card::initCard(id);
        if (!card) continue;
        card->setName(shedding::cardWidgetName(id));
        card->setC_CARD_ID(id);
        card->resetCard();
        card->setPosition(engine::Vec2(window_.width * 0.5f, window_.height * 0.5f));
        card->setTouchEnabled(true);
        // The listener keeps the id rather than the pointer, and onCardTouch looks the card up
        // again and checks its state, so a touch on a card outside the hand does nothing.
        card->addTouchEventListener([this, id](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            onCardTouch(id, static_cast<int>(type));
        });
        addChild(card, 10);
        cards_[static_cast<std::size_t>(id)] = card;
    }
}

// Builds the three buttons with one helper that ties each to a member handler. They hang under
// optionLayer_, so showing or hiding that layer shows or hides them together.
void TLMNScreen::createOptionMenu() {
    const auto makeButton = [this](const char* normal, const char* disabled, const char* titleKey, const char* name,
                                   void (TLMNScreen::*handler)()) {
        auto* button = engine::ui::Button::create(normal, disabled, disabled, engine::ui::Widget::TextureResType::PLIST);
        button->setName(name);
        styleButtonTitle(button);
        button->setTitleText(ConstString::getInstance()->getString(titleKey));
        button->addTouchEventListener([this, handler](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) (this->*handler)();
        });
        // Changes the brightness and nothing else; onFightButton makes its own checks on the
        // selection and the turn.
        button->setBright(false);
        optionLayer_->addChild(button);
        return button;
    };
    const ConstString* texts = ConstString::getInstance();
    throwButton_ = makeButton("button1.png", "button1_dis.png", texts->FIGHT, "btnThrow", &TLMNScreen::onFightButton);
    takeDownButton_ =
        makeButton("button2.png", "button2_dis.png", texts->TAKE_DOWN, "btnTakeDown", &TLMNScreen::onTakeDownButton);
    passButton_ = makeButton("button3.png", "button3_dis.png", texts->SURRENDER, "btnPass", &TLMNScreen::onPassButton);
    // One button's size spaces the whole row. In a window 1280 wide with buttons 200 wide, the
    // throw button is at 1120, the take-down button at 880 and the pass button at 400.
    const engine::Size size = throwButton_->getContentSize();
    throwButton_->setPosition(throwButtonPoint(size));
    const float y = throwButton_->getPositionY();
    takeDownButton_->setPosition(engine::Vec2(throwButton_->getPositionX() - 1.2f * size.width, y));
    passButton_->setPosition(engine::Vec2(2 * size.width, y));
}

// ---- Responses ---------------------------------------------------------------------------------------------

bool TLMNScreen::onUpdateResponseQueue(const char* cmd, std::shared_ptr<connection_object> obj) {
    // Responses shared with other screens are dealt with first; the codes below are reached when
    // handleCommonResponse declines. An unknown code gives false, which tells the caller it was
    // not handled.
    if (handleCommonResponse(cmd, obj)) return true;
    const std::string code = cmd ? cmd : "";
    const connection_object empty;
    // A missing object is replaced by an empty one, so the handlers can take a reference and need
    // no null check.
    const connection_object& o = obj ? *obj : empty;
    if (code == "er") {
        onError(o);
    } else if (code == "0") {
        onRoomState(o);
    } else if (code == "1") {
        onNewPlayer(o);
    } else if (code == "pe") {
        onPlayerLeave(o);
    } else if (code == "0d") {
        onDealCards(o);
    } else if (code == "0g") {
        onGiveUp(o);
    } else if (code == "0t") {
        onThrowCards(o);
    } else if (code == "0f") {
        onFinish(o);
    } else if (code == "2") {
        onRestart(o);
    } else if (code == "3n") {
        setSpriteRoom(2, static_cast<float>(game_config::STARTGAMECOUNTDOWNSECONDS));
    } else if (code == "3m") {
        if (room_info::roomState != -1) {
            status_.hide();
        } else if (checkUserInRoom() == 0) {
            setSpriteRoom(1, -1);
        }
    } else if (code == "$") {
        onDola(o);
    } else {
        return false;
    }
    return true;
}

void TLMNScreen::update(float dt) {
    // Timers move before the response is asked for, so a countdown that a response starts here is
    // first ticked in the next frame, not by the time that passed before it began.
    if (spinnerTimesOut()) updateSpinnerTimer(dt);
    status_.tick(dt);
    GameTransition::getInstance()->consumeResponseFor(this);
}

void TLMNScreen::onError(const connection_object& obj) { shedding::showServerError(this, obj); }

// ---- Seats ------------------------------------------------------------------------------------------------

int TLMNScreen::getIndexFromPosition(int position) const { return table_.placeOf(position); }

std::vector<int> TLMNScreen::arrangePos() const { return table_.arranged(); }

UserInfo* TLMNScreen::seatOf(int position) const { return table_.at(position); }

CardUp* TLMNScreen::counterAt(int index) const {
    // Gives null outside 0 to 3, so a place that could not be worked out can be passed in and
    // tested by the caller.
    return index >= 0 && index < 4 ? counters_[static_cast<std::size_t>(index)] : nullptr;
}

// Gives null for an id that card_id rejects. Several loops over hand_ use the result unchecked, so
// only ids that have a widget may be put into hand_.
Card* TLMNScreen::cardOf(int id) const {
    return card_id::valid(id) ? cards_[static_cast<std::size_t>(id)] : nullptr;
}

std::vector<UserInfo*> TLMNScreen::getTableSeats() { return table_.list(); }

int TLMNScreen::checkUserInRoom() const { return table_.occupied(); }

bool TLMNScreen::mappablePosition(int position, const char* what) const { return table_.mappable(position, what); }

// Having a seat is not enough: someone seated as pending is there but does not play, and gets
// false.
bool TLMNScreen::seatedAndPlaying(int position) const {
    UserInfo* seat = seatOf(position);
    return seat && seat->getIsPlaying();
}

void TLMNScreen::resetPositionUser() { table_.place(seatPoints_, ownSeatPoint_); }

void TLMNScreen::seatPlayer(const connection_object& player, bool isPlaying) { table_.seat(this, 8, player, isPlaying); }

// Seats one player and lays out the places at once. seatPlayers calls seatPlayer directly instead
// and lays them out once after its loop.
void TLMNScreen::createPlayer(const connection_object& player, bool isPlaying) {
    seatPlayer(player, isPlaying);
    resetPositionUser();
}

void TLMNScreen::onNewPlayer(const connection_object& obj) { createPlayer(*obj.getObject("position"), false); }

void TLMNScreen::onPlayerLeave(const connection_object& obj) {
    // Stops when the table has nobody to remove at that position, so the status and the places
    // stay as they are.
    if (!table_.leave(obj.getInt("position"))) return;
    if (table_.occupied() == 1) setSpriteRoom(1, -1);
    resetPositionUser();
}

// ---- Room state, deal, restart ---------------------------------------------------------------------------

void TLMNScreen::seatPlayers(const connection_object& obj) {
    const auto players = obj.getObjectArray("players");
    for (const auto& player : *players) {
        if (!player) continue;
        // The nested "position" object carries the player's data and has its own integer field
        // "position", which is the seat number.
        const auto position = player->getObject("position");
        seatPlayer(*position, true);
        const int p = position->getInt("position");
        // Seating may leave the position empty, so the seat is looked up again before it is
        // marked.
        if (!seatOf(p)) continue;
        if (player->getBool("giveUp")) seatOf(p)->setViewerImage("bo_luot.png");
        // A rank outside 1 to 7 is ignored by showRankUser, so players without a result yet can go
        // through the same call.
        showRankUser(p, player->getInt("rank"));
    }
    resetPositionUser();
}

// Rebuilds the table from one message. Seats come first, because the mapping from position to
// place needs them; then the own hand and the last thrown set; then the turn, which reads both;
// and last the ready marks and the counters.
void TLMNScreen::onRoomState(const connection_object& obj) {
    setRoomInfo(room_info::gameType, obj.getObject("roomData")->getInt("roomStakes"), room_info::roomNumber);
    setRotating(false);
    setMarquee(false);
    const int state = obj.getInt("state");
    room_info::roomState = state;

    seatPlayers(obj);
    const auto pendingPositions = obj.getObjectArray("pendingPositions");
    for (const auto& pending : *pendingPositions) {
        if (!pending) continue;
        // Seated as not playing, so fightCards and setUserFight don't treat this person as taking
        // part in the current match.
        seatPlayer(*pending, false);
        if (UserInfo* seat = seatOf(pending->getInt("position"))) seat->setViewerImage("dang_xem.png");
        resetPositionUser();
    }
    if (state == kStateWaiting) {
        const auto positions = obj.getObjectArray("positions");
        for (const auto& entry : *positions) {
            if (entry) createPlayer(*entry, true);
        }
        if (positions->size() == 1) setSpriteRoom(1, -1);
    } else if (state == kStatePlaying) {
        const std::vector<int> own = tienlen_net::cardsOf(obj, "onHandCards");
        // Emptied first, so that another room message does not add the same ids to the hand twice.
        hand_.clear();
        tableSet_.clear();
        if (own.empty()) {
            setSpriteRoom(0, -1);
        } else {
            optionLayer_->setVisible(true);
            const std::vector<int> sorted = tienlen::sortListCard(own);
            for (std::size_t i = 0; i < sorted.size(); ++i) {
                Card* card = cardOf(sorted[i]);
                card->stopAllActions();
                card->setPosition(engine::Vec2(window_.width * 0.5f, window_.height * 0.5f));
                card->setVisible(true);
                card->setLocalZOrder(static_cast<int>(i) + 1);
                // State 1 marks a card in the hand: onCardTouch and resetDistanceCardOnHand ignore
                // cards in other states. fightCards gives 2 to cards on the table and 0 to those
                // it puts away.
                card->setC_State(1);
                card->setC_SELECT(false);
                hand_.push_back(sorted[i]);
                // Cards start one after another, and later ones fly a little longer: card 0 leaves
                // at once and takes 0.05 seconds, card 12 waits 0.6 and takes 0.17.
                card->runAction(engine::Sequence::create(
                    engine::FadeIn::create(0), engine::DelayTime::create(0.05f * static_cast<float>(i)),
                    engine::MoveTo::create(0.01f * static_cast<float>(i) + 0.05f, handSlot(static_cast<int>(i)))));
            }
        }
        const std::vector<int> last = tienlen::sortListCard(tienlen_net::cardsOf(obj, "lastThrownCards"));
        if (!last.empty()) {
            const int n = static_cast<int>(last.size());
            // The division is on integers: 5 cards give 2 steps and start 120 left of the centre,
            // while 4 cards give 1 step and start 60 left.
            const float x0 = tableCentre_.x - static_cast<float>((n - 1) / 2) * kTableSpacing;
            // Drawn once for the whole set, so its cards share one tilt. Both ends count, giving
            // an index from 0 to 4 into kThrowTilts.
            const int r = std::uniform_int_distribution<int>(0, 4)(random_);
            const float spacing = tableCardSpacing();
            for (int i = 0; i < n; ++i) {
                const int id = last[static_cast<std::size_t>(i)];
                // A card lying on the table must leave hand_, otherwise the suggestions and the
                // spacing would still count it.
                removeFromHand(id);
                tableSet_.push_back(id);
                Card* card = cardOf(id);
                card->setLocalZOrder(i + 5);
                card->resetCard();
                card->setVisible(true);
                card->setScale(restoredTableScale());
                card->setRotation(Card::kThrowTilts[r]);
                card->setPosition(engine::Vec2(x0 + spacing * static_cast<float>(i), tableCentre_.y));
                // Listed here so that the next throw treats these cards like any other set and
                // moves them back as the previous one.
                tableCards_.push_back(card);
            }
        }
        const auto countdown = obj.getObject("countdown");
        // Runs after the hand and the table set are filled, because an own turn works out its
        // suggestions right away. The seconds come from the message, so a turn already under way
        // does not restart at its full length.
        setUserFight(countdown->getInt("position"), static_cast<float>(countdown->getInt("seconds")));
    } else if (state == kStateRestoring) {
        // The server lists the players again in this state; seating replaces, so nobody is seated twice.
        seatPlayers(obj);
    }
    // The field may be absent or hold another type, and both cases give an empty list. The lambda
    // returns a copy, which lives as long as the loop does.
    for (int32_t position : [&obj] {
             const auto entry = obj.get("readyPlayers");
             const auto list = entry ? entry->as<std::vector<int32_t>>() : nullptr;
             return list ? *list : std::vector<int32_t>{};
         }()) {
        if (UserInfo* seat = seatOf(position)) seat->setViewerImage("san_sang.png");
    }
    if (state == kStatePlaying) {
        const auto players = obj.getObjectArray("players");
        for (const auto& player : *players) {
            if (!player) continue;
            const int position = player->getObject("position")->getInt("position");
            // The own position is left out, since its cards are shown in the hand and need no
            // counter.
            if (!seatOf(position) || position == table_.myPosition()) continue;
            if (CardUp* counter = counterAt(getIndexFromPosition(position))) {
                counter->setCardNumber(std::clamp(player->getInt("cardNum"), 0, 13));
            }
        }
    }
}

// Starts a match: drops what the last one left behind, fills the own hand, opens the first turn
// and sends face-down cards to the others. The message may also report that the match is already
// over, which is dealt with at the end.
void TLMNScreen::onDealCards(const connection_object& obj) {
    const tienlen_net::DealCards deal = tienlen_net::decodeDealCards(obj);
    play(SoundName::SOUND_DEAL_13);
    runAction(engine::Sequence::create(engine::DelayTime::create(1.3f),
                                       engine::CallFunc::create([] { play(SoundName::CARD_FLIP); })));
    setSpriteRoom(-1, -1);
    // People who were seated as pending or came in between matches take part from now on. Without
    // this, fightCards would skip their throws and setUserFight would not open the own turn.
    for (UserInfo* seat : table_.list()) seat->setIsPlaying(true);
    room_info::roomState = kStatePlaying;
    // Makes a delayed table clearing from the last match find a changed number and do nothing, so
    // it can't wipe the new match.
    ++roundEvents_;
    matchCounted_ = false;
    // The last match's hand and table set go before the turn starts, so its suggestions read this deal.
    for (int id : hand_) {
        if (Card* card = cardOf(id)) card->resetCard();
    }
    hand_.clear();
    tableSet_.clear();
    // Must come before the new hand is laid out: the widgets are reused, and a card left on the
    // old table may be in this deal.
    clearTableCards(tableCards_);
    clearTableCards(previousTableCards_);
    const std::vector<int> sorted = tienlen::sortListCard(deal.cards);
    if (!sorted.empty()) engine::log("tienlen: dealt %s", shedding::readableCards(sorted).c_str());
    if (sorted.empty()) {
        setSpriteRoom(0, -1);
    } else {
        optionLayer_->setVisible(true);
    }
    const engine::Vec2 centre(window_.width * 0.5f, window_.height * 0.5f);
    // Without an own seat there is no hand to lay out, and hand_ stays empty.
    if (seatOf(table_.myPosition())) {
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            Card* card = cardOf(sorted[i]);
            card->stopAllActions();
            card->setLocalZOrder(static_cast<int>(i) + 10);
            card->setC_State(1);
            card->setC_SELECT(false);
            card->actionDealCard(dealInterval() * static_cast<float>(i), centre, handSlot(static_cast<int>(i)), 0.6f);
            hand_.push_back(sorted[i]);
        }
    }
    setUserFight(deal.nextPosition, static_cast<float>(config_tl::TURNSECONDS));
    for (int position = 0; position < 4; ++position) {
        if (!seatOf(position)) continue;
        const int index = getIndexFromPosition(position);
        CardUp* counter = counterAt(index);
        if (!counter) continue;
        if (position == table_.myPosition()) {
            counter->setCardNumber(0);
            continue;
        }
        counter->setCardNumber(13);
        // Plain sprites stand for the others' cards, because card widgets are bound to known ids.
        // They start transparent so that waiting ones don't pile up visibly in the centre, and
        // each removes itself after its flight.
        for (int j = 0; j < 13; ++j) {
            engine::Sprite* back = engine::Sprite::createWithSpriteFrameName(Card::kBackFrame);
            back->setScale(0.8f);
            back->setOpacity(0);
            back->setPosition(centre);
            addChild(back, j + 10);
            back->runAction(engine::Sequence::create(
                engine::DelayTime::create(dealInterval() * static_cast<float>(j)),
                engine::Spawn::create(engine::MoveTo::create(backFlightSeconds(), counterPoints_[static_cast<std::size_t>(index)]),
                                      engine::FadeIn::create(0.2f)),
                engine::RemoveSelf::create()));
        }
    }
    resetPositionUser();
    // The match can end with the deal. The end comes after the hand and counters are set, so that
    // showEndCards can turn the counters back to zero and lay the cards open.
    if (deal.finished) {
        countMatchOnce();
        showFinishedHands(deal.finishHands);
        onGameFinished();
    }
}

// reset() empties the seats too, so the players have to be seated again from the message before
// the number of occupied seats is read.
void TLMNScreen::onRestart(const connection_object& obj) {
    reset();
    const auto positions = obj.getObjectArray("positions");
    for (const auto& entry : *positions) {
        if (entry) createPlayer(*entry, true);
    }
    if (table_.occupied() == 1) setSpriteRoom(1, -1);
}

void TLMNScreen::clearTableCards(std::vector<Card*>& cards) { shedding::putAway(cards); }

void TLMNScreen::reset() {
    set_tl_is_finish_match(false);
    touch_.clear();
    // Cancels a table clearing that onThrowCards may still have waiting.
    ++roundEvents_;
    matchCounted_ = false;
    setTimeRound(0, "", false);
    clearTableCards(tableCards_);
    clearTableCards(previousTableCards_);
    tableSet_.clear();
    hand_.clear();
    for (CardUp* counter : counters_) counter->setCardNumber(0);
    table_.clear();
    optionLayer_->setVisible(false);
    // Covers cards that no list holds any more, such as those laid open beside the seats by
    // showEndCards.
    for (Card* card : cards_) {
        if (card) card->resetCard();
    }
    initTLMNConfig();
    isMyTurn_ = false;
    arrow_->setVisible(false);
}

// ---- Turns, throws, passes, rounds ----------------------------------------------------------------------

void TLMNScreen::setUserFight(int position, float seconds) {
    UserInfo* seat = seatOf(position);
    // Returns before touching isMyTurn_ or the buttons, so an unknown position leaves the turn as
    // it was.
    if (!seat) {
        engine::log("tienlen: turn of position %d skipped, no seat there", position);
        return;
    }
    seat->setTimerUser(seconds);
    // Someone who has finished keeps the seat while the others play on, so the position alone does
    // not make it an own turn.
    if (position == table_.myPosition() && seat->getIsPlaying() && !seat->getU_FINISH_MATCH()) {
        setButtonBright(passButton_, true);
        isMyTurn_ = true;
        // The suggestion may raise cards, so it runs before the two arrow calls, which take the
        // hand's state afresh and so see the new selection.
        showSuggestFight();
        showArrowFight();
        showArrowBoLuot();
    } else {
        isMyTurn_ = false;
        setButtonBright(passButton_, false);
        arrow_->setVisible(false);
    }
}

void TLMNScreen::onThrowCards(const connection_object& obj) {
    const tienlen_net::ThrowCards t = tienlen_net::decodeThrowCards(obj);
    play(SoundName::DANH_BAI);
    ++roundEvents_;
    // The old table goes before the new cards are put down, otherwise this call would clear the
    // throw itself.
    if (t.newRound) newRoundProcess();
    fightCards(t.throwPosition, t.cards);
    const bool keepsLead = t.throwPosition == t.nextPosition;
    // When the turn stays with the thrower, the next throw has no set to beat. The ids go now,
    // because setUserFight reads them for its suggestions, while the widgets stay on the table to
    // be seen.
    if (keepsLead) tableSet_.clear();
    setUserFight(t.nextPosition, static_cast<float>(config_tl::TURNSECONDS));
    if (keepsLead && t.newRound) {
        // Cleared again once the set has been seen, unless a newer throw, pass, deal or reset came first.
        const int events = roundEvents_;
        // Waits 3 times 0.3, or 0.9 seconds. If the number was 7 when this was set up and a throw
        // makes it 8 in the meantime, the callback leaves that throw's cards alone.
        runAction(engine::Sequence::create(engine::DelayTime::create(3 * newRoundDelayUnit_),
                                           engine::CallFunc::create([this, events] {
                                               if (events == roundEvents_) newRoundProcess();
                                           })));
    }
    // The test for zero or more keeps a missing position from matching a missing own seat.
    if (t.throwPosition >= 0 && t.throwPosition == table_.myPosition()) unselectHeldCards();
    markFinishedHands(t.finishedHands, false);
    if (t.finished) {
        // setUserFight above may have opened an own turn for the next position, so it is closed
        // again here.
        isMyTurn_ = false;
        countMatchOnce();
        onGameFinished();
        clearTableCards(previousTableCards_);
        arrow_->setVisible(false);
        showFinishedHands(t.finishHands);
    }
}

void TLMNScreen::markFinishedHands(const std::vector<tienlen_net::PlayerHand>& hands, bool showCards) {
    for (const tienlen_net::PlayerHand& hand : hands) {
        UserInfo* seat = seatOf(hand.position);
        if (!seat) continue;
        if (showCards) showEndCards(getIndexFromPosition(hand.position), hand.cards);
        seat->setTimerUser(-1);
        // From here on setUserFight won't open an own turn for this seat, and newRoundProcess
        // passes it over.
        seat->setU_FINISH_MATCH(true);
        if (hand.position == table_.myPosition()) {
            arrow_->setVisible(false);
            optionLayer_->setVisible(false);
        }
        showRankUser(hand.position, hand.rank);
    }
}

// Changes the flag and moves nothing. After an own throw, fightCards has already sent the
// remaining cards down to resting height through resetDistanceCardOnHand.
void TLMNScreen::unselectHeldCards() {
    for (int id : hand_) {
        Card* card = cardOf(id);
        if (card->getC_State() == 1) card->setC_SELECT(false);
    }
}

// Puts a throw on the table, which shows two sets at most: the previous one is hidden, the current
// one moves up and back to become the previous, and the new one flies in on top. It also takes the
// cards out of hand_ and makes them the set to beat.
void TLMNScreen::fightCards(int position, const std::vector<int>& cards) {
    if (!mappablePosition(position, "throw")) return;
    if (!seatedAndPlaying(position)) {
        engine::log("tienlen: throw of position %d skipped, the seat does not play", position);
        return;
    }
    const int index = getIndexFromPosition(position);
    UserInfo* seat = seatOf(position);
    const bool own = position == table_.myPosition();
    std::vector<int> sorted = tienlen::sortListCard(cards);
    std::vector<int> skipped;
    // A card has a single widget, so one that is in the own hand can't also be drawn in somebody
    // else's throw. Such ids are left out and reported through skipped.
    if (!own) sorted = shedding::othersThrow(sorted, hand_, skipped);
    if (!skipped.empty()) {
        engine::log("tienlen: cards %s of the own hand in the throw of position %d skipped",
                    shedding::readableCards(skipped).c_str(), position);
    }
    // Counted after the skipping, so the counter drops by the cards that are really shown.
    const int n = static_cast<int>(sorted.size());
    engine::log("tienlen: %s throws %s", seat->getNameUser().c_str(), shedding::readableCards(sorted).c_str());
    if (!own) dropCounter(index, n);
    seat->setTimerUser(0);
    for (Card* card : previousTableCards_) {
        card->setC_State(0);
        card->setVisible(false);
        card->setPosition(engine::Vec2(window_.width * 0.5f, window_.height * 0.5f));
    }
    previousTableCards_.clear();
    for (Card* card : tableCards_) {
        card->setHighLight(false);
        // Layer 4 puts the old set under the new one, whose cards start at layer 5.
        card->setLocalZOrder(4);
        card->setC_State(2);
        liftPreviousCard(card);
        previousTableCards_.push_back(card);
    }
    tableCards_.clear();
    const float x0 = tableCentre_.x - static_cast<float>((n - 1) / 2) * kTableSpacing;
    const int r = std::uniform_int_distribution<int>(0, 4)(random_);
    tableSet_.clear();
    for (int i = 0; i < n; ++i) {
        const int id = sorted[static_cast<std::size_t>(i)];
        removeFromHand(id);
        tableSet_.push_back(id);
        Card* card = cardOf(id);
        card->setLocalZOrder(i + 5);
        const engine::Vec2 target(x0 + tableCardSpacing() * static_cast<float>(i), tableCentre_.y);
        // Own cards leave from where they are in the hand, the others' from the counter at their
        // place.
        const engine::Vec2 from = own ? card->getPosition() : counterPoints_[static_cast<std::size_t>(index)];
        card->setFighting(flightSeconds(own, index, from, target), from, target, r);
        card->setC_State(2);
        tableCards_.push_back(card);
    }
    // The buttons go dark for now; onThrowCards calls setUserFight next, which lights them again
    // if the turn stays here.
    if (own) {
        resetDistanceCardOnHand();
        setButtonBright(throwButton_, false);
        setButtonBright(takeDownButton_, false);
        setButtonBright(passButton_, false);
        arrow_->setVisible(false);
    }
}

void TLMNScreen::removeFromHand(int card) {
    hand_.erase(std::remove(hand_.begin(), hand_.end(), card), hand_.end());
    // Lets go of a touch on this card, so a finger still on it doesn't go on handling a card that
    // has left the hand.
    touch_.release(card);
}

// Closes the gaps after a throw. The slots are computed again with the same step that the cards
// move by, because later taps and drags take their targets from handSlot.
void TLMNScreen::resetDistanceCardOnHand() {
    std::vector<int> held;
    for (int id : hand_) {
        if (cardOf(id)->getC_State() == 1) held.push_back(id);
    }
    const float step = handStep(static_cast<int>(held.size()));
    computeHandSlots(step);
    for (std::size_t i = 0; i < held.size(); ++i) {
        Card* card = cardOf(held[i]);
        // A raise or deal still running would pull the card away from its new place.
        card->stopAllActions();
        card->setLocalZOrder(static_cast<int>(i) + 10);
        moveCardTo(card, engine::Vec2(handSlots_[0].x + static_cast<float>(i) * step, cardSize().height * 0.5f), 0.2f,
                   false);
    }
}

void TLMNScreen::newRoundProcess() {
    tableSet_.clear();
    clearTableCards(tableCards_);
    clearTableCards(previousTableCards_);
    for (int position = 0; position < 4; ++position) {
        UserInfo* seat = seatOf(position);
        if (!seat || !seat->getIsPlaying() || seat->getU_FINISH_MATCH()) continue;
        // The seat is looked up again after 0.8 seconds by position, since the player may have
        // left and a stored pointer would be stale.
        runAction(engine::Sequence::create(engine::DelayTime::create(0.8f), engine::CallFunc::create([this, position] {
                                               if (UserInfo* now = seatOf(position)) now->setVisibleTextImage(false);
                                           })));
    }
}

void TLMNScreen::onGiveUp(const connection_object& obj) {
    const tienlen_net::GiveUp g = tienlen_net::decodeGiveUp(obj);
    // onPassButton just sends the request, so the selected cards are put down here, once the
    // server reports the pass.
    if (g.position >= 0 && g.position == table_.myPosition()) {
        for (int id : hand_) {
            Card* card = cardOf(id);
            if (!card->getC_SELECT()) continue;
            card->setC_SELECT(false);
            moveCardTo(card, engine::Vec2(card->getPositionX(), restingY()), raiseTime_, false);
        }
    }
    if (UserInfo* seat = seatOf(g.position)) {
        engine::log("tienlen: %s passes%s", seat->getNameUser().c_str(), g.newRound ? ", a new round" : "");
        seat->setViewerImage("bo_luot.png");
        seat->setTimerUser(0);
    } else {
        engine::log("tienlen: pass of position %d without a seat", g.position);
    }
    // Clears the set before setUserFight, so that the next player's suggestions start from an
    // empty table.
    if (g.newRound) {
        ++roundEvents_;
        newRoundProcess();
    }
    setUserFight(g.nextPosition, static_cast<float>(config_tl::TURNSECONDS));
}

// ---- The end of a match -----------------------------------------------------------------------------------

void TLMNScreen::onFinish(const connection_object& obj) {
    isMyTurn_ = false;
    showFinishedHands(tienlen_net::handsOf(obj, "hands"));
    onGameFinished();
}

// Sets out the result for each listed player: stopped timer, rank and open cards. For the own
// position the buttons and the arrow go away, and showEndCards returns early because those cards
// are already in view.
void TLMNScreen::showFinishedHands(const std::vector<tienlen_net::PlayerHand>& hands) {
    for (const tienlen_net::PlayerHand& hand : hands) {
        UserInfo* seat = seatOf(hand.position);
        if (!seat) continue;
        if (!hand.cards.empty()) {
            engine::log("tienlen: %s ends with %s", seat->getNameUser().c_str(), shedding::readableCards(hand.cards).c_str());
        }
        seat->setTimerUser(-1);
        showRankUser(hand.position, hand.rank);
        if (hand.position == table_.myPosition()) {
            arrow_->setVisible(false);
            optionLayer_->setVisible(false);
        }
        showEndCards(getIndexFromPosition(hand.position), hand.cards);
    }
}

void TLMNScreen::onGameFinished() {
    // Stops afterCardTapped from giving suggestions during the pause before the next match.
    set_tl_is_finish_match(true);
    setTimeRound(static_cast<float>(config_tl::FINISHTORESTARTSECONDS),
                 ConstString::getInstance()->getString(ConstString::getInstance()->FINISH_MATCH), true);
}

void TLMNScreen::showRankUser(int position, int rank) {
    UserInfo* seat = seatOf(position);
    if (!seat || rank < 1 || rank > 7) return;
    engine::log("tienlen: %s ranks %d", seat->getNameUser().c_str(), rank);
    seat->showRankImage(kRankFrames[rank], 1.0f);
    if (position != table_.myPosition()) return;
    // The sound depends on the own rank alone: 1 and 5 play the winning sound, 4, 6 and 7 the
    // losing one, and 2 and 3 stay silent.
    if (rank == 1 || rank == 5) play(SoundName::WIN);
    if (rank == 4 || rank == 6 || rank == 7) play(SoundName::THUA_FINISH);
}

void TLMNScreen::showEndCards(int index, const std::vector<int>& cards) {
    if (index < 0 || index > 3) return;
    // Place 0 belongs to the own seat, whose cards are already visible. For someone without a seat
    // it holds another player, so that hand is laid open too.
    if (index == 0 && table_.myPosition() >= 0) return;
    counterAt(index)->setCardNumber(0);
    const engine::Vec2 seat = seatPoints_[static_cast<std::size_t>(index)];
    const EndCardsLayout layout = endCardsLayout();
    for (std::size_t i = 0; i < cards.size() && i < 13; ++i) {
        Card* card = cardOf(cards[i]);
        if (!card) continue;
        // Rows hold five cards, so 13 cards make rows of 5, 5 and 3. Card 7 is in row 1 with k =
        // 2. Row 1 is level with the seat, row 0 one rowStep below it and row 2 one above.
        const int row = static_cast<int>(i) / 5;
        const float k = static_cast<float>(static_cast<int>(i) - row * 5);
        const float rowY = seat.y + layout.rowStep * static_cast<float>(row - 1);
        const int n = static_cast<int>(i);
        card->resetCard();
        card->setVisible(true);
        card->setScale(layout.scale);
        if (index == 1) {
            // This place spreads to the left, away from the edge, so the layers fall: card 0 gets
            // 30, card 4 gets 26 and card 5 gets 20. Cards nearer the seat cover those further
            // out.
            card->setLocalZOrder(30 - 5 * row - n);
            card->setPosition(engine::Vec2(seat.x - layout.gap - (k + 0.5f) * layout.step, rowY));
        } else {
            // Spreads to the right with layers rising inside a row and falling between rows: row 0
            // has 30 to 34 and row 1 has 25 to 29, so the lower row covers the one above it.
            card->setLocalZOrder(n + 30 - 10 * row);
            card->setPosition(engine::Vec2(seat.x + layout.gap + (k + 0.5f) * layout.step, rowY));
        }
    }
}

void TLMNScreen::setSpriteRoom(int kind, float seconds) {
    status_.show(kind, seconds, window_.width * 0.5f, statusY(), countdownRise());
}

void TLMNScreen::onDola(const connection_object& obj) {
    receipts_.show(this, obj, [this](int position) { return seatOf(position); });
}

// ---- The hand, the suggestions and the buttons --------------------------------------------------------------

shedding::Hand TLMNScreen::handState() const { return shedding::handOf(hand_, cards_); }

std::vector<int> TLMNScreen::selectedCards() const { return shedding::selectedCards(handState()); }

void TLMNScreen::moveCardTo(Card* card, const engine::Vec2& target, float duration, bool eased) {
    shedding::moveCard(card, target, duration, eased);
}

void TLMNScreen::lowerCards(const std::vector<int>& cards) {
    for (int id : cards) {
        Card* card = cardOf(id);
        // The index gives the slot to return to, so ids that are not in the hand are passed over.
        const int i = tienlen::checkIndexRoom(hand_, id);
        if (!card || i < 0) continue;
        card->setC_SELECT(false);
        moveCardTo(card, engine::Vec2(handSlot(i).x, restingY()), 0.2f, true);
    }
}

void TLMNScreen::raiseCards(const std::vector<int>& cards) {
    for (int id : cards) {
        Card* card = cardOf(id);
        if (!card) continue;
        card->setC_SELECT(true);
        // Keeps the card's present x and changes just the height; lowerCards, by contrast, also
        // brings a card back to its slot.
        moveCardTo(card, engine::Vec2(card->getPositionX(), suggestedY()), raiseTime_, false);
    }
}

void TLMNScreen::setButtonBright(engine::ui::Button* button, bool bright) { button->setBright(bright); }

void TLMNScreen::placeArrow(shedding::Arrow arrow) {
    shedding::placeArrow(arrow_, arrow, throwButton_->getPositionX(), passButton_->getPositionX());
}

// The rule function picks which selected cards don't go with the one just tapped, and they are put
// down here.
void TLMNScreen::optimizeSuggestFight(int card) { lowerCards(tienlen::optimizeSuggestFight(handState(), tableSet_, card)); }

void TLMNScreen::showSuggestFight() {
    const shedding::FightSuggestion suggestion = tienlen::showSuggestFight(handState(), tableSet_);
    setButtonBright(throwButton_, suggestion.throwBright);
    setButtonBright(takeDownButton_, suggestion.takeDownBright);
    raiseCards(suggestion.raise);
}

void TLMNScreen::showArrowFight() {
    const shedding::ArrowFight arrow = tienlen::showArrowFight(handState(), tableSet_);
    // Can darken the two buttons but never lights them; that is left to showSuggestFight, which
    // runs before it.
    if (arrow.dimButtons) {
        setButtonBright(throwButton_, false);
        setButtonBright(takeDownButton_, false);
    }
    placeArrow(arrow.arrow);
}

void TLMNScreen::showArrowBoLuot() { placeArrow(tienlen::showArrowBoLuot(handState(), tableSet_)); }

void TLMNScreen::onFightButton() {
    const std::vector<int> selection = selectedCards();
    if (selection.empty()) return;
    // The selection is checked against the table set on the own turn only. A refused selection
    // stays raised, and nothing is sent.
    if (isMyTurn_ && !tienlen::checkFightCards(selection, tableSet_)) {
        const ConstString* texts = ConstString::getInstance();
        Toast::getInstance()->toast(texts->getString(texts->FIGHT_CARDS_ERROR).c_str(), 1.0f,
                                    refusalToastBackdrop());
        return;
    }
    auto body = std::make_shared<connection_object>();
    body->putString("c", codesOf(selection));
    // The hand is left as it is: the cards leave it when onThrowCards handles a throw of the own
    // position.
    GameTransition::getInstance()->getConnector()->send("tc", body, true);
}

void TLMNScreen::onPassButton() {
    arrow_->setVisible(false);
    GameTransition::getInstance()->getConnector()->send("gu", std::make_shared<connection_object>(), true);
}

// Puts the selected cards down without telling the server. With nothing selected there is nothing
// to throw or take down, so both buttons go dark, while passing stays possible.
void TLMNScreen::onTakeDownButton() {
    for (int id : hand_) {
        Card* card = cardOf(id);
        if (card->getC_State() != 1 || !card->getC_SELECT()) continue;
        moveCardTo(card, engine::Vec2(card->getPositionX(), restingY()), raiseTime_, false);
        card->setC_SELECT(false);
    }
    setButtonBright(takeDownButton_, false);
    setButtonBright(throwButton_, false);
}

void TLMNScreen::onCardTouch(int id, int type) {
    Card* card = cardOf(id);
    if (!card || card->getC_State() != 1) return;
    using Type = engine::ui::Widget::TouchEventType;
    switch (static_cast<Type>(type)) {
        case Type::BEGAN:
            touch_.began(id);
            break;
        case Type::MOVED:
            if (touch_.drags(id, card->getTouchBeganPosition(), card->getTouchMovePosition())) {
                // Card positions are measured inside this screen, so the touch point is converted
                // to the same space first.
                dragCard(id, convertToNodeSpace(card->getTouchMovePosition()));
            }
            break;
        case Type::ENDED:
        // A cancelled touch is finished like a normal one, so touch_ isn't left holding a card
        // whose finger has gone.
        case Type::CANCELED:
            if (touch_.ends(id)) flipCard(id);
            break;
    }
}

void TLMNScreen::flipCard(int id) {
    Card* card = cardOf(id);
    card->setSelected();
    // Read back after setSelected, since the height and the follow-up depend on the new state.
    const bool selected = card->getC_SELECT();
    const int i = tienlen::checkIndexRoom(hand_, id);
    moveCardTo(card, engine::Vec2(handSlot(i).x, selected ? raisedY() : restingY()), 0.2f, true);
    afterCardTapped(id, selected);
}

void TLMNScreen::dragCard(int id, const engine::Vec2& at) {
    shedding::dragInHand(hand_, cards_, id, at, [this](int i) { return handSlot(i).x; });
}

void TLMNScreen::afterCardTapped(int card, bool nowSelected) {
    // Outside the own turn, cards can still be picked in advance, but no suggestion or arrow
    // follows.
    if (!isMyTurn_ || get_tl_is_finish_match()) return;
    // First the cards that don't fit the tapped one go down, then the suggestion reads what is
    // left. After a deselection neither runs, since a suggestion could raise the card that was
    // just put down.
    if (nowSelected) {
        optimizeSuggestFight(card);
        showSuggestFight();
    }
    showArrowFight();
    showArrowBoLuot();
}
