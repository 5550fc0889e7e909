/*
 * Runs the table on screen: update() has queued responses consumed each frame,
 * onUpdateResponseQueue() picks the handler by command code, and the handlers drive the seat
 * widgets, the card layer and the deal layer. The server speaks in positions, which index players_
 * and seats_, while the layers work by seat, worked out from the position, players_ and
 * MBConfig::__MY_INDEX__. A result is decoded into result_ at once but shown by timers that read
 * result_ and resultList_ when they fire, so a deal, a reset or a newer result has to cancel them
 * first.
 */
#include "2_games/maubinh/MBScreen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "5_services/ScreenFactory.h"
#include "5_services/AudioManager.h"
#include "5_services/ConstString.h"
#include "5_services/dialogs/DialogFactory.h"
#include "4_net/GameTransition.h"
#include "5_services/SoundName.h"
#include "5_services/images/atlas_cache.h"
#include "6_state/game_config.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/node/Scene.h"
#include "2_games/maubinh/DistributeMBCard.h"
#include "2_games/maubinh/MBCardCommon.h"
#include "2_games/maubinh/MBConfig.h"
#include "2_games/maubinh/MBLayout.h"
#include "2_games/maubinh/MBSeatMap.h"
#include "6_state/room_info.h"
#include "6_state/user_info.h"
#include "7_wire/connection_object.h"
#include "3_table/receipts.h"
#include "3_table/seat/UserInfo.h"

namespace {

constexpr float kFirstReveal = 2.0f;
constexpr int kStatePlaying = 3;
constexpr int kStateIdle = 1;
constexpr int kSapLangImage = 15;
constexpr int kSapHoImage = 16;
// Indexed by chi number, hence the unused entry 0. The keys let unscheduleResult() cancel each
// timer by name.
const char* const kRevealKeys[4] = {nullptr, "mbRevealChi1", "mbRevealChi2", "mbRevealChi3"};
const char* const kRevealEndKey = "mbRevealEnd";

const char* const kRoomImages[4] = {"text_bandangchoi.png", "text_chonguoichoi.png", "text_doivanmoibatdau.png",
                                    "text_vanmoibatdausau.png"};

void play(SoundName& sound) { AudioManager::getInstance()->playSound(sound, false); }

// A frame of a named sheet, or the frame of that name wherever it was registered.
void showSheetFrame(engine::Sprite* sprite, const char* sheet, const std::string& frame) {
    if (engine::SpriteFrame* found = atlas_cache::getSpriteFrame(sheet, frame)) {
        sprite->setSpriteFrame(found);
    } else {
        sprite->setSpriteFrame(frame);
    }
}

// The int32 list under a key; empty when absent or of another type.
std::vector<int32_t> intList(const connection_object& obj, const char* key) {
    const auto entry = obj.get(key);
    if (!entry) return {};
    const auto list = entry->as<std::vector<int32_t>>();
    return list ? *list : std::vector<int32_t>{};
}

}  // namespace

engine::Scene* MBScreen::createScene() {
    return screen_factory::createScene<MBScreen>();
}

MBScreen* MBScreen::create() {
    return screen_factory::create<MBScreen>();
}

bool MBScreen::init() {
    if (!GameBaseScreen::init()) return false;
    setG_INAMATCH(false);

    roomImage_ = engine::Sprite::createWithSpriteFrameName(kRoomImages[1]);
    roomImage_->setName("mbRoomImage");
    roomImage_->setVisible(false);
    addChild(roomImage_, 5);
    roomLabel_ = engine::Label::createWithBMFont(game_config::__DIEM_FONT__, "");
    roomLabel_->setName("mbRoomCountdown");
    roomLabel_->setVisible(false);
    addChild(roomLabel_, 5);

    chiTitle_ = engine::Sprite::createWithSpriteFrameName("text_sochi3.png");
    chiTitle_->setName("mbChiTitle");
    chiTitle_->setVisible(false);
    const engine::Size titleSize = chiTitle_->getContentSize();
    chiTitle_->setPosition(engine::Vec2(titleSize.width * 0.6f, titleSize.height * 0.6f));
    addChild(chiTitle_, 5);

    initMBConfig();
    initUI();
    // Started last, because update() uses roomLabel_ and the handlers use the layers made by
    // initUI() without checking them for null.
    scheduleUpdate();
    return true;
}

void MBScreen::initMBConfig() {
    MBConfig::__POSITION__ = MBLayout::seatPositions(window_, game_config::__PLAYER_CONTENTSIZE__);
    MBConfig::__TIME_COMPARE__ = 4.0f;
    // -1 means the user only watches; createPlayer() sets the real position when it meets the
    // user's own id.
    MBConfig::__MY_INDEX__ = -1;
    seats_.clear();
}

void MBScreen::initUI() {
    distribute_ = DistributeMBCard::create();
    distribute_->setName("mbDeal");
    addChild(distribute_, 9);
    cardCommon_ = MBCardCommon::createCardCommon();
    cardCommon_->setName("mbCardCommon");
    // The card layer at 10 draws over the deal at 9, and both draw over the room image, countdown
    // and chi title at 5.
    addChild(cardCommon_, 10);
}

// ---- Seats ---------------------------------------------------------------------------------------------

int MBScreen::checkIndexRoom(const std::vector<int>& list, int value) {
    return MBSeatMap::checkIndexRoom(list, value);
}

std::vector<int> MBScreen::arrangePos() const { return MBSeatMap::arrangePos(players_, MBConfig::__MY_INDEX__); }

int MBScreen::getIndexFromPosition(int position) const {
    return MBSeatMap::getIndexFromPosition(position, players_, MBConfig::__MY_INDEX__);
}

// Positions without a seat are left out, so the result can be shorter than the input and its
// indexes do not match it.
std::vector<int> MBScreen::seatsOf(const std::vector<int>& positions) const {
    std::vector<int> seats;
    for (int position : positions) {
        const int seat = getIndexFromPosition(position);
        if (seat >= 0) seats.push_back(seat);
    }
    return seats;
}

UserInfo* MBScreen::getSeatWidget(int position) const { return seats_.at(position); }

std::vector<UserInfo*> MBScreen::getTableSeats() { return seats_.occupied(); }

// Places every widget again, not just the newest, because a seat depends on the whole player list
// and on the user's own position. When the own record is read third, the two widgets placed before
// it may have to move. The user's own widget is full size, the others 0.9.
void MBScreen::resetPositionUser() {
    for (int position : players_) {
        UserInfo* widget = getSeatWidget(position);
        const int seat = getIndexFromPosition(position);
        if (!widget || seat < 0) continue;
        widget->setPosition(MBConfig::__POSITION__[static_cast<std::size_t>(seat)]);
        widget->setScale(widget->getUserId() == user_info::userId ? 1.0f : 0.9f);
    }
}

void MBScreen::createPlayer(const connection_object& player, bool playing) {
    const int position = player.getInt("position");
    if (!validPosition(position)) {
        engine::log("maubinh: player at position %d dropped, not a seat of the table", position);
        return;
    }
    const int userId = player.getInt("userid");
    // Has to be set before resetPositionUser() below, which works out the seats from it.
    if (userId == user_info::userId) MBConfig::__MY_INDEX__ = position;
    UserInfo* widget = UserInfo::initUserInfo(position, userId, *player.getString("username"), player.getLong("gold"),
                                              player.getLong("coin"), *player.getString("avatar"),
                                              player.getLong("fbId"), *player.getString("fullname"),
                                              player.getInt("winCount"), player.getInt("loseCount"));
    if (!widget) return;
    // A second record for a taken seat replaces the first, so the player list names each position once.
    seats_.seat(position, widget);
    widget->setIsPlaying(playing);
    addChild(widget);
    if (checkIndexRoom(players_, position) < 0) players_.push_back(position);
    resetPositionUser();
}

// The "position" key holds a whole player record here, not a number as it does in onPlayerLeave().
void MBScreen::onNewPlayer(const connection_object& obj) { createPlayer(*obj.getObject("position"), true); }

void MBScreen::onPlayerLeave(const connection_object& obj) {
    const int position = obj.getInt("position");
    if (!validPosition(position)) {
        engine::log("maubinh: leave of position %d dropped, not a seat of the table", position);
        return;
    }
    seats_.remove(position);
    // Tested before the erase below, so 2 means that one player will be left: the waiting image
    // comes up and the ready button goes.
    if (players_.size() == 2) {
        setSpriteRoom(1, -1);
        cardCommon_->controlReadyBtn(false);
    }
    players_.erase(std::remove(players_.begin(), players_.end(), position), players_.end());
    // A reveal may still be pending; taking the position out of resultList_ keeps the later chi
    // comparisons from including it.
    removeFromResult(position);
    resetPositionUser();
}

void MBScreen::onDola(const connection_object& obj) {
    for (const table_receipts::Receipt& receipt : table_receipts::read(obj)) {
        const int userId = receipt.userId;
        const int64_t gold = receipt.gold;
        const int64_t amount = receipt.goldAmount;
        // A receipt names a user id, not a position, so the widget is found by searching the
        // occupied seats.
        for (UserInfo* widget : seats_.occupied()) {
            if (!widget || !widget->getIsPlaying() || widget->getUserId() != userId) continue;
            widget->updateMoney(gold);
            widget->showGoldRs(amount);
            play(amount > 0 ? SoundName::THANG_FINISH : SoundName::THUA_FINISH);
        }
        // Outside the widget loop, so the user's own balance follows the receipt even when no
        // playing widget matched it.
        if (userId == user_info::userId) user_info::gold = gold;
    }
}

// ---- Room state and the deal -----------------------------------------------------------------------------

void MBScreen::setSpriteRoom(int kind, float seconds) {
    // update() takes over from here: it counts a positive value down, and turns 0 or less into 0
    // and hides the label. Callers pass -1 for an image without a countdown.
    roomCountdown_ = seconds;
    roomImage_->setVisible(kind >= 0 && kind < 4);
    // The frame has to be set before the positions below, since the label is placed 32 past the
    // right edge of the image at its current width. With a countdown the image itself moves 32
    // left to make room.
    if (kind >= 0 && kind < 4) showSheetFrame(roomImage_, "text.plist", kRoomImages[kind]);
    roomLabel_->setVisible(seconds >= 0);
    const float y = game_config::__PLAYER_CONTENTSIZE__.height * 1.2f;
    if (seconds > 0) {
        roomImage_->setPosition(engine::Vec2(window_.width / 2 - 32, y));
        roomLabel_->setPosition(engine::Vec2(roomImage_->getPositionX() + roomImage_->getContentSize().width / 2 + 32,
                                             y + 5));
    } else {
        roomImage_->setPosition(engine::Vec2(window_.width / 2, y));
    }
}

// Rebuilds the table from a snapshot, which can arrive in the middle of a match. The players are
// created first, as the deal takes its seats and the user's own position from them.
void MBScreen::onMBRoomState(const connection_object& obj) {
    const auto roomData = obj.getObject("roomData");
    const int64_t stakes = roomData->getInt("roomStakes");
    room_info::gold = stakes;
    setRoomInfo(room_info::gameType, stakes, room_info::roomNumber);
    setRotating(false);
    setMarquee(false);
    const int state = obj.getInt("state");
    room_info::roomState = state;

    const auto positions = obj.getObjectArray("positions");
    if (positions->size() == 1) setSpriteRoom(1, -1);
    std::size_t count = 0;
    for (const auto& player : *positions) {
        // Only non-null records count towards the limit of four; anything after the fourth is
        // ignored.
        if (player && count++ < static_cast<std::size_t>(kSeats)) createPlayer(*player, true);
    }

    // The snapshot's cards are wrapped in the form of a deal response, so that onMBDealCards()
    // serves both cases.
    connection_object deal;
    deal.putString("", *obj.getString("onHandCards"));
    if (state != kStateIdle) {
        onMBDealCards(deal, static_cast<float>(obj.getInt("countdown")));
        if (state == kStatePlaying && MBConfig::__MY_INDEX__ < 0) setSpriteRoom(0, -1);
    }
    // Has to follow the deal, which cancels the reveal timers and empties resultList_ and would
    // wipe out a result shown before it.
    if (obj.containsKey("result")) onMBResult(*obj.getObject("result"));
}

void MBScreen::onMBDealCards(const connection_object& obj, float seconds) {
    play(SoundName::SOUND_DEAL_13);
    // A deal starts a new match: whatever is left of the last result goes, shown or still to come.
    unscheduleResult();
    resultList_.clear();
    chiTitle_->setVisible(false);
    cardCommon_->reset();
    setG_INAMATCH(true);
    // A seated player sees no room image during the match, a watcher sees the "playing" one.
    setSpriteRoom(MBConfig::__MY_INDEX__ >= 0 ? -1 : 0, -1);
    const std::string cards = obj.containsKey("") ? *obj.getString("") : "";
    const std::vector<int> seats = seatsOf(players_);
    // Each seat starts the match as not done; onDoneHandCard() makes the same call with true, and
    // onMBResult() takes the mark away.
    for (int seat : seats) cardCommon_->controlUserStatus(seat, false, true);
    distribute_->start(seats);
    cardCommon_->controlReadyBtn(false);
    cardCommon_->showMyCards(cards, seconds);
}

void MBScreen::onDoneHandCard(const connection_object& obj) {
    cardCommon_->controlUserStatus(getIndexFromPosition(obj.getByte("")), true, true);
}

void MBScreen::onUnDoneHandCard(const connection_object& obj) {
    cardCommon_->controlUserStatus(getIndexFromPosition(obj.getByte("")), false, true);
}

// ---- The result ------------------------------------------------------------------------------------------

int64_t MBScreen::money(int64_t chiCount) const { return chiCount * room_info::gold; }

void MBScreen::showResultWord(UserInfo* widget, int64_t amount) {
    widget->setTextImage(amount < 0 ? "thua.png" : amount == 0 ? "hoa.png" : "thang.png");
}

// Does nothing for a position that is not listed, so a player may be removed by a special hand, a
// broken hand and a leave in any order.
void MBScreen::removeFromResult(int position) {
    resultList_.erase(std::remove(resultList_.begin(), resultList_.end(), position), resultList_.end());
}

// Cancels only the timers; result_ and resultList_ stay as they are.
void MBScreen::unscheduleResult() {
    for (int chi = 1; chi <= 3; ++chi) unschedule(kRevealKeys[chi]);
    unschedule(kRevealEndKey);
}

// Shows special and broken hands at once and leaves the chi by chi comparison to timers.
// resultList_ starts with all players, and the loops below take out those who sit out the
// comparison, which is finished before the first timer can fire.
void MBScreen::onMBResult(const connection_object& result) {
    const float T = MBConfig::__TIME_COMPARE__;
    unscheduleResult();
    for (int seat : seatsOf(players_)) cardCommon_->controlUserStatus(seat, false, false);
    resultList_ = players_;
    if (MBConfig::__MY_INDEX__ < 0) {
        cardCommon_->controlTimeCount(false);
    } else {
        cardCommon_->controlHandCards(true);
    }

    result_ = decodeMBResult(result);
    // The hands are handed to the card layer first, because the calls further down, such as
    // getMBToiTrang() and showHandCards(), name only a seat.
    for (const MBSeatCards& player : result_.players) {
        const int seat = getIndexFromPosition(player.position);
        if (seat >= 0) cardCommon_->updateCardUserData(seat, player.cards);
    }
    for (const MBChiCount& special : result_.maubinh) {
        UserInfo* widget = getSeatWidget(special.position);
        const int seat = getIndexFromPosition(special.position);
        if (!widget || seat < 0) continue;
        // Counts become money through the room's stakes: -6 chi at stakes of 500 shows -3000.
        widget->showGoldRs(money(special.chiCount));
        const int code = cardCommon_->getMBToiTrang(seat);
        // An entry with a negative count gets its amount only; its cards are not opened here.
        if (special.chiCount >= 0) {
            cardCommon_->showHandCards(seat);
            // The server decides the special hand; without one of our own to show, no picture at all
            // (code 0 would be the binh lung picture).
            if (code != 0) cardCommon_->showSpecialMB(seat, code);
        }
        // A seat with a special hand of its own sits out the comparison. One without a code stays
        // in resultList_ and is still compared chi by chi.
        if (code != 0) removeFromResult(special.position);
    }
    for (const MBChiCount& broken : result_.binhlung) {
        UserInfo* widget = getSeatWidget(broken.position);
        const int seat = getIndexFromPosition(broken.position);
        if (!widget || seat < 0) continue;
        widget->showGoldRs(money(broken.chiCount));
        showResultWord(widget, broken.chiCount);
        cardCommon_->showHandCards(seat);
        // A count above 0 keeps the seat in the comparison with its cards already open; 0 or less
        // marks it with picture 0 and takes it out.
        if (broken.chiCount <= 0) {
            cardCommon_->showSpecialMB(seat, 0);
            removeFromResult(broken.position);
        }
    }

    const MBChiTotals* lists[4] = {nullptr, &result_.chi1, &result_.chi2, &result_.chi3};
    for (int chi = 1; chi <= 3; ++chi) {
        // A missing list skips its own reveal without moving the others: with no chi 2, chi 3
        // still comes at its usual time.
        if (!lists[chi]->present) continue;
        // With a __TIME_COMPARE__ of 4 the chi reveals come 2, 6 and 10 seconds after the result,
        // and the end at 14.
        scheduleOnce([this, chi](float) { revealChi(chi); }, kFirstReveal + T * (chi - 1), kRevealKeys[chi]);
    }
    scheduleOnce([this](float) { revealEnd(); }, kFirstReveal + 3 * T, kRevealEndKey);

    // Runs now, ahead of all the timers and after the loops above, so for a seat listed in both
    // this amount and word are set last.
    for (const MBChiCount& count : result_.chiAt) {
        UserInfo* widget = getSeatWidget(count.position);
        if (!widget) continue;
        widget->showGoldRs(money(count.chiCount));
        showResultWord(widget, count.chiCount);
    }
}

void MBScreen::revealChi(int chi) {
    static const char* const titles[4] = {nullptr, "text_sochi1.png", "text_sochi2.png", "text_sochi3.png"};
    const MBChiTotals& totals = chi == 1 ? result_.chi1 : chi == 2 ? result_.chi2 : result_.chi3;
    showSheetFrame(chiTitle_, "mau_binh.plist", titles[chi]);
    chiTitle_->setVisible(true);
    distribute_->removeChiDistribute(chi);
    for (int position : resultList_) {
        UserInfo* widget = getSeatWidget(position);
        if (!widget) continue;  // the seat emptied since the result came
        // Cannot run past the four totals, since resultList_ is copied from players_ and
        // createPlayer() admits only positions 0-3. A player named in no entry has a total of 0,
        // shown as a draw.
        const int64_t total = totals.total[static_cast<std::size_t>(position)];
        widget->showGoldRs(money(total));
        // Only the user's own outcome is heard, so a reveal plays at most one sound and a watcher
        // hears none. A total of 0 plays the winning one.
        if (position == MBConfig::__MY_INDEX__) play(total < 0 ? SoundName::THUA_SOCHI : SoundName::THANG_SOCHI);
        showResultWord(widget, total);
    }
    // The seats are worked out from resultList_ at this moment, so a player who left since the
    // result is not compared.
    cardCommon_->compareChi(chi, seatsOf(resultList_));
}

void MBScreen::revealEnd() {
    // The closing title appears only when chi 3 was there to compare.
    if (result_.chi3.present) {
        showSheetFrame(chiTitle_, "mau_binh.plist", "ket_thuc.png");
        chiTitle_->setVisible(true);
    }
    // The count decides, not the position: decodeMBResult() leaves a position unchecked when its
    // count is 0.
    if (result_.sapLang.chiCount != 0) {
        UserInfo* widget = getSeatWidget(result_.sapLang.position);
        const int seat = getIndexFromPosition(result_.sapLang.position);
        if (widget && seat >= 0) {
            widget->showGoldRs(money(result_.sapLang.chiCount));
            cardCommon_->showSpecialMB(seat, kSapLangImage);
        }
    }
    if (result_.sapHo.present) {
        play(SoundName::SAPROI_01);
        for (int position : resultList_) {
            UserInfo* widget = getSeatWidget(position);
            const int seat = getIndexFromPosition(position);
            if (!widget || seat < 0) continue;
            const int64_t total = result_.sapHo.total[static_cast<std::size_t>(position)];
            // Only the losing side gets the picture, while the amount below is shown for both
            // sides.
            if (total < 0) cardCommon_->showSpecialMB(seat, kSapHoImage);
            widget->showGoldRs(money(total));
        }
    }
}

void MBScreen::onMBFinish() {
    setSpriteRoom(-1, -1);
    setTimeRound(5.1f, ConstString::getInstance()->getString(ConstString::getInstance()->FINISH_MATCH), true);
    // Opens the hand of every seated player, whether or not a reveal has reached it.
    for (int seat : seatsOf(players_)) cardCommon_->showHandCards(seat);
    cardCommon_->finish();
    chiTitle_->setVisible(false);
}

// Builds the table anew from the full player list. reset() has to run first, since it forgets the
// user's own position and the old seats, which createPlayer() then fills in again.
void MBScreen::onRestart(const connection_object& obj) {
    reset();
    const auto positions = obj.getObjectArray("positions");
    std::size_t count = 0;
    for (const auto& player : *positions) {
        if (player && count++ < static_cast<std::size_t>(kSeats)) createPlayer(*player, true);
    }
    // Counts the players really created, so records dropped for a bad position do not hide the
    // waiting image.
    if (players_.size() == 1) setSpriteRoom(1, -1);
}

// Leaves the room image and its countdown alone. result_ keeps its old values too, but the timers
// that would read them are cancelled here and the next result overwrites them.
void MBScreen::reset() {
    MBConfig::__MY_INDEX__ = -1;
    MBConfig::__BET_AMOUNT__ = 0;
    setG_INAMATCH(false);
    unscheduleResult();
    players_.clear();
    resultList_.clear();
    seats_.clear();
    cardCommon_->reset();
    distribute_->reset();
    chiTitle_->setVisible(false);
}

// ---- Responses -----------------------------------------------------------------------------------------

void MBScreen::onReady(const connection_object& obj) {
    // A response may name one position, a list of them or both; each named seat with a widget gets
    // the ready picture.
    if (obj.containsKey("position")) {
        if (UserInfo* widget = getSeatWidget(obj.getInt("position"))) widget->setViewerImage("san_sang.png");
    }
    for (int32_t position : intList(obj, "positions")) {
        if (UserInfo* widget = getSeatWidget(position)) widget->setViewerImage("san_sang.png");
    }
}

void MBScreen::onError(const connection_object& obj) {
    ConstString* texts = ConstString::getInstance();
    // The screen keeps no pointer to the dialog; the callback is given the opened dialog and
    // removes it.
    auto* dialog = new DialogFactory(
        this, 1001, false, texts->getString(texts->NOTIFYCATION), *obj.getString("errorMessage"), 0,
        [](DialogFactory* opened, std::string) { opened->remove(); }, nullptr);
    dialog->show();
}

void MBScreen::onStartCountdown() {
    // A watcher has nothing to get ready for, and during a match the countdown must not bring up
    // the ready button over the cards.
    if (MBConfig::__MY_INDEX__ < 0 || getG_INAMATCH()) return;
    chiTitle_->stopAllActions();
    chiTitle_->setVisible(false);
    cardCommon_->controlReadyBtn(true);
    setSpriteRoom(2, static_cast<float>(game_config::STARTGAMECOUNTDOWNSECONDS));
}

// Returns whether the response was handled, with the common handler asked first. A code can differ
// by direction: MBNet sends "6a" to submit an arrangement, while a "6a" received here is a deal.
bool MBScreen::onUpdateResponseQueue(const char* cmd, std::shared_ptr<connection_object> obj) {
    if (handleCommonResponse(cmd, obj)) return true;
    // The handlers take a reference, so a response without a payload gets an empty object instead
    // of a null one.
    if (!obj) obj = std::make_shared<connection_object>();
    const std::string code = cmd;
    if (code == "er") {
        onError(*obj);
    } else if (code == "ry") {
        onReady(*obj);
    } else if (code == "60") {
        onMBRoomState(*obj);
    } else if (code == "1") {
        onNewPlayer(*obj);
    } else if (code == "pe") {
        onPlayerLeave(*obj);
    } else if (code == "6a") {
        for (UserInfo* widget : seats_.occupied())
            if (widget) widget->setVisibleTextImage(false);
        // A live deal uses a fixed 50 for the time given to showMyCards(); onMBRoomState() passes
        // the server's countdown instead.
        onMBDealCards(*obj, 50);
    } else if (code == "6c") {
        onDoneHandCard(*obj);
    } else if (code == "6b") {
        onUnDoneHandCard(*obj);
    } else if (code == "6d") {
        onMBResult(*obj);
    } else if (code == "6f") {
        onRestart(*obj);
    } else if (code == "6e") {
        updateCountMatch();
        onMBFinish();
    } else if (code == "3n") {
        onStartCountdown();
    } else if (code == "3m") {
        // the end of the start countdown needs nothing here
    } else if (code == "$") {
        onDola(*obj);
    } else {
        return false;
    }
    return true;
}

void MBScreen::update(float dt) {
    updateSpinnerTimer(dt);
    if (roomCountdown_ > 0) {
        roomCountdown_ -= dt;
        char text[16];
        // The cast drops the fraction, so a countdown of 10 shows 9 after the first frame and 0
        // during its last second.
        std::snprintf(text, sizeof text, "%d", static_cast<int>(roomCountdown_));
        roomLabel_->setString(text);
    }
    // A separate test rather than an else, so the label goes in the same frame in which the time
    // runs out.
    if (roomCountdown_ <= 0) {
        roomCountdown_ = 0;
        roomLabel_->setVisible(false);
    }
    // Comes last, so a countdown started by a handler loses its first dt in the next frame, not in
    // this one.
    GameTransition::getInstance()->consumeResponseFor(this);
}
