/*
 * Runs the Xoc dia board: six doors, the plate and bowl with four coins, the chip bar and the
 * banker's controls. init builds the nodes once, setRoomState then steps through shaking, betting,
 * closing and the return of chips, and showResult opens the bowl. Touches only send requests; bets
 * appear through userBet and showHandBet. The amounts per seat and door, the totals per door and
 * the chip lists describe the same bets and have to change together. One countdown serves both the
 * betting and the banker's phase.
 */
#include "2_games/xocdia/OECommon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "5_services/AudioManager.h"
#include "5_services/ConstString.h"
#include "5_services/SoundName.h"
#include "5_services/Utils.h"
#include "6_state/game_config.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/Blink.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "2_games/xocdia/ChipXD.h"
#include "2_games/xocdia/XDBanker.h"
#include "2_games/xocdia/XDConfig.h"
#include "2_games/xocdia/XDNet.h"
#include "2_games/xocdia/XDOutcome.h"
#include "6_state/game_timing_config.h"
#include "3_table/table_widgets.h"

namespace {

using engine::Vec2;

// Indexed by door number; doors count from 1, so slot 0 stays null.
const char* const kDoorImages[7] = {nullptr, "le.png", "chan.png", "4_trang.png", "4_do.png", "3_trang.png", "3_do.png"};
// Indexed by the number of red coins in a match, 0 to 4.
const char* const kHistoryImages[5] = {"trang.png", "1do_ls.png", "2do_ls.png", "3do_ls.png", "do.png"};
const char* const kEnterMaster = "LÀM CÁI";
const char* const kCancelMaster = "HỦY LÀM CÁI";
const engine::Color3B kLabelColour(180, 202, 203);
constexpr int kPlateZ = 2;
constexpr int kChipZ = 10;

void play(SoundName& sound) { AudioManager::getInstance()->playSound(sound, false); }

// A missing frame gives an empty sprite instead of null, so the build methods can name and place
// the result without a check.
engine::Sprite* frameSprite(const char* frame, const char* name) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) sprite = engine::Sprite::create();
    sprite->setName(name);
    return sprite;
}

std::string numbered(const char* name, int n) { return name + std::to_string(n); }

// The disabled frame may be null, as it is for the banker's three choices; it is then passed on as
// an empty name.
engine::ui::Button* textButton(const char* frame, const char* disabled, const std::string& title, const char* name) {
    auto* button = engine::ui::Button::create(frame, "", disabled ? disabled : "", engine::ui::Widget::TextureResType::PLIST);
    button->setTitleFontName(game_config::__GAMEFONT_BOLD_TTF__);
    button->setTitleFontSize(28);
    button->setTitleText(title);
    button->setName(name);
    return button;
}

// The shake of the plate and bowl: twelve moves that end where they began.
engine::Action* shake() {
    // Every three moves swing along one diagonal and cancel out: -15 + 30 - 15 = 0. The long move
    // takes twice the time of a short one, which keeps the speed even. With the delay of 0.05 the
    // whole shake lasts 1.25 seconds.
    static const float moves[12][3] = {{-15, -15, 0.075f}, {30, 30, 0.15f},   {-15, -15, 0.075f}, {-15, 15, 0.075f},
                                       {30, -30, 0.15f},   {-15, 15, 0.075f}, {15, -15, 0.075f},  {-30, 30, 0.15f},
                                       {15, -15, 0.075f},  {15, 15, 0.075f},  {-30, -30, 0.15f},  {15, 15, 0.075f}};
    std::vector<engine::FiniteTimeAction*> steps;
    steps.push_back(engine::DelayTime::create(0.05f));
    steps.push_back(engine::CallFunc::create([] { play(SoundName::DICE_SHAKE); }));
    for (const auto& move : moves) steps.push_back(engine::MoveBy::create(move[2], Vec2(move[0], move[1])));
    return engine::Sequence::create(steps);
}

}  // namespace

OECommon* OECommon::createOECommon() {
    return engine::createInitialized<OECommon>([](OECommon& board) { return board.init(); });
}

// The order of the build calls matters: the bowl and labels take their places from the doors, and
// reset at the end touches nodes from every build step.
bool OECommon::init() {
    if (!Layer::init()) return false;
    setName("xdBoard");
    window_ = engine::Director::getInstance()->getWinSize();
    // This node draws nothing; it carries the delayed chip drops of showHandBet, so they can be
    // cancelled together without stopping other actions.
    pendingBets_ = engine::Node::create();
    pendingBets_->setName("pendingBets");
    addChild(pendingBets_);
    buildDoors();
    buildBowl();
    buildLabels();
    buildChipBar();
    buildBankerLayer();
    reset();
    scheduleUpdate();
    return true;
}

// ---- Building ----------------------------------------------------------------------------------------------

void OECommon::buildDoors() {
    // All door images must exist before the layout below, which places doors by the sizes of
    // others.
    for (int door = 1; door <= kDoors; ++door) {
        doors_[door] = frameSprite(kDoorImages[door], numbered("doorImage", door).c_str());
        addChild(doors_[door]);
    }
    const engine::Size player = game_config::__PLAYER_CONTENTSIZE__;
    const float W = window_.width;
    auto size = [this](int door) { return doors_[door]->getContentSize(); };
    // The door's inner edge ends up 114 plus a tenth of its width from the middle. For a width of
    // 200 the centre is 234 to the left and the edge 134.
    const Vec2 chan(W / 2 - 114 - 0.6f * size(2).width,
                    XDConfig::__POSITION__[3].y - player.height * 0.5f - 0.52f * size(2).height);
    doors_[2]->setPosition(chan);
    // Uses the width of door 2 as well, so both large doors stand equally far from the middle.
    doors_[1]->setPosition(Vec2(W / 2 + 114 + 0.6f * size(2).width, chan.y));
    // Leaves a gap of 10 between the rows: for heights of 160 and 120 the lower row sits 80 + 60 +
    // 10 = 150 below the upper one.
    const float smallY = chan.y - size(1).height / 2 - size(3).height / 2 - 10;
    doors_[3]->setPosition(Vec2(W / 2 - 0.52f * size(3).width, smallY));
    doors_[6]->setPosition(Vec2(W / 2 + 0.52f * size(3).width, smallY));
    // Doors 4 and 5 go outside 3 and 6, so the lower row reads 4, 3, 6, 5 from left to right.
    doors_[4]->setPosition(Vec2(doors_[3]->getPositionX() - 1.02f * size(3).width, smallY));
    doors_[5]->setPosition(Vec2(doors_[6]->getPositionX() + 1.02f * size(5).width, smallY));

    // Each row holds the offset of a corner from the door's centre, then a width and height. Chips
    // on door 1 land from 64 left to 46 right of the centre, and from 6 below to 24 above it.
    static const float areas[7][4] = {{0, 0, 0, 0},     {-64, -6, 110, 30}, {-40, -6, 110, 30}, {-5, -5, 60, 25},
                                      {-25, -5, 72, 30}, {-25, -5, 72, 30}, {-35, -5, 60, 25}};
    for (int door = 1; door <= kDoors; ++door) {
        const Vec2 centre = doors_[door]->getPosition();
        chipOrigin_[door] = Vec2(centre.x + areas[door][0], centre.y + areas[door][1]);
        chipArea_[door] = engine::Size(areas[door][2], areas[door][3]);

        frames_[door] = frameSprite(door <= 2 ? "khung_dat_cuoc.png" : "khung_dat_cuoc2.png",
                                    numbered("doorFrame", door).c_str());
        frames_[door]->setPosition(centre);
        frames_[door]->setVisible(false);
        addChild(frames_[door], 1);

        // The touch area is a separate layout over the image. Its listener captures the door by
        // value, because the loop variable is gone when a touch arrives.
        auto* touch = engine::ui::Layout::create();
        touch->setName(numbered("door", door));
        touch->setContentSize(size(door));
        touch->setAnchorPoint(Vec2(0.5f, 0.5f));
        touch->setPosition(centre);
        touch->setTouchEnabled(true);
        touch->setSwallowTouches(true);
        touch->addTouchEventListener([this, door](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            onDoorTouch(door, static_cast<int>(type));
        });
        addChild(touch, 1);
    }
    // Only doors 1 and 2 can be sold, so only they get a picture; clearBoard therefore tests each
    // entry for null.
    for (int door = 1; door <= 2; ++door) {
        sellImages_[door] = frameSprite(door == 1 ? "ban_le.png" : "ban_chan.png", numbered("sellImage", door).c_str());
        sellImages_[door]->setPosition(doors_[door]->getPosition());
        sellImages_[door]->setVisible(false);
        addChild(sellImages_[door], kChipZ + 1);
    }
}

void OECommon::buildBowl() {
    plate_ = frameSprite("dia.png", "plate");
    plate_->setPosition(Vec2(window_.width / 2, doors_[2]->getPositionY()));
    addChild(plate_, kPlateZ);
    // showResult repeats these offsets and scatters the coins around them, so a change here has to
    // be made there too.
    static const float offsets[4][2] = {{25, 25}, {25, -25}, {-25, -25}, {-15, 15}};
    for (int coin = 0; coin < 4; ++coin) {
        coins_[coin] = frameSprite("trang.png", numbered("coin", coin + 1).c_str());
        coins_[coin]->setScale(1.5f);
        coins_[coin]->setPosition(Vec2(plate_->getContentSize().width / 2 + offsets[coin][0],
                                       plate_->getContentSize().height / 2 + offsets[coin][1]));
        // The coins are children of the plate and so shake along with it.
        plate_->addChild(coins_[coin]);
    }
    bowl_ = frameSprite("bat.png", "bowl");
    // The resting place of plate and bowl; startGame, showBat and reset bring the bowl back to
    // this point.
    bowlHome_ = plate_->getPosition();
    bowl_->setPosition(bowlHome_);
    // Same z as the plate but added after it; keep this order, as the bowl has to cover the coins.
    addChild(bowl_, kPlateZ);

    countdownLabel_ = engine::Label::createWithBMFont(game_config::__DIEM_FONT__, "0");
    countdownLabel_->setName("betCountdown");
    countdownLabel_->setPosition(
        Vec2(bowlHome_.x, bowlHome_.y + countdownLabel_->getContentSize().height / 2 + 8));
    countdownLabel_->setVisible(false);
    addChild(countdownLabel_, 90);

    betImage_ = frameSprite("dat_cuoc.png", "betImage");
    betImage_->setPosition(Vec2(countdownLabel_->getPositionX(), plate_->getPositionY() +
                                                                      plate_->getContentSize().height / 2 +
                                                                      betImage_->getContentSize().height));
    betImage_->setVisible(false);
    addChild(betImage_, 3);

    bankerAction_ = frameSprite("cai_can.png", "bankerAction");
    bankerAction_->setPosition(plate_->getPosition());
    bankerAction_->setVisible(false);
    addChild(bankerAction_, 3);

    historyPanel_ = frameSprite("lich_su_phien.png", "historyPanel");
    // The panel's centre lies one panel height below the lower edge of door 5, which leaves half a
    // panel height free between them.
    historyPanel_->setPosition(Vec2(window_.width / 2, doors_[5]->getPositionY() -
                                                           doors_[5]->getContentSize().height / 2 -
                                                           historyPanel_->getContentSize().height));
    addChild(historyPanel_, 98);

    bankerButton_ = textButton("button3.png", "button3_dis.png", kEnterMaster, "btnMaster");
    bankerButton_->setTitleColor(engine::Color3B(0, 186, 251));
    bankerButton_->setScale(0.8f);
    bankerButton_->setPosition(Vec2(bowlHome_.x, bowlHome_.y - bowl_->getContentSize().height / 2));
    bankerButton_->setVisible(false);
    table_widgets::onRelease(bankerButton_, [this] { onBankerButton(); });
    addChild(bankerButton_, 3);
}

void OECommon::buildLabels() {
    for (int door = 1; door <= kDoors; ++door) {
        const Vec2 centre = doors_[door]->getPosition();
        const engine::Size size = doors_[door]->getContentSize();
        totalLabels_[door] = engine::Label::createWithTTF("0", game_config::__GAMEFONT_TTF__, 30);
        totalLabels_[door]->setName(numbered("doorTotal", door));
        totalLabels_[door]->setColor(kLabelColour);
        // Anchored at its top edge, the total hangs from the top of the door, while the player's
        // own amount below stands on the bottom edge.
        totalLabels_[door]->setAnchorPoint(Vec2(0.5f, 1.0f));
        totalLabels_[door]->setPosition(Vec2(centre.x, centre.y + size.height / 2 - 5));
        addChild(totalLabels_[door], 5);
        ownLabels_[door] = engine::Label::createWithTTF("0", game_config::__GAMEFONT_TTF__, 30);
        ownLabels_[door]->setName(numbered("doorOwn", door));
        ownLabels_[door]->setColor(kLabelColour);
        ownLabels_[door]->setAnchorPoint(Vec2(0.5f, 0.0f));
        ownLabels_[door]->setPosition(Vec2(centre.x - size.width / 2 + 65, centre.y - size.height / 2 + 5));
        addChild(ownLabels_[door], 5);
    }
}

void OECommon::buildChipBar() {
    chipBar_ = engine::Layer::create();
    chipBar_->setName("chipBar");
    chipBar_->setVisible(false);
    addChild(chipBar_, 95);
    engine::Sprite* bar = frameSprite("bot_bar.png", "chipBarBack");
    const engine::Size barSize = bar->getContentSize();
    bar->setPosition(Vec2(window_.width / 2, barSize.height / 2));
    chipBar_->addChild(bar);

    const float step = 100;
    // The first chip is 80 from the bar's left edge, and the step of 100 puts the four at 80, 180,
    // 280 and 380.
    const float firstX = window_.width / 2 - barSize.width / 2 + 80;
    // The marker gets no position here; selectChip moves it onto a button, and reset makes the
    // first such call.
    chipMarker_ = frameSprite("vien2.png", "chipMarker");
    chipBar_->addChild(chipMarker_, 1);
    for (int chip = 1; chip <= 4; ++chip) {
        char frame[32];
        std::snprintf(frame, sizeof frame, "chip%d_light.png", chip);
        const Vec2 at(firstX + step * (chip - 1), barSize.height / 2);
        engine::Sprite* ring = frameSprite("vien.png", numbered("chipRing", chip).c_str());
        ring->setPosition(at);
        chipBar_->addChild(ring, 2);
        auto* button = engine::ui::Button::create(frame, "", "", engine::ui::Widget::TextureResType::PLIST);
        button->setName(numbered("chip", chip));
        button->setPosition(at);
        table_widgets::onRelease(button, [this, chip] { selectChip(chip); });
        chipBar_->addChild(button, 3);
        chipButtons_[chip] = button;
        // Left blank until startBet, which computes the values from the room's stake.
        chipValues_[chip] = engine::Label::createWithTTF("", game_config::__GAMEFONT_BOLD_TTF__, 40);
        chipValues_[chip]->setName(numbered("chipValue", chip));
        chipValues_[chip]->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
        chipValues_[chip]->setPosition(at);
        chipBar_->addChild(chipValues_[chip], 4);
    }
    ConstString* texts = ConstString::getInstance();
    auto* resetButton = textButton("button1.png", "button1_dis.png", texts->getString(texts->RESET_BET), "btnResetBet");
    resetButton->setTitleColor(engine::Color3B(234, 197, 71));
    resetButton->getTitleRenderer()->enableOutline(engine::Color4B(33, 19, 11, 255), 2);
    resetButton->setPosition(Vec2(window_.width / 2 + barSize.width / 2 - resetButton->getContentSize().width / 2 - 20,
                                  barSize.height / 2));
    // Pressing only sends the request; chips and amounts on the board stay as they are until
    // userResetBet is called.
    table_widgets::onRelease(resetButton, [] { XDNet::sendBetReset(); });
    chipBar_->addChild(resetButton, 3);
}

void OECommon::buildBankerLayer() {
    bankerLayer_ = engine::Layer::create();
    bankerLayer_->setName("bankerLayer");
    bankerLayer_->setVisible(false);
    addChild(bankerLayer_, 96);
    ConstString* texts = ConstString::getInstance();
    struct Choice {
        const char* key;
        const char* frame;
        const char* name;
        void (*send)();
    };
    const Choice choices[3] = {{texts->SELL_EVEN, "button1.png", "btnSellEven", &XDNet::sendSellEven},
                               {texts->SELL_ODD, "button1.png", "btnSellOdd", &XDNet::sendSellOdd},
                               {texts->CAN_ALL, "button3.png", "btnCanAll", &XDNet::sendDefyAll}};
    for (int i = 0; i < 3; ++i) {
        auto* button = textButton(choices[i].frame, nullptr, texts->getString(choices[i].key), choices[i].name);
        // Gives offsets of -230, 0 and 230 from the middle of the window.
        button->setPosition(Vec2(window_.width / 2 + (i - 1) * 230.0f, 50));
        // Copied into a local so that the handler keeps the function pointer itself; the choices
        // array no longer exists when the button is pressed.
        void (*send)() = choices[i].send;
        table_widgets::onRelease(button, [this, send] {
            send();
            // Hiding the layer after a choice stops the banker from pressing a second button.
            showMasterLayer(false);
        });
        bankerLayer_->addChild(button);
    }
}

// ---- Touches ----------------------------------------------------------------------------------------------

void OECommon::onDoorTouch(int door, int type) {
    using Type = engine::ui::Widget::TouchEventType;
    switch (static_cast<Type>(type)) {
        case Type::BEGAN:
            // Betting is tested here and again on release, because it can close while the finger
            // is still down.
            if (betting_) frames_[door]->setVisible(true);
            break;
        case Type::ENDED:
            // The highlight goes whether or not betting is still open, otherwise it would stay lit
            // after a late release.
            frames_[door]->setVisible(false);
            // No chip is placed here; it appears when userBet is called for the seat.
            if (betting_) XDNet::sendBet(selectedChip_, door);
            break;
        case Type::CANCELED:
            frames_[door]->setVisible(false);
            break;
        case Type::MOVED:
            break;
    }
}

void OECommon::selectChip(int chip) {
    // Expects a chip from 1 to 4 whose button is already built. The number is sent with every
    // later bet.
    selectedChip_ = chip;
    chipMarker_->setPosition(chipButtons_[chip]->getPosition());
}

void OECommon::onBankerButton() {
    const int own = XDConfig::__MY_INDEX__;
    if (own < 0 || own == XDConfig::__MASTER_INDEX__) {
        XDNet::sendCancelMaster();
    } else {
        XDNet::sendEnterMaster();
    }
}

// ---- The match --------------------------------------------------------------------------------------------

void OECommon::setRoomState(int state, float countdown) {
    // States other than these four leave the board as it is, and only the betting state uses the
    // countdown.
    switch (state) {
        case 3: startGame(); break;
        case 4: startBet(countdown); break;
        case 5: stopBet(); break;
        case 7: endGame(); break;
        default: break;
    }
}

void OECommon::clearBoard() {
    // Comes first, since a delayed drop that fired later would put an old chip on the cleared
    // board.
    stopPendingBets();
    clearChips();
    for (auto& seat : amounts_) seat.fill(0);
    totals_.fill(0);
    for (int door = 1; door <= kDoors; ++door) {
        // A winning frame may still be blinking, and that action would change its visibility again
        // after it was hidden.
        frames_[door]->stopAllActions();
        frames_[door]->setVisible(false);
        refreshLabels(door);
    }
    for (engine::Sprite* sprite : sellImages_)
        if (sprite) sprite->setVisible(false);
    bankerAction_->stopAllActions();
    bankerAction_->setVisible(false);
}

void OECommon::startGame() {
    clearBoard();
    // The shake is made of relative moves, so both nodes must stand at home without a running
    // action, or they would end up displaced.
    plate_->stopAllActions();
    plate_->setPosition(bowlHome_);
    bowl_->stopAllActions();
    bowl_->setPosition(bowlHome_);
    // showResult leaves the bowl faded out, so the opacity has to be restored as well as the
    // visibility.
    bowl_->setOpacity(255);
    bowl_->setVisible(true);
    // Each node gets its own action object; the equal moves and times keep plate and bowl
    // together.
    plate_->runAction(shake());
    bowl_->runAction(shake());
}

void OECommon::startBet(float seconds) {
    // The sound plays only when the full betting time is given. A player who joins in the middle
    // gets a shorter countdown and hears nothing.
    if (static_cast<int>(seconds) == config_xd::BETSECONDS) play(SoundName::CLOCK);
    betting_ = true;
    countdownLabel_->setVisible(true);
    betImage_->setVisible(true);
    countdown_ = seconds;
    // Indexed by chip, slot 0 unused: at a stake of 100 the chips read as 100, 500, 1000 and 2000.
    // The product is taken in 64 bits so that a large stake does not overflow.
    static const int multipliers[5] = {0, 1, 5, 10, 20};
    for (int chip = 1; chip <= 4; ++chip)
        chipValues_[chip]->setString(
            Utils::checkDisplayMoney(static_cast<int64_t>(multipliers[chip]) * XDConfig::__ROOM_STAKES__));
    // The own seat and the banker's seat decide which controls appear, so both indexes must be up
    // to date before betting starts.
    const xd_banker::Controls controls = xd_banker::controls(XDConfig::__MY_INDEX__, XDConfig::__MASTER_INDEX__);
    showActionBetLayer(controls.chipBar);
    showEnterMaster(controls.button != xd_banker::Button::Hidden);
    bankerButton_->setTitleText(controls.button == xd_banker::Button::Cancel ? kCancelMaster : kEnterMaster);
}

void OECommon::stopBet() {
    betting_ = false;
    countdownLabel_->setVisible(false);
    betImage_->setVisible(false);
    showActionBetLayer(false);
    showEnterMaster(false);
    // The betting countdown has to end before the block below, where showBankerAction may start a
    // new one with the same label.
    countdown_ = 0;
    const xd_banker::Controls controls = xd_banker::controls(XDConfig::__MY_INDEX__, XDConfig::__MASTER_INDEX__);
    if (controls.closing == xd_banker::Closing::Decide) {
        showMasterLayer(true);
        showBankerAction("can_cua.png", kBankerSeconds);
    } else if (controls.closing == xd_banker::Closing::Wait) {
        showBankerAction("cho_cai.png", kBankerSeconds);
    }
}

// Reuses the betting countdown and its label, so the caller must have finished the betting phase
// first.
void OECommon::showBankerAction(const char* frame, float seconds) {
    bankerAction_->setSpriteFrame(frame);
    bankerAction_->setVisible(true);
    countdownLabel_->setVisible(true);
    countdown_ = seconds;
}

void OECommon::update(float dt) {
    if (countdown_ > 0) {
        countdown_ -= dt;
        char text[16];
        // The fraction is cut off, so 14.9 shows as 14 and the last second shows as 0. The lower
        // limit keeps a long frame from showing a negative number.
        std::snprintf(text, sizeof text, "%d", static_cast<int>(std::max(countdown_, 0.0f)));
        countdownLabel_->setString(text);
    }
    // Runs on every frame without a countdown, so code that shows the label must also set a
    // countdown above zero, or the label vanishes again.
    if (countdown_ <= 0) {
        countdown_ = 0;
        countdownLabel_->setVisible(false);
    }
}

// Ends the betting phase on its own, so it also works when no closing state came before it.
void OECommon::showResult(int result) {
    betImage_->setVisible(false);
    countdownLabel_->setVisible(false);
    countdown_ = 0;
    betting_ = false;
    showMasterLayer(false);
    bowl_->stopAllActions();
    // The bowl slides up and to the left for 1.5 seconds and fades during the last half second, as
    // the delay of 1.0 and the fade of 0.5 fill the same time.
    bowl_->runAction(engine::Spawn::create(
        engine::MoveBy::create(1.5f, Vec2(-60, 60)),
        engine::Sequence::create(engine::DelayTime::create(1.0f), engine::FadeOut::create(0.5f))));
    static const float offsets[4][2] = {{25, 25}, {25, -25}, {-25, -25}, {-15, 15}};
    const engine::Size plate = plate_->getContentSize();
    for (int coin = 0; coin < 4; ++coin) {
        // Two separate random numbers shift each coin by up to 10 along either axis, so the first
        // coin lies 15 to 35 right of the plate's middle.
        const float u = random01();
        const float v = random01();
        coins_[coin]->setPosition(Vec2(plate.width / 2 + offsets[coin][0] + 10 * std::cos(2 * float(M_PI) * u),
                                       plate.height / 2 + offsets[coin][1] + 10 * std::sin(2 * float(M_PI) * v)));
    }
    const std::string code = xd_outcome::historyCode(result);
    // A result without a history code leaves the history, the door frames and the coin faces
    // unchanged.
    if (!code.empty()) {
        // The newest match goes to the front of the history string.
        XDConfig::__XD_FIRST_RESULT__ = code + XDConfig::__XD_FIRST_RESULT__;
        for (int door : xd_outcome::winningDoors(result)) {
            // A blink still running from an earlier result would reach its Hide and cut the new
            // one short.
            frames_[door]->stopAllActions();
            frames_[door]->setVisible(true);
            frames_[door]->runAction(engine::Sequence::create(engine::Blink::create(3.0f, 6), engine::Hide::create()));
        }
        // The banker's notice disappears after 3 seconds, together with the blinking frames.
        bankerAction_->runAction(engine::Sequence::create(engine::DelayTime::create(3.0f), engine::Hide::create()));
        const auto red = xd_outcome::redCoins(result);
        for (int coin = 0; coin < 4; ++coin) coins_[coin]->setSpriteFrame(red[coin] ? "do.png" : "trang.png");
    }
    showHistoryResult();
}

void OECommon::showHistoryResult() {
    // The row is rebuilt from the string each time, so old images must go first or they would pile
    // up.
    historyPanel_->removeAllChildren();
    // The trimmed string is stored back, so the next result is added to the shortened history.
    XDConfig::__XD_FIRST_RESULT__ = xd_outcome::trimHistory(XDConfig::__XD_FIRST_RESULT__);
    const engine::Size panel = historyPanel_->getContentSize();
    int k = 0;
    for (int red : xd_outcome::historyMatches(XDConfig::__XD_FIRST_RESULT__)) {
        engine::Sprite* image = frameSprite(kHistoryImages[red], numbered("historyMatch", k).c_str());
        image->setScale(1.2f);
        const float width = image->getContentSize().width;
        // Centres a strip 835 wide in the panel and leaves 10 between image slots. For a width of
        // 40 the centres are at 20, 70 and 120 from the strip's start. The width is the one before
        // scaling.
        image->setPosition(Vec2((panel.width - 835) / 2 + (k + 0.5f) * width + 10 * k, panel.height / 2));
        historyPanel_->addChild(image);
        ++k;
    }
}

void OECommon::endGame() {
    // The chips fly back to their seats instead of vanishing, and the amounts drop to zero at
    // once.
    for (int seat = 0; seat < kSeats; ++seat) userResetBet(seat);
}

void OECommon::reset() {
    betting_ = false;
    countdown_ = 0;
    countdownLabel_->setVisible(false);
    betImage_->setVisible(false);
    showActionBetLayer(false);
    showMasterLayer(false);
    showEnterMaster(false);
    selectChip(1);
    for (int chip = 1; chip <= 4; ++chip) chipValues_[chip]->setColor(engine::Color3B(255, 255, 255));
    bowl_->stopAllActions();
    bowl_->setVisible(true);
    // The bowl glides home and fades in, unlike in showBat, where it jumps. The clearBoard call
    // that follows does not touch the bowl, so this action runs on.
    bowl_->runAction(engine::Spawn::create(engine::MoveTo::create(0.5f, bowlHome_), engine::FadeIn::create(0.5f)));
    clearBoard();
}

// Closes the bowl at once: a running opening is stopped, and position, opacity and visibility are
// all put back, since showResult changes each of them.
void OECommon::showBat() {
    bowl_->stopAllActions();
    bowl_->setPosition(bowlHome_);
    bowl_->setOpacity(255);
    bowl_->setVisible(true);
}

// ---- Bets -------------------------------------------------------------------------------------------------

void OECommon::refreshLabels(int door) {
    totalLabels_[door]->setString(Utils::formatNumberDisplay(totals_[door]));
    // Seat 0 is the player's own, so its amount is the one on the second label.
    ownLabels_[door]->setString(Utils::formatNumberDisplay(amounts_[0][door]));
}

float OECommon::random01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_); }

// Draws a chip and lists it but books no money; the callers update amounts and totals themselves.
// Seat and door must be valid, as they index the arrays directly.
void OECommon::placeChip(int seat, int door, int chip) {
    auto& onDoor = chips_[seat][door];
    // The index is the number of chips already listed for this seat and door, so the first chip
    // gets 0.
    ChipXD* node = ChipXD::createChipXD(static_cast<int>(onDoor.size()), chip, xd_outcome::chipMultiplier(chip));
    if (!node) return;
    node->setPosition(XDConfig::__POSITION__[static_cast<std::size_t>(seat)]);
    addChild(node, kChipZ);
    onDoor.push_back(node);
    // A random point in the door's chip area keeps the chips from lying exactly on each other. On
    // door 3 it is 5 left to 55 right of the centre.
    const Vec2 target(chipOrigin_[door].x + chipArea_[door].width * random01(),
                      chipOrigin_[door].y + chipArea_[door].height * random01());
    node->runAction(engine::EaseOut::create(engine::MoveTo::create(0.8f, target), 1.5f));
}

void OECommon::userBet(int seat, int door, int chip) {
    // These values index the arrays below, so a bad seat or door is logged and dropped before
    // anything changes.
    if (!validSeat(seat) || !validDoor(door)) {
        engine::log("xocdia: bet of seat %d on door %d ignored", seat, door);
        return;
    }
    if (seat == 0 && XDConfig::__MY_INDEX__ >= 0) play(SoundName::CHIP);
    const int64_t amount = static_cast<int64_t>(xd_outcome::chipMultiplier(chip)) * XDConfig::__ROOM_STAKES__;
    // The seat's amount and the door's total grow by the same sum; the other methods rely on the
    // total being the sum over the seats.
    amounts_[seat][door] += amount;
    totals_[door] += amount;
    refreshLabels(door);
    placeChip(seat, door, chip);
}

// The chip deletes itself on arrival, so the caller has to take it out of the chip list, which
// would otherwise keep a dangling pointer.
void OECommon::sendHome(ChipXD* chip, int seat) {
    // A chip may still be on its way to the door; without this the two moves would compete.
    chip->stopAllActions();
    // Gives 0.2 to 0.6 seconds, so the chips of one seat do not arrive all at once.
    const float seconds = 0.4f + (random01() * 0.4f - 0.2f);
    chip->runAction(engine::Sequence::create(
        engine::EaseCubicActionIn::create(
            engine::MoveTo::create(seconds, XDConfig::__POSITION__[static_cast<std::size_t>(seat)])),
        engine::RemoveSelf::create()));
}

void OECommon::userResetBet(int seat) {
    if (!validSeat(seat)) return;
    play(SoundName::KOIN_OUT);
    for (int door = 1; door <= kDoors; ++door) {
        // Subtracts before the seat's amount is cleared: with 500 on the door and 200 from this
        // seat, 300 remain.
        totals_[door] -= amounts_[seat][door];
        amounts_[seat][door] = 0;
        refreshLabels(door);
        for (ChipXD* chip : chips_[seat][door]) sendHome(chip, seat);
        // The chips leave the list while they still fly; clearChips finds such chips by their node
        // name.
        chips_[seat][door].clear();
    }
}

// Restores bets given as pairs of door and stake units. It adds to what is already booked, so
// calling it twice for the same bets counts them twice.
void OECommon::showHandBet(int seat, const std::vector<std::pair<int, int>>& bets) {
    if (!validSeat(seat)) return;
    for (const auto& bet : bets) {
        const int door = bet.first;
        const int units = bet.second;
        if (!validDoor(door) || units <= 0) continue;
        const int64_t amount = static_cast<int64_t>(units) * XDConfig::__ROOM_STAKES__;
        amounts_[seat][door] += amount;
        totals_[door] += amount;
        refreshLabels(door);
        // Limits only the chips that are drawn; the full amount is booked above, so the labels
        // stay correct for a large bet.
        const int drawn = std::min(units, kMaxRestoredChips);
        for (int i = 0; i < drawn; ++i) {
            // Each chip starts after a random delay of up to 0.2 seconds. The action runs on
            // pendingBets_, so clearBoard can still cancel it.
            pendingBets_->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f * random01()),
                                                              engine::CallFunc::create([this, seat, door] {
                                                                  placeChip(seat, door, 1);
                                                              })));
        }
    }
}

void OECommon::showHandCoinReturn(int seat, const std::vector<std::pair<int, int>>& bets) {
    if (!validSeat(seat)) return;
    for (const auto& bet : bets) {
        const int door = bet.first;
        const int units = bet.second;
        if (!validDoor(door)) continue;
        auto& onDoor = chips_[seat][door];
        std::vector<int> values;
        // refundChips works on plain values and answers with positions in this list, which match
        // those in onDoor as long as the order is kept.
        for (ChipXD* chip : onDoor) values.push_back(chip->getValue());
        std::vector<std::size_t> taken = xd_outcome::refundChips(values, units);
        for (std::size_t index : taken) sendHome(onDoor[index], seat);
        std::sort(taken.begin(), taken.end());
        // Erasing from the highest position down keeps the remaining ones valid. For positions 1
        // and 3, erasing 1 first would move the chip at 3 to 2.
        for (auto index = taken.rbegin(); index != taken.rend(); ++index)
            onDoor.erase(onDoor.begin() + static_cast<std::ptrdiff_t>(*index));
        // The refund is booked by units, not by the chips found, because a restored bet may show
        // fewer chips than it is worth.
        const int64_t amount = static_cast<int64_t>(units) * XDConfig::__ROOM_STAKES__;
        amounts_[seat][door] -= amount;
        totals_[door] -= amount;
        refreshLabels(door);
    }
}

// Removes the chips on the spot without a flight home and sets the amount of every seat to zero,
// which is why the total can simply become zero too.
void OECommon::clearDoor(int door) {
    for (int seat = 0; seat < kSeats; ++seat) {
        for (ChipXD* chip : chips_[seat][door]) chip->removeFromParent();
        chips_[seat][door].clear();
        amounts_[seat][door] = 0;
    }
    totals_[door] = 0;
    refreshLabels(door);
}

// Removes chips only; amounts, totals and labels are left to the caller, as clearBoard does.
void OECommon::clearChips() {
    for (int door = 1; door <= kDoors; ++door) {
        for (int seat = 0; seat < kSeats; ++seat) {
            for (ChipXD* chip : chips_[seat][door]) chip->removeFromParent();
            chips_[seat][door].clear();
        }
    }
    // Chips on their way home are no longer listed; they go too.
    while (engine::Node* chip = getChildByName("chipXD")) chip->removeFromParent();
}

// Drops whose delay has not run out never appear, though their amounts were booked at once;
// clearBoard sets those to zero next.
void OECommon::stopPendingBets() { pendingBets_->stopAllActions(); }

void OECommon::showMasterSell(int type) {
    if (type == 1 || type == 2) {
        // A sold door loses all its bets before its picture appears. The types 1 and 2 are door
        // numbers.
        clearDoor(type);
        sellImages_[type]->setVisible(true);
    } else if (type == 3) {
        bankerAction_->setSpriteFrame("cai_can.png");
        // Stops a Hide still waiting from showResult, which would otherwise take the new notice
        // away early.
        bankerAction_->stopAllActions();
        bankerAction_->setVisible(true);
    }
}

void OECommon::showMasterLayer(bool show) {
    // Only a seated banker decides.
    const bool mayDecide = xd_banker::controls(XDConfig::__MY_INDEX__, XDConfig::__MASTER_INDEX__).closing ==
                           xd_banker::Closing::Decide;
    // Hiding works for everyone, while a request to show has no effect unless the player may
    // decide.
    bankerLayer_->setVisible(show && mayDecide);
}

void OECommon::showEnterMaster(bool show) { bankerButton_->setVisible(show); }

void OECommon::showActionBetLayer(bool show) { chipBar_->setVisible(show); }

// ---- For tests --------------------------------------------------------------------------------------------

int64_t OECommon::getTotal(int door) const { return validDoor(door) ? totals_[door] : 0; }

int64_t OECommon::getAmount(int seat, int door) const {
    // An invalid seat or door reads as 0, so callers need no check of their own.
    return validSeat(seat) && validDoor(door) ? amounts_[seat][door] : 0;
}

std::size_t OECommon::chipCount(int seat, int door) const {
    // Counts listed chips only: one flying home no longer counts, and a delayed one does not count
    // yet.
    return validSeat(seat) && validDoor(door) ? chips_[seat][door].size() : 0;
}
