/*
 * Runs the table screen: it takes the room's commands, keeps the seats and shared globals current
 * and passes what must be drawn to the OECommon board. Commands enter at onUpdateResponseQueue,
 * which picks a handler by code; payload bytes go through xd_payloads, and playerAt turns a
 * position into a widget and a screen seat. players_, seats_ and the own index in XDConfig
 * describe the same seating and must change together. A room state rebuilds the table, and later
 * commands amend it. update drives the countdown and the intake of responses.
 */
#include "2_games/xocdia/XDScreen.h"

#include <algorithm>
#include <cstdio>

#include "5_services/ScreenFactory.h"
#include "5_services/ConstString.h"
#include "4_net/GameTransition.h"
#include "5_services/dialogs/Toast.h"
#include "5_services/images/atlas_cache.h"
#include "6_state/game_config.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/node/Scene.h"
#include "2_games/xocdia/OECommon.h"
#include "2_games/xocdia/XDConfig.h"
#include "2_games/xocdia/XDOutcome.h"
#include "2_games/xocdia/XDSeatMap.h"
#include "6_state/game_timing_config.h"
#include "6_state/room_info.h"
#include "6_state/user_info.h"
#include "7_wire/connection_object.h"
#include "3_table/seat/UserInfo.h"

namespace {

constexpr float kToastSeconds = 1.0f;
constexpr int kStateWaiting = 1;
constexpr int kStateBowlShown = 3;
// Bounds the work that one receipt message can cause.
constexpr std::size_t kMaxReceipts = 16;
const char* const kPayloadKey = "xocdia";

// Indexed by the kind given to setSpriteRoom, whose range check must match this size.
const char* const kRoomImages[4] = {"text_bandangchoi.png", "text_chonguoichoi.png", "text_doivanmoibatdau.png",
                                    "text_vanmoibatdausau.png"};

// A missing array becomes an empty one, which the decoders turn into no bets and no events.
xd_payloads::Bytes bytesOf(const connection_object& obj) {
    const auto bytes = obj.getByteArray(kPayloadKey);
    return bytes ? xd_payloads::Bytes(bytes->begin(), bytes->end()) : xd_payloads::Bytes{};
}

std::vector<std::pair<int, int>> doorUnits(const xd_payloads::BetRecord& record) {
    std::vector<std::pair<int, int>> bets;
    for (const auto& bet : record.bets) bets.emplace_back(bet.door, bet.units);
    return bets;
}

}  // namespace

engine::Scene* XDScreen::createScene() {
    return screen_factory::createScene<XDScreen>();
}

XDScreen* XDScreen::create() {
    return screen_factory::create<XDScreen>();
}

// The room image, its label and the board must exist before scheduleUpdate, because update and the
// response handlers use them without a null check.
bool XDScreen::init() {
    if (!GameBaseScreen::init()) return false;
    roomImage_ = engine::Sprite::createWithSpriteFrameName(kRoomImages[1]);
    roomImage_->setName("xdRoomImage");
    roomImage_->setVisible(false);
    addChild(roomImage_, 5);
    roomLabel_ = engine::Label::createWithBMFont(game_config::__DIEM_FONT__, "");
    roomLabel_->setName("xdRoomCountdown");
    roomLabel_->setVisible(false);
    addChild(roomLabel_, 5);
    initXDConfig();
    initUI();
    replaceBoard();
    scheduleUpdate();
    return true;
}

// These globals outlive a screen, so an earlier table's own index, banker and history would
// otherwise show up here. The stake is left to the room state, which sets it.
void XDScreen::initXDConfig() {
    XDConfig::__MY_INDEX__ = -1;
    XDConfig::__MASTER_INDEX__ = -1;
    XDConfig::__XD_FIRST_RESULT__.clear();
    const float W = window_.width;
    const float H = window_.height;
    const float w = game_config::__PLAYER_CONTENTSIZE__.width;
    const float h = game_config::__PLAYER_CONTENTSIZE__.height;
    // The seats run around the table: 0 near the origin, 1 and 2 on the right edge, 3 to 6 along
    // the edge at H from right to left, 7 and 8 on the left edge. With W = 1000 and w = 100, seats
    // 3 to 6 stand at x = 680, 560, 440 and 320.
    XDConfig::__POSITION__ = {engine::Vec2(w * 0.65f, h * 0.5f),
                              engine::Vec2(W - w * 0.5f, H / 2 - h * 0.51f),
                              engine::Vec2(W - w * 0.5f, H / 2 + h * 0.51f),
                              engine::Vec2(W / 2 + w * 1.8f, H - h * 0.5f),
                              engine::Vec2(W / 2 + w * 0.6f, H - h * 0.5f),
                              engine::Vec2(W / 2 - w * 0.6f, H - h * 0.5f),
                              engine::Vec2(W / 2 - w * 1.8f, H - h * 0.5f),
                              engine::Vec2(w * 0.5f, H / 2 + h * 0.51f),
                              engine::Vec2(w * 0.5f, H / 2 - h * 0.51f)};
    seats_.clear();
}

void XDScreen::initUI() {}

void XDScreen::replaceBoard() {
    // There is no board yet on the first call, from init; later calls take the old one out before
    // its pointer is overwritten.
    if (board_) board_->removeFromParent();
    board_ = OECommon::createOECommon();
    board_->setScale(game_config::__SCALE_FACTOR__);
    addChild(board_, 3);
}

std::string XDScreen::convertToBase(int64_t value) { return xd_outcome::convertToBase(value); }

// ---- Seats ---------------------------------------------------------------------------------------------

int XDScreen::checkIndexRoom(const std::vector<int>& list, int value) { return xd_seats::checkIndexRoom(list, value); }

std::vector<int> XDScreen::arrangePos() const { return xd_seats::arrangePos(players_, XDConfig::__MY_INDEX__); }

int XDScreen::getIndexFromPosition(int position) const {
    return xd_seats::getIndexFromPosition(position, players_, XDConfig::__MY_INDEX__);
}

// The range check comes first, so a watcher's -1 is not looked up as a seat.
bool XDScreen::seated() const { return validPosition(XDConfig::__MY_INDEX__) && getSeatWidget(XDConfig::__MY_INDEX__); }

UserInfo* XDScreen::getSeatWidget(int position) const { return seats_.at(position); }

// Succeeds only when the position has both a widget and a screen seat. The seat is written on
// success alone, so a caller's -1 stays after a failure.
UserInfo* XDScreen::playerAt(int position, int* seat) const {
    UserInfo* widget = getSeatWidget(position);
    const int index = getIndexFromPosition(position);
    if (!widget || index < 0) {
        engine::log("xocdia: position %d has no player at the table; ignored", position);
        return nullptr;
    }
    if (seat) *seat = index;
    return widget;
}

std::vector<UserInfo*> XDScreen::getTableSeats() { return seats_.occupied(); }

// Screen seats are computed from players_ and the own index, so this must run again after either
// changes; one arrival or departure can move other widgets.
void XDScreen::resetPositionUser() {
    for (int position : players_) {
        UserInfo* widget = getSeatWidget(position);
        const int seat = getIndexFromPosition(position);
        if (!widget || seat < 0) continue;
        widget->setPosition(XDConfig::__POSITION__[static_cast<std::size_t>(seat)]);
        const bool own = widget->getUserId() == user_info::userId && widget->getIsPlaying();
        widget->setScale(own ? 1.0f : 0.8f);
    }
}

// Adds one player to seats_, players_ and the scene, then lays out the table again. A bad position
// or a widget that could not be made leaves all of them unchanged.
void XDScreen::createPlayer(const connection_object& player, bool playing) {
    const int position = player.getInt("position");
    if (!validPosition(position)) {
        engine::log("xocdia: player at position %d dropped, not a seat of the table", position);
        return;
    }
    const int userId = player.getInt("userid");
    UserInfo* widget = UserInfo::initUserInfo(position, userId, *player.getString("username"), player.getLong("gold"),
                                              player.getLong("coin"), *player.getString("avatar"),
                                              player.getLong("fbId"), *player.getString("fullname"),
                                              player.getInt("winCount"), player.getInt("loseCount"));
    if (!widget) return;
    // Must come before resetPositionUser below, which arranges the seats relative to the own
    // position.
    if (userId == user_info::userId) XDConfig::__MY_INDEX__ = position;
    // A second record for a taken seat replaces the first, so each position has one widget.
    seats_.seat(position, widget);
    widget->setName("seat" + std::to_string(position));
    widget->setScale(0.9f);
    widget->setIsPlaying(playing);
    addChild(widget, 2);
    // A replaced player's position is already listed; adding it again would make one seat count as
    // two players.
    if (checkIndexRoom(players_, position) < 0) players_.push_back(position);
    // Covers a banker whose position was known before the widget existed, as in a room state.
    if (position == XDConfig::__MASTER_INDEX__) widget->becomeSuperlize(true);
    resetPositionUser();
}

void XDScreen::createPlayers(const connection_object& obj) {
    std::size_t count = 0;
    const auto players = obj.getObjectArray("positions");  // held: the loop reads the list it owns
    for (const auto& player : *players) {
        if (!player) continue;
        // Compared before it is raised, so kSeats players are accepted and the next one ends the
        // loop. Null entries do not count.
        if (count++ == static_cast<std::size_t>(kSeats)) {
            engine::log("xocdia: player list cut at %d", kSeats);
            break;
        }
        createPlayer(*player, true);
    }
}

void XDScreen::onNewPlayer(const connection_object& obj) { createPlayer(*obj.getObject("position"), true); }

// Undoes createPlayer: widget, list entry and, for the own player, the own index, which turns this
// client into a watcher. The remaining players are then laid out again.
void XDScreen::onPlayerLeave(const connection_object& obj) {
    const int position = obj.getInt("position");
    if (!validPosition(position)) {
        engine::log("xocdia: leave of position %d dropped, not a seat of the table", position);
        return;
    }
    seats_.remove(position);
    players_.erase(std::remove(players_.begin(), players_.end(), position), players_.end());
    if (position == XDConfig::__MY_INDEX__) XDConfig::__MY_INDEX__ = -1;
    resetPositionUser();
}

void XDScreen::onDola(const connection_object& obj) {
    std::size_t count = 0;
    const auto receipts = obj.getObjectArray("receipts");  // held: the loop reads the list it owns
    for (const auto& receipt : *receipts) {
        if (!receipt) continue;
        if (count++ == kMaxReceipts) {
            engine::log("xocdia: receipts cut at %zu", kMaxReceipts);
            break;
        }
        const int userId = receipt->getInt("userId");
        const int64_t gold = receipt->getLong("gold");
        const int64_t amount = receipt->getInt("goldAmount");
        for (UserInfo* widget : seats_.occupied()) {
            // Receipts name a user, not a position, so the widgets are searched by id.
            if (!widget->getIsPlaying() || widget->getUserId() != userId) continue;
            widget->updateMoney(gold);
            widget->showGoldRs(amount);
        }
        if (userId == user_info::userId) {
            // The own balance is kept outside the table as well, so it is stored even while
            // watching. The widget is set separately because the loop above passes over an own
            // seat that is not playing.
            user_info::gold = gold;
            if (seated()) getSeatWidget(XDConfig::__MY_INDEX__)->setGold(gold);
        }
    }
}

// ---- Room state ----------------------------------------------------------------------------------------

void XDScreen::setSpriteRoom(int kind, float seconds) {
    // A positive time starts a countdown that update lowers; a negative one hides the label. A
    // kind outside 0..3 hides the image, so (-1, -1) clears the whole announcement.
    roomCountdown_ = seconds;
    const bool shown = kind >= 0 && kind < 4;
    roomImage_->setVisible(shown);
    if (shown) {
        // Prefers the frame from the atlas and falls back to setting it by name when the atlas
        // does not have it.
        if (engine::SpriteFrame* frame = atlas_cache::getSpriteFrame("text.plist", kRoomImages[kind])) {
            roomImage_->setSpriteFrame(frame);
        } else {
            roomImage_->setSpriteFrame(kRoomImages[kind]);
        }
    }
    roomLabel_->setVisible(seconds >= 0);
    const float y = game_config::__PLAYER_CONTENTSIZE__.height * 0.5f;
    if (seconds > 0) {
        roomImage_->setPosition(engine::Vec2(window_.width / 2 + 18, y));
        // Depends on the image's width, so the frame must be set first. In a window 1000 wide, an
        // image 200 wide is centred at 518 and the label goes to 518 + 100 + 32 = 650.
        roomLabel_->setPosition(
            engine::Vec2(roomImage_->getPositionX() + roomImage_->getContentSize().width / 2 + 32, y + 5));
    } else {
        roomImage_->setPosition(engine::Vec2(window_.width / 2 + 50, y));
    }
}

void XDScreen::onXDRoomState(const connection_object& obj) {
    // A room state sets the table up afresh: the board of an earlier one goes with its chips.
    reset();
    replaceBoard();
    const int32_t stakes = obj.getInt("stakes");
    XDConfig::__ROOM_STAKES__ = stakes;
    room_info::gold = stakes;
    setRoomInfo(room_info::gameType, stakes, room_info::roomNumber);
    setRotating(false);
    setMarquee(false);
    const int state = obj.getInt("state");
    room_info::roomState = state;
    const float countdown = static_cast<float>(obj.getInt("countdown"));

    // Stored before the board is told to show the history, since that call passes no argument.
    XDConfig::__XD_FIRST_RESULT__ = convertToBase(obj.getLong("result"));
    board_->showHistoryResult();
    // Without the key the known banker stays. Here -1 is accepted and means no banker. This must
    // precede createPlayers, which marks the banker's widget.
    if (obj.containsKey("masterPosition")) {
        const int master = obj.getInt("masterPosition");
        if (master == -1 || validPosition(master)) {
            XDConfig::__MASTER_INDEX__ = master;
        } else {
            engine::log("xocdia: banker at position %d refused, not a seat of the table", master);
        }
    }
    const auto positions = obj.getObjectArray("positions");
    // A lone player in a waiting room gets the image without a countdown.
    if (state == kStateWaiting && positions->size() == 1) setSpriteRoom(1, -1);
    if (state == kStateBowlShown) board_->showBat();
    // Players come before the bets below, because playerAt drops a bet whose position has no
    // widget yet.
    createPlayers(obj);
    resetPositionUser();
    board_->setRoomState(state, countdown);

    // This string carries a bet list as raw characters. Copying them into unsigned bytes keeps
    // values above 127 from turning negative.
    const std::string text = *obj.getString("players");
    for (const auto& record : xd_payloads::decodeBetList(xd_payloads::Bytes(text.begin(), text.end()))) {
        int seat = -1;
        if (playerAt(record.position, &seat)) board_->showHandBet(seat, doorUnits(record));
    }
}

// Starts the next match on the same board, unlike a room state, which replaces it. The banker and
// the stake are not touched here.
void XDScreen::onRestart(const connection_object& obj) {
    reset();
    createPlayers(obj);
    // Counts the players actually seated, not the entries received.
    if (players_.size() == 1) setSpriteRoom(1, -1);
}

void XDScreen::reset() {
    board_->reset();
    // The own seat has to be found again: createPlayer sets it when the own user id turns up in
    // the new list, and until then the client counts as watching.
    XDConfig::__MY_INDEX__ = -1;
    players_.clear();
    seats_.clear();
}

// ---- Bets ----------------------------------------------------------------------------------------------

void XDScreen::applyEvents(const std::vector<xd_payloads::BetEvent>& events) {
    // Events are applied in the order received, since a reset cancels the bets before it but not
    // those after it. One without a player is skipped and the rest still count.
    for (const auto& event : events) {
        int seat = -1;
        UserInfo* widget = playerAt(event.position, &seat);
        if (!widget) continue;
        if (event.kind == xd_payloads::EventKind::Bet) {
            board_->userBet(seat, event.door, event.chip);
            // Chip 3 is worth 10 units, so at a stake of 500 it takes 5000 off. The cast comes
            // before the multiplication so that a large stake cannot overflow 32 bits.
            widget->setGold(widget->getGold() -
                            static_cast<int64_t>(xd_outcome::chipMultiplier(event.chip)) * XDConfig::__ROOM_STAKES__);
        } else {
            board_->userResetBet(seat);
            // Goes back to the widget's stored original gold, so single bets need not be added up
            // again.
            widget->setGold(widget->getGoldOrigin());
        }
    }
}

void XDScreen::onOwnBet(const connection_object& obj) {
    const xd_payloads::BetEcho echo = xd_payloads::decodeBetEcho(bytesOf(obj));
    // The own bet goes straight to screen seat 0, without a position lookup. The events that
    // follow are applied even if the own part is absent or ignored.
    if (echo.own) {
        if (seated()) {
            UserInfo* own = getSeatWidget(XDConfig::__MY_INDEX__);
            own->setGold(own->getGold() -
                         static_cast<int64_t>(xd_outcome::chipMultiplier(echo.own->chip)) * XDConfig::__ROOM_STAKES__);
            board_->userBet(0, echo.own->door, echo.own->chip);
        } else {
            engine::log("xocdia: own bet echo while watching ignored");
        }
    }
    applyEvents(echo.events);
}

void XDScreen::onOwnReset() {
    if (!seated()) {
        engine::log("xocdia: own bet reset while watching ignored");
        return;
    }
    board_->userResetBet(0);
    UserInfo* own = getSeatWidget(XDConfig::__MY_INDEX__);
    own->setGold(own->getGoldOrigin());
}

void XDScreen::onBetEvents(const connection_object& obj) { applyEvents(xd_payloads::decodeBetEvents(bytesOf(obj))); }

void XDScreen::onRefunds(const connection_object& obj) {
    // Refunds use the bet list format: 3, 1, 0, 83 returns 10 units from door 3 to the player at
    // position 3.
    for (const auto& record : xd_payloads::decodeBetList(bytesOf(obj))) {
        int seat = -1;
        if (playerAt(record.position, &seat)) board_->showHandCoinReturn(seat, doorUnits(record));
    }
}

void XDScreen::onResult(const connection_object& obj) {
    if (!obj.containsKey(kPayloadKey)) {
        engine::log("xocdia: result without its byte ignored");
        return;
    }
    // An unknown outcome still opens the bowl; the board then shows no winner and keeps the history.
    board_->showResult(obj.getByte(kPayloadKey));
}

// ---- The banker ----------------------------------------------------------------------------------------

void XDScreen::onNewMaster(const connection_object& obj) {
    if (!obj.containsKey(kPayloadKey)) {
        engine::log("xocdia: new banker without a position ignored");
        return;
    }
    const auto position = xd_payloads::decodeBankerPosition(obj.getByte(kPayloadKey));
    // A refused position keeps the current banker and the marks as they are.
    if (!position) return;
    XDConfig::__MASTER_INDEX__ = *position;
    // All marks are cleared first, so at most one widget shows as banker. If nobody sits at the
    // new position, the index is still kept and createPlayer marks the player who takes it.
    for (UserInfo* widget : seats_.occupied()) widget->becomeSuperlize(false);
    if (UserInfo* widget = getSeatWidget(*position)) {
        widget->becomeSuperlize(true);
        ConstString* texts = ConstString::getInstance();
        toastText(std::string(texts->getString(texts->NEW_MASTER)) + widget->getNameUser());
    }
}

void XDScreen::onNoMaster() {
    // The index and the marks are cleared together; a stale index would mark the next player to
    // take that position.
    XDConfig::__MASTER_INDEX__ = -1;
    for (UserInfo* widget : seats_.occupied()) widget->becomeSuperlize(false);
}

void XDScreen::onMasterSell(int type) {
    // The banker layer is taken away before the sale is shown. The type is 1, 2 or 3, for the
    // commands "5h", "5i" and "5v".
    board_->showMasterLayer(false);
    board_->showMasterSell(type);
}

void XDScreen::toastText(const std::string& text) { Toast::getInstance()->toast(text.c_str(), kToastSeconds, false); }

// ---- Responses -----------------------------------------------------------------------------------------

bool XDScreen::onUpdateResponseQueue(const char* cmd, std::shared_ptr<connection_object> obj) {
    // The common handler goes first, and a command it takes does not reach the table's own codes.
    if (handleCommonResponse(cmd, obj)) return true;
    // The handlers below dereference the object, so a command without a body gets an empty one.
    if (!obj) obj = std::make_shared<connection_object>();
    // A std::string makes the comparisons below compare text rather than pointers.
    const std::string code = cmd;
    ConstString* texts = ConstString::getInstance();
    if (code == "50") {
        onXDRoomState(*obj);
    } else if (code == "1") {
        onNewPlayer(*obj);
    } else if (code == "pe") {
        onPlayerLeave(*obj);
    } else if (code == "3n") {
        setSpriteRoom(2, static_cast<float>(game_config::STARTGAMECOUNTDOWNSECONDS));
    } else if (code == "3m") {
        setSpriteRoom(-1, -1);
    } else if (code == "er") {
        const std::string message = *obj->getString("errorMessage");
        if (!message.empty()) toastText(message);
    } else if (code == "$") {
        onDola(*obj);
    } else if (code == "5a") {
        // Codes mean different things in each direction: "5a" is a bet when sent by XDNet, but
        // here it starts the game. The waiting announcement is cleared first.
        setSpriteRoom(-1, -1);
        board_->startGame();
    } else if (code == "5b") {
        // The betting time comes from the configuration, not from the message.
        board_->startBet(static_cast<float>(config_xd::BETSECONDS));
    } else if (code == "5c") {
        onOwnBet(*obj);
    } else if (code == "5e") {
        onOwnReset();
    } else if (code == "5u") {
        onBetEvents(*obj);
    } else if (code == "5g") {
        board_->stopBet();
    } else if (code == "5h") {
        onMasterSell(1);
    } else if (code == "5i") {
        onMasterSell(2);
    } else if (code == "5v") {
        onMasterSell(3);
    } else if (code == "5x") {
        onRefunds(*obj);
    } else if (code == "5j") {
        onResult(*obj);
    } else if (code == "5l") {
        board_->endGame();
    } else if (code == "5k") {
        onRestart(*obj);
    } else if (code == "5q") {
        onNewMaster(*obj);
    } else if (code == "5r" || code == "5s") {
        board_->showEnterMaster(false);
        toastText(texts->getString(code == "5r" ? texts->MASTER_REQUEST : texts->MASTER_CANCEL));
    } else if (code == "5t") {
        onNoMaster();
    } else if (code == "5d" || code == "5f" || code == "5n" || code == "5o" || code == "5m" || code == "5p" ||
               code == "sd") {
        // read and dropped: nothing on this table depends on them
    } else {
        // Tells the caller that the command is unknown here; the codes dropped above still count
        // as handled.
        return false;
    }
    return true;
}

void XDScreen::update(float dt) {
    updateSpinnerTimer(dt);
    if (roomCountdown_ > 0) {
        roomCountdown_ -= dt;
        char text[16];
        // The cast cuts off the fraction, so 4.9 seconds shows "4". The lower bound keeps the last
        // step from showing a negative number.
        std::snprintf(text, sizeof text, "%d", static_cast<int>(std::max(roomCountdown_, 0.0f)));
        roomLabel_->setString(text);
    }
    // Also runs when no countdown was started, which brings the -1 of setSpriteRoom back to 0 and
    // keeps the label hidden.
    if (roomCountdown_ <= 0) {
        roomCountdown_ = 0;
        roomLabel_->setVisible(false);
    }
    GameTransition::getInstance()->consumeResponseFor(this);
}
