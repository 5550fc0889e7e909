// The launch sequence of the application delegate and its background and foreground handlers.

#include <filesystem>
#include <string>
#include <vector>

#include "UiAppFixture.h"
#include "1_app/AppDelegate.h"
#include "5_services/ConstString.h"
#include "5_services/SoundName.h"
#include "6_state/game_config.h"
#include "engine/audio/AudioEngine.h"
#include "engine/settings/UserDefault.h"
#include "2_lobby/LoadingGame.h"
#include "6_state/lobby_info.h"

namespace apptest {
namespace {

using Operation = engine::AudioEngine::Operation;

// A resource folder with the app's text table, a writable folder of its own and the sound recorder reset.
class StartupTest : public UiAppFixture {
protected:
    // The base fixture goes first because path(), files() and director_ used below and in the
    // tests come from it.
    void SetUp() override {
        UiAppFixture::SetUp();
        std::filesystem::create_directories(path("cross"));
        std::filesystem::copy_file(std::string(APP_RESOURCES_DIR) + "/cross/strings_vn.plist",
                                   path("cross/strings_vn.plist"));
        std::filesystem::create_directories(path("writable"));
        files()->setWritablePath(path("writable/"));
        // Dropped after the writable path is set, so a settings store opened by an earlier test is
        // not carried into this one.
        engine::UserDefault::destroyInstance();
        // The factor is a global that launches write to; each test starts from 1 whatever ran
        // before it.
        game_config::__SCALE_FACTOR__ = 1.0f;
    }

    void TearDown() override {
        engine::UserDefault::destroyInstance();
        UiAppFixture::TearDown();
    }

    // A view as the device's engine would have made it before the launch.
    void useView(const std::string& name, float width, float height) {
        director_->setGLView(engine::GLView::createWithFrameSize(name, engine::Size(width, height)));
    }

    // Launches and runs the first frame, in which the loading scene takes over.
    void launch() {
        // A failed ASSERT leaves launch() alone and not the calling test, which then goes on with
        // its own checks.
        ASSERT_TRUE(app_.applicationDidFinishLaunching());
        engine::testing::stepFrames(1);
    }

    // Adds one for each recorded call of the given kind, so the result covers the time since the
    // recorder was last reset and not just the latest launch.
    static int count(Operation operation) {
        int n = 0;
        for (const auto& call : engine::AudioEngine::getInstance()->getCalls())
            n += call.operation == operation;
        return n;
    }

    AppDelegate app_;
};

TEST_F(StartupTest, ContextAttributesAreRgba8888Depth24Stencil8) {
    // All six values start at 1, so the 8s and the 24 expected below can come from the delegate's
    // call and not from a default.
    engine::GLView::setGLContextAttrs(engine::GLContextAttrs{1, 1, 1, 1, 1, 1});
    app_.initGLContextAttrs();
    const engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
    EXPECT_EQ(std::vector<int>({attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits,
                                attrs.depthBits, attrs.stencilBits}),
              std::vector<int>({8, 8, 8, 8, 24, 8}));
}

TEST_F(StartupTest, LaunchWithoutAViewCreatesTheTitledViewAndRunsTheLoadingScene) {
    director_->setGLView(nullptr);
    launch();
    ASSERT_NE(director_->getGLView(), nullptr);
    EXPECT_EQ(director_->getGLView()->getViewName(), "Tolvarek");
    // The width is left unchecked: under FIXED_HEIGHT the height is fixed and the width follows
    // the shape of the frame.
    EXPECT_EQ(director_->getWinSize().height, 720);
    EXPECT_EQ(director_->getGLView()->getResolutionPolicy(), engine::ResolutionPolicy::FIXED_HEIGHT);
    EXPECT_FLOAT_EQ(director_->getAnimationInterval(), 1.0f / 60);
    EXPECT_FALSE(director_->isDisplayStats());
    EXPECT_TRUE(runningScreenIs<LoadingGame>());
}

TEST_F(StartupTest, LaunchPreparesConfigurationTextsSoundsAndThePump) {
    // Two foreign paths are put in place first. The exact comparison below then shows that the
    // launch replaces the list and does not add to it.
    files()->setSearchPaths({"elsewhere", "more"});
    game_config::__ZONE__ = "";
    launch();
    EXPECT_EQ(files()->getSearchPaths(), std::vector<std::string>{"cross/"});
    EXPECT_EQ(game_config::__ZONE__, "1w");
    EXPECT_FALSE(ConstString::getInstance()->getString("DONG_Y").empty());
    EXPECT_TRUE(director_->getScheduler()->isUpdateScheduled(GameTransition::getInstance()));
    // The session's client exists, and no connection is opened: the pump queues nothing.
    EXPECT_NE(GameTransition::getInstance()->getConnector(), nullptr);
    // Five frames give the scheduled pump a chance to run, so the empty queue is a result and not
    // just the state before its first update.
    engine::testing::stepFrames(5);
    EXPECT_TRUE(queuedCodes().empty());
    EXPECT_EQ(count(Operation::PRELOAD_EFFECT), static_cast<int>(SoundName::bagSound.size()));
    EXPECT_EQ(game_config::__CURRENT_META__, game_config::__PRODUCT_META_K7__);
    EXPECT_EQ(game_config::__CURRENT_URL_DOWNLOAD_AVATAR__, game_config::__PRODUCT_URL_DOWNLOAD_AVATAR_K7__);
    EXPECT_EQ(game_config::__CURRENT_URL_UPLOAD_AVATAR__, game_config::__PRODUCT_URL_UPLOAD_AVATAR_K7__);
}

// The factor is 16/9 divided by the view's own width over height. For 1024 x 768 that is 1.7778 /
// 1.3333 = 1.3333, for 2400 x 1080 it is 1.7778 / 2.2222 = 0.8, and 1280 x 720 gives exactly 1.
TEST_F(StartupTest, ExistingViewIsKeptAndTheScaleFactorFollowsItsAspectRatio) {
    struct Case {
        float width, height, scale;
    };
    const Case cases[] = {
        {1280, 720, 1.0f}, {1024, 768, 1.33333f}, {1440, 720, 0.888889f}, {2400, 1080, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        useView("device", c.width, c.height);
        // Kept to compare addresses after the launch: a new view of the same size would pass the
        // size checks but fail this one.
        engine::GLView* view = director_->getGLView();
        launch();
        EXPECT_EQ(director_->getGLView(), view);
        EXPECT_EQ(view->getViewName(), "device");
        EXPECT_NEAR(game_config::__SCALE_FACTOR__, c.scale, 1e-4);
    }
}

TEST_F(StartupTest, ViewWithoutAnAreaLeavesTheScaleFactorFinite) {
    // A platform view whose surface has no size yet.
    auto* view = new engine::GLView();
    view->autorelease();
    director_->setGLView(view);
    // With no width or height there is no ratio to divide, so the factor has to keep the value set
    // here and the log has to mention it.
    game_config::__SCALE_FACTOR__ = 1.0f;
    launch();
    EXPECT_EQ(game_config::__SCALE_FACTOR__, 1.0f);
    EXPECT_TRUE(logged("scale factor"));
}

TEST_F(StartupTest, SoundSettingsComeFromTheSettingsStoreWithSoundOnByDefault) {
    // Both flags start switched off, so finding them on after the launch shows that the default
    // for a missing setting was applied.
    lobby_info::__MUSIC__ = false;
    lobby_info::__VIBRATION__ = false;
    launch();
    EXPECT_TRUE(lobby_info::__MUSIC__);
    EXPECT_TRUE(lobby_info::__VIBRATION__);

    engine::UserDefault::getInstance()->setBoolForKey("t53music", false);
    engine::UserDefault::getInstance()->setBoolForKey("t53vibration", false);
    // The instance is dropped after the two writes, which makes the second launch read the
    // settings through a new one.
    engine::UserDefault::destroyInstance();
    // Clears the calls of the first launch, so the count of played effects below belongs to the
    // second one.
    engine::AudioEngine::getInstance()->reset();
    launch();
    EXPECT_FALSE(lobby_info::__MUSIC__);
    EXPECT_FALSE(lobby_info::__VIBRATION__);
    // Silent from the first effect on.
    GameTransition::getInstance()->goToLobbyScene(false);
    EXPECT_EQ(count(Operation::PLAY_EFFECT), 0);
    // The flag is a global that outlives the test; left off, it would silence the tests that run
    // after this one.
    lobby_info::__MUSIC__ = true;
}

TEST_F(StartupTest, LoadingTexturesArePreloaded) {
    // The pictures must exist before the launch that loads them. They lie under "cross/", the
    // search path set by the launch, and are looked up afterwards by their bare names.
    for (const char* name : {"bg_loading.png", "bg_thanh_loading.png", "thanh_loading.png"}) {
        writePng(std::string("cross/") + name, 4, 4);
    }
    launch();
    for (const char* name : {"bg_loading.png", "bg_thanh_loading.png", "thanh_loading.png"}) {
        EXPECT_NE(director_->getTextureCache()->getTextureForKey(name), nullptr) << name;
    }
}

TEST_F(StartupTest, BackgroundPausesFramesAndKeepsQueuedResponsesForTheForeground) {
    launch();
    // The consumer takes "auth" and not "er". As "er" is queued first, the test also shows that a
    // response nobody takes does not hold up the one behind it.
    TestConsumer* consumer =
        TestConsumer::attach(director_->getRunningScene(), TestConsumer::accepting("auth"));
    queue("er");
    queue("auth");

    app_.applicationDidEnterBackground();
    EXPECT_FALSE(director_->isAnimating());
    EXPECT_EQ(count(Operation::PAUSE_MUSIC), 1);
    const auto frames = director_->getTotalFrames();
    // Ten steps while paused must leave the frame total unchanged; the pump depends on frames, so
    // both queued responses stay where they are.
    engine::testing::stepFrames(10);
    EXPECT_EQ(director_->getTotalFrames(), frames);
    EXPECT_TRUE(consumer->taken.empty());
    EXPECT_EQ(queuedCodes(), (std::vector<std::string>{"er", "auth"}));

    app_.applicationWillEnterForeground();
    EXPECT_TRUE(director_->isAnimating());
    EXPECT_EQ(count(Operation::RESUME_MUSIC), 1);
    engine::testing::stepFrames(1);
    EXPECT_EQ(consumer->taken, std::vector<std::string>{"auth"});
    EXPECT_EQ(queuedCodes(), std::vector<std::string>{"er"});
    EXPECT_TRUE(director_->getScheduler()->isUpdateScheduled(GameTransition::getInstance()));
}

}  // namespace
}  // namespace apptest
