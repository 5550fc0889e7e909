/*
 * Assembles the lobby as one layer tree and runs its frame, busy state, dialogs and back key. init
 * reads the remembered login, builds the sub-layers and only then picks what is visible from the
 * game_config and lobby_info flags, so globals decide the opening view. From then on update ages
 * the busy timer and offers this screen to GameTransition for a queued response. showMarquee and
 * setRotating share that timer, and busyOff clears both. Logout and quit run as callbacks of a
 * dialog made by openDialog.
 */
#include "2_lobby/SelectScreen.h"

#include <algorithm>

#include "5_services/ConstString.h"
#include "5_services/ScreenFactory.h"
#include "5_services/dialogs/DialogFactory.h"
#include "5_services/dialogs/DialogParts.h"
#include "4_net/GameTransition.h"
#include "5_services/dialogs/Toast.h"
#include "6_state/game_config.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/AnimationCache.h"
#include "engine/actions/Repeat.h"
#include "engine/base/Director.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/node/Scene.h"
#include "engine/settings/UserDefault.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/WebView.h"
#include "6_state/game_timing_config.h"
#include "6_state/lobby_info.h"
#include "4_net/Connector.h"
#include "7_wire/connection_object.h"
#include "3_table/taixiu/ButtonMiniTaiXiu.h"
#include "3_table/jackpot/JarLayer.h"

namespace {

constexpr const char* kUserNameKey = "t53id";
constexpr const char* kLoginTypeKey = "t53logintype";
constexpr const char* kMatchCountKey = "enable_count_match";
constexpr int kSpinnerFrames = 8;
constexpr float kSpinnerFrameSeconds = 0.1f;

// The spinner's eight frames, built once and kept in the animation cache.
engine::Animation* spinnerAnimation() {
    engine::AnimationCache* cache = engine::AnimationCache::getInstance();
    // Whatever the first call built is reused from here on, so the sprite sheet with the loading
    // frames has to be registered before the spinner first turns.
    if (engine::Animation* kept = cache->getAnimation(SelectScreen::kLoadingAnimation)) return kept;
    engine::Animation* animation = engine::Animation::create();
    for (int frame = 1; frame <= kSpinnerFrames; ++frame) {
        const std::string name = "loading_f" + std::to_string(frame) + ".png";
        // A frame that is not in the cache is skipped, which shortens the turn: eight frames at
        // 0.1 s take 0.8 s, six would take 0.6 s.
        if (engine::SpriteFrame* found = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
            animation->addSpriteFrame(found);
        }
    }
    animation->setDelayPerUnit(kSpinnerFrameSeconds);
    animation->setRestoreOriginalFrame(false);
    cache->addAnimation(animation, SelectScreen::kLoadingAnimation);
    return animation;
}

}  // namespace

engine::Scene* SelectScreen::createScene() {
    return screen_factory::createScene<SelectScreen>();
}

SelectScreen* SelectScreen::create() {
    return screen_factory::create<SelectScreen>();
}

bool SelectScreen::init() {
    if (!engine::Layer::init()) return false;
    setName("lobby");
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::UserDefault* settings = engine::UserDefault::getInstance();

    rememberedUserName_ = settings->getStringForKey(kUserNameKey, "");
    rememberedPassword_ = Connector::getRememberedPassword();

    ruleWebView = engine::ui::WebView::create();
    ruleWebView->setName("ruleWebView");
    ruleWebView->setContentSize(engine::Size(620, 370));
    ruleWebView->setPosition(engine::Vec2(window.width / 2, window.height / 2 - 25));
    ruleWebView->setScalesPageToFit(true);
    ruleWebView->setVisible(false);
    addChild(ruleWebView, kZBase);

    const int storedType = settings->getIntegerForKey(kLoginTypeKey, kLoginNone);
    // Only 0 to 3 is accepted from the settings; a stored 4 (kLoginRegister) or a negative number
    // falls back to kLoginNone, so registering is not restored as a way to log in.
    loginType_ = storedType >= 0 && storedType <= kLoginSocial ? storedType : kLoginNone;

    createLoginLayer();
    createDangNhapLayer();
    createDangkyLayer();
    sortMode_ = 0;
    pendingPassword_.clear();

    jarLayer = JarLayer::createJarLayer();
    if (jarLayer) {
        jarLayer->setName("jar");
        jarLayer->setVisible(false);
        addChild(jarLayer, kZDialog);
    }
    Toast::getInstance()->initToast(this, kZToast);

    miniTaiXiu = ButtonMiniTaiXiu::initButtonMiniTaiXiu(true);
    if (miniTaiXiu) {
        miniTaiXiu->setPosition(engine::Vec2(window.width - miniTaiXiu->getContentSize().width / 2, window.height / 2));
        addChild(miniTaiXiu, kZFloating);
    }

    busyOverlay_ = dialog_parts::createBackdrop(window, engine::Vec2(window.width / 2, window.height / 2));
    busyOverlay_->setName("busyOverlay");
    // The backdrop doubles as the tap-outside area of the expand menu and the message layer. With
    // neither of them visible the handler does nothing, so a tap cannot cut short the wait for an
    // answer.
    busyOverlay_->addClickEventListener([this](engine::Ref*) {
        if (expandLayer && expandLayer->isVisible()) showExpandLayer(false);
        if (messageLayer && messageLayer->isVisible()) showFullScreenLayer(messageLayer, false);
    });
    addChild(busyOverlay_, kZBusy);

    spinner_ = engine::Sprite::create();
    spinner_->setName("spinner");
    // Without the first frame the sprite stays blank until setRotating runs the animation.
    if (engine::SpriteFrame* first =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("loading_f1.png")) {
        spinner_->setSpriteFrame(first);
    }
    spinner_->setPosition(engine::Vec2(window.width / 2, window.height / 2));
    spinner_->setVisible(false);
    addChild(spinner_, kZToast);

    createMarqueeText();
    createDailyGiftLayer();

    engine::ui::ImageView* background = engine::ui::ImageView::create("bg.png");
    background->setName("background");
    background->setScale9Enabled(true);
    background->setContentSize(window);
    background->setPosition(engine::Vec2(window.width / 2, window.height / 2));
    addChild(background, kZBase);

    createSelectTableLayer();
    createSelectGameLayer();
    createChuyenVangLayer();
    createRuleLayer();
    createInfomeLayer();
    createChangePassLayer();
    createUserInfoLayer();
    createOptionBotLayer();
    createExpandLayer();
    createMakeRoomLayer();
    createSettingLayer();
    createSupportLayer();
    createGiftLayer();
    if (!lobby_info::__SHOW_NOTI__) showLeaderboard();
    createRankLayer();
    createChoiceTelcosLayer();
    createChoiceCostLayer();
    createBuyGoldLayer();
    if (!lobby_info::__SHOW_NOTI__) showTopupConfig();
    createTransactionLayer();
    if (!lobby_info::__SHOW_NOTI__) {
        showCashout();
        showHistoriesCashout();
        showDailyCashout();
    }
    createNotifycationLayer();
    if (!lobby_info::__SHOW_NOTI__) showNotifycationList();
    createMessageLayer();
    if (!lobby_info::__SHOW_NOTI__) showMessageList();

    // One flag drives four calls so that the two views exclude each other: true shows the table
    // list with its panel, false shows the game tiles with the marquee strip.
    const bool tableList = game_config::__SELECT_GAME__;
    showSelectTableLayer(tableList);
    showTablePanel(tableList);
    showSelectGameLayer(!tableList);
    showMarqueeStrip(!tableList);
    showLoginLayer(!lobby_info::__LOGINED__);
    showTopBar(lobby_info::__LOGINED__);

    // The arrival logic runs only when the lobby opens on the game tiles; opening on the table
    // list skips it.
    if (!game_config::__SELECT_GAME__) showDialogReconnect();
    scheduleUpdate();
    setKeyboardEnabled(true);
    return true;
}

engine::Node* SelectScreen::addLobbyLayer(const char* name, int zOrder, bool visible) {
    engine::Layer* layer = engine::Layer::create();
    layer->setName(name);
    layer->setVisible(visible);
    addChild(layer, zOrder);
    return layer;
}

engine::Node* SelectScreen::addHiddenNode(engine::Node* parent, const char* name) {
    if (!parent) return nullptr;
    engine::Node* node = engine::Node::create();
    node->setName(name);
    node->setVisible(false);
    parent->addChild(node);
    return node;
}

void SelectScreen::showChild(engine::Node* parent, const char* name, bool show) {
    if (engine::Node* child = parent ? parent->getChildByName(name) : nullptr) child->setVisible(show);
}

void SelectScreen::update(float dt) {
    // The timer also runs while nothing is shown and stops growing once it reaches the limit.
    // Hiding comes one call after that: with dt of 1 s, five calls bring it from 0 to 5 and the
    // sixth calls busyOff.
    if (busyTimer_ < kBusyTimeoutSeconds) {
        busyTimer_ += dt;
    } else if (isBusy() || isSpinning()) {
        busyOff();
    }

    // Taken before the check below, so a login flag changed by the response's handler already
    // counts in this frame.
    GameTransition::getInstance()->consumeResponseFor(this);

    // A missing count reads as -1. The threshold is the value of config_3cay::BETTODEALSECONDS,
    // which is compared here with a number of matches, not with seconds. Nothing in this block
    // ends the condition, so showMoneyButtons has to bear being called frame after frame.
    const int matches = engine::UserDefault::getInstance()->getIntegerForKey(kMatchCountKey, -1);
    if (matches >= config_3cay::BETTODEALSECONDS && lobby_info::__LOGINED__ && lobby_info::__CHECK_MATCH__) {
        showMoneyButtons(false);
    }
}

void SelectScreen::showMarquee(bool show) {
    busyOverlay_->setVisible(show);
    if (show) busyTimer_ = 0;
}

void SelectScreen::setRotating(bool rotating) {
    // Stopping first keeps a second call with true from running two animations on the same sprite.
    spinner_->stopAllActions();
    spinner_->setVisible(rotating);
    if (!rotating) return;
    // The timer is shared, so starting the spinner also gives an overlay that is already visible
    // another full 5 s.
    busyTimer_ = 0;
    spinner_->runAction(engine::RepeatForever::create(engine::Animate::create(spinnerAnimation())));
}

void SelectScreen::busyOff() {
    showMarquee(false);
    setRotating(false);
}

bool SelectScreen::isBusy() const {
    return busyOverlay_->isVisible();
}

bool SelectScreen::isSpinning() const {
    return spinner_->isVisible();
}

void SelectScreen::showFullScreenLayer(engine::Node* layer, bool show) {
    if (!layer) return;
    layer->setVisible(show);
    // A layer is entered once, at its first showing, and is not taken out when hidden. The list
    // holds plain pointers that hasNoOverlay dereferences, so a layer shown this way must stay
    // alive as long as the lobby uses the list.
    if (show && std::find(fullScreenLayers_.begin(), fullScreenLayers_.end(), layer) == fullScreenLayers_.end()) {
        fullScreenLayers_.push_back(layer);
    }
}

// Reads the current visibility instead of counting opens and closes, so a layer hidden directly
// with setVisible counts as closed too. Before any layer was shown the list is empty and the
// result is true.
bool SelectScreen::hasNoOverlay() const {
    return std::none_of(fullScreenLayers_.begin(), fullScreenLayers_.end(),
                        [](const engine::Node* layer) { return layer->isVisible(); });
}

DialogFactory* SelectScreen::openDialog(int zOrder, const std::string& content, int buttons,
                                        std::function<void(DialogFactory*)> positive,
                                        std::function<void(DialogFactory*)> negative,
                                        const std::string& title) {
    ConstString* texts = ConstString::getInstance();
    // Wraps a callback for DialogFactory and drops the string it passes. An empty callback becomes
    // one that removes the dialog; a given callback takes over that duty, so it must remove the
    // dialog itself if it should close, as onConfirmLogout does.
    const auto call = [](std::function<void(DialogFactory*)> action) {
        return [action](DialogFactory* dialog, std::string) {
            if (action) {
                action(dialog);
            } else if (dialog) {
                dialog->remove();
            }
        };
    };
    auto* dialog = new DialogFactory(this, zOrder, true, title.empty() ? texts->getString(texts->NOTIFYCATION) : title,
                                     content, buttons, call(std::move(positive)), call(std::move(negative)));
    dialog->show();
    return dialog;
}

void SelectScreen::onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* /*event*/) {
    if (key != engine::EventKeyboard::KeyCode::KEY_BACK && key != engine::EventKeyboard::KeyCode::KEY_ESCAPE) {
        return;
    }
    // From the table list, back only sends "ug" and turns the busy state on. The list stays
    // visible here, because the change of view is left to the answer; without one, update lifts
    // the busy state after its time limit.
    if (selectTableLayer && selectTableLayer->isVisible()) {
        showMarquee(true);
        setRotating(true);
        GameTransition::getInstance()->getConnector()->send("ug", std::make_shared<connection_object>(), false);
        return;
    }
    ConstString* texts = ConstString::getInstance();
    openDialog(kZDialog, texts->getString("LOGOUT"), 1, [this](DialogFactory* dialog) {
        // The login state is read when the button is tapped, not when the dialog opens. If the
        // login is lost in between, the same dialog quits the application instead of logging out.
        if (lobby_info::__LOGINED__) {
            onConfirmLogout(dialog);
        } else {
            onConfirmQuit(dialog);
        }
    });
}

void SelectScreen::onConfirmLogout(DialogFactory* dialog) {
    // Set before disconnecting, so code that reacts to the closed connection finds the value
    // already in place.
    lobby_info::__SHOW_DIALOG_DISCONNECT__ = 1;
    GameTransition::getInstance()->getConnector()->disconnect();
    if (dialog) dialog->remove();
    showLoginLayer(true);
    showDangNhapLayer(true);
    showTopBar(false);
    // Lowered last, so the disconnect and the show calls above still run with the flag up. After
    // this, confirming the back-key dialog leads to onConfirmQuit.
    lobby_info::__LOGINED__ = false;
}

void SelectScreen::onConfirmQuit(DialogFactory* /*dialog*/) {
    // Ending the director shuts the whole application down, so the dialog is not removed first.
    engine::Director::getInstance()->end();
}
