/*
 * Brings the application up on the engine and stops or resumes it as it leaves or regains the
 * foreground. The launch is a chain in which later steps use what earlier ones set up: the view
 * exists before its resolution is set, and the configuration is in place before the scale factor,
 * texts and addresses. The loading scene runs last, when scene factories, settings and textures
 * are ready. The two background methods mirror each other on the director and the audio engine and
 * hold no state here.
 */
#include "1_app/AppDelegate.h"

#include "1_app/SceneFactories.h"
#include "5_services/AudioManager.h"
#include "5_services/ConstString.h"
#include "4_net/GameTransition.h"
#include "6_state/ServerProfile.h"
#include "6_state/game_config.h"
#include "desktop/SessionHooks.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/draw/TextureCache.h"
#include "engine/files/FileUtils.h"
#include "engine/settings/UserDefault.h"
#include "engine/view/GLView.h"
#include "2_lobby/LoadingGame.h"
#include "6_state/lobby_info.h"

namespace {

const char* const kWindowTitle = "Tolvarek";
const char* const kLoadingTextures[] = {"bg_loading.png", "bg_thanh_loading.png", "thanh_loading.png"};

// (16 / 9) over the window's aspect ratio. A window without an area keeps the current factor: dividing by
// it would spread an infinite or undefined factor through every layout.
void updateScaleFactor(const engine::Size& window) {
    // Written as a negated "greater than" so that a NaN width or height is refused as well as zero
    // and negative ones.
    if (!(window.width > 0) || !(window.height > 0)) {
        engine::log("AppDelegate: window size %gx%g has no area; scale factor stays %g", window.width,
                    window.height, game_config::__SCALE_FACTOR__);
        return;
    }
    // A 1280x720 window gives 1.0, a narrower 1024x768 one about 1.33, and a 2:1 one about 0.89.
    game_config::__SCALE_FACTOR__ = (16.0f / 9.0f) / (window.width / window.height);
}

}  // namespace

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // A view that is already set is kept; a window is created only when the director has none,
    // since the next steps dereference the view.
    if (!director->getGLView()) {
        director->setGLView(engine::GLView::create(kWindowTitle));
    }
    const engine::Size& design = game_config::__DESIGN_RESOLUTIONSIZE__;
    director->getGLView()->setDesignResolutionSize(design.width, design.height,
                                                   engine::ResolutionPolicy::FIXED_HEIGHT);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0f / 60);

    engine::FileUtils::getInstance()->setSearchPaths({"cross"});
    game_config::setup();
    // Follows setup() so that the factor taken from the window is the one left in the
    // configuration.
    updateScaleFactor(director->getWinSize());

    ConstString::getInstance()->setup();

    GameTransition::getInstance()->init();
    scene_factories::registerAll();

    engine::UserDefault* settings = engine::UserDefault::getInstance();
    // Music and vibration both count as on until the player has stored another choice.
    lobby_info::__MUSIC__ = settings->getBoolForKey("t53music", true);
    lobby_info::__VIBRATION__ = settings->getBoolForKey("t53vibration", true);

    AudioManager::getInstance()->preloadSound();

    // A scripted session on the desktop may send the addresses chosen here to its local server.
    platform::setAddressRedirect(&server_profile::redirectTo);
    server_profile::useAddresses(game_config::__PRODUCT_META_K7__,
                                 game_config::__PRODUCT_URL_DOWNLOAD_AVATAR_K7__,
                                 game_config::__PRODUCT_URL_UPLOAD_AVATAR_K7__);

    // A texture that fails to load is logged by the cache; the loading scene then shows without it.
    for (const char* texture : kLoadingTextures) {
        director->getTextureCache()->addImage(texture);
    }

    // Everything the first scene may use has been prepared by now, including the factories for a
    // switch it may ask for.
    director->runWithScene(LoadingGame::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}
