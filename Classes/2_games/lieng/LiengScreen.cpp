/*
 * Runs the Liêng table: it turns command codes into seats, cards, bets and turn controls, and
 * sends the player's call, fold or raise back through LiengNet. The update method polls
 * GameTransition and onUpdateResponseQueue picks a handler by code. Two numberings run side by
 * side: a position is the server's seat number, a place is where that seat is drawn, and
 * getIndexFromPosition converts one to the other from __MY_INDEX__ and arrival_. Seats are stored
 * by position, decoration layers by place. Amounts live in bets_ and are copied to the view. A
 * deal finishes in delayed steps, which compare restarts_ and matchSteps_ with saved values before
 * touching the table.
 */
#include "2_games/lieng/LiengScreen.h"

#include <algorithm>
#include <string>

#include "5_services/AudioManager.h"
#include "5_services/ConstString.h"
#include "4_net/GameTransition.h"
#include "5_services/SoundName.h"
#include "5_services/dialogs/Toast.h"
#include "5_services/images/atlas_cache.h"
#include "6_state/game_config.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/node/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Slider.h"
#include "2_games/lieng/DistributeLiengCard.h"
#include "2_games/lieng/LiengCardCommon.h"
#include "2_games/lieng/LiengConfig.h"
#include "2_games/lieng/LiengHand.h"
#include "2_games/lieng/LiengNet.h"
#include "2_games/lieng/LiengPlaces.h"
#include "2_games/lieng/LiengPlayerAvatar.h"
#include "6_state/game_timing_config.h"
#include "6_state/room_info.h"
#include "6_state/user_info.h"
#include "7_wire/connection_object.h"
#include "3_table/receipts.h"
#include "3_table/seat/UserInfo.h"
#include "3_table/table_widgets.h"

namespace {

// Bounds both positions and places, so it has to equal the size 5 of the seats_ and avatars_
// arrays in the header.
constexpr int kSeats = 5;
// Seconds from the deal message until the bets, the pot, the first turn and the own hand's label
// appear.
constexpr float kDealStepDelay = 0.9f;
constexpr float kOtherSeatScale = 0.9f;
constexpr float kErrorToastSeconds = 2.0f;
constexpr int kOptionZ = 100;
// The raise layer stands just above the option layer.
constexpr int kBetZ = 101;
// Cards are drawn over the seats, which createPlayer adds at z 0, and under the place layers with
// their bets and labels.
constexpr int kCardLayersZ = 2;
constexpr int kPlaceLayersZ = 3;
constexpr int kRoomSpriteZ = 2;

// A state outside these three still updates the stakes and the room header, but seats nobody.
enum RoomState { WAITING = 1, PLAYING = 3, FINISHING = 4 };

// A type without a picture gives nullptr, which setSpriteRoom takes as "hide the sprite"; onDeal
// passes -1 for that purpose.
const char* roomFrame(int type) {
    switch (type) {
        case 0: return "text_bandangchoi.png";
        case 1: return "text_chonguoichoi.png";
        case 2: return "text_doivanmoibatdau.png";
        case 3: return "text_vanmoibatdausau.png";
        default: return nullptr;
    }
}

engine::ui::Button* makeButton(const char* frame, const char* textKey, const char* name) {
    auto* button = engine::ui::Button::create(frame, "", "", engine::ui::Widget::TextureResType::PLIST);
    button->setTitleFontName(game_config::__GAMEFONT_TTF__);
    button->setTitleFontSize(30);
    button->setTitleText(ConstString::getInstance()->getString(textKey));
    button->setName(name);
    return button;
}

}  // namespace

// ---- Creation ---------------------------------------------------------------------------------------------

engine::Scene* LiengScreen::createScene() {
    engine::Scene* scene = engine::Scene::create();
    LiengScreen* layer = create();
    if (!scene || !layer) return nullptr;
    scene->setName("LiengScreen");
    scene->addChild(layer);
    return scene;
}

LiengScreen* LiengScreen::create() { return engine::createAutoreleased<LiengScreen>(); }

bool LiengScreen::init() {
    if (!GameBaseScreen::init()) return false;
    roomSprite_ = engine::Sprite::create();
    roomSprite_->setVisible(false);
    addChild(roomSprite_, kRoomSpriteZ, "roomSprite");
    countdownLabel_ = engine::Label::createWithBMFont(game_config::__DIEM_FONT__, "");
    countdownLabel_->setVisible(false);
    addChild(countdownLabel_, kRoomSpriteZ, "roomCountdown");
    // Runs before initUI so that the geometry is already set when the place layers are created.
    initLiengConfig();
    initUI();
    scheduleUpdate();
    return true;
}

void LiengScreen::initLiengConfig() {
    LiengConfig::initGeometry(engine::Director::getInstance()->getWinSize());
    // -1 stands for "not seated". createPlayer sets the real index when it meets the player's own
    // user id, and reset() returns it to -1.
    LiengConfig::__MY_INDEX__ = -1;
    seats_.fill(nullptr);
    bets_ = LiengBets();
}

void LiengScreen::initUI() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    distribute_ = DistributeLiengCard::createDistributeCard();
    distribute_->setName("liengDeal");
    addChild(distribute_, kCardLayersZ);
    cardCommon_ = LiengCardCommon::createCardCommon();
    cardCommon_->setName("liengCards");
    addChild(cardCommon_, kCardLayersZ);
    // One layer is made for each place and kept for the life of the screen. Players come and go in
    // seats_, while these layers are only reset.
    for (int place = 0; place < kSeats; ++place) {
        LiengPlayerAvatar* avatar = LiengPlayerAvatar::createPlayerAvatar(place);
        avatar->setName("liengPlace" + std::to_string(place));
        addChild(avatar, kPlaceLayersZ);
        avatars_[static_cast<std::size_t>(place)] = avatar;
    }

    // The option layer: fold, call and raise stacked at the bottom right, clear of the own cards and of the
    // seat on the right.
    optionLayer_ = engine::Node::create();
    optionLayer_->setName("optionLayer");
    optionLayer_->setVisible(false);
    addChild(optionLayer_, kOptionZ);
    foldButton_ = makeButton("button3.png", "LIENGFOLD", "btnFold");
    callButton_ = makeButton("button2.png", "LIENGCALL", "btnCall");
    raiseButton_ = makeButton("button1.png", "LIENGRAISE", "btnRaise");
    float y = 0;
    // Stacks the buttons upwards from the bottom edge. The first centre is 0.6 of a height up and
    // each next one 1.1 heights further: with heights of 100 the centres are at 60, 170 and 280,
    // leaving gaps of 10.
    for (engine::ui::Button* b : {foldButton_, callButton_, raiseButton_}) {
        const engine::Size button = b->getContentSize();
        y += button.height * (y == 0 ? 0.6f : 1.1f);
        b->setPosition(engine::Vec2(window.width - 0.6f * button.width, y));
        optionLayer_->addChild(b);
    }
    // Raise only opens the bet layer locally. Call and fold are sent at once, and the menu stays
    // as it is until a response changes it.
    table_widgets::onRelease(raiseButton_, [this] { onRaiseButton(); });
    table_widgets::onRelease(callButton_, [] { LiengNet::sendCall(); });
    table_widgets::onRelease(foldButton_, [] { LiengNet::sendFold(); });

    // The bet layer: a dim background that closes it, and on the right the slider with the amount above it
    // and the confirm button below.
    betLayer_ = engine::Node::create();
    betLayer_->setName("betLayer");
    betLayer_->setVisible(false);
    addChild(betLayer_, kBetZ);
    betDim_ = table_widgets::dimBackdrop(window);
    betDim_->setName("betDim");
    betLayer_->addChild(betDim_, 0);
    engine::ui::ImageView* dim = betDim_;
    engine::Node* betLayer = betLayer_;
    // Tests where the touch began, not where it ended. The right fifth is excluded because the
    // slider stands there: with a design width of 1000, a touch begun at 790 closes the layer and
    // one begun at 850 leaves it open.
    table_widgets::onRelease(betDim_, [dim, betLayer] {
        if (dim->getTouchBeganPosition().x < 0.8f * game_config::__DESIGN_RESOLUTIONSIZE__.width)
            betLayer->setVisible(false);
    });

    slider_ = engine::ui::Slider::create("bg_slide.png", "tay_nam.png", engine::ui::Widget::TextureResType::PLIST);
    slider_->loadProgressBarTexture("slide.png", engine::ui::Widget::TextureResType::PLIST);
    // The slider is built horizontally and turned upright, so its content width becomes its height
    // on screen. That is why sliderHalf below is taken from the width and used as a vertical
    // offset.
    slider_->setRotation(-90);
    slider_->setPosition(engine::Vec2(window.width * 0.9f, window.height * 0.5f));
    slider_->setName("betSlider");
    slider_->addEventListener([this](engine::Ref*, engine::ui::Slider::EventType type) {
        if (type == engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED) onSlider();
    });
    betLayer_->addChild(slider_, 1);
    const float sliderHalf = slider_->getContentSize().width * 0.5f;
    amountLabel_ = engine::Label::createWithBMFont(game_config::__COIN_PLUS_FONT__, "");
    amountLabel_->setPosition(slider_->getPositionX(), slider_->getPositionY() + sliderHalf + 40);
    amountLabel_->setName("betAmount");
    betLayer_->addChild(amountLabel_, 1);
    confirmButton_ = makeButton("button1.png", "LIENGRAISE", "btnConfirmRaise");
    confirmButton_->setPosition(engine::Vec2(
        slider_->getPositionX(), slider_->getPositionY() - sliderHalf - confirmButton_->getContentSize().height));
    betLayer_->addChild(confirmButton_, 1);
    table_widgets::onRelease(confirmButton_, [this] { onConfirmRaise(); });
}

// ---- Hands ------------------------------------------------------------------------------------------------

int LiengScreen::getValue(int id) { return lieng_hand::value(id); }
int LiengScreen::getProperty(int id) { return lieng_hand::suit(id); }
std::vector<int> LiengScreen::getSortByValue(std::vector<int> ids) {
    return lieng_hand::sortedByValue(std::move(ids));
}
bool LiengScreen::checkLieng(std::string cards) { return lieng_hand::isLieng(lieng_hand::fromWire(cards)); }
bool LiengScreen::checkAnh(std::string cards) { return lieng_hand::isAnh(lieng_hand::fromWire(cards)); }
bool LiengScreen::checkSap(std::string cards) { return lieng_hand::isSap(lieng_hand::fromWire(cards)); }
int LiengScreen::getPoint(std::string cards) { return lieng_hand::points(lieng_hand::fromWire(cards)); }
// Gives the first index of v, or -1 when it is absent: in {3, 1, 4}, 1 gives 1 and 2 gives -1.
int LiengScreen::checkIndexRoom(std::vector<int> list, int v) {
    const auto it = std::find(list.begin(), list.end(), v);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Does nothing for a place outside the table or a hand with fewer than kHandSize cards, so callers
// may pass an empty hand. afterReturn selects the order in which lieng_hand tests the categories:
// true when rejoining a running match, false after a deal or at the finish.
void LiengScreen::labelHand(const std::vector<int>& ids, int place, bool afterReturn) {
    LiengPlayerAvatar* avatar = placeLayer(place);
    if (!avatar || ids.size() < static_cast<std::size_t>(lieng_hand::kHandSize)) return;
    const lieng_hand::Label label =
        lieng_hand::label(ids, afterReturn ? lieng_hand::Order::AfterReturn : lieng_hand::Order::AfterDeal);
    avatar->showSuite(label.category, label.points);
}

// ---- Seats ------------------------------------------------------------------------------------------------

bool LiengScreen::validPosition(int position) {
    if (position >= 0 && position < kSeats) return true;
    engine::log("Lieng: position %d dropped, not a seat of the table", position);
    return false;
}

bool LiengScreen::seated() const { return LiengConfig::__MY_INDEX__ >= 0; }

// The seated() test matters for a spectator: __MY_INDEX__ is then -1, and a position of -1 would
// otherwise count as the player's own.
bool LiengScreen::isOwnTurn(int position) const { return seated() && position == LiengConfig::__MY_INDEX__; }

UserInfo* LiengScreen::seatAt(int position) const {
    if (position < 0 || position >= kSeats) return nullptr;
    return seats_[static_cast<std::size_t>(position)];
}

// Accepts the -1 of getIndexFromPosition and answers nullptr, so the two calls can be chained with
// a single null check.
LiengPlayerAvatar* LiengScreen::placeLayer(int place) const {
    if (place < 0 || place >= kSeats) return nullptr;
    return avatars_[static_cast<std::size_t>(place)];
}

std::vector<int> LiengScreen::arrangePos() const {
    return lieng_places::arrange(LiengConfig::__MY_INDEX__, arrival_);
}

// The result holds only for the current arrival_ and __MY_INDEX__. Work it out again after a
// player joins or leaves instead of storing it.
int LiengScreen::getIndexFromPosition(int position) const {
    return lieng_places::placeOf(position, LiengConfig::__MY_INDEX__, arrival_);
}

// Moves every seated player to the place that follows from the present order. Only the others are
// shrunk; the own seat keeps the scale it was created with, because createPlayer sets __MY_INDEX__
// before placing it.
void LiengScreen::resetPositionUser() {
    for (int position : arrival_) {
        UserInfo* seat = seatAt(position);
        const int place = getIndexFromPosition(position);
        if (!seat || place < 0) continue;
        seat->setPosition(LiengConfig::__POSITION__[static_cast<std::size_t>(place)]);
        if (position != LiengConfig::__MY_INDEX__) seat->setScale(kOtherSeatScale);
    }
}

// Clears the view and the slot but leaves arrival_ alone. The caller decides: onPlayerLeave erases
// the entry, reset() clears the list, and createPlayer keeps it when a seat is replaced.
void LiengScreen::removeSeat(int position) {
    UserInfo* seat = seatAt(position);
    if (!seat) return;
    seat->removeFromParent();
    seats_[static_cast<std::size_t>(position)] = nullptr;
}

void LiengScreen::createPlayer(const connection_object& player, bool playing) {
    const int position = player.getInt("position");
    if (!validPosition(position)) return;
    const int userId = player.getInt("userid");
    // Must come before resetPositionUser below, since the own index decides the places of all the
    // seats.
    if (userId == user_info::userId) LiengConfig::__MY_INDEX__ = position;
    UserInfo* seat = UserInfo::initUserInfo(position, userId, *player.getString("username"),
                                            player.getLong("gold"), player.getLong("coin"),
                                            *player.getString("avatar"), player.getLong("fbId"),
                                            *player.getString("fullname"), player.getInt("winCount"),
                                            player.getInt("loseCount"));
    if (!seat) return;
    // A second seat object for the same position replaces the first; the arrival order keeps one entry.
    const bool known = seatAt(position) != nullptr || checkIndexRoom(arrival_, position) >= 0;
    // The known flag is taken before this call empties the slot. If arrival_ is {2, 0} and
    // position 2 is sent again, the list stays {2, 0} and nobody changes place.
    removeSeat(position);
    seats_[static_cast<std::size_t>(position)] = seat;
    seat->setIsPlaying(playing);
    addChild(seat, 0);
    if (!known) arrival_.push_back(position);
    // All seats are placed again, not just the new one, because one arrival can shift the places
    // of the others.
    resetPositionUser();
}

// ---- Table state ------------------------------------------------------------------------------------------

void LiengScreen::setSpriteRoom(int type, float seconds) {
    // A positive value shows the picture with a running countdown. A negative one hides the
    // number, and zero leaves it visible only until the next update.
    roomCountdown_ = seconds;
    const char* frame = roomFrame(type);
    engine::SpriteFrame* picture = frame ? atlas_cache::getSpriteFrame("text.plist", frame) : nullptr;
    if (picture) roomSprite_->setSpriteFrame(picture);
    roomSprite_->setVisible(frame != nullptr);
    countdownLabel_->setVisible(seconds >= 0);
    const float W = engine::Director::getInstance()->getWinSize().width;
    const float y = game_config::__PLAYER_CONTENTSIZE__.height * 1.2f;
    if (seconds > 0) {
        // Moves the picture left to make room for the number. With W = 1000 and a picture 200
        // wide, the picture goes to 468 and the number to 468 + 100 + 32 = 600.
        roomSprite_->setPosition(W / 2 - 32, y);
        countdownLabel_->setPosition(roomSprite_->getPositionX() + roomSprite_->getContentSize().width / 2 + 32,
                                     y + 5);
        countdownLabel_->setString(std::to_string(static_cast<int>(seconds)));
    } else {
        roomSprite_->setPosition(W / 2, y);
    }
}

// Also decides myTurn_, from the last call alone: a call for another position ends the own turn
// and closes an open bet layer. When one player stops and another starts, the call for the next
// player therefore has to come last.
void LiengScreen::setUserFight(int position, float seconds) {
    UserInfo* seat = seatAt(position);
    if (seat) seat->setTimerUser(seconds);
    if (seat && isOwnTurn(position) && seat->getIsPlaying()) {
        myTurn_ = true;
    } else {
        myTurn_ = false;
        betLayer_->setVisible(false);
    }
}

void LiengScreen::controlOptionMenu(bool show) {
    optionLayer_->setVisible(show);
    // Needed because onAction may have hidden this button on its own for raiseDisabled; without
    // it, raise would stay missing on later turns.
    raiseButton_->setVisible(show);
}

// Writes the pot to the shared config and to the card layer together, so call it after each change
// of bets_ that the table should show.
void LiengScreen::showPot() {
    LiengConfig::__BET_AMOUNT__ = bets_.pot();
    cardCommon_->setDecision(bets_.pot());
}

// Empties the table down to no seats and no own index, so the caller has to create the players
// again. The room picture and its countdown are not touched here.
void LiengScreen::reset() {
    LiengConfig::__MY_INDEX__ = -1;
    bets_.restart();
    LiengConfig::__BET_AMOUNT__ = 0;
    arrival_.clear();
    for (int position = 0; position < kSeats; ++position) removeSeat(position);
    for (LiengPlayerAvatar* avatar : avatars_) avatar->reset();
    distribute_->reset();
    cardCommon_->reset();
    optionLayer_->setVisible(false);
    betLayer_->setVisible(false);
    ownCards_.clear();
    myTurn_ = false;
    // Pending deal steps are not stopped. They hold the old value of restarts_ and return without
    // effect once it differs.
    ++restarts_;
    ++matchSteps_;
}

// ---- Frame ------------------------------------------------------------------------------------------------

void LiengScreen::update(float dt) {
    updateSpinnerTimer(dt);
    if (roomCountdown_ > 0) {
        roomCountdown_ -= dt;
        // Clamped so that a long frame cannot show a negative number. The cast cuts the fraction:
        // 4.9 seconds left reads "4".
        countdownLabel_->setString(std::to_string(static_cast<int>(std::max(roomCountdown_, 0.0f))));
    }
    // Also turns the -1 given to setSpriteRoom into 0, with the label kept hidden.
    if (roomCountdown_ <= 0) {
        roomCountdown_ = 0;
        countdownLabel_->setVisible(false);
    }
    GameTransition::getInstance()->consumeResponseFor(this);
}

// Returns true when the code was handled, false for a null or unknown one. A missing object is
// replaced by an empty one because the handlers take it by reference.
bool LiengScreen::onUpdateResponseQueue(const char* cmd, std::shared_ptr<connection_object> obj) {
    if (!cmd) return false;
    if (!obj) obj = std::make_shared<connection_object>();
    // The shared handler goes first, so a code it accepts does not reach the list below.
    if (handleCommonResponse(cmd, obj)) return true;
    const std::string code = cmd;
    // Accepted without any effect on the table.
    if (code == "3m") return true;
    if (code == "40") {
        onRoomState(*obj);
    } else if (code == "1") {
        createPlayer(*obj->getObject("position"), true);
    } else if (code == "pe") {
        onPlayerLeave(*obj);
    } else if (code == "4a") {
        onDeal(*obj);
    } else if (code == "4b") {
        onAction(*obj, LiengPlayerAvatar::RAISE);
    } else if (code == "4c") {
        onAction(*obj, LiengPlayerAvatar::CALL);
    } else if (code == "4d") {
        onAction(*obj, LiengPlayerAvatar::FOLD);
    } else if (code == "4z") {
        onRestart(*obj);
    } else if (code == "3n") {
        setSpriteRoom(2, static_cast<float>(game_config::STARTGAMECOUNTDOWNSECONDS));
    } else if (code == "$") {
        onReceipts(*obj);
    } else if (code == "er") {
        onError(*obj);
    } else {
        return false;
    }
    return true;
}

// ---- Responses --------------------------------------------------------------------------------------------

void LiengScreen::onRoomState(const connection_object& obj) {
    const int32_t stakes = obj.getObject("roomData")->getInt("roomStakes");
    setRoomInfo(room_info::gameType, stakes, room_info::roomNumber);
    setRotating(false);
    setMarquee(false);
    bets_.setStakes(stakes);
    LiengConfig::__ROOM_STAKES__ = stakes;
    const int state = obj.getInt("state");
    room_info::roomState = state;

    const auto players = obj.getObjectArray("players");
    if (state == WAITING) {
        const auto positions = obj.getObjectArray("positions");
        // One player alone gets the waiting text without a countdown.
        if (positions->size() == 1) setSpriteRoom(1, -1);
        for (const auto& entry : *positions) createPlayer(*entry, true);
    } else if (state == PLAYING) {
        // Everyone is seated before any place is read. A place worked out halfway through could
        // change with the next arrival, and cards and bets would land on the wrong layer.
        for (const auto& entry : *players) createPlayer(*entry->getObject("position"), true);
        resetPositionUser();
        bets_.startRoomState();
        for (const auto& entry : *players) {
            const int position = entry->getObject("position")->getInt("position");
            const int place = getIndexFromPosition(position);
            if (!validPosition(position) || place < 0) continue;
            // The bet drawn further down is the value bets_ returns, not the raw number in the
            // message.
            const int32_t bet = bets_.addPlayerBet(position, entry->getInt("betAmount"));
            const std::string cards = *entry->getString("onHandCards");
            // Only the own hand is shown face up, at place 0. Any other player, or an own entry
            // without cards, gets the face-down cards.
            if (!cards.empty() && isOwnTurn(position)) {
                cardCommon_->showReconnect(cards, 0);
                const std::vector<int> ids = lieng_hand::fromWire(cards);
                ownCards_.insert(ownCards_.end(), ids.begin(), ids.end());
                labelHand(ids, 0, true);
            } else {
                distribute_->showLayerCardUp(place);
            }
            LiengPlayerAvatar* avatar = placeLayer(place);
            avatar->showUserMoney(bet);
            // The number from the message is used directly as a Decision: 2 shows the call image,
            // and a value such as 0 hides the image.
            avatar->showUserDecision(entry->getInt("action"));
        }
        showPot();
        if (obj.containsKey("countdown")) {
            const auto countdown = obj.getObject("countdown");
            const int position = countdown->getInt("position");
            setUserFight(position, static_cast<float>(countdown->getInt("seconds")));
            controlOptionMenu(isOwnTurn(position));
        }
    } else if (state == FINISHING) {
        for (const auto& entry : *players) createPlayer(*entry->getObject("position"), true);
    }
    resetPositionUser();
}

void LiengScreen::onPlayerLeave(const connection_object& obj) {
    const int position = obj.getInt("position");
    if (!validPosition(position)) return;
    if (seatAt(position)) {
        removeSeat(position);
        // Tested before the erase below, so the size still includes the leaver: with arrival_ {0,
        // 3} and 3 leaving, the size is 2 and one player remains.
        if (arrival_.size() == 2) setSpriteRoom(1, -1);
    }
    arrival_.erase(std::remove(arrival_.begin(), arrival_.end(), position), arrival_.end());
    resetPositionUser();
}

void LiengScreen::onDeal(const connection_object& obj) {
    AudioManager::getInstance()->playSound(SoundName::SOUND_DEAL_3, false);
    setSpriteRoom(-1, -1);
    ++matchSteps_;
    // Both counters are copied for the delayed steps: restarts_ tells whether the table was
    // cleared since, matchSteps_ whether a later deal, action or restart came in.
    const unsigned dealStep = matchSteps_;
    const unsigned restart = restarts_;

    bets_.deal(arrival_);
    std::vector<int> places;
    for (int position : arrival_) {
        const int place = getIndexFromPosition(position);
        if (place < 0) continue;
        places.push_back(place);
        // The place is fixed now, but the bet is read when the step runs, so an action that
        // arrives during the delay shows its newer amount.
        runAction(engine::Sequence::create(engine::DelayTime::create(kDealStepDelay),
                                           engine::CallFunc::create([this, position, place, restart] {
                                               if (restart != restarts_) return;
                                               placeLayer(place)->showUserMoney(bets_.bet(position));
                                           })));
    }
    distribute_->start(places);

    const std::string cards = *obj.getString("cards");
    cardCommon_->showAnimationCardInHand(cards);
    const std::vector<int> ids = lieng_hand::fromWire(cards);
    // Appends to the list; reset() is what empties it.
    ownCards_.insert(ownCards_.end(), ids.begin(), ids.end());

    const int next = obj.getInt("nextPosition");
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kDealStepDelay), engine::CallFunc::create([this, ids, next, dealStep, restart] {
            if (restart != restarts_) return;
            showPot();
            // Skips the first turn if the match has moved on. Say the deal made matchSteps_ 5 and
            // an action within the delay made it 6: that action has already set the turn, and this
            // step would hand it back to the first player.
            if (dealStep == matchSteps_) {
                controlOptionMenu(isOwnTurn(next));
                setUserFight(next, static_cast<float>(config_lieng::TURNSECONDS));
            }
            // A spectator has no hand at place 0 to label.
            if (seated()) labelHand(ids, 0, false);
        })));
}

void LiengScreen::onAction(const connection_object& obj, int decision) {
    ++matchSteps_;
    if (decision != LiengPlayerAvatar::FOLD) AudioManager::getInstance()->playSound(SoundName::KOIN_OUT, false);
    const int position = obj.getInt("position");
    const int next = obj.getInt("nextPosition");
    // Stays null for a position off the table or without a place. The bet and the decision are
    // then skipped, but the turn still passes to the next player.
    LiengPlayerAvatar* avatar = validPosition(position) ? placeLayer(getIndexFromPosition(position)) : nullptr;
    if (!avatar) engine::log("Lieng: the action of position %d is not shown, nobody sits there", position);
    if (avatar) avatar->showUserDecision(decision);
    // The player who acted comes first and the next one second. In the reverse order, the call for
    // the one who acted would clear myTurn_ just after it was set for the own turn.
    setUserFight(position, 0);
    setUserFight(next, static_cast<float>(config_lieng::TURNSECONDS));
    controlOptionMenu(isOwnTurn(next));
    // Has to follow controlOptionMenu, which makes the raise button visible again.
    if (obj.getBool("raiseDisabled")) raiseButton_->setVisible(false);

    if (avatar) {
        const int32_t bet = obj.getInt("betAmount");
        if (decision == LiengPlayerAvatar::FOLD) {
            // A fold is recorded in bets_, while the bet text and the pot on screen stay as they
            // were.
            bets_.fold(position, bet);
        } else {
            bets_.raiseOrCall(position, bet);
            avatar->showUserMoney(bets_.bet(position));
            showPot();
        }
    }
    // Handled last, so the closing bet is already in the pot and onFinish can hide the menu that
    // the lines above may have opened.
    if (obj.containsKey("finish")) onFinish(*obj.getObject("finish"));
}

void LiengScreen::onFinish(const connection_object& finish) {
    updateCountMatch();
    for (UserInfo* seat : seats_)
        if (seat) seat->setTimerUser(-1);
    optionLayer_->setVisible(false);
    betLayer_->setVisible(false);
    const auto hands = finish.getObjectArray("hands");
    for (const auto& hand : *hands) {
        const int position = hand->getInt("position");
        const int place = getIndexFromPosition(position);
        const std::string cards = *hand->getString("cards");
        const std::vector<int> ids = lieng_hand::fromWire(cards);
        // A hand with too few cards is not revealed, and its face-down cards stay as they are.
        if (ids.size() < static_cast<std::size_t>(lieng_hand::kHandSize) || place < 0) continue;
        // The own cards already lie face up since the deal or the rejoin, so they get only their
        // label and are not drawn a second time.
        const bool ownShown = place == 0 && isOwnTurn(position);
        if (!ownShown) cardCommon_->showReconnect(cards, place);
        distribute_->hideLayerCardUp(place);
        labelHand(ids, place, false);
    }
}

void LiengScreen::onRestart(const connection_object& obj) {
    // Clears the old seats and own index first; the loop below then rebuilds both, with arrival_
    // following the order of the list.
    reset();
    const auto positions = obj.getObjectArray("positions");
    for (const auto& entry : *positions) createPlayer(*entry, true);
    if (positions->size() == 1) setSpriteRoom(1, -1);
}

void LiengScreen::onReceipts(const connection_object& obj) {
    // A spectator hears one general sound. A seated player instead gets a win or loss sound from
    // the own receipt below, where an amount of 0 counts as a loss.
    if (!seated()) AudioManager::getInstance()->playSound(SoundName::WIN, false);
    for (const table_receipts::Receipt& receipt : table_receipts::read(obj)) {
        const int userId = receipt.userId;
        const int64_t gold = receipt.gold;
        const int64_t amount = receipt.goldAmount;
        if (userId == user_info::userId) {
            // Updated even when no playing seat is found for the player; onConfirmRaise later
            // passes this value to bets_.
            user_info::gold = gold;
            AudioManager::getInstance()->playSound(amount < 1 ? SoundName::THUA_FINISH : SoundName::THANG_FINISH,
                                                   false);
        }
        int found = -1;
        // Receipts name a user id rather than a position, so the seats are searched, and only
        // seats marked as playing count.
        for (int position = 0; position < kSeats; ++position) {
            UserInfo* seat = seatAt(position);
            if (seat && seat->getIsPlaying() && seat->getUserId() == userId) found = position;
        }
        if (found < 0) continue;
        // The seat takes the new total and the place layer the change: gold 1500 with goldAmount
        // 500 sets the seat to 1500 and shows "+500".
        seatAt(found)->updateMoney(gold);
        if (LiengPlayerAvatar* avatar = placeLayer(getIndexFromPosition(found))) avatar->showGoldRs(amount);
    }
}

void LiengScreen::onError(const connection_object& obj) {
    const std::string message = *obj.getString("errorMessage");
    if (!message.empty()) Toast::getInstance()->toast(message.c_str(), kErrorToastSeconds, false);
}

// ---- Betting controls -------------------------------------------------------------------------------------

void LiengScreen::onRaiseButton() {
    // Prepares the raise before the label reads chosenRaise(), and the slider goes back to 0 so
    // that an earlier choice does not remain on it.
    bets_.openRaise();
    slider_->setPercent(0);
    amountLabel_->setString(std::to_string(bets_.chosenRaise()));
    betLayer_->setVisible(true);
}

void LiengScreen::onSlider() {
    bets_.slideRaise(slider_->getPercent());
    amountLabel_->setString(std::to_string(bets_.chosenRaise()));
}

void LiengScreen::onConfirmRaise() {
    // bets_ weighs the chosen raise against the player's gold and may answer that it is not a
    // raise, in which case a plain call is sent. The bet on the table changes only when the action
    // comes back through onAction.
    const lieng_bets::Confirm confirm = bets_.confirm(user_info::gold);
    if (confirm.raise)
        LiengNet::sendRaise(confirm.amount);
    else
        LiengNet::sendCall();
    betLayer_->setVisible(false);
}
