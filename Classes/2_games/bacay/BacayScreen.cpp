/*
 * Runs the Ba cây table: every frame asks GameTransition for responses, and onUpdateResponseQueue
 * hands each to the method for its command code. Those methods update the seats, positions_ and
 * the BaCayConfig globals, then show the change through the avatars, the card layer and the deal
 * layer. Most calls depend on the place computed from positions_, so players have to be seated
 * before anything is drawn for them. A round ends in reset, which raises rounds_ so that delayed
 * callbacks of the old round do nothing.
 */
#include "2_games/bacay/BacayScreen.h"

#include <algorithm>
#include <string>

#include "5_services/AudioManager.h"
#include "5_services/ConstString.h"
#include "5_services/dialogs/DialogFactory.h"
#include "4_net/GameTransition.h"
#include "5_services/SoundName.h"
#include "5_services/dialogs/Toast.h"
#include "5_services/Utils.h"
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
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"
#include "2_games/bacay/BCCardCommon.h"
#include "2_games/bacay/BCPlayerAvatar.h"
#include "2_games/bacay/BaCayConfig.h"
#include "2_games/bacay/BaCayNet.h"
#include "2_games/bacay/BacayPlaces.h"
#include "2_games/bacay/BacayPoints.h"
#include "2_games/bacay/DistributeBCCard.h"
#include "6_state/game_timing_config.h"
#include "6_state/room_info.h"
#include "6_state/user_info.h"
#include "7_wire/connection_object.h"
#include "3_table/card_code.h"
#include "3_table/seat/UserInfo.h"
#include "3_table/table_widgets.h"

namespace {

constexpr int kSeats = bacay_places::kPlaces;
constexpr int kDealZ = 3;
constexpr int kCardsZ = 4;
// Above the dealt cards but below the side-bet button and the bet layer, which therefore stay
// clear while the table is dimmed.
constexpr int kDimZ = 5;
constexpr int kAvatarZ = 5;
constexpr int kBoderZ = 6;
constexpr int kBetZ = 60;
constexpr int kRoomSpriteZ = 90;
constexpr int kNoticeZ = 99;
constexpr float kToastSeconds = 1.0f;
// The length of the card phase when the deal arrives live. A player joining in the middle gets the
// remaining time from the room state instead.
constexpr float kDealSeconds = 10.0f;
constexpr float kFinishSeconds = 4.0f;
constexpr float kMasterDelay = 1.2f;
// How long the own hand stays locked after the deal starts, so that it can't be tapped while the
// cards are still on their way.
constexpr float kOwnHandDelay = 0.6f;
constexpr float kRevealDelay = 0.5f;
const engine::Color3B kTitleColour(234, 197, 71);

enum RoomState { WAITING = 1, PLAYING = 3, FINISHING = 4 };

std::string text(const char* key) { return ConstString::getInstance()->getString(key); }

void toast(const std::string& message, bool backdrop) {
    Toast::getInstance()->toast(message.c_str(), kToastSeconds, backdrop);
}

// The own cards as the table keeps them: the valid codes only, at most three.
std::string ownCards(const std::string& wire) {
    // One character stands for one card, so the length of this string is the number of cards.
    // openOwnHand and onOwnHandTap rely on that when they ask for exactly three.
    return encode_card::codes(decode_card::list(wire, bacay_points::kHandSize));
}

}  // namespace

// ---- Creation ---------------------------------------------------------------------------------------------

engine::Scene* BacayScreen::createScene() {
    engine::Scene* scene = engine::Scene::create();
    BacayScreen* layer = create();
    // The caller gets either a scene with its layer or null, not an empty scene.
    if (!scene || !layer) return nullptr;
    scene->setName(kSceneName);
    scene->addChild(layer);
    return scene;
}

BacayScreen* BacayScreen::create() { return engine::createAutoreleased<BacayScreen>(); }

// Builds the table in a fixed order: the geometry before initUI, because the avatars and the own
// hand copy their points on creation, and the frame update last, so no response meets a half-built
// screen. The bet layer is missing here; it needs the stake and comes with the room state.
bool BacayScreen::init() {
    if (!GameBaseScreen::init()) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    dim_ = table_widgets::dimBackdrop(window);
    dim_->setName("bcDim");
    dim_->setVisible(false);
    addChild(dim_, kDimZ);
    status_.build(this, kRoomSpriteZ);
    initBaCayConfig();
    initUI();
    scheduleUpdate();
    return true;
}

void BacayScreen::initBaCayConfig() {
    BaCayConfig::initGeometry(engine::Director::getInstance()->getWinSize());
    // These globals outlive the screen. Without clearing them, the own seat, banker and cards of
    // an earlier table would still be in force when the first player is created here.
    BaCayConfig::__MY_INDEX__ = -1;
    BaCayConfig::__MASTER_INDEX__ = -1;
    BaCayConfig::__MY_CARDS__.clear();
}

void BacayScreen::initUI() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    cardCommon_ = BCCardCommon::createBCCardCommon();
    cardCommon_->setName("bcCardLayer");
    addChild(cardCommon_, kCardsZ);

    boderButton_ = engine::ui::Button::create("button1.png", "", "button1_dis.png",
                                              engine::ui::Widget::TextureResType::PLIST);
    boderButton_->setTitleFontName(game_config::__GAMEFONT_TTF__);
    boderButton_->setTitleFontSize(28);
    boderButton_->setTitleColor(kTitleColour);
    boderButton_->setTitleText(text("BODER_BET"));
    boderButton_->setName("btnBoderBet");
    boderButton_->setVisible(false);
    const engine::Size button = boderButton_->getContentSize();
    boderButton_->setPosition(engine::Vec2(window.width - 0.6f * button.width, 0.6f * button.height));
    addChild(boderButton_, kBoderZ);
    table_widgets::onRelease(boderButton_, [this] { onBoderButton(); });

    distribute_ = DistributeBCCard::createDistributeCard();
    distribute_->setName("bcDeal");
    addChild(distribute_, kDealZ);

    // The avatars are indexed by display place, not by server position. When the seating changes
    // they stay where they are, and avatarOf finds the one that now belongs to a position.
    for (int place = 0; place < kSeats; ++place) {
        BCPlayerAvatar* avatar = BCPlayerAvatar::createPlayerAvatar(place);
        avatar->setName("bcPlace" + std::to_string(place));
        addChild(avatar, kAvatarZ);
        avatars_[static_cast<std::size_t>(place)] = avatar;
    }

    const engine::Size card = game_config::__CARD_SIZE__;
    ownHand_ = engine::ui::Layout::create();
    // An empty touch area over the own three cards. It stays deaf until openOwnHand enables it,
    // and it sits at the card point of place 0, where a seated player's own cards lie.
    ownHand_->setContentSize(engine::Size(2.6f * card.width, card.height));
    ownHand_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    ownHand_->setPosition(BaCayConfig::__POSITION_MIDDLE_DEALCARD__[0]);
    ownHand_->setName("ownHand");
    ownHand_->setTouchEnabled(false);
    addChild(ownHand_, kDealZ);
    table_widgets::onRelease(ownHand_, [this] { onOwnHandTap(); });
}

void BacayScreen::createBetLayer() {
    // Each room state builds the layer anew for its stake. The old one has to go first, or two
    // sets of bet controls would lie on top of each other.
    if (betLayer_) betLayer_->removeFromParent();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    currentBet_ = BaCayConfig::__ROOM_STAKES__;
    betLayer_ = engine::Node::create();
    betLayer_->setContentSize(window);
    betLayer_->setName("betLayer");
    betLayer_->setVisible(false);
    addChild(betLayer_, kBetZ);

    auto* bet = engine::ui::Button::create("button1.png", "", "", engine::ui::Widget::TextureResType::PLIST);
    bet->setTitleFontName(game_config::__GAMEFONT_TTF__);
    bet->setTitleFontSize(30);
    bet->setTitleColor(kTitleColour);
    bet->setTitleText("CƯỢC");
    bet->setName("btnBet");
    const engine::Size button = bet->getContentSize();
    bet->setPosition(engine::Vec2(window.width - button.width, 0.65f * button.height));
    betLayer_->addChild(bet, 1);
    // Sends the bet as the slider left it. The layer isn't hidden here but in onUserBet, when the
    // server's echo names the own position.
    table_widgets::onRelease(bet, [this] { BaCayNet::sendBet(currentBet_); });

    slider_ = engine::ui::Slider::create("bg_slide.png", "tay_nam.png", engine::ui::Widget::TextureResType::PLIST);
    slider_->loadProgressBarTexture("slide.png", engine::ui::Widget::TextureResType::PLIST);
    slider_->setRotation(-90);
    // The slider is turned upright, so its width is now its height on screen, and half of it
    // separates the centre from either end.
    const float half = slider_->getContentSize().width / 2;
    slider_->setPosition(engine::Vec2(bet->getPositionX(), bet->getPositionY() + button.height / 2 + 30 + half));
    slider_->setName("betSlider");
    slider_->addEventListener([this](engine::Ref*, engine::ui::Slider::EventType type) {
        if (type == engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED) onSlider();
    });
    betLayer_->addChild(slider_, 1);

    amountLabel_ = engine::Label::createWithBMFont(game_config::__COIN_PLUS_FONT__,
                                                   Utils::checkDisplayMoney(currentBet_));
    amountLabel_->setPosition(slider_->getPositionX(), slider_->getPositionY() + half + 30);
    amountLabel_->setName("betAmount");
    betLayer_->addChild(amountLabel_, 1);
}

void BacayScreen::onSlider() {
    // At 37 percent with a stake of 100 the bet is 2 x 3 x 100 = 600. Only the choice is kept
    // here; no request goes out until the bet button is released.
    currentBet_ = bacay_bets::betForSlider(slider_->getPercent(), BaCayConfig::__ROOM_STAKES__);
    amountLabel_->setString(Utils::checkDisplayMoney(currentBet_));
}

// ---- Seats ------------------------------------------------------------------------------------------------

bool BacayScreen::validPosition(int position) {
    if (bacay_places::validPosition(position)) return true;
    engine::log("Ba cay: position %d dropped, not a seat of the table", position);
    return false;
}

UserInfo* BacayScreen::seatAt(int position) const { return seats_.at(position); }

BCPlayerAvatar* BacayScreen::avatarAt(int place) const {
    if (!bacay_places::validPosition(place)) return nullptr;
    return avatars_[static_cast<std::size_t>(place)];
}

BCPlayerAvatar* BacayScreen::avatarOf(int position) const {
    // An empty seat gives null, as does a position without a place, so callers have to test the
    // result before using it.
    if (!seatAt(position)) return nullptr;
    return avatarAt(getIndexFromPosition(position));
}

std::vector<int> BacayScreen::arrangePos() const {
    return bacay_places::arrange(BaCayConfig::__MY_INDEX__, positions_);
}

// Depends on the own position and on all of positions_. A place is valid only until someone
// arrives or leaves, so it is asked for afresh instead of being stored.
int BacayScreen::getIndexFromPosition(int position) const {
    return bacay_places::placeOf(position, BaCayConfig::__MY_INDEX__, positions_);
}

// With nobody seated here and no banker known, both indexes are -1 and would match. Calls that ask
// about __MY_INDEX__ therefore test seated() first.
bool BacayScreen::isBanker(int position) const { return position == BaCayConfig::__MASTER_INDEX__; }

void BacayScreen::markBanker() {
    // Clearing all seats before marking one keeps the previous banker from staying marked beside
    // the new one.
    for (UserInfo* seat : seats_.occupied()) seat->becomeSuperlize(false);
    if (UserInfo* banker = seatAt(BaCayConfig::__MASTER_INDEX__)) banker->becomeSuperlize(true);
}

void BacayScreen::resetPositionUser() {
    // Moves every seat, not just the changed one, because the place tables differ with the number
    // of players: a lone opponent sits at place 4, two opponents at 3 and 4.
    for (int position : positions_) {
        UserInfo* seat = seatAt(position);
        const int place = getIndexFromPosition(position);
        if (seat && place >= 0) seat->setPosition(BaCayConfig::__POSITION__[static_cast<std::size_t>(place)]);
    }
}

void BacayScreen::takeFromSeat(int position, int64_t amount) {
    // Changes only the gold shown at the seat. The true balance comes later with the receipts and
    // replaces this figure in onDola.
    if (UserInfo* seat = seatAt(position)) seat->setGold(seat->getGold() - amount);
}

void BacayScreen::createPlayer(const connection_object& player, bool playing) {
    const int position = player.getInt("position");
    if (!validPosition(position)) return;
    const int userId = player.getInt("userid");
    UserInfo* seat = UserInfo::fromPlayerObject(player);
    if (!seat) return;
    // Has to be set before resetPositionUser below: the own index decides whether the seats are
    // laid out around the player or by arrival.
    if (userId == user_info::userId) BaCayConfig::__MY_INDEX__ = position;
    // A second seat for a seated position replaces the first.
    seats_.seat(position, seat);
    seat->setIsPlaying(playing);
    seat->setName("seat" + std::to_string(position));
    addChild(seat, 1);
    markBanker();
    // positions_ keeps the arrival order without duplicates. A player seated again at a listed
    // position keeps the old rank in it, so the others don't change places.
    if (std::find(positions_.begin(), positions_.end(), position) == positions_.end()) positions_.push_back(position);
    resetPositionUser();
}

// Takes the player out of both seats_ and positions_, which have to agree, and lays out the rest
// again. If the own player leaves, the index turns to -1 and the remaining seats take the
// watcher's layout.
void BacayScreen::onPlayerLeave(const connection_object& obj) {
    const int position = obj.getInt("position");
    if (!validPosition(position)) return;
    seats_.remove(position);
    positions_.erase(std::remove(positions_.begin(), positions_.end(), position), positions_.end());
    if (position == BaCayConfig::__MY_INDEX__) BaCayConfig::__MY_INDEX__ = -1;
    resetPositionUser();
    if (positions_.size() == 1) setSpriteRoom(1, -1);
}

// ---- Frame and responses ----------------------------------------------------------------------------------

void BacayScreen::setSpriteRoom(int type, float seconds) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    status_.show(type, seconds, window.width / 2, window.height / 2 + 40, 5);
}

void BacayScreen::update(float dt) {
    updateSpinnerTimer(dt);
    status_.tick(dt);
    GameTransition::getInstance()->consumeResponseFor(this);
}

bool BacayScreen::onUpdateResponseQueue(const char* cmd, std::shared_ptr<connection_object> obj) {
    if (!cmd) return false;
    // A message without a body gets an empty one, so the handlers below can use the object without
    // testing it.
    if (!obj) obj = std::make_shared<connection_object>();
    if (handleCommonResponse(cmd, obj)) return true;
    const std::string code = cmd;
    const connection_object& o = *obj;
    if (code == "er") {
        onError(o);
    } else if (code == "am") {
        onNotice(o);
    } else if (code == "30") {
        onRoomState(o);
    } else if (code == "3a") {
        setSpriteRoom(-1, -1);
    } else if (code == "3b") {
        onBCBet(o.getByte("3cay"));
    } else if (code == "3c") {
        onUserBet(o);
    } else if (code == "3f") {
        onSelectMaster(o);
    } else if (code == "3d") {
        onNewMaster(o);
    } else if (code == "3e") {
        // The cards are stored before the deal starts, because openOwnHand, called from there
        // after a delay, unlocks the hand only if three are known.
        BaCayConfig::__MY_CARDS__ = ownCards(*o.getString("onHandCards"));
        onBCDealCard(kDealSeconds);
    } else if (code == "3g" || code == "3j") {
        const int position = o.getInt("position");
        const bool all = code == "3g";
        // Once the whole own hand is shown to the table, there is nothing left to tap, so the hand
        // is locked and its turn button hidden.
        if (all && BaCayConfig::seated() && position == BaCayConfig::__MY_INDEX__) openOwnHand(false);
        onBCRevealCard(position, *o.getString("cards"), all);
        AudioManager::getInstance()->playSound(SoundName::CARD_FLIP, false);
    } else if (code == "3h") {
        onFinish(o);
    } else if (code == "3i") {
        onRestart(o);
    } else if (code == "3k") {
        onInvite(o);
    } else if (code == "3l") {
        onReply(o);
    } else if (code == "3p") {
        onChicken(o.getByte("3cay"));
    } else if (code == "1") {
        // The field named "position" holds the whole player object, which in turn has its own
        // number under the same name.
        createPlayer(*o.getObject("position"), true);
    } else if (code == "pe") {
        onPlayerLeave(o);
    } else if (code == "3n") {
        setSpriteRoom(2, static_cast<float>(game_config::STARTGAMECOUNTDOWNSECONDS));
    } else if (code == "3m") {
    } else if (code == "$") {
        onDola(o);
    } else {
        // Tells the caller that the code belongs neither to the common responses nor to this game.
        return false;
    }
    return true;
}

void BacayScreen::onError(const connection_object& obj) { toast(*obj.getString("errorMessage"), true); }

void BacayScreen::onNotice(const connection_object& obj) {
    auto close = [](DialogFactory* dialog, std::string) { dialog->remove(); };
    auto* dialog = new DialogFactory(this, kNoticeZ, false, text("NOTIFYCATION"), *obj.getString("errorMessage"), 0,
                                     close, close);
    dialog->show();
}

// ---- Room state -------------------------------------------------------------------------------------------

void BacayScreen::onRoomState(const connection_object& obj) {
    const int64_t stakes = obj.getObject("roomData")->getInt("roomStakes");
    setRoomInfo(room_info::gameType, stakes, room_info::roomNumber);
    setRotating(false);
    setMarquee(false);
    const int state = obj.getInt("state");
    room_info::roomState = state;
    BaCayConfig::__ROOM_STAKES__ = stakes;
    // Has to follow the stake, which it copies into the current bet and the amount label.
    createBetLayer();
    // Read before the players, since createPlayer marks the banker and the bets below are skipped
    // for that seat.
    if (obj.containsKey("chuongPosition")) BaCayConfig::__MASTER_INDEX__ = obj.getInt("chuongPosition");

    const auto players = obj.getObjectArray("players");
    if (state == WAITING) {
        const auto positions = obj.getObjectArray("positions");
        for (const auto& entry : *positions) createPlayer(*entry, true);
        if (positions->size() == 1) setSpriteRoom(1, -1);
    } else if (state == PLAYING) {
        // Seats everyone before the next loop draws anything. In a single loop the first bets and
        // cards would land on places computed for a smaller table.
        for (const auto& entry : *players) createPlayer(*entry->getObject("position"), true);
        const float drawSeconds = static_cast<float>(obj.getInt("selectChuongCountdown"));
        const unsigned round = rounds_;
        for (const auto& entry : *players) {
            const int position = entry->getObject("position")->getInt("position");
            if (!seatAt(position)) continue;
            const int place = getIndexFromPosition(position);
            const int64_t bet = entry->getInt("betAmount");
            if (bet > 0) {
                if (!isBanker(position)) {
                    avatarAt(place)->showUserMoney(bet);
                    // The result is ignored on purpose: the gold is left as the snapshot gave it,
                    // and only the amount is recorded. After a recorded 400, an echo of 600 then
                    // takes just 200.
                    takings_.takeBet(position, bet);
                }
                const bool seatedPlayer = BaCayConfig::seated() && !isBanker(BaCayConfig::__MY_INDEX__);
                if (seatedPlayer) betLayer_->setVisible(true);
                cardCommon_->setChickenContribute(0);
                if (BaCayConfig::seated()) cardCommon_->showGiveChickenEnd(true);
            }
            const std::string hand = *entry->getString("onHandCards");
            if (!hand.empty()) BaCayConfig::__MY_CARDS__ = ownCards(hand);
            const std::string draw = *entry->getString("selectChuongCards");
            if (!draw.empty()) {
                cardCommon_->dealMasterCard(place, draw, drawSeconds);
                AudioManager::getInstance()->playSound(SoundName::DEAL_CARD, false);
            }
            const std::string shown = *entry->getString("revealedCards");
            if (!shown.empty()) {
                // Waits half a second so that a deal started further down, by
                // dealCardToFinishCountdown, has already laid out the backs that the reveal takes
                // away.
                runAction(engine::Sequence::create(
                    engine::DelayTime::create(kRevealDelay), engine::CallFunc::create([this, position, shown, round] {
                        // The action isn't stopped by reset. If the round has changed meanwhile,
                        // the cards belong to a finished hand and are dropped.
                        if (round != rounds_) return;
                        for (char c : shown) onBCRevealCard(position, std::string(1, c), false);
                    })));
            }
        }
    } else if (state == FINISHING) {
        for (const auto& entry : *players) createPlayer(*entry->getObject("position"), true);
    }

    // The phases come after the loops because they go through positions_, which has to be complete
    // by now. The value is the time still left, not the full length of the phase.
    if (obj.containsKey("betCountdown")) onBCBet(obj.getInt("betCountdown"));
    if (obj.containsKey("dealCardToFinishCountdown"))
        onBCDealCard(static_cast<float>(obj.getInt("dealCardToFinishCountdown")));
    if (obj.containsKey("selectChuongCountdown"))
        onBCSelectMaster(static_cast<float>(obj.getInt("selectChuongCountdown")));
    if (obj.containsKey("finishedToRestartCountDown"))
        onBCFinish(static_cast<float>(obj.getInt("finishedToRestartCountDown")));
    resetPositionUser();
    markBanker();
}

// ---- Betting ----------------------------------------------------------------------------------------------

void BacayScreen::onBCBet(int seconds) {
    AudioManager::getInstance()->playSound(SoundName::CLOCK, false);
    setTimeRound(static_cast<float>(seconds), text("BET_ACTION"), true);
    const int64_t stake = BaCayConfig::__ROOM_STAKES__;
    for (int position : positions_) {
        if (isBanker(position) || !seatAt(position)) continue;
        if (BCPlayerAvatar* avatar = avatarOf(position)) avatar->showUserMoney(stake);
        // takeBet returns only what is still owed. With a stake of 100, a seat that has nothing
        // recorded loses 100, while one already recorded with 400 loses nothing.
        takeFromSeat(position, takings_.takeBet(position, stake));
    }
    const bool seated = BaCayConfig::seated();
    // Watchers and the banker don't bet, so the slider isn't shown to them. The pointer is null
    // until the first room state has arrived.
    if (seated && !isBanker(BaCayConfig::__MY_INDEX__) && betLayer_) betLayer_->setVisible(true);
    cardCommon_->setChickenContribute(0);
    if (seated) cardCommon_->showGiveChickenEnd(true);
}

// Handles the server's echo of a bet. The amount is the seat's whole bet, not an increase, so it
// is shown as it is and takeBet works out the rest to deduct.
void BacayScreen::onUserBet(const connection_object& obj) {
    AudioManager::getInstance()->playSound(SoundName::KOIN_OUT, false);
    const int position = obj.getInt("position");
    if (!validPosition(position)) return;
    if (!seatAt(position)) {
        engine::log("Ba cay: a bet of position %d, where nobody sits, was ignored", position);
        return;
    }
    const int64_t amount = obj.getInt("amount");
    const bool own = BaCayConfig::seated() && position == BaCayConfig::__MY_INDEX__;
    if (own && betLayer_) betLayer_->setVisible(false);
    if (BCPlayerAvatar* avatar = avatarOf(position)) avatar->showUserMoney(amount);
    takeFromSeat(position, takings_.takeBet(position, amount));
    // Side bets run between players other than the banker, so they need at least three seats: the
    // banker, the own player and one more. They are offered only after the own bet is confirmed.
    if (!own || positions_.size() < 3 || isBanker(position)) return;
    dim_->setVisible(true);
    boderButton_->setVisible(true);
    for (int other : positions_)
        if (!isBanker(other) && other != position)
            if (BCPlayerAvatar* avatar = avatarOf(other)) avatar->showInviteBoder(other, true);
}

void BacayScreen::onBoderButton() {
    // The backdrop serves as the switch: if it is visible the invitations are open, and this press
    // closes both; otherwise it opens them.
    const bool show = !dim_->isVisible();
    for (int position : positions_)
        if (!isBanker(position) && position != BaCayConfig::__MY_INDEX__)
            if (BCPlayerAvatar* avatar = avatarOf(position)) avatar->showInviteBoder(position, show);
    dim_->setVisible(show);
}

void BacayScreen::onChicken(int position) {
    if (!validPosition(position)) return;
    if (!seatAt(position)) {
        engine::log("Ba cay: a chicken payment of position %d, where nobody sits, was ignored", position);
        return;
    }
    cardCommon_->showGiveChicken(getIndexFromPosition(position));
    AudioManager::getInstance()->playSound(SoundName::KOIN_OUT, false);
    seatAt(position)->becomeNomarlize(true);
    // A payment into the pot costs five stakes, 500 at a stake of 100. It bypasses takings_, so it
    // doesn't count towards the seat's bet and a later echo still deducts in full.
    takeFromSeat(position, 5 * BaCayConfig::__ROOM_STAKES__);
}

// ---- Side bets --------------------------------------------------------------------------------------------

void BacayScreen::onInvite(const connection_object& obj) {
    const int inviter = obj.getInt("inviter");
    const int invitee = obj.getInt("invitee");
    // The invitation matters only to the invited player; watchers and the other seats ignore it.
    if (!BaCayConfig::seated() || invitee != BaCayConfig::__MY_INDEX__) return;
    BCPlayerAvatar* from = avatarOf(inviter);
    if (!from) {
        engine::log("Ba cay: a side bet from position %d, where nobody sits, was ignored", inviter);
        return;
    }
    dim_->setVisible(false);
    // The own invitation buttons are withdrawn everywhere, leaving the table free for the
    // question. The accept and decline badge then appears at the inviter's avatar, which remembers
    // that seat as partner.
    for (BCPlayerAvatar* avatar : avatars_) avatar->showInviteBoder(-1, false);
    from->showReplyBoder(obj.getInt("amount"), inviter, true);
}

void BacayScreen::onReply(const connection_object& obj) {
    const int inviter = obj.getInt("inviter");
    const int invitee = obj.getInt("invitee");
    const int64_t amount = obj.getInt("amount");
    const bool accepted = obj.getBool("accepted");
    if (!BaCayConfig::seated()) return;
    const int me = BaCayConfig::__MY_INDEX__;
    // Picks the other side of the bet. With inviter 5 and invitee 2, player 2 gets 5 and player 5
    // gets 2; for anybody else the result is -1 and the message is ignored.
    const int partner = invitee == me ? inviter : inviter == me ? invitee : -1;
    if (partner < 0) return;
    BCPlayerAvatar* other = avatarOf(partner);
    if (!other) {
        engine::log("Ba cay: a side-bet answer naming position %d, where nobody sits, was ignored", partner);
        return;
    }
    dim_->setVisible(false);
    // Hides the question but keeps the partner, so this seat shows no invitation buttons again
    // before the deal clears it.
    other->showReplyBoder(amount, partner, false);
    if (!accepted) return;
    for (BCPlayerAvatar* avatar : avatars_) avatar->showInviteBoder(-1, false);
    other->showResultBoder(amount, partner, true);
}

// ---- Banker -----------------------------------------------------------------------------------------------

void BacayScreen::toastMaster(const char* textKey, int position) {
    UserInfo* banker = seatAt(position);
    // No name is available for an empty seat, so the message is skipped.
    if (banker) toast(text(textKey) + " " + banker->getNameUser(), true);
}

void BacayScreen::onBCSelectMaster(float seconds) { setTimeRound(seconds, text("SELECT_MASTER"), true); }

// Shows the cards drawn for the banker's seat, then names the winner. The winner is held in a
// local until the delay ends, so isBanker goes on answering with the former banker in the
// meantime.
void BacayScreen::onSelectMaster(const connection_object& obj) {
    onBCSelectMaster(static_cast<float>(config_3cay::SELECTCHUONGSECONDS));
    const auto hands = obj.getObjectArray("hands");  // held: a missing list is a temporary
    for (const auto& hand : *hands) {
        const int position = hand->getInt("position");
        if (!validPosition(position) || !seatAt(position)) continue;
        cardCommon_->dealMasterCard(getIndexFromPosition(position), *hand->getString("card"), 3);
        AudioManager::getInstance()->playSound(SoundName::DEAL_CARD, false);
    }
    const int banker = obj.getInt("chuongPosition");
    const unsigned round = rounds_;
    runAction(engine::Sequence::create(engine::DelayTime::create(kMasterDelay),
                                       engine::CallFunc::create([this, banker, round] {
                                           // Nothing is announced if a new round began during the
                                           // delay or if the message named no valid seat.
                                           if (round != rounds_ || !validPosition(banker)) return;
                                           BaCayConfig::__MASTER_INDEX__ = banker;
                                           markBanker();
                                           toastMaster("NEW_MASTER_BC", banker);
                                       })));
}

void BacayScreen::onNewMaster(const connection_object& obj) {
    // A message without a usable position keeps the current banker and merely draws the mark
    // again.
    if (!obj.containsKey("position") || !validPosition(obj.getInt("position"))) {
        markBanker();
        return;
    }
    const int position = obj.getInt("position");
    // Compared before the assignment below, so a message that confirms the same banker passes
    // without a toast.
    const bool changed = position != BaCayConfig::__MASTER_INDEX__;
    BaCayConfig::__MASTER_INDEX__ = position;
    markBanker();
    if (changed) toastMaster("NEW_MASTER", position);
}

// ---- Deal and reveal --------------------------------------------------------------------------------------

void BacayScreen::openOwnHand(bool open) {
    const bool threeCards = BaCayConfig::__MY_CARDS__.size() == static_cast<std::size_t>(bacay_points::kHandSize);
    ownHand_->setTouchEnabled(open && threeCards);
    cardCommon_->showTurnCardBtn(open && threeCards);
}

void BacayScreen::onBCDealCard(float seconds) {
    updateCountMatch();
    if (betLayer_) betLayer_->setVisible(false);
    dim_->setVisible(false);
    boderButton_->setVisible(false);
    // The deal ends the side-bet talks: open invitations disappear, unanswered questions are
    // hidden and the partner returns to -1. Badges of accepted bets stay visible.
    for (BCPlayerAvatar* avatar : avatars_) {
        avatar->showInviteBoder(-1, false);
        avatar->showReplyBoder(1, -1, false);
    }
    markBanker();
    setTimeRound(seconds, text("TURN_CARD"), true);
    AudioManager::getInstance()->playSound(SoundName::SOUND_DEAL_3, false);
    // The deal layer works with display places, so the positions are translated first, and any
    // without a place is left out.
    std::vector<int> places;
    for (int position : positions_) {
        const int place = getIndexFromPosition(position);
        if (place >= 0) places.push_back(place);
    }
    distribute_->start(places);
    if (BaCayConfig::seated()) {
        const unsigned round = rounds_;
        // The hand opens after 0.6 seconds and closes when the phase ends: for 10 seconds the
        // second delay is 9.4. With less than 0.6 left the second delay is 0, so the hand closes
        // right after opening.
        runAction(engine::Sequence::create(
            engine::DelayTime::create(kOwnHandDelay), engine::CallFunc::create([this, round] {
                // A restart may come before either delay has passed; the check keeps an old timer
                // from unlocking or locking the hand of the next round.
                if (round == rounds_) openOwnHand(true);
            }),
            engine::DelayTime::create(std::max(seconds - kOwnHandDelay, 0.0f)), engine::CallFunc::create([this, round] {
                if (round == rounds_) openOwnHand(false);
            })));
    }
    cardCommon_->showGiveChickenEnd(false);
}

void BacayScreen::onOwnHandTap() {
    if (BaCayConfig::__MY_CARDS__.size() != static_cast<std::size_t>(bacay_points::kHandSize)) return;
    // One tap turns the hand over; the cards are then turned on the one-by-one layer.
    openOwnHand(false);
    // Place 0 is the own seat here: the hand can be unlocked only for a seated player, and placeOf
    // puts that player at 0.
    distribute_->hideLayerCardUp(0, true);
    // Only the first card is announced to the table by this tap.
    BaCayNet::sendRevealOne(BaCayConfig::__MY_CARDS__.substr(0, 1));
    // From now until reset, onBCRevealCard ignores the own position, because the one-by-one layer
    // presents these cards and the table would show them a second time.
    oneByOne_ = true;
    cardCommon_->showOneByOneLayer(true);
}

void BacayScreen::onBCRevealCard(int position, const std::string& cards, bool all) {
    if (BaCayConfig::seated() && position == BaCayConfig::__MY_INDEX__ && oneByOne_) return;
    if (!validPosition(position)) return;
    if (!seatAt(position)) {
        engine::log("Ba cay: cards of position %d, where nobody sits, were not shown", position);
        return;
    }
    const int place = getIndexFromPosition(position);
    distribute_->hideLayerCardUp(place, all);
    // The count is read after hideLayerCardUp, so it tells how many backs remain: with two left,
    // the new card gets index 1. A full reveal passes -1 instead of an index.
    cardCommon_->showReconnect(cards, place, all ? -1 : 3 - distribute_->getCountCardUp(place));
}

// ---- Finish and restart -----------------------------------------------------------------------------------

void BacayScreen::onBCFinish(float seconds) { setTimeRound(seconds, text("FINISH_MATCH"), true); }

// Ends the hand by closing the own controls and then turning the cards nobody has shown yet. For
// the own seat these calls do nothing if the one-by-one layer was used.
void BacayScreen::onFinish(const connection_object& obj) {
    AudioManager::getInstance()->playSound(SoundName::THANG_FINISH, false);
    onBCFinish(kFinishSeconds);
    openOwnHand(false);
    if (oneByOne_) cardCommon_->showOneByOneLayer(false);
    const auto hands = obj.getObjectArray("hands");  // held: a missing list is a temporary
    for (const auto& hand : *hands) {
        const int position = hand->getInt("position");
        const std::string remain = *hand->getString("remainCards");
        // Cuts the text to three characters, as many as a hand has cards, and turns them singly so
        // that each finds its own slot. An empty text turns nothing.
        for (char c : remain.substr(0, static_cast<std::size_t>(bacay_points::kHandSize)))
            onBCRevealCard(position, std::string(1, c), false);
    }
}

// Clears the table between rounds but keeps the nodes for reuse. The players go too, so the caller
// has to seat them again. The banker's index is left alone, which lets onRestart mark the same
// seat afterwards.
void BacayScreen::reset() {
    // Delayed callbacks captured the former number and stop when they see that it differs.
    ++rounds_;
    oneByOne_ = false;
    setTimeRound(0, "", false);
    BaCayConfig::__MY_INDEX__ = -1;
    BaCayConfig::__MY_CARDS__.clear();
    // Emptied together with seats_ below; a position without a seat, or the reverse, would upset
    // the layout.
    positions_.clear();
    dim_->setVisible(false);
    boderButton_->setVisible(false);
    receipts_.fill(0);
    takings_.startRound();
    for (BCPlayerAvatar* avatar : avatars_) avatar->reset();
    seats_.clear();
    cardCommon_->reset();
    distribute_->reset();
    openOwnHand(false);
    // The slider and the label exist only after a room state has built the bet layer, hence the
    // tests.
    if (slider_) slider_->setPercent(0);
    currentBet_ = BaCayConfig::__ROOM_STAKES__;
    if (amountLabel_) amountLabel_->setString(Utils::checkDisplayMoney(currentBet_));
}

void BacayScreen::onRestart(const connection_object& obj) {
    // Has to come before the players are created, since it would otherwise remove them and forget
    // the own position again.
    reset();
    const auto positions = obj.getObjectArray("positions");
    for (const auto& entry : *positions) createPlayer(*entry, true);
    markBanker();
    if (positions->size() == 1) setSpriteRoom(1, -1);
}

// Applies the server's receipts: the new balance replaces the figure at the seat, and the amount
// rises beside it. The seat is searched by user id, because a receipt carries no position.
void BacayScreen::onDola(const connection_object& obj) {
    const auto receipts = obj.getObjectArray("receipts");  // held: a missing list is a temporary
    for (const auto& receipt : *receipts) {
        const int userId = receipt->getInt("userId");
        const int64_t gold = receipt->getLong("gold");
        const int64_t amount = receipt->getLong("goldAmount");
        // Stored even if no seat matches, so the own balance stays current for a watcher as well.
        if (userId == user_info::userId) user_info::gold = gold;
        for (int position = 0; position < kSeats; ++position) {
            UserInfo* seat = seatAt(position);
            // Empty seats and those not playing are passed over, so their receipts show nothing on
            // the table.
            if (!seat || !seat->getIsPlaying() || seat->getUserId() != userId) continue;
            int& count = receipts_[static_cast<std::size_t>(position)];
            ++count;
            seat->updateMoney(gold);
            const int place = getIndexFromPosition(position);
            // The receipts of a seat are counted over the round, and the second one, if positive,
            // is shown as money coming back from the chicken pot. A first or third receipt shows
            // only the gold change.
            if (count == 2 && amount > 0) cardCommon_->showReturnChicken(place);
            if (BCPlayerAvatar* avatar = avatarAt(place)) avatar->showGoldRs(amount);
            break;
        }
    }
}
