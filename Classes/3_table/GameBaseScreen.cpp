/*
 * Builds the parts shared by the card tables, lays out the title bar, and turns common server
 * responses into changes on the screen. init creates the widgets in dependency order, since later
 * steps are placed relative to earlier ones. handleCommonResponse passes a response to its handler
 * and tells the caller whether it was taken. Seats are not stored: handlers find them by walking
 * the node tree. Leaving takes two steps: the request goes out under a spinner, and the scene
 * changes when the lobby join arrives.
 */
#include "3_table/GameBaseScreen.h"

#include <algorithm>
#include <functional>

#include "5_services/ConstString.h"
#include "4_net/GameTransition.h"
#include "5_services/ScreenFactory.h"
#include "5_services/dialogs/Toast.h"
#include "5_services/Utils.h"
#include "5_services/images/atlas_cache.h"
#include "6_state/game_config.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/Animate.h"
#include "engine/actions/AnimationCache.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleActions.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/draw/ProgressTimer.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/node/Scene.h"
#include "engine/settings/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "3_table/taixiu/ButtonMiniTaiXiu.h"
#include "6_state/lobby_info.h"
#include "6_state/user_info.h"
#include "4_net/Connector.h"
#include "7_wire/connection_object.h"
#include "4_net/extcmd.h"
#include "3_table/seat/UserInfo.h"
#include "3_table/table_widgets.h"

namespace {

using engine::ui::Widget;

constexpr const char* kLeaveTable = "lr";
constexpr const char* kCountMatchKey = "enable_count_match";
constexpr const char* kSpinnerAnimation = "LOADING_KEY";
constexpr const char* kRoundSchedule = "run";
constexpr float kSpinnerTimeout = 5;
// Added to the round so that the first number stays visible for a moment: a round of 10 seconds
// starts at 10.2 and shows 10 until the extra 0.2 is used up.
constexpr float kRoundExtra = 0.2f;
constexpr float kTitleSize = 26;
constexpr float kToastSeconds = 1.0f;
constexpr int kToastZOrder = 1000;
const engine::Color3B kStakeColor(248, 230, 171);
const engine::Color4B kStakeOutline(159, 119, 37, 255);

// The anchor is the middle of the left edge, so a text can be put right behind another by adding
// the other's x and width. The caller sets the position.
engine::Label* titleText(engine::Node* parent, const std::string& text, const std::string& name) {
    engine::Label* label = engine::Label::createWithTTF(text, game_config::__GAMEFONT_BOLD_TTF__, kTitleSize);
    label->setName(name);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    parent->addChild(label);
    return label;
}

engine::Animation* spinnerAnimation() {
    engine::AnimationCache* cache = engine::AnimationCache::getInstance();
    if (engine::Animation* cached = cache->getAnimation(kSpinnerAnimation)) return cached;
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 1; i <= 8; ++i) {
        engine::SpriteFrame* frame =
            atlas_cache::getSpriteFrame("daily.plist", "loading_f" + std::to_string(i) + ".png");
        if (frame) frames.push_back(frame);
    }
    if (frames.empty()) return nullptr;
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, 0.1f, 1);
    animation->setRestoreOriginalFrame(false);
    cache->addAnimation(animation, kSpinnerAnimation);
    return animation;
}

// Searches depth first, in the order of the children, and finds seats inside any nested layer. It
// does not look inside a seat, so a seat nested in another would not be listed.
void collectSeats(engine::Node* node, std::vector<UserInfo*>& seats) {
    for (engine::Node* child : node->getChildren()) {
        if (auto* seat = dynamic_cast<UserInfo*>(child)) {
            seats.push_back(seat);
        } else {
            collectSeats(child, seats);
        }
    }
}

// The title of a game type and whether the jackpot button goes (hidden, or beside the chat button).
struct TitlePlacement {
    std::string title;
    // Tested before jarBesideChat in setRoomInfo, so it wins if both are set.
    bool hidesJar = false;
    bool jarBesideChat = false;
};

// Unlisted game types get the placeholder title, and like types 3, 8 and 11 they leave the jackpot
// and chat buttons where they are.
TitlePlacement titleOf(int gameType) {
    ConstString* strings = ConstString::getInstance();
    switch (gameType) {
        case 1: return {"TÁ LẢ | ", true, false};
        case 2: return {"TLMN | ", false, true};
        case 3: return {"BA CÂY | ", false, false};
        case 4: return {strings->getString(strings->SAM) + " | ", false, true};
        case 5: return {"TLDL | ", false, true};
        case 8: return {strings->getString(strings->LIENG) + " | ", false, false};
        case 9: return {"XĐ | ", true, false};
        case 11: return {"MẬU BINH | ", false, false};
        default: return {"-- | ", false, false};
    }
}

}  // namespace

engine::Scene* GameBaseScreen::createScene() {
    return screen_factory::createScene<GameBaseScreen>();
}

GameBaseScreen* GameBaseScreen::create() {
    return screen_factory::create<GameBaseScreen>();
}

// Reports the response as not handled and does not pass it to handleCommonResponse, which has to
// be called separately.
bool GameBaseScreen::onUpdateResponseQueue(const char*, std::shared_ptr<connection_object>) {
    return false;
}

void GameBaseScreen::addPressFeel(engine::ui::Button* button, std::function<void()> action) {
    table_widgets::pressFeel(button, std::move(action));
}

// The order of the steps matters: the back button gives the chat button and the title bar their
// height, the jackpot moves the chat button, and createChatLayer fills a layer that must exist.
// Z-orders stack the ring (50), bubbles (98), marquee (99), chat layer (999), then spinner and win
// overlay (1000).
bool GameBaseScreen::init() {
    if (!Layer::init()) return false;
    window_ = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre(window_.width / 2, window_.height / 2);

    if (ButtonMiniTaiXiu* dice = ButtonMiniTaiXiu::initButtonMiniTaiXiu(false)) {
        dice->setPosition(engine::Vec2(window_.width - dice->getContentSize().width * 0.5f,
                                       window_.height * 0.5f + 50));
        addChild(dice, 999);
    }
    Toast::getInstance()->initToast(this, kToastZOrder);

    marquee_ = table_widgets::dimBackdrop(window_);
    marquee_->setName("marquee");
    table_widgets::onRelease(marquee_, [this] {
        // chatLayer_ is created further down in init, hence the null check.
        if (chatLayer_ && chatLayer_->isVisible()) showChatLayer(false);
    });
    addChild(marquee_, 99);

    engine::Animation* animation = spinnerAnimation();
    engine::SpriteFrame* firstFrame = atlas_cache::getSpriteFrame("daily.plist", "loading_f1.png");
    // Without the first frame an empty sprite takes its place, so spinner_ can be used by
    // setRotating without a check.
    spinner_ = firstFrame ? engine::Sprite::createWithSpriteFrame(firstFrame) : engine::Sprite::create();
    spinner_->setName("spinner");
    spinner_->setPosition(centre);
    if (animation) spinner_->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    spinner_->setVisible(false);
    addChild(spinner_, 1000);

    background_ = engine::ui::ImageView::create("bg_play.png");
    background_->setScale9Enabled(true);
    background_->setContentSize(window_);
    background_->setPosition(centre);
    addChild(background_, 0);

    backButton_ = engine::ui::Button::create("back_icon.png", "", "", Widget::TextureResType::PLIST);
    backButton_->setName("btnBack");
    const engine::Size backSize = backButton_->getContentSize();
    backButton_->setPosition(engine::Vec2(backSize.width * 0.5f, window_.height - backSize.height * 0.6f));
    // onBackPressed ignores other touch events, so the finished press is handed over as ENDED.
    addPressFeel(backButton_, [this] { onBackPressed(backButton_, Widget::TouchEventType::ENDED); });
    addChild(backButton_);

    chatButton_ = engine::ui::Button::create("chat_icon.png", "", "", Widget::TextureResType::PLIST);
    chatButton_->setName("btnChat");
    chatButton_->setPosition(engine::Vec2(window_.width - chatButton_->getContentSize().width * 0.5f,
                                          backButton_->getPositionY()));
    addPressFeel(chatButton_, [this] { showChatLayer(true); });
    addChild(chatButton_);

    buildJackpotButton();
    // Must follow the creation of both buttons, as enableJackpot shifts the chat button below the
    // jar.
    if (lobby_info::__ENABLE_JAR__) enableJackpot();
    buildTitleBar();

    chatLayer_ = engine::Layer::create();
    chatLayer_->setName("chatLayer");
    chatLayer_->setVisible(false);
    addChild(chatLayer_, 999);
    createChatLayer();

    bubbleLayer_ = engine::Layer::create();
    bubbleLayer_->setName("bubbleLayer");
    addChild(bubbleLayer_, 98);

    jackpotOverlay_ = engine::Layer::create();
    jackpotOverlay_->setName("jackpotOverlay");
    jackpotOverlay_->setVisible(false);
    addChild(jackpotOverlay_, 1000);

    buildTurnRing();
    // Needed for onKeyReleased to receive the back key.
    setKeyboardEnabled(true);
    return true;
}

// Puts the bar right behind the back button, overlapping it by 10, and fills it with placeholders
// in the order title, stake, coin, table number. setRoomInfo later replaces the texts and repeats
// the layout with the new widths.
void GameBaseScreen::buildTitleBar() {
    titleBar_ = engine::Sprite::createWithSpriteFrameName("bg_tittle.png");
    const float backWidth = backButton_->getContentSize().width;
    titleBar_->setPosition(backButton_->getPositionX() + backWidth * 0.5f +
                               titleBar_->getContentSize().width * 0.5f - 10,
                           backButton_->getPositionY());
    addChild(titleBar_);
    const float barMiddle = titleBar_->getContentSize().height * 0.5f;

    titleLabel_ = titleText(titleBar_, "-- | ", "titleLabel");
    titleLabel_->setPosition(10, barMiddle);
    stakeLabel_ = titleText(titleBar_, "Vàng: -- ", "stakeLabel");
    stakeLabel_->enableOutline(kStakeOutline, 1);
    stakeLabel_->setColor(kStakeColor);
    stakeLabel_->setPosition(titleLabel_->getPositionX() + titleLabel_->getContentSize().width, barMiddle);
    coinIcon_ = engine::Sprite::createWithSpriteFrameName("newcoin.png");
    coinIcon_->setScale(0.5f);
    const float iconWidth = coinIcon_->getContentSize().width;
    // The coin is drawn at half scale, so a quarter of its unscaled width is half of what is seen.
    // A coin 40 wide has its centre 10 + 1 beyond the end of the stake.
    coinIcon_->setPosition(stakeLabel_->getPositionX() + stakeLabel_->getContentSize().width + iconWidth * 0.25f + 1,
                           stakeLabel_->getPositionY() - 2);
    titleBar_->addChild(coinIcon_);
    ConstString* strings = ConstString::getInstance();
    tableLabel_ = titleText(titleBar_, "|" + strings->getString(strings->TABLE) + ": --", "tableLabel");
    tableLabel_->setColor(engine::Color3B::WHITE);
    tableLabel_->setPosition(coinIcon_->getPositionX() + iconWidth * 0.5f, stakeLabel_->getPositionY());
}

// The ring is the parent of the progress arc, the title and the count, so hiding it in
// setTimeRound hides them all.
void GameBaseScreen::buildTurnRing() {
    turnRing_ = engine::Sprite::createWithSpriteFrameName("vong_tron.png");
    turnRing_->setName("turnRing");
    turnRing_->setPosition(window_.width * 0.5f, window_.height * 0.5f + 80);
    turnRing_->setColor(engine::Color3B(100, 50, 10));
    turnRing_->setScale(0.85f);
    turnRing_->setVisible(false);
    addChild(turnRing_, 50);
    const engine::Size ringSize = turnRing_->getContentSize();
    const engine::Vec2 ringCentre(ringSize.width / 2, ringSize.height / 2);

    turnProgress_ = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName("vong_thoi_gian.png"));
    turnProgress_->setType(engine::ProgressTimer::Type::RADIAL);
    turnProgress_->setMidpoint(engine::Vec2(0.5f, 0.5f));
    turnProgress_->setBarChangeRate(engine::Vec2(0, 1));
    // Mirrored so that the radial sweep runs the other way round.
    turnProgress_->setScaleX(-1.0f);
    turnProgress_->setPercentage(0);
    turnProgress_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    turnProgress_->setPosition(ringCentre);
    turnRing_->addChild(turnProgress_, 3);

    turnTitle_ = engine::Label::createWithBMFont(game_config::__SF_TITLE_FONT__, "--");
    turnTitle_->setName("turnTitle");
    turnTitle_->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    turnTitle_->setPosition(ringSize.width * 0.5f, -10);
    turnRing_->addChild(turnTitle_, 52);
    turnCount_ = engine::Label::createWithBMFont(game_config::__DIEM_FONT__, "--");
    turnCount_->setName("turnCount");
    turnCount_->setPosition(ringCentre);
    turnRing_->addChild(turnCount_, 52);
}

// ---- Common responses ----------------------------------------------------------------------------------

bool GameBaseScreen::handleCommonResponse(const char* cmd, const std::shared_ptr<connection_object>& obj) {
    // A null command becomes an empty string, because std::string must not be built from a null
    // pointer.
    const std::string code = cmd ? cmd : "";
    const connection_object empty;
    // Handlers that read fields take a reference, so a null object is replaced by an empty one.
    const connection_object& body = obj ? *obj : empty;
    if (code == extcmd::__CONNECTION_LOST__) {
        onConnectionLost();
    } else if (code == extcmd::__LOBBY_JOIN__) {
        onLobbyJoined();
    } else if (code == extcmd::__ROOM_LEAVE_O__) {
        onLeaveRegistered(false);
    } else if (code == extcmd::__ROOM_LEAVE_C__) {
        onLeaveRegistered(true);
    } else if (code == extcmd::__UPDATE_MONEY__) {
        onMoneyUpdate();
    } else if (code == extcmd::__ROOM_MESSAGE__) {
        onRoomMessage(body);
    } else if (code == extcmd::__JAR_EXPLODED__) {
        onJarExploded(body);
    } else {
        // Tells the caller that the response is not one of the common ones and is still open.
        return false;
    }
    return true;
}

void GameBaseScreen::onConnectionLost() {
    // The shared lobby state is written before the change of scene, so the new scene can already
    // read it.
    lobby_info::__SHOW_DIALOG_DISCONNECT__ = 2;
    lobby_info::__LOGINED__ = false;
    GameTransition::getInstance()->goToLobbyScene(false);
}

void GameBaseScreen::onLobbyJoined() {
    GameTransition::getInstance()->goToLobbyScene(true);
}

// Both answers end the wait that a leave request started, so the marquee and the spinner go in
// either case; the flag just selects the text.
void GameBaseScreen::onLeaveRegistered(bool cancelled) {
    setMarquee(false);
    setRotating(false);
    ConstString* strings = ConstString::getInstance();
    const std::string text = strings->getString(cancelled ? strings->RLC : strings->RLO);
    Toast::getInstance()->toast(text.c_str(), kToastSeconds, false);
}

// Reads the balance from user_info, which must hold the new value by then. Without an own seat at
// the table nothing happens.
void GameBaseScreen::onMoneyUpdate() {
    if (UserInfo* own = seatOfUser(user_info::userId)) own->updateMoney(user_info::gold);
}

// Finds the sender by seat position and hands the message on to showChatAtUser; a position without
// a seat is logged and dropped. A message of the user's own also closes the chat layer, which
// empties the field.
void GameBaseScreen::onRoomMessage(const connection_object& obj) {
    UserInfo* seat = seatAtPosition(obj.getInt("position"));
    if (!seat) {
        engine::log("GameBaseScreen: a room message from position %d, which has no seat, was ignored",
                    obj.getInt("position"));
        return;
    }
    if (seat->getUserId() == user_info::userId) showChatLayer(false);
    const engine::Size size = seat->getContentSize();
    // Where the seat stands on the screen, whichever layer holds it.
    const engine::Node* holder = seat->getParent();
    // A seat's position is relative to its parent, so it goes through world coordinates into those
    // of this screen. Bubbles use the same coordinates because bubbleLayer_ is not moved.
    const engine::Vec2 at =
        holder ? convertToNodeSpace(holder->convertToWorldSpace(seat->getPosition())) : seat->getPosition();
    // The content size ignores the seat's scale, so it is multiplied in: a seat of 200 x 100 at
    // scale 0.8 is passed as 160 x 80.
    showChatAtUser(seat->getNameUser(), seat->getUserId(), at,
                   engine::Size(size.width * seat->getScaleX(), size.height * seat->getScaleY()),
                   *obj.getString("message"));
}

void GameBaseScreen::onJarExploded(const connection_object& obj) {
    const int64_t jar = obj.getLong("j");
    const std::string winner = *obj.getString("u");
    const int64_t amount = obj.getLong("+");
    // The message carries the user name; the display name comes from the seat. If the winner has
    // no seat here, the user name is shown instead.
    std::string displayName = winner;
    for (UserInfo* seat : getTableSeats()) {
        if (seat && seat->getUserName() == winner) {
            displayName = seat->getNameUser();
            break;
        }
    }
    // Stored before the label is refreshed, because both updateJar and the jitter read this value.
    // The overlay then appears for the winner, and for others if jarWinShownToEveryone allows it.
    lobby_info::__JAR__ = jar;
    updateJar();
    if (jarWinShownToEveryone() || winner == user_info::username) showNohu(amount, jar, displayName);
}

// Walks the whole tree at each call, so the result reflects the seats present now. The pointers
// belong to the tree and should not be kept once seats may be removed.
std::vector<UserInfo*> GameBaseScreen::getTableSeats() {
    std::vector<UserInfo*> seats;
    collectSeats(this, seats);
    return seats;
}

UserInfo* GameBaseScreen::seatAtPosition(int position) {
    for (UserInfo* seat : getTableSeats()) {
        if (seat && seat->getSeatPosition() == position) return seat;
    }
    return nullptr;
}

// Gives the first seat with this id, or null if the user is not seated, which callers must check.
UserInfo* GameBaseScreen::seatOfUser(int userId) {
    for (UserInfo* seat : getTableSeats()) {
        if (seat && seat->getUserId() == userId) return seat;
    }
    return nullptr;
}

// ---- Common operations ---------------------------------------------------------------------------------

void GameBaseScreen::setRotating(bool show) {
    spinner_->setVisible(show);
    // Showing restarts the timeout, even when the spinner is already visible.
    if (show) spinnerTimer_ = 0;
}

// Has to be called regularly with the elapsed time. It counts while the spinner is hidden too,
// which is why setRotating(true) sets the timer to zero; after 5 seconds it hides the spinner.
void GameBaseScreen::updateSpinnerTimer(float dt) {
    if (spinnerTimer_ < kSpinnerTimeout) {
        spinnerTimer_ += dt;
    } else {
        setRotating(false);
    }
}

void GameBaseScreen::setMarquee(bool show) {
    marquee_->setVisible(show);
}

// Starts the countdown of a turn, or with show false hides the ring and stops it. The old schedule
// is removed in both cases, so two countdowns do not run together.
void GameBaseScreen::setTimeRound(float seconds, std::string title, bool show) {
    turnRing_->setVisible(show);
    turnCount_->unschedule(kRoundSchedule);
    if (!show) return;
    turnTitle_->setString(title);
    // Negative times count as 0, so the total is at least 0.2 and the division in the callback is
    // never by zero.
    roundTotal_ = roundRemaining_ = std::max(seconds, 0.0f) + kRoundExtra;
    turnCount_->setString(std::to_string(static_cast<int>(roundRemaining_)));
    turnProgress_->setPercentage(100);
    turnCount_->schedule(
        [this](float dt) {
            roundRemaining_ -= dt;
            // The countdown ends below 1, not at 0, so the last number seen is 1. A round of 10
            // seconds starts at 10.2 and is over after a little more than 9.2.
            if (roundRemaining_ < 1) {
                roundRemaining_ = 0;
                turnRing_->setVisible(false);
                turnCount_->unschedule(kRoundSchedule);
            }
            // The arc shows the share left of the total: 5.1 of 10.2 gives 50.
            turnProgress_->setPercentage(roundRemaining_ * 100 / roundTotal_);
            turnCount_->setString(std::to_string(static_cast<int>(roundRemaining_)));
        },
        kRoundSchedule);
}

// Applies the game type, stake and table number to widgets made by init, so it must run after
// init. It also reloads the quick phrases for the game.
void GameBaseScreen::setRoomInfo(int gameType, int64_t stake, int tableNumber) {
    loadChatByGame(gameType);
    const TitlePlacement placement = titleOf(gameType);
    const float chatWidth = chatButton_->getContentSize().width;
    if (placement.hidesJar) {
        jarButton_->setVisible(false);
        jarLabel_->setVisible(false);
        chatButton_->setPositionY(backButton_->getPositionY());
    } else if (placement.jarBesideChat) {
        chatButton_->setPositionY(backButton_->getPositionY());
        // The chat button has just returned to the top row, so the jar moves to its left, half a
        // width of each apart.
        jarButton_->setPositionX(chatButton_->getPositionX() - chatWidth * 0.5f -
                                 jarButton_->getContentSize().width * 0.5f);
    }
    titleLabel_->setString(placement.title);
    stakeLabel_->setString(Utils::checkDisplayMoney(stake));
    tableLabel_->setString("| " + std::to_string(tableNumber));

    const float iconWidth = coinIcon_->getContentSize().width;
    // The texts are set above because each x depends on the width of the part before it. With a
    // title 80 wide, a stake 100 and a coin 40, the stake starts at 87, the coin's centre is at
    // 202 and the table number starts at 217.
    titleLabel_->setPositionX(2);
    stakeLabel_->setPositionX(titleLabel_->getPositionX() + titleLabel_->getContentSize().width + 5);
    coinIcon_->setPositionX(stakeLabel_->getPositionX() + stakeLabel_->getContentSize().width + iconWidth * 0.25f + 5);
    tableLabel_->setPositionX(coinIcon_->getPositionX() + iconWidth * 0.25f + 5);
}

void GameBaseScreen::updateCountMatch() {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    // A missing key reads as 0, so the first match stores 1.
    settings->setIntegerForKey(kCountMatchKey, settings->getIntegerForKey(kCountMatchKey, 0) + 1);
}

void GameBaseScreen::sendLeave() {
    GameTransition::getInstance()->getConnector()->send(kLeaveTable, std::make_shared<connection_object>(),
                                                        true);
}

// Starts the spinner and sends the request; the screen stays until the server answers.
void GameBaseScreen::onBackPressed(engine::Ref*, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::ENDED) return;
    setRotating(true);
    sendLeave();
}

void GameBaseScreen::onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event*) {
    // Only the back key leaves: other keys are typing (a chat line on a hardware keyboard).
    if (key != engine::EventKeyboard::KeyCode::KEY_BACK) return;
    // Dims the table while the request is pending; onLeaveRegistered takes the marquee down again.
    setMarquee(true);
    spinner_->setVisible(true);
    sendLeave();
}
