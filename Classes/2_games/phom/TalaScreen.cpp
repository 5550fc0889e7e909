/*
 * Turns decoded Phom messages into seats, timers, menus and card moves. Once scheduled, update()
 * asks GameTransition for responses, onUpdateResponseQueue() picks the handler by command code,
 * and the handler decodes the message and drives cardCommon. Seats, hands and occupiedPositions
 * use server positions, while cardCommon takes screen seat indexes, so handlers convert with
 * seatOf(). That conversion reads TalaConfig::__MY_INDEX__ and occupiedPositions, so players must
 * be seated before their cards are placed. Handlers for moves end in afterMove(), which plays out
 * a finish carried by the same message.
 */
#include "2_games/phom/TalaScreen.h"

#include <algorithm>
#include <cstdio>

#include "5_services/AudioManager.h"
#include "5_services/ConstString.h"
#include "5_services/dialogs/DialogFactory.h"
#include "4_net/GameTransition.h"
#include "5_services/ScreenFactory.h"
#include "5_services/SoundName.h"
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
#include "2_games/phom/CardCommon.h"
#include "2_games/phom/DistributeCard.h"
#include "2_games/phom/PlayerAvatar.h"
#include "3_table/seat/SeatMap.h"
#include "2_games/phom/TalaConfig.h"
#include "6_state/game_timing_config.h"
#include "6_state/room_info.h"
#include "6_state/user_info.h"
#include "7_wire/connection_object.h"
#include "3_table/receipts.h"
#include "3_table/seat/UserInfo.h"

namespace {

// Bounds check for the four-element arrays; a position of -1 fails it, so the lookups below answer
// "no seat" instead of indexing.
bool validPosition(int position) { return position >= 0 && position < 4; }

}  // namespace

engine::Scene* TalaScreen::createScene() { return screen_factory::createScene<TalaScreen>(); }

TalaScreen* TalaScreen::create() { return screen_factory::create<TalaScreen>(); }

bool TalaScreen::init() {
    if (!GameBaseScreen::init()) return false;
    statusSprite = engine::Sprite::create();
    statusSprite->setName("statusImage");
    statusSprite->setVisible(false);
    addChild(statusSprite);
    countdownLabel = engine::Label::createWithBMFont(game_config::__DIEM_FONT__, "");
    countdownLabel->setName("statusCountdown");
    countdownLabel->setVisible(false);
    addChild(countdownLabel);
    // The order matters from here: initUI() reads the places that initTALAConfig() computes, and
    // update() uses the status label, so scheduling comes last.
    initTALAConfig();
    initUI();
    scheduleUpdate();
    return true;
}

void TalaScreen::initTALAConfig() {
    TalaConfig::compute(engine::Director::getInstance()->getWinSize());
    for (UserInfo*& seat : seats) seat = nullptr;
}

// Children are layered by z-order: the deal layer at the default, face-down hands at 1, seat
// widgets at 2 (added in seatPlayer), the card controller at 3 and the results at 4.
void TalaScreen::initUI() {
    cardCommon = CardCommon::createCardCommon();
    addChild(cardCommon, 3);
    distributeCard = DistributeCard::createDistributeCard();
    distributeCard->setVisible(false);
    addChild(distributeCard);
    for (int position = 0; position < 4; ++position) {
        playerAvatars[position] = PlayerAvatar::createPlayerAvatar();
        playerAvatars[position]->setName("hand" + std::to_string(position));
        // Only a starting place, with the position taken as the seat index; resetPositionUser()
        // moves the hand once the seating is known.
        playerAvatars[position]->setPosition(TalaConfig::__POSITION_CARD_UP__[position]);
        addChild(playerAvatars[position], 1);
    }
    resultLayer = ResultLayer::createResultLayer();
    addChild(resultLayer, 4);
}

void TalaScreen::update(float dt) {
    updateSpinnerTimer(dt);
    if (statusSeconds > 0) {
        statusSeconds -= dt;
        // The cast drops the fraction, so 2.9 seconds left shows "2". The clamp keeps a long frame
        // from showing a negative number: 0.5 left minus a 2 second frame shows "0".
        countdownLabel->setString(std::to_string(static_cast<int>(std::max(statusSeconds, 0.0f))));
    } else {
        statusSeconds = 0;
        // Hides the number only; the status picture stays until setSpriteRoom() is called with a
        // negative index. Passing -1 seconds also ends up here on the next frame.
        countdownLabel->setVisible(false);
    }
    GameTransition::getInstance()->consumeResponseFor(this);
}

bool TalaScreen::onUpdateResponseQueue(const char* cmd, std::shared_ptr<connection_object> obj) {
    // Shared commands are handled first; the codes below are seen only if the base class did not
    // take the message.
    if (handleCommonResponse(cmd, obj)) return true;
    const std::string code = cmd ? cmd : "";
    // A message without a payload becomes an empty object, so the handlers can take a reference.
    if (!obj) obj = std::make_shared<connection_object>();
    // These are the server's codes and differ from the ones TalaNet sends: an incoming "1d" is a
    // draw, while an outgoing "1d" lays down melds.
    if (code == "10") {
        onPhomRoomState(*obj);
    } else if (code == "1a") {
        onPhomDealCards(*obj);
    } else if (code == "1d") {
        onPhomPickCard(*obj);
    } else if (code == "1e") {
        onPhomThrowCard(*obj);
    } else if (code == "1g") {
        onPhomTakeCard(*obj);
    } else if (code == "1i") {
        onPhomRevealPhoms(*obj);
    } else if (code == "1j") {
        onPhomSendCard(*obj);
    } else if (code == "1k") {
        onPhomFinish(phom_msg::finish(*obj));
    } else if (code == "1l") {
        onRestart(*obj);
    } else if (code == "1") {
        onNewPlayer(*obj);
    } else if (code == "pe") {
        onPlayerLeave(*obj);
    } else if (code == "$") {
        onDola(*obj);
    } else if (code == "3n") {
        setSpriteRoom(2, static_cast<float>(game_config::STARTGAMECOUNTDOWNSECONDS));
    } else if (code == "er") {
        showError(*obj);
    } else if (code != "3m") {
        // "3m" is accepted without any action; any other unknown code, or a null command, is
        // reported as not handled.
        return false;
    }
    return true;
}

// ---- Seats ------------------------------------------------------------------------------------------------

int TalaScreen::getIndexFromPosition(int position) const {
    return phom_seats::getIndexFromPosition(position, TalaConfig::__MY_INDEX__, occupiedPositions);
}

std::vector<int> TalaScreen::arrangePos() const {
    return phom_seats::arrangePos(TalaConfig::__MY_INDEX__, occupiedPositions);
}

// Index of the value in the list or -1: in {2, 0, 3}, 3 gives 2 and 1 gives -1.
int TalaScreen::checkIndexRoom(const std::vector<int>& list, int value) {
    const auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

int TalaScreen::seatOf(int position) const { return validPosition(position) ? getIndexFromPosition(position) : -1; }

bool TalaScreen::isMe(const UserInfo* seat) const { return seat && seat->getUserId() == user_info::userId; }

UserInfo* TalaScreen::getSeat(int position) const { return validPosition(position) ? seats[position] : nullptr; }

PlayerAvatar* TalaScreen::getPlayerAvatar(int position) const {
    return validPosition(position) ? playerAvatars[position] : nullptr;
}

std::vector<UserInfo*> TalaScreen::getTableSeats() {
    std::vector<UserInfo*> out;
    for (UserInfo* seat : seats) {
        if (seat) out.push_back(seat);
    }
    return out;
}

// Lays out the widgets again from the current seating. It must run after occupiedPositions or
// __MY_INDEX__ changes, because one player joining or leaving can shift the seat index of the
// others.
void TalaScreen::resetPositionUser() {
    for (int position : occupiedPositions) {
        const int seat = getIndexFromPosition(position);
        if (seat < 0 || seat > 3) continue;
        if (UserInfo* widget = seats[position]) {
            // The large place is for the local player only while playing; as a viewer they get an
            // ordinary seat at 0.9 scale.
            const bool mine = isMe(widget) && widget->getIsPlaying();
            widget->setPosition(mine ? TalaConfig::__MY_POSITION__ : TalaConfig::__POSITION__[seat]);
            widget->setScale(mine ? 1.0f : 0.9f);
        }
        // The hand stays indexed by server position and only its place on the screen follows the
        // seat index.
        playerAvatars[position]->setPosition(TalaConfig::__POSITION_CARD_UP__[seat]);
    }
}

// Puts the player into the table's data but does not lay out the screen, so callers seating
// several players can call resetPositionUser() once at the end. The position indexes seats
// directly and must already be 0 to 3.
UserInfo* TalaScreen::seatPlayer(const phom_msg::Player& player, bool playing) {
    const int position = player.position;
    if (player.userId == user_info::userId) TalaConfig::__MY_INDEX__ = position;
    if (seats[position]) {
        engine::log("phom: position %d seated again", position);
        seats[position]->removeFromParentAndCleanup(true);
        seats[position] = nullptr;
    }
    UserInfo* seat = UserInfo::initUserInfo(position, player.userId, player.username, player.gold, player.coin,
                                            player.avatar, player.fbId, player.fullname, player.winCount,
                                            player.loseCount);
    if (!seat) return nullptr;
    seat->setIsPlaying(playing);
    addChild(seat, 2);
    seats[position] = seat;
    // A player replacing another at the same position must not list it twice, since the size of
    // this list is also used to detect a player sitting alone.
    if (checkIndexRoom(occupiedPositions, position) < 0) occupiedPositions.push_back(position);
    return seat;
}

void TalaScreen::createPlayer(const phom_msg::Player& player, bool playing) {
    seatPlayer(player, playing);
    resetPositionUser();
}

// Viewers are not counted, so the deal animation and the pile size depend only on those who
// receive cards.
int TalaScreen::checkUserPlayInRoom() const {
    return static_cast<int>(std::count_if(std::begin(seats), std::end(seats),
                                          [](const UserInfo* seat) { return seat && seat->getIsPlaying(); }));
}

// Starts the turn timer on a seat; zero seconds stops it. An empty seat or a position outside 0 to
// 3 is ignored.
void TalaScreen::setUserFight(int position, float seconds) {
    if (UserInfo* seat = getSeat(position)) seat->setTimerUser(seconds);
}

void TalaScreen::stopRing(int position) { setUserFight(position, 0); }

// Shows status picture `index` with an optional countdown. A negative index hides the picture, and
// zero or negative seconds centre it without a running number.
void TalaScreen::setSpriteRoom(int index, float seconds) {
    static const char* const kFrames[] = {"text_bandangchoi.png", "text_chonguoichoi.png",
                                          "text_doivanmoibatdau.png", "text_vanmoibatdausau.png"};
    statusSeconds = seconds;
    statusSprite->setVisible(index >= 0);
    if (seconds >= 0) countdownLabel->setVisible(true);
    if (index >= 0 && index < 4) {
        // If the atlas lacks the frame, the sprite keeps its previous picture.
        if (engine::SpriteFrame* frame = atlas_cache::getSpriteFrame("text.plist", kFrames[index])) {
            statusSprite->setSpriteFrame(frame);
        }
    }
    const float width = engine::Director::getInstance()->getWinSize().width;
    const float y = game_config::__PLAYER_CONTENTSIZE__.height * 1.2f;
    if (seconds > 0) {
        // The picture moves 32 left of centre to make room for the number. With a width of 1280
        // and a picture 200 wide, it sits at 608 and the number at 608 + 100 + 32 = 740. The frame
        // has to be set first, because its width is used here.
        statusSprite->setPosition(width / 2 - 32, y);
        countdownLabel->setPosition(statusSprite->getPositionX() + statusSprite->getContentSize().width / 2 + 32, y + 5);
        countdownLabel->setString(std::to_string(static_cast<int>(seconds)));
    } else {
        statusSprite->setPosition(width / 2, y);
    }
}

void TalaScreen::showRankUser(int position, int rank) {
    struct RankLook {
        const char* image;
        SoundName* sound;
    };
    // Indexed by the server's rank, so the order is fixed: 0 to 3 are the ordinary places and 4 to
    // 9 the special results. A null sound means the rank is silent.
    static const RankLook kRanks[] = {
        {"nhat.png", &SoundName::WIN},  {"nhi.png", nullptr},           {"ba.png", nullptr},
        {"bet.png", &SoundName::THUA_FINISH}, {"u.png", &SoundName::WIN}, {"u_khan.png", &SoundName::WIN},
        {"u_den.png", &SoundName::WIN}, {"hoa.png", nullptr},           {"mom.png", &SoundName::THUA_FINISH},
        {"thua.png", &SoundName::THUA_FINISH},
    };
    UserInfo* seat = getSeat(position);
    if (!seat || rank < 0 || rank > 9) return;
    seat->showRankImage(kRanks[rank].image, 1.0f);
    // Every ranked seat gets its picture, but only the local player's own rank makes a sound.
    if (position == TalaConfig::__MY_INDEX__ && kRanks[rank].sound) {
        AudioManager::getInstance()->playSound(*kRanks[rank].sound, false);
    }
}

// Empties the table before it is seated again. The pile count, the status line and dolaCount are
// not touched; callers set what they need afterwards.
void TalaScreen::reset() {
    TalaConfig::__MY_INDEX__ = -1;
    TalaConfig::__TURN_TYPE__ = -1;
    occupiedPositions.clear();
    for (UserInfo*& seat : seats) {
        if (seat) seat->removeFromParentAndCleanup(true);
        seat = nullptr;
    }
    cardCommon->reset();
    for (PlayerAvatar* hand : playerAvatars) hand->reset();
}

// ---- Messages ---------------------------------------------------------------------------------------------

void TalaScreen::onPhomRoomState(const connection_object& obj) {
    const phom_msg::RoomState state = phom_msg::roomState(obj);
    // Every room state rebuilds the table from what it lists: without this a second one would seat the
    // players and lay their cards a second time.
    reset();
    setRoomInfo(room_info::gameType, state.stakes, room_info::roomNumber);
    setRotating(false);
    setMarquee(false);
    room_info::roomState = state.state;
    int playerCount = 0;
    // State 1 seats everyone as playing, state 3 restores a match in progress, and state 4 seats
    // the players without restoring cards.
    if (state.state == 1) {
        if (state.positions.size() == 1) setSpriteRoom(1, -1);
        for (const phom_msg::Player& p : state.positions) seatPlayer(p, true);
    } else if (state.state == 3) {
        nocSize = state.nocSize;
        cardCommon->setNoc(nocSize);
        // Pending players sit at the table as viewers: they count as occupied positions but not as
        // playing.
        for (const phom_msg::Player& p : state.pending) {
            UserInfo* seat = seatPlayer(p, false);
            if (seat) seat->setViewerImage("dang_xem.png");
            if (p.userId == user_info::userId) cardCommon->setViewerOnly(true);
        }
        for (const phom_msg::SeatCards& p : state.players) seatPlayer(p.player, true);
        // Runs after both groups are seated, so each occupied position except the local player's
        // shows a face-down hand.
        for (int position = 0; position < 4; ++position) {
            if (seats[position]) playerAvatars[position]->showCardRepresent(!isMe(seats[position]));
        }
        bool holdCards = false;
        for (const phom_msg::SeatCards& p : state.players) {
            if (p.player.position == TalaConfig::__MY_INDEX__ && p.hasHandCards) holdCards = true;
            // All players are seated by now, so seatOf() gives final indexes; calling it inside
            // the seating loop would place cards by a half-filled table.
            cardCommon->reconnectRoom(seatOf(p.player.position), p.thrown, p.taken, p.melds, p.onHand);
        }
        if (!holdCards) setSpriteRoom(0, -1);
        playerCount = static_cast<int>(state.players.size());
    } else if (state.state == 4) {
        for (const phom_msg::SeatCards& p : state.players) seatPlayer(p.player, true);
    }
    resetPositionUser();
    // The turn type has to be stored before setLastFightCard() reads it below. A message without
    // one leaves the -1 set by reset().
    if (state.turnType) TalaConfig::__TURN_TYPE__ = *state.turnType;
    if (state.hasCountdown) {
        setUserFight(state.countdownPosition, static_cast<float>(state.countdownSeconds));
        cardCommon->setLastFightCard(TalaConfig::__TURN_TYPE__, seatOf(state.countdownPosition), playerCount);
    }
}

// Called last in each move handler, so that the finish closes the menu and stops the timer the
// move has just opened. Without a finish it does nothing.
void TalaScreen::afterMove(const std::optional<phom_msg::Finish>& finish) {
    if (!finish) return;
    updateCountMatch();
    onPhomFinish(*finish);
}

void TalaScreen::onPhomDealCards(const connection_object& obj) {
    const phom_msg::Deal deal = phom_msg::deal(obj);
    setUserFight(deal.firstPosition, static_cast<float>(config_phom::THROWTURNSECONDS));
    setSpriteRoom(-1, -1);
    // No cards for the local player means they are not in this deal, so the status picture
    // replaces the one just hidden.
    if (deal.cards.empty()) setSpriteRoom(0, -1);
    for (int position = 0; position < 4; ++position) {
        if (seats[position]) playerAvatars[position]->showCardRepresent(!isMe(seats[position]));
    }
    const int players = checkUserPlayInRoom();
    distributeCard->start(players);
    cardCommon->showAnimationCardInHand(deal.cards);
    // Each player accounts for nine cards: four players leave 51 - 36 = 15 in the pile, two leave
    // 33.
    nocSize = std::max(51 - 9 * players, 0);
    cardCommon->setNoc(nocSize);
    afterMove(deal.finish);
}

void TalaScreen::onPhomPickCard(const connection_object& obj) {
    const phom_msg::Pick pick = phom_msg::pick(obj);
    // The pile is counted locally from the deal or the room state, one less for each draw and
    // never below zero.
    nocSize = std::max(nocSize - 1, 0);
    cardCommon->setNoc(nocSize);
    if (UserInfo* drawer = getSeat(pick.pickPosition)) {
        // Stops the draw-or-take timer before the same seat gets its time to throw.
        drawer->setTimerUser(0);
        drawer->setTimerUser(static_cast<float>(config_phom::THROWTURNSECONDS));
    }
    const int seat = seatOf(pick.pickPosition);
    cardCommon->pickCard(seat, pick.pickCard);
    cardCommon->controlOptionMenu(seat, CardCommon::THROW);
    afterMove(pick.finish);
}

// Gives the turn to the player who may draw or take the thrown card: menu, timer, then the
// controller's own step for that seat.
void TalaScreen::openDrawOrTake(int position) {
    const int seat = seatOf(position);
    cardCommon->controlOptionMenu(seat, CardCommon::DRAW_OR_TAKE);
    setUserFight(position, static_cast<float>(config_phom::PICKORTAKETURNSECONDS));
    cardCommon->pickFollowSend(seat);
}

// Lets a player lay off cards on melds. Only the local player's sendable cards are raised, while
// the menu call and the timer apply to whichever seat has the turn.
void TalaScreen::openSendTurn(int position, const phom_rules::CardList& sendable, int seconds) {
    if (TalaConfig::iPlay() && position == TalaConfig::__MY_INDEX__) cardCommon->upCardSender(sendable);
    cardCommon->controlOptionMenu(seatOf(position), CardCommon::SEND);
    setUserFight(position, static_cast<float>(seconds));
}

void TalaScreen::onPhomThrowCard(const connection_object& obj) {
    const phom_msg::Throw thrown = phom_msg::throwCard(obj);
    UserInfo* thrower = getSeat(thrown.throwPosition);
    // A throw from an empty seat or from a viewer is dropped before any card moves.
    if (!thrower || !thrower->getIsPlaying()) return;
    thrower->setTimerUser(0);
    const int seat = seatOf(thrown.throwPosition);
    cardCommon->fightCard(seat, seatOf(thrown.pickPosition), thrown.throwCard);
    // With a reveal or send turn the thrower keeps the turn, and reveal wins if both are set;
    // otherwise it passes to pickPosition.
    if (thrown.revealTurn) {
        cardCommon->controlOptionMenu(seat, CardCommon::REVEAL);
        setUserFight(thrown.throwPosition, static_cast<float>(config_phom::REVEALPHOMTURNSECONDS));
    } else if (thrown.sendCardTurn) {
        openSendTurn(thrown.throwPosition, thrown.sendCards, config_phom::SENDCARDSECONDS);
    } else {
        openDrawOrTake(thrown.pickPosition);
    }
    afterMove(thrown.finish);
}

void TalaScreen::onPhomTakeCard(const connection_object& obj) {
    const phom_msg::Take take = phom_msg::take(obj);
    const int seat = seatOf(take.takePosition);
    // Taking a card can also move another thrown card between seats. A position outside 0 to 3 is
    // passed on as -1. The pile count stays the same, as nothing was drawn.
    cardCommon->takeCard(seat, take.takeCard, seatOf(take.moveFrom), seatOf(take.moveTo), take.moveCard);
    cardCommon->controlOptionMenu(seat, CardCommon::THROW);
    setUserFight(take.takePosition, static_cast<float>(config_phom::THROWTURNSECONDS));
    afterMove(take.finish);
}

void TalaScreen::onPhomRevealPhoms(const connection_object& obj) {
    const phom_msg::Reveal reveal = phom_msg::reveal(obj);
    // The timer is stopped first, because the same player may get a new one below for the send
    // turn.
    stopRing(reveal.revealPosition);
    const int seat = seatOf(reveal.revealPosition);
    cardCommon->revealPhoms(seat, reveal.phoms);
    if (reveal.sendCardTurn) {
        // This send turn is timed with the reveal's seconds, the one after a throw with the send seconds.
        openSendTurn(reveal.revealPosition, reveal.sendCards, config_phom::REVEALPHOMTURNSECONDS);
    } else {
        openDrawOrTake(reveal.pickPosition);
    }
    afterMove(reveal.finish);
}

void TalaScreen::onPhomSendCard(const connection_object& obj) {
    const phom_msg::Send send = phom_msg::send(obj);
    const int sender = seatOf(send.sendPosition);
    // One message may lay cards on several melds, each entry naming the owner's position and the
    // meld. With no entries the loop is skipped and the turn still moves on.
    for (const phom_msg::SendEntry& entry : send.sendCards) {
        cardCommon->sendCards(sender, seatOf(entry.toPlayer), entry.toPhom, entry.cards);
    }
    stopRing(send.sendPosition);
    if (TalaConfig::iPlay() && send.sendPosition == TalaConfig::__MY_INDEX__) cardCommon->hideSendButtons();
    const int next = seatOf(send.pickPosition);
    // Same steps as openDrawOrTake(), but with the controller's step ahead of the menu.
    cardCommon->pickFollowSend(next);
    cardCommon->controlOptionMenu(next, CardCommon::DRAW_OR_TAKE);
    setUserFight(send.pickPosition, static_cast<float>(config_phom::PICKORTAKETURNSECONDS));
    afterMove(send.finish);
}

// Reached from afterMove() or directly from a "1k" message. It closes the controls and timers,
// then removes the face-down hands before the real cards are shown.
void TalaScreen::onPhomFinish(const phom_msg::Finish& finish) {
    cardCommon->set_tl_is_finish_match(true);
    cardCommon->controlOptionMenu(0, CardCommon::HIDE);
    for (int position = 0; position < 4; ++position) {
        stopRing(position);
        playerAvatars[position]->showCardRepresent(false);
    }
    for (const phom_msg::FinishSeat& player : finish.players) {
        const int seat = seatOf(player.position);
        showRankUser(player.position, player.rank);
        cardCommon->revealPhoms(seat, player.melds);
        // The last argument is true for the ordinary places only: rank 3 passes true, rank 8
        // passes false.
        cardCommon->showHandCard(seat, player.onHand, player.rank >= 0 && player.rank < 4);
    }
}

void TalaScreen::onRestart(const connection_object& obj) {
    reset();
    // createPlayer() lays the table out after each player; the last call, with everyone seated,
    // decides the final places.
    for (const phom_msg::Player& p : phom_msg::players(obj, "positions")) createPlayer(p, true);
    if (occupiedPositions.size() == 1) setSpriteRoom(1, -1);
}

void TalaScreen::onNewPlayer(const connection_object& obj) {
    if (auto p = phom_msg::player(*obj.getObject("position"))) createPlayer(*p, true);
}

void TalaScreen::onPlayerLeave(const connection_object& obj) {
    const int position = phom_msg::position(obj, "position");
    if (position < 0) return;
    if (seats[position]) {
        seats[position]->removeFromParentAndCleanup(true);
        seats[position] = nullptr;
    }
    // The position must leave this list before resetPositionUser(), or the remaining players would
    // be arranged around an empty seat.
    const int index = checkIndexRoom(occupiedPositions, position);
    if (index >= 0) occupiedPositions.erase(occupiedPositions.begin() + index);
    if (occupiedPositions.size() == 1) setSpriteRoom(1, -1);
    resetPositionUser();
}

void TalaScreen::showReceiptGold(int userId, int64_t amount) {
    for (UserInfo* seat : seats) {
        if (seat && seat->getIsPlaying() && seat->getUserId() == userId) seat->showGoldRs(amount);
    }
}

void TalaScreen::onDola(const connection_object& obj) {
    ++dolaCount;
    // Odd-numbered messages show their amounts after 0.8 seconds, even-numbered ones at once.
    // Balances are updated immediately in both cases.
    const float delay = dolaCount % 2 == 1 ? 0.8f : 0.0f;
    for (const table_receipts::Receipt& receipt : table_receipts::read(obj)) {
        for (UserInfo* seat : seats) {
            if (seat && seat->getIsPlaying() && seat->getUserId() == receipt.userId) seat->updateMoney(receipt.gold);
        }
        // Outside the seat loop, so the local balance is also updated when the player is only
        // watching.
        if (receipt.userId == user_info::userId) user_info::gold = receipt.gold;
        // Copied because the delayed call runs after the receipt of this loop is gone.
        const int userId = receipt.userId;
        const int64_t amount = receipt.goldAmount;
        if (delay <= 0) {
            showReceiptGold(userId, amount);
        } else {
            // The seat is looked up when the delay ends: its player may have left meanwhile.
            runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this, userId, amount] {
                showReceiptGold(userId, amount);
            })));
        }
    }
}

void TalaScreen::showError(const connection_object& obj) {
    // One callback serves both dialog actions, so either just removes the dialog and leaves the
    // table as it is.
    auto close = [](DialogFactory* dialog, std::string) { dialog->remove(); };
    auto* dialog = new DialogFactory(this, 1001, false, ConstString::getInstance()->getString("NOTIFYCATION"),
                                     *obj.getString("errorMessage"), 0, close, close);
    dialog->show();
}
