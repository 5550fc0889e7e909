/*
 * Runs the loading scene from its first picture to the switch to the lobby. A loader thread posts
 * a closure back to the GL thread, which queues the loading steps; update then moves the bar
 * towards the current step's percentage and starts the next step when it gets there. Once the
 * queue is empty a short wait leads to goToStartLayer, which enters the lobby or holds the scene
 * while continue_ or maintenance_ forbids it. The metadata reply sets those flags and can start
 * the ending again through finishLoading. Work that may outlive the scene checks the life token
 * before touching it.
 */
#include "2_lobby/LoadingGame.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "5_services/ScreenFactory.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/draw/ProgressTimer.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"
#include "engine/files/FileUtils.h"
#include "engine/node/Scene.h"
#include "engine/ui/ImageView.h"
#include "2_lobby/SelectScreen.h"
#include "6_state/rulegame.h"

namespace {

// The bar's picture is 877 points wide and centred on the screen.
constexpr float kBarWidth = 877.0f;
constexpr float kBarY = 70.0f;
constexpr float kStartDelaySeconds = 0.1f;
constexpr float kSwitchDelaySeconds = 0.5f;

const char* const kFirstSheets[] = {"popup.plist", "text1.plist", "text2.plist", "xocdia.plist"};
const char* const kLastSheets[] = {"ba_cay.plist",   "select_table.plist", "buy_card.plist", "daily.plist",
                                   "bo_bai.plist",   "select_game.plist",  "chat.plist",     "mau_binh.plist",
                                   "tai_xiu.plist",  "ani_xs.plist",       "play.plist"};
const char* const kPreloadedTextures[] = {"bg_play.png", "bg.png", "dialog2.png"};

// The array is taken by reference so that its length is deduced; sheets can be added to a list
// without keeping a count.
template <std::size_t N>
void registerSheets(const char* const (&sheets)[N]) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : sheets) frames->addSpriteFramesWithFile(sheet);
}

std::string fileContent(const std::string& name) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    return files->getStringFromFile(files->fullPathForFilename(name));
}

}  // namespace

engine::Scene* LoadingGame::createScene() {
    return screen_factory::createScene<LoadingGame>();
}

LoadingGame* LoadingGame::create() {
    return screen_factory::create<LoadingGame>();
}

LoadingGame::~LoadingGame() {
    // Replies and posted closures that still hold the token's weak side find it gone.
    life_.reset();
}

// The bar and the marker are created before scheduleUpdate, since update uses both without a null
// check. The flags are cleared before the thread starts, so update does nothing until
// finishLoading sets started_.
bool LoadingGame::init() {
    if (!engine::Layer::init()) return false;
    setName("loading");
    continue_ = true;
    loadRuleGameNOHU();
    loadRuleGameTX();

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::ui::ImageView* background = engine::ui::ImageView::create("bg_loading.png");
    background->setPosition(engine::Vec2(window.width / 2, window.height / 2));
    addChild(background);

    engine::Sprite* frame = engine::Sprite::create("bg_thanh_loading.png");
    frame->setName("loadingBarFrame");
    frame->setPosition(engine::Vec2(window.width / 2, kBarY));
    addChild(frame);

    bar_ = engine::ProgressTimer::create(engine::Sprite::create("thanh_loading.png"));
    bar_->setName("loadingBar");
    bar_->setType(engine::ProgressTimer::Type::BAR);
    // The midpoint on the left edge and a change rate along x only make the bar fill from left to
    // right at full height.
    bar_->setMidpoint(engine::Vec2(0, 0.5f));
    bar_->setBarChangeRate(engine::Vec2(1, 0));
    bar_->setPercentage(0);
    bar_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    bar_->setPosition(engine::Vec2(frame->getContentSize().width / 2, frame->getContentSize().height / 2));
    bar_->setVisible(true);
    frame->addChild(bar_, 1);

    marker_ = engine::Sprite::create("light_loading.png");
    marker_->setName("loadingMarker");
    // The bar is a child of the frame and uses its coordinates; the marker is a child of the
    // layer, so its start at the frame's left end is worked out from the frame's position.
    marker_->setPosition(
        engine::Vec2(frame->getPosition().x - frame->getContentSize().width / 2, frame->getPosition().y));
    addChild(marker_, 3);

    waiting_ = false;
    started_ = false;
    loading_game::LoaderHandoff handoff{lifeToken(), loaderHandedOver_, this,
                                        engine::Director::getInstance()->getScheduler()};
    // Nobody joins the detached thread, so it may outlive the scene. It therefore gets everything
    // it needs in the handoff.
    std::thread(&LoadingGame::loadResourceThread, std::move(handoff)).detach();
    scheduleUpdate();
    return true;
}

void LoadingGame::loadRuleGameNOHU() {
    rulegame::__RULE_NOHU_CONTENT__ = fileContent("ruleNOHU.txt");
}

void LoadingGame::loadRuleGameTX() {
    rulegame::__RULE_TX_CONTENT__ = fileContent("ruleTX.txt");
}

// Runs on the loader thread with handles copied on the GL thread: it reads nothing of the layer, and the
// closure it posts touches the layer only on the GL thread and only while the layer exists.
void LoadingGame::loadResourceThread(loading_game::LoaderHandoff handoff) {
    std::weak_ptr<int> life = handoff.life;
    LoadingGame* layer = handoff.layer;
    handoff.scheduler->runOnGLThread([life, layer] {
        if (life.expired()) {
            engine::log("LoadingGame: the loading scene went before its loader started");
            return;
        }
        layer->runAction(engine::Sequence::create(engine::DelayTime::create(kStartDelaySeconds),
                                                  engine::CallFunc::create([layer] { layer->loadAtlas(); }),
                                                  nullptr));
    });
    // Set after the closure is posted, so a true value means that the thread has finished with the
    // scheduler.
    handoff.handedOver->store(true);
}

// Queues all the steps before finishLoading starts them; with an empty queue finishLoading would
// go straight to the wait before the lobby.
void LoadingGame::loadAtlas() {
    pushStep(10, [] { registerSheets(kFirstSheets); });
    // Has no work of its own: it only lets the bar run from 10 to 30 before the large last step.
    pushStep(30, [] {});
    pushStep(100, [this] {
        registerSheets(kLastSheets);
        engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
        const std::weak_ptr<int> life = lifeToken();
        for (const char* texture : kPreloadedTextures) {
            // A texture may arrive after the scene has gone, so the token is tested before the
            // member call.
            textures->addImageAsync(texture, [this, life](engine::Texture2D* loaded) {
                if (!life.expired()) loadingCallBack(loaded);
            });
        }
        loadServerMetaData();
    });
    finishLoading();
}

void LoadingGame::pushStep(int percent, const std::function<void()>& action) {
    steps_.push_back(loading_game::LoadingStep{action, percent});
}

// A step's action runs when the step begins, and the bar climbs to its percentage afterwards. The
// step is moved out and erased first, so an action that queues further steps does not disturb the
// one running.
void LoadingGame::nextStep() {
    if (steps_.empty()) {
        // Stops update from coming back here on each frame and queuing another switch every time.
        waiting_ = true;
        runAction(engine::Sequence::create(engine::DelayTime::create(kSwitchDelaySeconds),
                                           engine::CallFunc::create([this] { goToStartLayer(); }), nullptr));
        return;
    }
    loading_game::LoadingStep step = std::move(steps_.front());
    steps_.erase(steps_.begin());
    targetPercent_ = static_cast<float>(step.percent);
    if (step.action) step.action();
}

// Also called after a retry, a late reply or a postponed update. If the queue is empty by then,
// nextStep sets waiting_ again at once, so the bar stays as it was and only the wait and the
// switch are repeated.
void LoadingGame::finishLoading() {
    started_ = true;
    waiting_ = false;
    shownPercent_ = 0;
    nextStep();
}

// Moves one point per call, whatever the time passed. A call that finds the target reached starts
// the next step instead, so a full run takes 100 calls for the points and 3 for the changes at 10,
// 30 and 100.
void LoadingGame::update(float /*dt*/) {
    if (waiting_ || !started_) return;
    if (shownPercent_ < targetPercent_) {
        shownPercent_ += 1;
    } else {
        nextStep();
    }
    const int percent = std::clamp(static_cast<int>(shownPercent_), 0, 100);
    bar_->setPercentage(static_cast<float>(percent));
    marker_->setPositionX(markerX(percent));
}

// Follows the bar's filled end, using the fixed bar width around the screen's centre. In a window
// 1280 wide, 0 percent gives 201.5, 50 gives 640 and 100 gives 1078.5.
float LoadingGame::markerX(int percent) const {
    const float window = engine::Director::getInstance()->getWinSize().width;
    return window * 0.5f - kBarWidth / 2 + percent * kBarWidth / 100;
}

void LoadingGame::goToStartLayer() {
    if (!continue_ || maintenance_) {
        // Records that the wait ended while the way was blocked. parserMeta reads it to know that
        // it must call finishLoading itself once a good reply arrives.
        held_ = true;
        return;
    }
    engine::Scene* lobby = SelectScreen::createScene();
    if (!lobby) {
        engine::log("LoadingGame: the lobby could not be built; the loading scene stays");
        held_ = true;
        return;
    }
    held_ = false;
    unscheduleUpdate();
    engine::Director::getInstance()->replaceScene(lobby);
}

// Nothing waits for the preloaded textures: the bar's progress depends on the steps and the
// frames, not on these arrivals.
void LoadingGame::loadingCallBack(engine::Texture2D* /*texture*/) {}
