/*
 * Runs the table of a four-seat Sam match: server responses arrive through onUpdateResponseQueue,
 * which picks a handler by code, and the handlers change the seats, cards, menus and turn. hand_
 * holds the own card ids in slot order, tableSet_ the ids to beat, and cards_ the widgets behind
 * both. A server position is turned into a screen place by getIndexFromPosition before a counter
 * or seat point is looked up. Button taps only send requests; cards leave the hand when the
 * server's throw comes back. initSamConfig must run before widgets are built, since they are
 * placed from its points.
 */
#include "2_games/sam/SamScreen.h"

#include <algorithm>
#include <cmath>

#include "5_services/AudioManager.h"
#include "5_services/ConstString.h"
#include "4_net/GameTransition.h"
#include "5_services/SoundName.h"
#include "5_services/ScreenFactory.h"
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
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "2_games/sam/SamRules.h"
#include "2_games/sam/SamSuggestions.h"
#include "3_table/shedding/HandSpread.h"
#include "3_table/shedding/HandWidgets.h"
#include "3_table/shedding/ServerErrorDialog.h"
#include "3_table/shedding/TableLayout.h"
#include "6_state/room_info.h"
#include "6_state/user_info.h"
#include "4_net/Connector.h"
#include "7_wire/connection_object.h"
#include "3_table/card_code.h"
#include "3_table/cards/Card.h"
#include "3_table/cards/CardUp.h"
#include "3_table/seat/UserInfo.h"

namespace {

constexpr int kSeats = 4;
constexpr int kStateWaiting = 1;
constexpr int kStatePlaying = 3;
// Height a selected card stands above its slot. raiseCards and flipCard both use it, so a
// suggested card and a tapped one end up level.
constexpr float kRaise = 20;
constexpr float kTableSpacing = 60;
constexpr float kAnnounceSeconds = 8;
constexpr float kFinishSeconds = 5;

// One tilt is drawn for the whole restored table set, so its cards lie parallel.
constexpr float kRestoredTilts[5] = {6, -4, -3, 5, -5};

// How a result rank is shown: picture, scale and the sound played for the own seat.
struct RankLook {
    int rank;
    const char* image;
    float scale;
    int sound;  // 0 none, 1 win, 2 loss
};
// A rank outside this table shows nothing and plays nothing. Rank 1 has a picture but no sound,
// while 10 to 12 play the win sound and 20 to 22 the loss sound.
constexpr RankLook kRankLooks[] = {
    {1, "hoa.png", 1.0f, 0},           {10, "thang_sam.png", 1.0f, 1}, {11, "text_thangchatsam.png", 0.8f, 1},
    {12, "thang.png", 1.0f, 1},        {20, "thua.png", 1.0f, 2},      {21, "thua_sam.png", 1.0f, 2},
    {22, "text_thuachatsam.png", 0.8f, 2}};


void play(SoundName& sound) { AudioManager::getInstance()->playSound(sound, false); }

engine::Size cardSize() { return game_config::__CARD_SIZE__; }
engine::Size seatSize() { return game_config::__PLAYER_CONTENTSIZE__; }

// Length of a throw's flight; fightCards divides it by a speed to get the duration.
float distance(const engine::Vec2& a, const engine::Vec2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

std::string text(const char* key) { return ConstString::getInstance()->getString(key); }

Connector* connector() { return GameTransition::getInstance()->getConnector(); }

}  // namespace

engine::Scene* SamScreen::createScene() { return screen_factory::createScene<SamScreen>(); }

SamScreen* SamScreen::create() { return screen_factory::create<SamScreen>(); }

// ---- Building ----------------------------------------------------------------------------------------------

bool SamScreen::init() {
    // The order below matters: initCards reads counterPoints_ from initSamConfig,
    // createOptionMenuSam measures throwButton_ from createOptionMenu, and createArrow sits above
    // passButton_.
    if (!GameBaseScreen::init()) return false;
    initSamConfig();
    initCards();
    createOptionMenu();
    set_sam_is_finish_match(false);
    createOptionMenuSam();

    status_.build(this, 5);

    createArrow();
    scheduleUpdate();
    return true;
}

// Also called by reset, because resetDistanceCardOnHand narrows or widens the slots during a match
// and the next deal needs the spacing of a full hand again.
void SamScreen::initSamConfig() {
    const shedding::TableLayout layout = shedding::tableLayout(window_, seatSize(), cardSize());
    seatPoints_ = layout.seats;
    ownSeatPoint_ = layout.ownSeat;
    counterPoints_ = layout.counters;
    tableCentre_ = layout.tableCentre;
    computeHandSlots(shedding::handSpacing(handWidth(), static_cast<int>(handSlots_.size()), cardSize().width * 0.8f));
    // Nearly instant, so cards raised by a suggestion or lowered by the take-down button jump
    // rather than glide.
    raiseTime_ = 0.01f;
}

// Room for the hand, from the right edge of the own seat to half a card before the window's edge.
// With a window of 1280, cards 100 wide, the seat at x 60 and a seat width of 120 it is 1280 - 50
// - 180 = 1050.
float SamScreen::handWidth() const {
    return window_.width - cardSize().width * 0.5f - (ownSeatPoint_.x + seatSize().width);
}

// Fills all slots, even those beyond the cards still held, so handSlot can be asked for any index.
// Their y is half a card height, the resting height that lowerSelection also uses.
void SamScreen::computeHandSlots(float step) {
    const float x0 = ownSeatPoint_.x + seatSize().width;
    for (std::size_t i = 0; i < handSlots_.size(); ++i) {
        handSlots_[i] = engine::Vec2(x0 + step * static_cast<float>(i), cardSize().height * 0.5f);
    }
}

// An index outside the array gives the nearest end slot: -1, for a card not found in the hand,
// becomes slot 0.
engine::Vec2 SamScreen::handSlot(int i) const {
    return handSlots_[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(handSlots_.size()) - 1))];
}

engine::Vec2 SamScreen::centre() const { return engine::Vec2(window_.width * 0.5f, window_.height * 0.5f); }

// Place of card i in a table set of n. The division is between integers, so 3 and 4 cards both
// start 60 left of the table centre, and 5 cards start 120 left. Neighbours are 0.56 of a card
// width apart and overlap.
engine::Vec2 SamScreen::tablePlace(int i, int n) const {
    const float x0 = tableCentre_.x - kTableSpacing * static_cast<float>((n - 1) / 2);
    return engine::Vec2(x0 + cardSize().width * 0.56f * static_cast<float>(i), tableCentre_.y);
}

// Counters are stored by screen place, not by server position. The 52 card widgets are built once,
// stored by card id, and reused for each match after resetCard.
void SamScreen::initCards() {
    for (int place = 0; place < kSeats; ++place) {
        CardUp* counter = CardUp::initCardUp();
        counter->setName("counter" + std::to_string(place));
        counter->setPosition(counterPoints_[static_cast<std::size_t>(place)]);
        counter->setCardSamNumber(0);
        addChild(counter, 3);
        counters_[static_cast<std::size_t>(place)] = counter;
    }
    for (int id = 0; id < 52; ++id) {
        Card* card = Card::initCard(id);
        if (!card) continue;
        card->setName(shedding::cardWidgetName(id));
        card->setC_CARD_ID(id);
        card->resetCard();
        card->setPosition(centre());
        card->setTouchEnabled(true);
        // The listener keeps the id and onCardTouch finds the widget and checks its state, so one
        // listener serves a card whether it lies in the hand, on the table or nowhere.
        card->addTouchEventListener([this, id](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            onCardTouch(id, static_cast<int>(type));
        });
        addChild(card, 2);
        cards_[static_cast<std::size_t>(id)] = card;
    }
}

namespace {

// What sets one menu button apart from another; makeButton supplies the font, size and touch
// handling they share.
struct ButtonLook {
    const char* normal;
    const char* disabled;
    engine::Color3B colour;
    bool shadow;
    const char* titleKey;
    const char* name;
};

// Builds a button whose action runs when the touch ends on it; a cancelled touch does nothing. The
// disabled picture also serves as the pressed one.
engine::ui::Button* makeButton(engine::ui::Layout* layer, const ButtonLook& look, std::function<void()> action) {
    auto* button = engine::ui::Button::create(look.normal, look.disabled, look.disabled,
                                              engine::ui::Widget::TextureResType::PLIST);
    button->setName(look.name);
    button->setTitleFontName(game_config::__GAMEFONT_TTF__);
    button->setTitleFontSize(30);
    button->setTitleColor(look.colour);
    button->setTitleText(text(look.titleKey));
    if (engine::Label* title = button->getTitleRenderer(); title && look.shadow) {
        title->enableShadow(engine::Color4B(33, 19, 11, 255), engine::Size(2, -1), 2);
    }
    button->addTouchEventListener([action](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) action();
    });
    layer->addChild(button);
    return button;
}

}  // namespace

// Builds the throw, take-down and pass buttons on one layer, hidden until the player has cards to
// play. The other two take their spacing from the throw button's size.
void SamScreen::createOptionMenu() {
    optionLayer_ = engine::ui::Layout::create();
    optionLayer_->setName("optionLayer");
    optionLayer_->setVisible(false);
    addChild(optionLayer_, 20);
    const ConstString* t = ConstString::getInstance();
    throwButton_ = makeButton(optionLayer_, {"button1.png", "button1_dis.png", {234, 197, 71}, false, t->FIGHT, "btnThrow"},
                              [this] { onFightButton(); });
    takeDownButton_ =
        makeButton(optionLayer_, {"button2.png", "button2_dis.png", {9, 247, 245}, false, t->TAKE_DOWN, "btnTakeDown"},
                   [this] { onTakeDownButton(); });
    passButton_ =
        makeButton(optionLayer_, {"button3.png", "button3_dis.png", {0, 189, 252}, true, t->SURRENDER, "btnPass"},
                   [this] { onPassButton(); });
    const engine::Size size = throwButton_->getContentSize();
    const float y = cardSize().height + size.height;
    // With a button width of 150 and a window of 1280 the throw button is at 1160, take-down at
    // 980 and pass at 300.
    throwButton_->setPosition(engine::Vec2(window_.width - 0.8f * size.width, y));
    takeDownButton_->setPosition(engine::Vec2(throwButton_->getPositionX() - 1.2f * size.width, y));
    passButton_->setPosition(engine::Vec2(2 * size.width, y));
    // All three start dim; setUserFight and the suggestion steps brighten them when the own turn
    // comes.
    for (engine::ui::Button* button : {throwButton_, takeDownButton_, passButton_}) setButtonBright(button, false);
}

// Builds the announce and decline buttons on a layer of their own, at the height of the play
// buttons, so that showPlayMenu can swap one menu for the other.
void SamScreen::createOptionMenuSam() {
    announceLayer_ = engine::ui::Layout::create();
    announceLayer_->setName("announceLayer");
    announceLayer_->setVisible(false);
    addChild(announceLayer_, 20);
    const ConstString* t = ConstString::getInstance();
    announceButton_ =
        makeButton(announceLayer_, {"button2.png", "button2_dis.png", {9, 247, 245}, true, t->BAO_SAM, "btnBaoSam"},
                   [this] { onAnnounceSamButton(); });
    declineButton_ =
        makeButton(announceLayer_, {"button1.png", "button1_dis.png", {234, 197, 71}, true, t->HUY_SAM, "btnHuySam"},
                   [this] { onDeclineSamButton(); });
    const float width = throwButton_->getContentSize().width;
    const float y = cardSize().height + throwButton_->getContentSize().height;
    announceButton_->setPosition(engine::Vec2(2 * width, y));
    declineButton_->setPosition(engine::Vec2(window_.width - 2 * width, y));
    // Both must start bright, because their handlers ignore a tap while the opacity is below
    // kActOpacity.
    setButtonBright(announceButton_, true);
    setButtonBright(declineButton_, true);
}

// The arrow starts above the pass button; placeArrow later gets the positions of the throw and
// pass buttons to choose from.
void SamScreen::createArrow() {
    arrow_ = engine::Sprite::createWithSpriteFrameName("goi_y.png");
    arrow_->setName("arrow");
    arrow_->setVisible(false);
    const float passTop = passButton_->getPositionY() + passButton_->getContentSize().height * 0.5f;
    arrow_->setPosition(engine::Vec2(passButton_->getPositionX(), passTop + arrow_->getContentSize().height * 0.5f + 20));
    addChild(arrow_, 100);
    // The bounce uses relative moves of +15 and -15 that cancel out, so it goes on correctly from
    // wherever the arrow has been placed.
    arrow_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseBackOut::create(engine::MoveBy::create(0.4f, engine::Vec2(0, 15))),
        engine::MoveBy::create(0.4f, engine::Vec2(0, -15)))));
}

// ---- Responses ---------------------------------------------------------------------------------------------

bool SamScreen::onUpdateResponseQueue(const char* cmd, std::shared_ptr<connection_object> obj) {
    // Shared responses are taken first; a code they handle never reaches the chain below. The
    // return value tells the caller whether the response was used.
    if (handleCommonResponse(cmd, obj)) return true;
    const std::string code = cmd ? cmd : "";
    // A response without a body is read as an empty object, so the handlers can take a reference.
    const connection_object empty;
    const connection_object& o = obj ? *obj : empty;
    if (code == "er") {
        onError(o);
    } else if (code == "20") {
        onRoomState(o);
    } else if (code == "2c") {
        setTimeRound(0, "", false);
        onSamFirstPlayer(o.getInt("firstPosition"));
    } else if (code == "2b") {
        onAnnounce(o);
    } else if (code == "2i") {
        onDecline(o);
    } else if (code == "1") {
        createPlayer(*o.getObject("position"), false);
    } else if (code == "pe") {
        onPlayerLeave(o);
    } else if (code == "2a") {
        onDealCards(o);
    } else if (code == "2e") {
        onGiveUp(o);
    } else if (code == "2f") {
        onThrowCards(o);
    } else if (code == "2g") {
        finishMatch(sam_net::handsOf(o));
    } else if (code == "2h") {
        onRestart(o);
    } else if (code == "3n") {
        setSpriteRoom(2, static_cast<float>(game_config::STARTGAMECOUNTDOWNSECONDS));
    } else if (code == "3m") {
        // Once the room state is known the status is just hidden; while it is still -1 and nobody
        // is seated, status kind 1 is shown instead.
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

void SamScreen::update(float dt) {
    updateSpinnerTimer(dt);
    status_.tick(dt);
    // Responses are asked for once per frame, after the timers have moved, so the handlers run as
    // part of the update.
    GameTransition::getInstance()->consumeResponseFor(this);
}

void SamScreen::onError(const connection_object& obj) { shedding::showServerError(this, obj); }

// ---- Seats ------------------------------------------------------------------------------------------------

int SamScreen::getIndexFromPosition(int position) const { return table_.placeOf(position); }

std::vector<int> SamScreen::arrangePos() const { return table_.arranged(); }

UserInfo* SamScreen::seatOf(int position) const { return table_.at(position); }

// Takes a screen place and gives null outside 0 to 3, which lets callers pass on the place of an
// unknown position and test the result.
CardUp* SamScreen::counterAt(int place) const {
    return place >= 0 && place < kSeats ? counters_[static_cast<std::size_t>(place)] : nullptr;
}

// Gives null for an id outside the deck, so ids that come from the server can be looked up before
// they are checked.
Card* SamScreen::cardOf(int id) const { return card_id::valid(id) ? cards_[static_cast<std::size_t>(id)] : nullptr; }

std::vector<UserInfo*> SamScreen::getTableSeats() { return table_.list(); }

int SamScreen::checkUserInRoom() const { return table_.occupied(); }

// A seated viewer has a seat but is not playing; a throw from such a position is skipped by
// fightCards.
bool SamScreen::seatedAndPlaying(int position) const {
    UserInfo* seat = seatOf(position);
    return seat && seat->getIsPlaying();
}

void SamScreen::resetPositionUser() { table_.place(seatPoints_, ownSeatPoint_); }

// Seats a player without laying out the seats. onRoomState seats several in a row and calls
// resetPositionUser once at the end.
bool SamScreen::seatPlayer(const connection_object& player, bool isPlaying) {
    return table_.seat(this, 2, player, isPlaying) != nullptr;
}

void SamScreen::createPlayer(const connection_object& player, bool isPlaying) {
    seatPlayer(player, isPlaying);
    resetPositionUser();
}

// A leave that table_ does not accept changes nothing. When one player remains, status kind 1 is
// shown.
void SamScreen::onPlayerLeave(const connection_object& obj) {
    if (!table_.leave(obj.getInt("position"))) return;
    if (table_.occupied() == 1) setSpriteRoom(1, -1);
    resetPositionUser();
}

// Sets a card counter from a server position. The count is held between 0 and kHandSize, so -1
// shows as 0, and a position without a screen place is ignored.
void SamScreen::setBadge(int position, int count) {
    if (CardUp* counter = counterAt(getIndexFromPosition(position))) {
        counter->setCardSamNumber(std::clamp(count, 0, static_cast<int>(sam_net::kHandSize)));
    }
}

// ---- Room state, deal, announce, restart -------------------------------------------------------------------

void SamScreen::onRoomState(const connection_object& obj) {
    // Only the stakes come from the message; game type and room number are passed back as they
    // are.
    setRoomInfo(room_info::gameType, obj.getObject("roomData")->getLong("roomStakes"), room_info::roomNumber);
    setRotating(false);
    setMarquee(false);
    const int state = obj.getInt("state");
    room_info::roomState = state;

    if (state == kStateWaiting) {
        const auto positions = obj.getObjectArray("positions");
        for (const auto& entry : *positions) {
            if (entry) createPlayer(*entry, true);
        }
        if (table_.occupied() == 1) setSpriteRoom(1, -1);
    } else if (state == kStatePlaying) {
        const std::vector<int> own = sam::sortListCard(sam_net::cardsOf(obj, "onHandCards"));
        hand_.clear();
        tableSet_.clear();
        // An empty own hand means the user is watching, so a status is shown in place of the play
        // menu.
        if (own.empty()) setSpriteRoom(0, -1);
        else optionLayer_->setVisible(true);
        for (std::size_t i = 0; i < own.size(); ++i) {
            Card* card = cardOf(own[i]);
            card->resetCard();
            card->setPosition(centre());
            card->setVisible(true);
            card->setLocalZOrder(static_cast<int>(i) + 1);
            // State 1 marks a card in the hand, the only state onCardTouch reacts to; state 2
            // marks a card on the table.
            card->setC_State(1);
            hand_.push_back(own[i]);
            // Card i waits 0.1 * i seconds and then moves for 0.01 * i + 0.05. Card 4 starts after
            // 0.4 seconds and takes 0.09.
            card->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.1f * static_cast<float>(i)),
                engine::MoveTo::create(0.01f * static_cast<float>(i) + 0.05f, handSlot(static_cast<int>(i)))));
        }
        const std::vector<int> last = sam::sortListCard(sam_net::cardsOf(obj, "lastThrownCards"));
        const float tilt = kRestoredTilts[std::uniform_int_distribution<int>(0, 4)(random_)];
        const int n = static_cast<int>(last.size());
        for (int i = 0; i < n; ++i) {
            const int id = last[static_cast<std::size_t>(i)];
            // A card listed in both the hand and the last throw ends up on the table only.
            removeFromHand(id);
            tableSet_.push_back(id);
            Card* card = cardOf(id);
            card->resetCard();
            card->setVisible(true);
            card->setScale(0.9f);
            card->setC_State(2);
            // The same layers as in fightCards, so the next throw can push this set down to layer
            // 4 and cover it.
            card->setLocalZOrder(i + 5);
            card->setRotation(tilt);
            card->setPosition(tablePlace(i, n));
            tableCards_.push_back(card);
        }
    }
    const auto players = obj.getObjectArray("players");
    for (const auto& player : *players) {
        // A player whose seat cannot be filled is skipped, which makes the seatOf call below valid
        // without a test.
        if (!player || !seatPlayer(*player->getObject("position"), true)) continue;
        const int position = player->getObject("position")->getInt("position");
        if (player->getBool("giveUp")) seatOf(position)->setViewerImage("bo_luot.png");
        showRankUser(position, player->getInt("rank"));
    }
    const auto pendingPositions = obj.getObjectArray("pendingPositions");
    for (const auto& pending : *pendingPositions) {
        // Pending players take a seat as viewers: isPlaying is false, so they get no turn and
        // cannot throw.
        if (!pending || !seatPlayer(*pending, false)) continue;
        seatOf(pending->getInt("position"))->setViewerImage("dang_xem.png");
    }
    const auto ready = obj.get("readyPlayers");
    // The list may be absent or of another type; both are read as an empty list.
    const auto readyList = ready ? ready->as<std::vector<int32_t>>() : nullptr;
    for (int32_t position : readyList ? *readyList : std::vector<int32_t>{}) {
        if (UserInfo* seat = seatOf(position)) seat->setViewerImage("san_sang.png");
    }
    resetPositionUser();
    if (state != kStatePlaying) return;
    // Counters are filled after all seats exist, since a position needs its screen place. The own
    // seat is left out because its cards lie open in the hand.
    for (const auto& player : *players) {
        if (!player) continue;
        const int position = player->getObject("position")->getInt("position");
        if (seatOf(position) && position != table_.myPosition()) setBadge(position, player->getInt("cardNum"));
    }
    // The turn ring once every seat exists: the player to move may be seated only by the lists above.
    const auto countdown = obj.getObject("countdown");
    if (obj.containsKey("countdown")) setUserFight(countdown->getInt("position"), static_cast<float>(countdown->getInt("seconds")));
}

void SamScreen::onDealCards(const connection_object& obj) {
    const sam_net::DealCards deal = sam_net::decodeDealCards(obj);
    play(SoundName::SOUND_DEAL_10);
    // Everyone seated at the deal takes part, including those who were watching the last match.
    for (UserInfo* seat : table_.list()) seat->setIsPlaying(true);
    // Drops a start still pending from an earlier deal, before this one takes its own count below.
    dropAnnounceStart();
    // Without an own seat there is no hand to lay out; only the status and the card backs flying
    // to the seats are shown.
    if (!seatOf(table_.myPosition())) {
        setSpriteRoom(0, -1);
    } else {
        setSpriteRoom(-1, -1);
        room_info::roomState = kStatePlaying;
        // The last match's cards go before this deal's are placed.
        for (int id : hand_) cardOf(id)->resetCard();
        hand_.clear();
        tableSet_.clear();
        clearTableCards(tableCards_);
        clearTableCards(previousTableCards_);
        const std::vector<int> sorted = sam::sortListCard(deal.cards);
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            Card* card = cardOf(sorted[i]);
            card->resetCard();
            card->setPosition(centre());
            card->setVisible(true);
            card->setLocalZOrder(static_cast<int>(i) + 10);
            card->setC_State(1);
            card->actionDealCard(0.1f * static_cast<float>(i), centre(), handSlot(static_cast<int>(i)), 0.6f);
            // hand_ is filled in sorted order, so a card's index in it is also its slot number;
            // lowerCards and flipCard rely on that.
            hand_.push_back(sorted[i]);
        }
        // The announce menu would cover the results of a match that ended at the deal.
        if (!sorted.empty() && !deal.finish.present) {
            // The delayed start compares this remembered count with the current one. If the count
            // has changed when the delay ends, the menu stays closed.
            const int events = announceEvents_;
            runAction(engine::Sequence::create(engine::DelayTime::create(kAnnounceDelay),
                                               engine::CallFunc::create([this, events] {
                                                   if (events == announceEvents_) startAnnounce();
                                               })));
        }
    }
    for (int position = 0; position < kSeats; ++position) {
        if (!seatOf(position)) continue;
        if (position == table_.myPosition()) {
            setBadge(position, 0);
            continue;
        }
        // The other hands are not known here: each seat gets a full count and card backs that fly
        // from the centre to its counter.
        setBadge(position, static_cast<int>(sam_net::kHandSize));
        const engine::Vec2 target = counterPoints_[static_cast<std::size_t>(std::clamp(getIndexFromPosition(position), 0, 3))];
        for (int j = 0; j < static_cast<int>(sam_net::kHandSize); ++j) {
            engine::Sprite* back = engine::Sprite::createWithSpriteFrameName(Card::kBackFrame);
            back->setScale(0.8f);
            // Backs wait invisible in the centre and fade in as they fly. Back 4 starts after 0.4
            // seconds, arrives 0.2 seconds later and removes itself.
            back->setOpacity(0);
            back->setPosition(centre());
            addChild(back, j + 10);
            back->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.1f * static_cast<float>(j)),
                engine::Spawn::create(engine::MoveTo::create(0.2f, target), engine::FadeIn::create(0.2f)),
                engine::RemoveSelf::create()));
        }
    }
    resetPositionUser();
    // A match that ends at the deal is finished last, because showing the end cards sets the
    // counters back to 0 and would otherwise be overwritten by the full counts above.
    if (deal.finish.present) finishMatch(deal.finish.hands);
}

// Opens the announce menu with its countdown. onDealCards calls it after a delay, and only when
// that start has not been dropped.
void SamScreen::startAnnounce() {
    setTimeRound(kAnnounceSeconds, text(ConstString::getInstance()->TIME_SAM), true);
    announceLayer_->setVisible(true);
}

// Swaps the announce menu for the play menu. With an empty hand, as for a viewer, neither layer is
// touched.
void SamScreen::showPlayMenu() {
    if (hand_.empty()) return;
    optionLayer_->setVisible(true);
    announceLayer_->setVisible(false);
}

// Plans one delayed hide per seat taken now. With onlyPlaying set, seats that are not playing or
// have already finished keep their picture.
void SamScreen::hideTextImagesLater(float delay, bool onlyPlaying) {
    for (int position = 0; position < kSeats; ++position) {
        UserInfo* seat = seatOf(position);
        if (!seat || (onlyPlaying && (!seat->getIsPlaying() || seat->getU_FINISH_MATCH()))) continue;
        // The position is kept rather than the seat pointer, because the player may leave before
        // the delay is over; the seat is looked up again then.
        runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this, position] {
                                               if (UserInfo* now = seatOf(position)) now->setVisibleTextImage(false);
                                           })));
    }
}

// An announcement ends the announce phase for the whole table: the countdown stops, the announcing
// player gets the turn and the play menu opens. If that seat is empty, the phase still ends and a
// log line is written.
void SamScreen::onAnnounce(const connection_object& obj) {
    const int position = obj.getInt("announcePosition");
    dropAnnounceStart();
    setTimeRound(0, "", false);
    setUserFight(position, kTurnSeconds);
    showPlayMenu();
    if (UserInfo* seat = seatOf(position)) {
        seat->setTextImage("bao_sam.png");
        hideTextImagesLater(2, false);
    } else {
        engine::log("sam: announce of position %d without a seat", position);
    }
}

// Anyone's decline shows the picture at their seat, but only the own one closes the menu, since
// the other players may still be deciding.
void SamScreen::onDecline(const connection_object& obj) {
    const int position = obj.getInt("cancelPosition");
    UserInfo* seat = seatOf(position);
    if (!seat) {
        engine::log("sam: decline of position %d without a seat", position);
        return;
    }
    seat->setTextImage("huy_sam.png");
    if (position == table_.myPosition()) {
        dropAnnounceStart();
        announceLayer_->setVisible(false);
    }
}

// The announce phase ends with a first player named by the server: pending start and countdown go,
// the turn is set, and announce or decline pictures are cleared from all seats.
void SamScreen::onSamFirstPlayer(int position) {
    dropAnnounceStart();
    setTimeRound(0, "", false);
    setUserFight(position, kTurnSeconds);
    showPlayMenu();
    for (UserInfo* seat : table_.list()) seat->setVisibleTextImage(false);
}

// reset empties the table, so the seats are filled again from the message's list; anyone not in it
// is gone.
void SamScreen::onRestart(const connection_object& obj) {
    reset();
    const auto positions = obj.getObjectArray("positions");
    for (const auto& entry : *positions) {
        if (entry) createPlayer(*entry, true);
    }
    if (table_.occupied() == 1) setSpriteRoom(1, -1);
}

void SamScreen::clearTableCards(std::vector<Card*>& cards) { shedding::putAway(cards); }

// Puts the screen back to its state before a deal, seats included. A caller has to seat the
// players again afterwards, as onRestart does.
void SamScreen::reset() {
    set_sam_is_finish_match(false);
    dropAnnounceStart();
    touch_.clear();
    setTimeRound(0, "", false);
    clearTableCards(tableCards_);
    clearTableCards(previousTableCards_);
    tableSet_.clear();
    hand_.clear();
    for (CardUp* counter : counters_) counter->setCardSamNumber(0);
    table_.clear();
    optionLayer_->setVisible(false);
    for (Card* card : cards_) {
        if (card) card->resetCard();
    }
    isMyTurn_ = false;
    // Brings back the slots of a full hand; throws had spaced them for fewer cards.
    initSamConfig();
    // An answer to the last announcement dimmed both buttons, and dim buttons ignore taps, so they
    // must be bright again for the next match.
    setButtonBright(announceButton_, true);
    setButtonBright(declineButton_, true);
    arrow_->setVisible(false);
    status_.hide();
    announceLayer_->setVisible(false);
}

// ---- Turns, throws, passes ----------------------------------------------------------------------------------

void SamScreen::setUserFight(int position, float seconds) {
    // Starts the seat's ring and makes the turn the user's or not. When the position has no seat
    // it returns early and isMyTurn_ keeps its old value.
    UserInfo* seat = seatOf(position);
    if (!seat) {
        engine::log("sam: turn of position %d skipped, no seat there", position);
        return;
    }
    seat->setTimerUser(seconds);
    // Sitting in the seat is not enough: a viewer or a player who has already finished gets the
    // ring but no turn.
    if (position == table_.myPosition() && seat->getIsPlaying() && !seat->getU_FINISH_MATCH()) {
        setButtonBright(passButton_, true);
        isMyTurn_ = true;
        // The suggestion goes first because it may raise cards, and the arrow steps read the hand
        // afresh. showArrowFight may also dim the buttons this step has just brightened.
        showSuggestFight();
        showArrowFight();
        showArrowBoLuot();
    } else {
        isMyTurn_ = false;
        setButtonBright(passButton_, false);
        arrow_->setVisible(false);
    }
}

// The throw is laid down before the next turn starts, because the suggestions compare the hand
// with tableSet_. An end of match carried by the same message comes last, so it can take that turn
// away again.
void SamScreen::onThrowCards(const connection_object& obj) {
    const sam_net::ThrowCards t = sam_net::decodeThrowCards(obj);
    play(SoundName::DANH_BAI);
    fightCards(t.throwPosition, t.cards);
    setUserFight(t.nextPosition, kTurnSeconds);
    if (t.oneCard && seatOf(t.throwPosition)) showBao1cay(getIndexFromPosition(t.throwPosition));
    if (t.finish.present) finishMatch(t.finish.hands);
}

// Moves a confirmed throw onto the table. Two sets stay visible: the newest and the one before it,
// while anything older is put away.
void SamScreen::fightCards(int position, const std::vector<int>& cards) {
    if (!seatedAndPlaying(position)) {
        engine::log("sam: throw of position %d skipped, no playing seat there", position);
        return;
    }
    const bool own = position == table_.myPosition();
    std::vector<int> thrown = sam::sortListCard(cards);
    std::vector<int> skipped;
    // Cards of another player's throw that are still in the own hand are left out and logged, so
    // the own hand does not lose cards to someone else's throw.
    if (!own) thrown = shedding::othersThrow(thrown, hand_, skipped);
    if (!skipped.empty()) {
        engine::log("sam: cards %s of the own hand in the throw of position %d skipped",
                    shedding::readableCards(skipped).c_str(), position);
    }
    const int place = getIndexFromPosition(position);
    UserInfo* seat = seatOf(position);
    seat->setTimerUser(0);
    // The older set makes room first, since the current one is about to take its place in
    // previousTableCards_.
    for (Card* card : previousTableCards_) {
        card->setC_State(0);
        card->setVisible(false);
        card->setPosition(centre());
    }
    previousTableCards_.clear();
    for (Card* card : tableCards_) {
        card->setHighLight(false);
        card->setLocalZOrder(4);
        card->setC_State(2);
        // The beaten set slides up by half its scaled height, 67.5 for a card 150 high at scale
        // 0.9, and stays visible above the new one, which is drawn over it from layer 5 up.
        card->runAction(engine::MoveBy::create(0.05f, engine::Vec2(0, cardSize().height * 0.5f * card->getScale())));
        previousTableCards_.push_back(card);
    }
    tableCards_.clear();
    tableSet_.clear();

    std::vector<engine::Vec2> from;
    for (int id : thrown) {
        // Own cards fly from where they lie in the hand, the others from the thrower's counter.
        from.push_back(own ? cardOf(id)->getPosition()
                           : counterPoints_[static_cast<std::size_t>(std::clamp(place, 0, 3))]);
    }
    // The cards must leave the hand before resetDistanceCardOnHand, which spaces out whatever is
    // still held.
    for (int id : thrown) removeFromHand(id);
    if (own) {
        resetDistanceCardOnHand();
        for (engine::ui::Button* button : {throwButton_, takeDownButton_, passButton_}) setButtonBright(button, false);
        arrow_->setVisible(false);
    } else if (CardUp* counter = counterAt(place)) {
        // Goes down by the cards really laid out: 10 with a throw of 3 becomes 7, and it stops at
        // 0.
        counter->setCardSamNumber(std::max(0, counter->getCardNumber() - static_cast<int>(thrown.size())));
    }
    const int tilt = std::uniform_int_distribution<int>(0, 4)(random_);
    const float speed = own || place == 2 ? 800.0f : 1200.0f;
    const int n = static_cast<int>(thrown.size());
    for (int i = 0; i < n; ++i) {
        Card* card = cardOf(thrown[static_cast<std::size_t>(i)]);
        tableSet_.push_back(thrown[static_cast<std::size_t>(i)]);
        card->setC_State(2);
        card->setC_SELECT(false);
        card->setLocalZOrder(5 + i);
        const engine::Vec2 to = tablePlace(i, n);
        // Duration is distance over speed, so 400 takes 0.5 seconds for an own throw at 800 and a
        // third of a second at 1200.
        card->setFighting(distance(from[static_cast<std::size_t>(i)], to) / speed, from[static_cast<std::size_t>(i)], to,
                          tilt);
        tableCards_.push_back(card);
    }
}

// Does nothing to hand_ when the card is not in it, so it can be called for other players' cards
// too. The touch tracker lets go of the card as well, so a finger still on it does not go on
// dragging a thrown card.
void SamScreen::removeFromHand(int card) {
    hand_.erase(std::remove(hand_.begin(), hand_.end(), card), hand_.end());
    touch_.release(card);
}

// Closes the gaps after an own throw: the slots are worked out for the smaller number of cards
// first, then each held card moves to its new slot.
void SamScreen::resetDistanceCardOnHand() {
    const std::vector<int> held = heldCards();
    computeHandSlots(shedding::handSpacing(handWidth(), static_cast<int>(held.size()), cardSize().width * 0.8f));
    for (std::size_t i = 0; i < held.size(); ++i) {
        Card* card = cardOf(held[i]);
        card->setLocalZOrder(static_cast<int>(i) + 10);
        moveCardTo(card, handSlot(static_cast<int>(i)), 0.2f, false);
    }
}

void SamScreen::onGiveUp(const connection_object& obj) {
    const sam_net::GiveUp g = sam_net::decodeGiveUp(obj);
    // The test for 0 or above keeps a message without a valid position from matching a viewer,
    // whose own position is negative.
    if (g.position >= 0 && g.position == table_.myPosition()) lowerSelection();
    if (UserInfo* seat = seatOf(g.position)) {
        seat->setViewerImage("bo_luot.png");
        seat->setTimerUser(0);
    } else {
        engine::log("sam: pass of position %d without a seat", g.position);
    }
    // In a new round the table is emptied before the turn is set, so the next player's suggestions
    // start from a free table instead of the old set.
    if (g.newRound) {
        clearTableCards(tableCards_);
        clearTableCards(previousTableCards_);
        tableSet_.clear();
        hideTextImagesLater(0.8f, true);
    }
    setUserFight(g.nextPosition, kTurnSeconds);
    if (g.finish.present) finishMatch(g.finish.hands);
}

// ---- The end of a match -----------------------------------------------------------------------------------

void SamScreen::finishMatch(const std::vector<sam_net::PlayerHand>& hands) {
    // Called from the end message and also from a deal, throw or pass that carries the result, so
    // it may run more than once for a match. The pending announce start goes first, or the menu
    // could open over the results.
    dropAnnounceStart();
    announceLayer_->setVisible(false);
    // A match is counted once, whichever message carried its end first.
    if (!get_sam_is_finish_match()) updateCountMatch();
    set_sam_is_finish_match(true);
    for (const sam_net::PlayerHand& hand : hands) onGameFinished(hand);
    // Nobody moves after the end: no ring runs and the player has no turn.
    for (UserInfo* seat : table_.list()) seat->setTimerUser(0);
    // Cleared after the loop over the hands, because onGameFinished goes through setUserFight,
    // which can hand the turn to the own seat again.
    isMyTurn_ = false;
    setButtonBright(passButton_, false);
    arrow_->setVisible(false);
    setTimeRound(kFinishSeconds, text(ConstString::getInstance()->FINISH_MATCH), true);
}

// Shows one player's result: rank picture, then the remaining cards. For the own seat the play
// menu and arrow are hidden too. A result without a seat is logged and skipped.
void SamScreen::onGameFinished(const sam_net::PlayerHand& hand) {
    if (!seatOf(hand.position)) {
        engine::log("sam: result of position %d without a seat", hand.position);
        return;
    }
    setUserFight(hand.position, -1);
    showRankUser(hand.position, hand.rank);
    if (hand.position == table_.myPosition()) {
        arrow_->setVisible(false);
        optionLayer_->setVisible(false);
    }
    showEndCards(getIndexFromPosition(hand.position), hand.cards);
}

// The picture appears at any seat, but the sound plays only for the own rank, so several results
// at once do not sound together.
void SamScreen::showRankUser(int position, int rank) {
    UserInfo* seat = seatOf(position);
    if (!seat) return;
    for (const RankLook& look : kRankLooks) {
        if (look.rank != rank) continue;
        seat->showRankImage(look.image, look.scale);
        if (position != table_.myPosition()) return;
        if (look.sound == 1) play(SoundName::WIN);
        if (look.sound == 2) play(SoundName::THUA_FINISH);
        return;
    }
}

void SamScreen::showEndCards(int place, const std::vector<int>& cards) {
    if (place < 0 || place >= kSeats) return;
    // A seated user's remaining cards already lie open in the hand. For a viewer place 0 belongs
    // to another player, so its cards are shown.
    if (place == 0 && table_.myPosition() >= 0) return;
    counterAt(place)->setCardSamNumber(0);
    const engine::Vec2 seat = seatPoints_[static_cast<std::size_t>(place)];
    const float pw = seatSize().width;
    for (std::size_t i = 0; i < cards.size() && i < sam_net::kHandSize; ++i) {
        Card* card = cardOf(cards[i]);
        if (!card) continue;
        const int n = static_cast<int>(i);
        // Five cards to a row, with the third row taking any beyond that. Card 7 gives row 1 and k
        // = 2.
        const int row = std::min(n / 5, 2);
        const float k = static_cast<float>(n - 5 * row);
        const float w = card->getContentSize().width, h = card->getContentSize().height;
        const float y = seat.y - 0.3f * h + 0.3f * h * static_cast<float>(row);
        // Keeps hand_ in step when a shown card was still listed in it.
        removeFromHand(cards[i]);
        card->resetCard();
        card->setVisible(true);
        card->setScale(0.65f);
        if (place == 1) {
            // At place 1 the cards run to the left of the seat, so the layer falls with n: card 0
            // gets 30 and card 4 gets 26. Each card thus covers its left neighbour, as at the
            // other places.
            card->setLocalZOrder(30 - 5 * row - n);
            card->setPosition(engine::Vec2(seat.x - 0.55f * pw - (k + 0.5f) * 0.4f * w, y));
        } else {
            // The layer rises with n within a row but drops by 10 for each row: cards 0 to 4 get
            // 30 to 34, cards 5 to 9 get 25 to 29. The higher row lies behind the lower one.
            card->setLocalZOrder(30 - 10 * row + n);
            card->setPosition(engine::Vec2(seat.x + 0.55f * pw + (k + 0.5f) * 0.4f * w, y));
        }
    }
}

// Shows the one-card banner near a place for 2.5 seconds, after which it removes itself.
void SamScreen::showBao1cay(int place) {
    if (place < 0 || place >= kSeats) return;
    auto* banner = engine::ui::ImageView::create("bg_masage.png", engine::ui::Widget::TextureResType::PLIST);
    banner->setName("oneCardBanner");
    banner->setScale9Enabled(true);
    banner->setContentSize(engine::Size(150, 40));
    banner->setTouchEnabled(false);
    engine::Label* label = engine::Label::createWithTTF(text(ConstString::getInstance()->ONE_CARD),
                                                        game_config::__GAMEFONT_TTF__, 22);
    label->setAlignment(engine::TextHAlignment::CENTER);
    label->setPosition(engine::Vec2(75, 20));
    banner->addChild(label);
    const engine::Vec2 badge = counterPoints_[static_cast<std::size_t>(place)];
    if (place == 0) {
        // A seated user has the banner at the left by the own seat; for a viewer it goes just
        // right of the window's middle, 670 in a window of 1280.
        banner->setPosition(engine::Vec2(table_.myPosition() >= 0 ? 120 : window_.width * 0.5f + 30, 120));
    } else {
        banner->setPosition(badge + engine::Vec2(place == 1 ? -50.0f : 50.0f, -30));
    }
    addChild(banner, 50);
    banner->runAction(engine::Sequence::create(engine::DelayTime::create(2.5f), engine::RemoveSelf::create()));
}

// Kind 0 is shown to a user without cards in a running match, kind 1 when too few players are
// seated, and kind 2 with the countdown to the start. Calls without a countdown pass -1 seconds.
void SamScreen::setSpriteRoom(int kind, float seconds) {
    status_.show(kind, seconds, window_.width * 0.5f, seatSize().height * 1.2f, 5);
}

void SamScreen::onDola(const connection_object& obj) {
    receipts_.show(this, obj, [this](int position) { return seatOf(position); });
    // With no cards held there is nothing to play or announce, so both menus and the arrow go.
    if (hand_.empty()) {
        arrow_->setVisible(false);
        optionLayer_->setVisible(false);
        announceLayer_->setVisible(false);
    }
}

// ---- The hand, the suggestions and the buttons --------------------------------------------------------------

shedding::Hand SamScreen::handState() const { return shedding::handOf(hand_, cards_); }

std::vector<int> SamScreen::selectedCards() const { return shedding::selectedCards(handState()); }
std::vector<int> SamScreen::heldCards() const { return shedding::heldCards(handState()); }

void SamScreen::moveCardTo(Card* card, const engine::Vec2& target, float duration, bool eased) {
    shedding::moveCard(card, target, duration, eased);
}

// Cards return to the slot of their index in hand_; ids no longer in the hand are skipped.
void SamScreen::lowerCards(const std::vector<int>& cards) {
    for (int id : cards) {
        const int i = sam::checkIndexRoom(hand_, id);
        if (i < 0) continue;
        Card* card = cardOf(id);
        card->setC_SELECT(false);
        moveCardTo(card, handSlot(i), 0.2f, true);
    }
}

// The target height is absolute, so raising a card that is already up does not lift it further: 95
// for a card 150 high, both times. The x stays where the card is.
void SamScreen::raiseCards(const std::vector<int>& cards) {
    for (int id : cards) {
        Card* card = cardOf(id);
        if (!card) continue;
        card->setC_SELECT(true);
        moveCardTo(card, engine::Vec2(card->getPositionX(), cardSize().height * 0.5f + kRaise), raiseTime_, false);
    }
}

// Unlike lowerCards it keeps the card's present x and changes only the height.
void SamScreen::lowerSelection() {
    for (int id : selectedCards()) {
        Card* card = cardOf(id);
        card->setC_SELECT(false);
        moveCardTo(card, engine::Vec2(card->getPositionX(), cardSize().height * 0.5f), raiseTime_, false);
    }
}

// Sets the look only; the button still receives touches. The announce handlers read this opacity
// as their lock, so kDimOpacity has to stay below kActOpacity.
void SamScreen::setButtonBright(engine::ui::Button* button, bool bright) {
    button->setBright(bright);
    button->setOpacity(bright ? 255 : kDimOpacity);
}

void SamScreen::placeArrow(shedding::Arrow arrow) {
    shedding::placeArrow(arrow_, arrow, throwButton_->getPositionX(), passButton_->getPositionX());
}

// Lowers the cards the rules pick out after the given card was selected, so the selection is
// reduced before a suggestion is built on it.
void SamScreen::optimizeSuggestFight(int card) { lowerCards(sam::optimizeSuggestFight(handState(), tableSet_, card)); }

// Works out from hand, table set and turn which buttons light up and which cards to raise, then
// applies it.
void SamScreen::showSuggestFight() {
    const shedding::FightSuggestion suggestion = sam::showSuggestFight(handState(), tableSet_, isMyTurn_);
    setButtonBright(throwButton_, suggestion.throwBright);
    setButtonBright(takeDownButton_, suggestion.takeDownBright);
    raiseCards(suggestion.raise);
}

// May dim both buttons again, so it runs after showSuggestFight and its result stands.
void SamScreen::showArrowFight() {
    const shedding::ArrowFight arrow = sam::showArrowFight(handState(), tableSet_, isMyTurn_);
    if (arrow.dimButtons) {
        setButtonBright(throwButton_, false);
        setButtonBright(takeDownButton_, false);
    }
    placeArrow(arrow.arrow);
}

void SamScreen::showArrowBoLuot() { placeArrow(sam::showArrowBoLuot(handState(), tableSet_)); }

// Sends the cards and changes nothing here; they leave the hand when the answer \"2f\" reaches
// fightCards. Request and response codes are separate sets: a sent \"2b\" is a throw, a received
// \"2b\" an announcement.
void SamScreen::sendThrow(const std::vector<int>& cards) {
    auto body = std::make_shared<connection_object>();
    body->putString("c", encode_card::codes(cards));
    connector()->send("2b", body, true);
}

void SamScreen::onFightButton() {
    if (!isMyTurn_) return;
    const std::vector<int> selection = selectedCards();
    // With nothing selected, the button throws the whole hand, provided all held cards form one
    // combination (type 1 or above).
    if (selection.empty()) {
        const std::vector<int> all = heldCards();
        if (sam::getPackCardType(all) >= 1) sendThrow(all);
        return;
    }
    // Catches a throw that cannot beat the table set before it is sent; the selection stays raised
    // so the player can correct it.
    if (!sam::checkFightCards(selection, tableSet_)) {
        Toast::getInstance()->toast(text(ConstString::getInstance()->FIGHT_CARDS_ERROR).c_str(), 1.0f, false);
        return;
    }
    sendThrow(selection);
}

void SamScreen::onTakeDownButton() { lowerSelection(); }

void SamScreen::onPassButton() {
    arrow_->setVisible(false);
    connector()->send("2a", std::make_shared<connection_object>(), true);
}

void SamScreen::onAnnounceSamButton() {
    // The opacity is the lock: the first answer, announce or decline, dims both buttons, and later
    // taps stop here until reset brightens them.
    if (announceButton_->getOpacity() < kActOpacity) return;
    setButtonBright(announceButton_, false);
    setButtonBright(declineButton_, false);
    connector()->send("2c", std::make_shared<connection_object>(), true);
}

void SamScreen::onDeclineSamButton() {
    if (declineButton_->getOpacity() < kActOpacity) return;
    setButtonBright(announceButton_, false);
    setButtonBright(declineButton_, false);
    connector()->send("2d", std::make_shared<connection_object>(), true);
}

// Handles touches for cards in the hand alone; cards on the table or put away have another state
// and are ignored.
void SamScreen::onCardTouch(int id, int type) {
    Card* card = cardOf(id);
    if (!card || card->getC_State() != 1) return;
    using Type = engine::ui::Widget::TouchEventType;
    switch (static_cast<Type>(type)) {
        case Type::BEGAN:
            touch_.began(id);
            break;
        case Type::MOVED:
            // Once the movement counts as a drag, the card is reordered inside hand_ by comparing
            // the finger's x, in this screen's coordinates, with the slots.
            if (touch_.drags(id, card->getTouchBeganPosition(), card->getTouchMovePosition())) {
                shedding::dragInHand(hand_, cards_, id, convertToNodeSpace(card->getTouchMovePosition()),
                                     [this](int i) { return handSlot(i).x; });
            }
            break;
        case Type::ENDED:
        case Type::CANCELED:
            // The tracker decides whether the finished touch was a tap; a touch that dragged the
            // card does not flip it.
            if (touch_.ends(id)) flipCard(id);
            break;
    }
}

// Raises or lowers the tapped card from its slot, not from its present place, so taps during a
// movement do not add up.
void SamScreen::flipCard(int id) {
    Card* card = cardOf(id);
    card->setSelected();
    const bool selected = card->getC_SELECT();
    const engine::Vec2 slot = handSlot(sam::checkIndexRoom(hand_, id));
    moveCardTo(card, engine::Vec2(slot.x, slot.y + (selected ? kRaise : 0)), 0.2f, true);
    // Cards can be selected while waiting for a turn, but suggestions, buttons and arrow follow
    // only during the own turn of an unfinished match.
    if (!isMyTurn_ || get_sam_is_finish_match()) return;
    // On selection, unsuitable cards are lowered first and the suggestion then builds on what is
    // left. A deselected card skips both steps, since a suggestion could raise it again at once.
    if (selected) {
        optimizeSuggestFight(id);
        showSuggestFight();
    }
    showArrowFight();
    showArrowBoLuot();
}
