/*
 * Builds the dice game's board and turns server responses into what it shows. In each frame
 * update() first lets GameTransition consume the responses for this layer, then runs the
 * countdown; onUpdateResponseQueue() picks the handler by command. The handlers share the match
 * id, the totals, the user's own stakes, remaining_, side_ and the history_ string, and write to
 * widgets that buildBoard() creates once, so the board has to exist before the first response is
 * handled. Requests leave through send(), while post() hands a locally made response to
 * GameTransition.
 */
#include "3_table/taixiu/TaiXiuLayer.h"

#include <algorithm>

#include "5_services/AudioManager.h"
#include "5_services/ConstString.h"
#include "4_net/GameTransition.h"
#include "5_services/SoundName.h"
#include "5_services/Utils.h"
#include "5_services/images/atlas_cache.h"
#include "6_state/game_config.h"
#include "engine/actions/Blink.h"
#include "engine/base/Director.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/settings/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "3_table/taixiu/TaiXiuBets.h"
#include "3_table/taixiu/TaiXiuDice.h"
#include "3_table/taixiu/TaiXiuWidgets.h"
#include "6_state/user_info.h"
#include "4_net/Connector.h"
#include "5_services/Response.h"
#include "7_wire/connection_object.h"
#include "4_net/extcmd.h"
#include "3_table/table_widgets.h"

namespace {

using table_widgets::onRelease;

// Positions are derived from the board's centre: with a height of 560 the top edge lies 280 above
// it and the bottom edge 280 below.
const engine::Size kBoardSize(860, 560);
// Distance of the two side columns from the centre, tài to the left and xỉu to the right.
constexpr float kSideOffset = 260;
// UserDefault key under which onFinish() keeps its running number of finished matches.
constexpr const char* kCountMatchKey = "enable_count_match";

}  // namespace

// The lambda passes the flag on, so that init(bool) runs and not the engine's plain init().
TaiXiuLayer* TaiXiuLayer::createTaiXiuLayer(bool roomFlag) {
    return engine::createInitialized<TaiXiuLayer>([roomFlag](TaiXiuLayer& layer) { return layer.init(roomFlag); });
}

// window_ is set before the builders because they size and centre their parts with it.
// scheduleUpdate() comes last, so no frame takes a response before the layer is complete.
bool TaiXiuLayer::init(bool roomFlag) {
    if (!Layer::init()) return false;
    setName("taiXiuLayer");
    window_ = engine::Director::getInstance()->getWinSize();
    roomFlag_ = roomFlag;
    history_.clear();
    remaining_ = 0;
    side_ = kClosed;

    buildBoard();
    buildBetButtons();
    createSoKhacLayer();
    createLogsLayer();
    createRuleLayer();
    createSocauLayer();
    resetMatch();
    scheduleUpdate();
    return true;
}

// Places the parts relative to the board's centre but adds most of them to the layer, not to
// board_, so their positions are layer coordinates and moving board_ alone would leave them
// behind. Z-orders stack the middle: balancing sprite, shaking sprite and dice at 1, bowl at 2,
// countdown and result at 3, payout at 100, dimmer at 1000.
void TaiXiuLayer::buildBoard() {
    engine::ui::ImageView* shade = table_widgets::dimBackdrop(window_);
    shade->setName("txShade");
    addChild(shade);

    const engine::Vec2 centre(window_.width / 2, window_.height / 2 + 70);
    board_ = engine::ui::ImageView::create("bg_taixiu.png", engine::ui::Widget::TextureResType::PLIST);
    board_->setName("txBoard");
    board_->setScale9Enabled(true);
    board_->setContentSize(kBoardSize);
    board_->setPosition(centre);
    addChild(board_);
    const float top = centre.y + kBoardSize.height / 2;
    const float bottom = centre.y - kBoardSize.height / 2;

    // Created at the origin first, because its own size is needed to fit it into the top right
    // corner: its centre goes half a button in from both edges.
    engine::ui::Button* close = tx_widgets::button(this, "btnTxClose", "close_tx.png", "", engine::Vec2(0, 0));
    const engine::Size closeSize = close->getContentSize();
    close->setPosition(engine::Vec2(centre.x + kBoardSize.width / 2 - closeSize.width / 2,
                                    top - closeSize.height / 2));
    onRelease(close, [this] { onCloseTaiXiu(); });

    matchLabel_ = tx_widgets::label(this, "lbTxMatch", "#0", game_config::__GAMEFONT_ITALIC_BOLD_TTF__, 30,
                                    engine::Vec2(centre.x, top - 40));
    matchLabel_->enableOutline(tx_widgets::kOutline, 4);

    const float sidesY = centre.y + 120;
    taiSprite_ = tx_widgets::sprite("tai.png");
    taiSprite_->setName("txTai");
    taiSprite_->setPosition(engine::Vec2(centre.x - kSideOffset, sidesY));
    addChild(taiSprite_);
    xiuSprite_ = tx_widgets::sprite("xiu.png");
    xiuSprite_->setName("txXiu");
    xiuSprite_->setPosition(engine::Vec2(centre.x + kSideOffset, sidesY));
    addChild(xiuSprite_);

    const float leftX = centre.x - kSideOffset, rightX = centre.x + kSideOffset;
    playersTai_ = tx_widgets::label(this, "lbTxPlayersTai", "0", game_config::__GAMEFONT_TTF__, 26,
                                    engine::Vec2(leftX, sidesY - 70));
    playersXiu_ = tx_widgets::label(this, "lbTxPlayersXiu", "0", game_config::__GAMEFONT_TTF__, 26,
                                    engine::Vec2(rightX, sidesY - 70));
    // The long figure is only a start text; onUpdateState() overwrites it with the totals
    // received.
    totalTaiLabel_ = tx_widgets::label(this, "lbTxTotalTai", "100.000.000", game_config::__GAMEFONT_BOLD_TTF__, 32,
                                       engine::Vec2(leftX, sidesY - 102));
    totalXiuLabel_ = tx_widgets::label(this, "lbTxTotalXiu", "100.000.000", game_config::__GAMEFONT_BOLD_TTF__, 32,
                                       engine::Vec2(rightX, sidesY - 102));

    const float sideButtonsY = centre.y - 50;
    taiButton_ = tx_widgets::button(this, "btnTxTai", "datcuoc.png", "", engine::Vec2(leftX, sideButtonsY));
    onRelease(taiButton_, [this] { chooseSide(kTai); });
    xiuButton_ = tx_widgets::button(this, "btnTxXiu", "datcuoc.png", "", engine::Vec2(rightX, sideButtonsY));
    onRelease(xiuButton_, [this] { chooseSide(kXiu); });
    // Shares the exact position of the side's button, so text and button take turns there:
    // onBetResult() empties this label and makes the button visible again.
    pendingTaiLabel_ = tx_widgets::label(this, "lbTxPendingTai", "", game_config::__GAMEFONT_BOLD_TTF__, 30,
                                         engine::Vec2(leftX, sideButtonsY));
    pendingXiuLabel_ = tx_widgets::label(this, "lbTxPendingXiu", "", game_config::__GAMEFONT_BOLD_TTF__, 30,
                                         engine::Vec2(rightX, sideButtonsY));
    ownTaiLabel_ = tx_widgets::label(this, "lbTxOwnTai", "0", game_config::__GAMEFONT_TTF__, 28,
                                     engine::Vec2(leftX, sideButtonsY - 50));
    ownXiuLabel_ = tx_widgets::label(this, "lbTxOwnXiu", "0", game_config::__GAMEFONT_TTF__, 28,
                                     engine::Vec2(rightX, sideButtonsY - 50));

    // The balancing and shaking sprites, the dice, the bowl and the countdown all start at this
    // one point.
    bowlHome_ = engine::Vec2(centre.x, centre.y + 15);
    balancing_ = tx_widgets::sprite("can_cua.png");
    balancing_->setName("txBalancing");
    balancing_->setPosition(bowlHome_);
    addChild(balancing_, 1);
    // Created without a picture and given one only if the atlas yields the frame; otherwise the
    // sprite still exists, so shaking_ is set in both cases.
    shaking_ = engine::Sprite::create();
    if (engine::SpriteFrame* first = atlas_cache::getSpriteFrame("ani_xs.plist", "ani_xs1.png"))
        shaking_->setSpriteFrame(first);
    shaking_->setName("txShaking");
    shaking_->setPosition(bowlHome_);
    addChild(shaking_, 1);
    // Die k starts with picture k + 1, so "txDie0" shows xs_1.png. At z-order 1 the dice lie under
    // the bowl, which is at 2.
    for (int k = 0; k < 3; ++k) {
        dice_[k] = tx_widgets::sprite("xs_" + std::to_string(k + 1) + ".png");
        dice_[k]->setName("txDie" + std::to_string(k));
        dice_[k]->setScale(1.1f);
        dice_[k]->setPosition(bowlHome_);
        addChild(dice_[k], 1);
    }
    bowl_ = tx_widgets::sprite("bat.png");
    bowl_->setName("txBowl");
    bowl_->setScale(1.3f);
    bowl_->setPosition(bowlHome_);
    addChild(bowl_, 2);
    countdownLabel_ = tx_widgets::bitmapLabel(this, "lbTxCountdown", "0", game_config::__DIEM_FONT__, bowlHome_);
    countdownLabel_->setScale(0.75f);
    countdownLabel_->setVisible(false);
    reorderChild(countdownLabel_, 3);

    resultButton_ = tx_widgets::button(this, "btnTxResult", "kq_tx.png", "",
                                       engine::Vec2(centre.x + 58, centre.y + 110));
    resultButton_->setLocalZOrder(3);
    // A child of the button, so it is placed in the button's coordinates and disappears with it
    // when onNewMatch() hides the button.
    resultLabel_ = tx_widgets::bitmapLabel(resultButton_, "lbTxResult", "18", game_config::__COIN_MINUS_FONT__,
                                           engine::Vec2(resultButton_->getContentSize().width / 2,
                                                        resultButton_->getContentSize().height / 2));

    payout_ = engine::ui::ImageView::create("bg_masage.png", engine::ui::Widget::TextureResType::PLIST);
    payout_->setName("txPayout");
    payout_->setScale9Enabled(true);
    payout_->setContentSize(engine::Size(200, 90));
    // Below the bowl, so that the dice stay in sight beside the payout.
    payout_->setPosition(engine::Vec2(centre.x, bottom + 100));
    addChild(payout_, 100);
    // Both payout texts start at (100, 45), the middle of the 200 by 90 box, in the box's own
    // coordinates.
    refundLabel_ = tx_widgets::label(payout_, "lbTxRefund", "", game_config::__GAMEFONT_TTF__, 20,
                                     engine::Vec2(100, 45));
    winLabel_ = tx_widgets::label(payout_, "lbTxWin", "", game_config::__GAMEFONT_TTF__, 20, engine::Vec2(100, 45));

    coin_ = tx_widgets::sprite("coin_3cay.png");
    coin_->setName("txCoin");
    coin_->setPosition(engine::Vec2(centre.x - 60, bottom + 178));
    addChild(coin_, 3);
    goldLabel_ = tx_widgets::bitmapLabel(this, "lbTxGold", "0", game_config::__SF_TITLE_FONT__,
                                         engine::Vec2(centre.x + 20, bottom + 178));
    reorderChild(goldLabel_, 3);

    rulesButton_ = tx_widgets::button(this, "btnTxRules", "huongdan_tx.png", "",
                                      engine::Vec2(centre.x - 370, bottom + 70));
    table_widgets::pressFeel(rulesButton_, [this] { showRuleLayer(true); });
    logsButton_ = tx_widgets::button(this, "btnTxLogs", "lichsu_tx.png", "",
                                     engine::Vec2(centre.x + 290, bottom + 70));
    // The panel opens at once and keeps the rows of the previous answer until onLogs() replaces
    // them.
    table_widgets::pressFeel(logsButton_, [this] {
        showLogsLayer(true);
        send(extcmd::__TAI_XIU_LOGS__, std::make_shared<connection_object>());
    });
    trendButton_ = tx_widgets::button(this, "btnTxTrend", "soicau_tx.png", "",
                                      engine::Vec2(centre.x + 370, bottom + 70));
    // Only sends the request: onTrend() opens the panel when the answer arrives, so until then
    // nothing changes on screen.
    table_widgets::pressFeel(trendButton_,
                             [this] { send(extcmd::__TAI_XIU_SOICAU__, std::make_shared<connection_object>()); });

    // The strip of recent results along the bottom of the board.
    for (std::size_t i = 0; i < tx_dice::kStripSlots; ++i) {
        // Slot 0 lies 275 left of the centre and slot 18 lies 265 right of it (-285 + 540 + 10).
        historyPositions_.push_back(engine::Vec2(centre.x - 285 + 30.0f * i + 10, bottom + 22));
    }
    strip_ = engine::Layer::create();
    strip_->setName("txStrip");
    addChild(strip_, 10);
    marker_ = tx_widgets::sprite("ls.png");
    marker_->setName("txMarker");
    marker_->setScale(0.9f);
    // The last of the 19 slots, which stays free of an icon while the strip holds just the 18 past
    // results.
    marker_->setPosition(historyPositions_.back());
    marker_->setVisible(false);
    addChild(marker_, 11);

    dimmer_ = table_widgets::dimBackdrop(window_);
    dimmer_->setName("txDimmer");
    dimmer_->setVisible(false);
    // The panels are created after this handler is set. That works because it reads the members
    // only on release, when init() is done. One dimmer serves the three panels, so it closes
    // whichever is open.
    onRelease(dimmer_, [this] {
        if (logsPanel_->isVisible()) showLogsLayer(false);
        if (rulesPanel_->isVisible()) showRuleLayer(false);
        if (trendPanel_->isVisible()) showSocauLayer(false);
    });
    addChild(dimmer_, 1000);
}

// Chip titles are brought up to date on the way in. Hiding changes nothing but the visibility, so
// a bet being composed is kept.
void TaiXiuLayer::showTXLayer(bool show) {
    setVisible(show);
    if (show) refreshChipTitles();
}

void TaiXiuLayer::update(float dt) {
    // Taken before the countdown, so a remaining_ that a handler sets during this call already
    // decides the branch below.
    GameTransition::getInstance()->consumeResponseFor(this);
    if (remaining_ > 0) {
        // The cast cuts off the fraction: 14.9 seconds show as 14, and the last second shows as 0.
        countdownLabel_->setString(std::to_string(static_cast<int>(remaining_)));
        countdownLabel_->setVisible(true);
        remaining_ -= dt;
    } else {
        // Repeated in every frame without time left, so the kNone that a late bet answer sets does
        // not stay.
        side_ = kClosed;
        countdownLabel_->setVisible(false);
    }
}

// Returns true once a handler has been called, whatever the body held, and false for a command
// that is none of those listed.
bool TaiXiuLayer::onUpdateResponseQueue(const char* cmd, std::shared_ptr<connection_object> obj) {
    // A null command becomes an empty string, since std::string must not be built from null, and a
    // null body becomes an empty object, so the handlers get a valid reference in both cases.
    const std::string code(cmd ? cmd : "");
    const connection_object empty;
    const connection_object& body = obj ? *obj : empty;
    if (code == extcmd::__TAI_XIU_JOIN__) {
        onJoin(body);
    } else if (code == extcmd::__TAI_XIU_UPDATE__) {
        onUpdateState(body);
    } else if (code == extcmd::__TAI_XIU_NEW_GAME__) {
        onNewMatch(body);
    } else if (code == extcmd::__TAI_XIU_BET__) {
        onBetResult(body);
    } else if (code == extcmd::__TAI_XIU_FINISH_GAME__) {
        onFinish(body);
    } else if (code == extcmd::__TAI_XIU_SOICAU__) {
        onTrend(body);
    } else if (code == extcmd::__TAI_XIU_LOGS__) {
        onLogs(body);
    } else {
        return false;
    }
    return true;
}

// Overwrites totals and player counts, zeros included, while onBetResult() leaves a label alone on
// zero. onJoin() and onNewMatch() call it because their bodies carry the same fields.
void TaiXiuLayer::onUpdateState(const connection_object& obj) {
    totalTai_ = obj.getInt("totalTai");
    totalXiu_ = obj.getInt("totalXiu");
    totalTaiLabel_->setString(Utils::formatNumberDisplay(totalTai_));
    totalXiuLabel_->setString(Utils::formatNumberDisplay(totalXiu_));
    playersTai_->setString(Utils::formatNumberDisplay(obj.getInt("taiUserCount")));
    playersXiu_->setString(Utils::formatNumberDisplay(obj.getInt("xiuUserCount")));
}

// Takes up a match that may already be under way. resetMatch() has to stay ahead of the rest, so
// that it clears the previous match and not the stakes and time just read from the body.
void TaiXiuLayer::onJoin(const connection_object& obj) {
    resetMatch();
    matchId_ = obj.getInt("id");
    matchLabel_->setString("#" + std::to_string(matchId_));
    onUpdateState(obj);
    ownTai_ = obj.getInt("tai");
    ownXiu_ = obj.getInt("xiu");
    setOwnLabels();
    remaining_ = static_cast<float>(obj.getInt("remainSeconds"));
    // Dice in the body are used only while newMatch_ is unset. decode() gives nothing when a die
    // is outside 1..6, and then no winner is shown.
    if (obj.containsKey("dices") && !newMatch_) {
        if (auto roll = tx_dice::decode(obj.getInt("dices"))) showWinner(roll->tai());
    }
    // With false, a join without "histories" leaves the strip as it is.
    rebuildHistory(obj, false);
}

void TaiXiuLayer::onNewMatch(const connection_object& obj) {
    AudioManager::getInstance()->playSound(SoundName::CLOCK, false);
    newMatch_ = true;
    matchId_ = obj.getInt("id");
    matchLabel_->setString("#" + std::to_string(matchId_));
    onUpdateState(obj);
    remaining_ = static_cast<float>(obj.getInt("remainSeconds"));
    resetMatch();
    // With true, the strip is redrawn even without "histories", cut or padded to 18 results, which
    // clears the last slot for the new match.
    rebuildHistory(obj, true);
    resultButton_->setVisible(false);
}

// The server's "histories" take precedence over the string kept here. Without them, a forced
// rebuild trims the local one: 19 results lose the oldest and become 18. Mode 1 then redraws the
// icons with a steady marker.
void TaiXiuLayer::rebuildHistory(const connection_object& obj, bool always) {
    if (obj.containsKey("histories")) {
        history_ = tx_dice::fromHistories(obj.getInt("histories"));
    } else if (always) {
        history_ = tx_dice::fitPast(history_);
    } else {
        return;
    }
    showHistoryResult(1);
}

// The balance is taken from the server and not computed here, while the plus fields are increments
// that add up over several bets: 1000 already on tài and a plusTai of 500 give 1500.
void TaiXiuLayer::onBetResult(const connection_object& obj) {
    totalTai_ = obj.getInt("totalTai");
    totalXiu_ = obj.getInt("totalXiu");
    user_info::gold = obj.getLong("balance");
    // Posted after gold is stored, so that whoever handles the update finds the new balance.
    post(extcmd::__UPDATE_MONEY__, std::make_shared<connection_object>());
    ownTai_ += obj.getInt("plusTai");
    ownXiu_ += obj.getInt("plusXiu");
    setOwnLabels();
    const std::pair<engine::Label*, int32_t> counts[] = {{playersTai_, obj.getInt("taiUserCount")},
                                                         {playersXiu_, obj.getInt("xiuUserCount")},
                                                         {totalTaiLabel_, totalTai_},
                                                         {totalXiuLabel_, totalXiu_}};
    for (const auto& [label, value] : counts) {
        // A zero leaves the label's present text in place.
        if (value != 0) label->setString(Utils::formatNumberDisplay(value));
    }
    // Back to no side chosen: the next bet starts with picking a side, so both side buttons return
    // and the pending texts are emptied.
    side_ = kNone;
    pendingTaiLabel_->setString("");
    pendingXiuLabel_->setString("");
    taiButton_->setVisible(true);
    xiuButton_->setVisible(true);
    showButtonBet(false);
    setGoldLabel();
}

void TaiXiuLayer::onFinish(const connection_object& obj) {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setIntegerForKey(kCountMatchKey, settings->getIntegerForKey(kCountMatchKey, 0) + 1);
    playAnim(obj);
    side_ = kClosed;
    // A negative value sends update() into the branch that hides the countdown and holds side_ at
    // kClosed, until a join or a new match brings time again.
    remaining_ = -1;
    showButtonBet(false);
}

void TaiXiuLayer::setOwnLabels() {
    ownTaiLabel_->setString(Utils::formatNumberDisplay(ownTai_));
    ownXiuLabel_->setString(Utils::formatNumberDisplay(ownXiu_));
}

// Reads user_info::gold at the moment of the call, so it has to follow the assignment of a new
// balance.
void TaiXiuLayer::setGoldLabel() {
    goldLabel_->setString(Utils::formatNumberDisplay(user_info::gold));
}

void TaiXiuLayer::send(const std::string& cmd, std::shared_ptr<connection_object> body) {
    // The dice game lives in the zone: its requests never go to the room of a table.
    GameTransition::getInstance()->getConnector()->send(cmd, std::move(body), false);
}

// Sends nothing to the server: the body is wrapped in a Response and given to GameTransition on
// this side.
void TaiXiuLayer::post(const std::string& code, std::shared_ptr<connection_object> body) {
    GameTransition::getInstance()->addResponse(Response::create(code, std::move(body)));
}
