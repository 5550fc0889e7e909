// Every scene switch of the hub, the lobby's starting view and the server profiles of the loading scene.

#include <functional>
#include <string>

#include "AppFixture.h"
#include "support/LogCapture.h"
#include "5_services/SoundName.h"
#include "5_services/Utils.h"
#include "6_state/ServerProfile.h"
#include "6_state/game_config.h"
#include "engine/audio/AudioEngine.h"
#include "2_games/bacay/BacayScreen.h"
#include "2_games/lieng/LiengScreen.h"
#include "2_games/maubinh/MBScreen.h"
#include "2_games/phom/TalaScreen.h"
#include "2_games/sam/SamScreen.h"
#include "2_games/tienlen/TLDLScreen.h"
#include "2_games/tienlen/TLMNScreen.h"
#include "2_games/xocdia/XDScreen.h"
#include "2_lobby/LoadingGame.h"
#include "2_lobby/LoginScreen.h"
#include "2_lobby/SelectScreen.h"
#include "6_state/lobby_info.h"

namespace apptest {
namespace {

// Drives the hub's scene switches and checks what runs afterwards. A goTo call plays the sound and
// stores its settings at once, but the new scene runs only from the next frame, so the tests check
// the settings and sound first and the screen after stepFrames(1). A switch whose factory yields
// no scene must leave all of this alone. The server profile tests build on the same fixture and
// also save and restore the global addresses, package name and login version, which outlive a
// scene.
class SceneSwitchTest : public AppFixture {
protected:
    // How often the screen-change sound was played.
    static int changeScreenSounds() {
        // Counts over the audio engine's whole call log, so the result is a running total and not
        // the number since the last switch. Each matching call is also checked to be a one-shot
        // effect, not a loop.
        int count = 0;
        for (const auto& call : engine::AudioEngine::getInstance()->getCalls()) {
            if (call.operation == engine::AudioEngine::Operation::PLAY_EFFECT &&
                call.path == SoundName::CHANGE_SCREEN.getPath()) {
                EXPECT_FALSE(call.loop);
                ++count;
            }
        }
        return count;
    }
};

// One switch to try: go starts it, and shown is asked only after the next frame, when the new
// scene is running.
struct SwitchCase {
    const char* name;
    std::function<void(GameTransition*)> go;
    std::function<bool()> shown;
};

// Returns a check, not a result: the running scene is looked up when the function is called, so
// the table can be built before any switch happens.
template <class Screen>
std::function<bool()> shows() {
    return [] { return runningScreenIs<Screen>(); };
}

TEST_F(SceneSwitchTest, EachSwitchShowsItsScreenAtTheNextFrameWithTheChangeSound) {
    const SwitchCase cases[] = {
        {"Tala", [](GameTransition* t) { t->goToTalaScene(); }, shows<TalaScreen>()},
        {"TLMN", [](GameTransition* t) { t->goToTLMNScene(); }, shows<TLMNScreen>()},
        // Dem la tables run on the mien Nam screen, not on its dem la subclass.
        {"TLDL", [](GameTransition* t) { t->goToTLDLScene(); },
         [] { return runningScreenIs<TLMNScreen>() && !runningScreenIs<TLDLScreen>(); }},
        {"BaCay", [](GameTransition* t) { t->goToBaCayScene(); }, shows<BacayScreen>()},
        {"Sam", [](GameTransition* t) { t->goToSamScene(); }, shows<SamScreen>()},
        {"Lieng", [](GameTransition* t) { t->goToLiengScene(); }, shows<LiengScreen>()},
        {"XD", [](GameTransition* t) { t->goToXDScene(); }, shows<XDScreen>()},
        {"MB", [](GameTransition* t) { t->goToMBScene(); }, shows<MBScreen>()},
        {"Lobby", [](GameTransition* t) { t->goToLobbyScene(true); }, shows<SelectScreen>()},
        {"Loading", [](GameTransition* t) { t->goToLoadingScene(1); }, shows<LoadingGame>()},
        // The login layer fails its init: its scene runs, empty.
        {"Login", [](GameTransition* t) { t->goToLoginScene(); },
         [] {
             // An empty scene has no screen to recognise by type, so it is identified by its name
             // and by having no children.
             engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
             return scene && scene->getName() == LoginScreen::kSceneName && scene->getChildren().empty();
         }},
    };
    // The expected total grows by one per case, from 1 after the first switch to 11 after the
    // last. Comparing totals catches a missing sound as well as one played twice.
    int sounds = 0;
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the scene that the previous one left running, so the switches are
        // also tried from one screen to another.
        engine::Scene* before = director_->getRunningScene();
        c.go(GameTransition::getInstance());
        EXPECT_EQ(director_->getRunningScene(), before) << "the switch waits for the next frame";
        EXPECT_EQ(changeScreenSounds(), ++sounds);
        engine::testing::stepFrames(1);
        EXPECT_TRUE(c.shown());
    }
}

TEST_F(SceneSwitchTest, SwitchIsSilentWhileTheSoundSettingIsOff) {
    // The setting silences the effect only; the switch itself must still go through.
    lobby_info::__MUSIC__ = false;
    GameTransition::getInstance()->goToSamScene();
    engine::testing::stepFrames(1);
    EXPECT_TRUE(runningScreenIs<SamScreen>());
    EXPECT_EQ(changeScreenSounds(), 0);
}

TEST_F(SceneSwitchTest, LobbySwitchStoresWhetherTheTableListOpens) {
    // The values alternate, so the flag has to be written in both directions, and the later rounds
    // switch from a lobby to a lobby.
    for (bool selectGame : {true, false, true}) {
        GameTransition::getInstance()->goToLobbyScene(selectGame);
        // Read before the frame is stepped: the choice must be stored by the time the new lobby
        // runs.
        EXPECT_EQ(game_config::__SELECT_GAME__, selectGame);
        engine::testing::stepFrames(1);
        EXPECT_TRUE(runningScreenIs<SelectScreen>());
    }
}

// The three current addresses, the package name and the login version after a profile switch.
using ProfileState = server_profile::Selection;

// Compares field by field. A field added to the selection goes unchecked by these tests until it
// is listed here too.
bool sameProfile(const ProfileState& a, const ProfileState& b) {
    return a.meta == b.meta && a.downloadAvatar == b.downloadAvatar && a.uploadAvatar == b.uploadAvatar &&
           a.packageName == b.packageName && a.loginVersion == b.loginVersion;
}

class ServerProfileTest : public SceneSwitchTest {
protected:
    // The real values are saved first, then the three addresses get placeholder texts that stand
    // out from a profile's own, so a test can tell an untouched address from a selected one. The
    // package name and login version keep their real values.
    void SetUp() override {
        SceneSwitchTest::SetUp();
        saved_ = server_profile::current();
        using namespace game_config;
        __CURRENT_META__ = "start-meta";
        __CURRENT_URL_DOWNLOAD_AVATAR__ = "start-download";
        __CURRENT_URL_UPLOAD_AVATAR__ = "start-upload";
    }
    // Restores the profile before the base fixture is torn down, since these globals would
    // otherwise carry over into the next test.
    void TearDown() override {
        server_profile::restore(saved_);
        SceneSwitchTest::TearDown();
    }
    ProfileState saved_;
};

// A switch that opens no scene changes nothing: neither the running scene nor what it sets for the new one
// (the lobby's starting view, the server profile).
TEST_F(ServerProfileTest, ASwitchThatMakesNoSceneKeepsTheRunningSceneAndTheStateItWouldSet) {
    using Scene = GameTransition::SceneId;
    // Each entry would change different state if it went through. The lobby entry passes the
    // opposite of the stored flag, and the loading entry uses profile 0, which sets the package
    // name and version as well as the addresses, so a setting stored too early shows up.
    const struct {
        const char* name;
        Scene id;
        std::function<void(GameTransition*)> go;
    } switches[] = {
        {"table", Scene::XD, [](GameTransition* t) { t->goToXDScene(); }},
        {"lobby", Scene::Lobby, [](GameTransition* t) { t->goToLobbyScene(!game_config::__SELECT_GAME__); }},
        {"loading, test profile", Scene::Loading, [](GameTransition* t) { t->goToLoadingScene(0); }},
    };
    // Two ways to end up without a scene: an empty factory, which cannot be called, and one that
    // runs but returns null. Both must have the same outcome.
    const struct {
        const char* name;
        GameTransition::SceneFactory factory;
    } factories[] = {{"never registered", nullptr},
                     {"made nothing", [] { return static_cast<engine::Scene*>(nullptr); }}};
    for (const auto& to : switches) {
        for (const auto& f : factories) {
            SCOPED_TRACE(std::string(to.name) + ", " + f.name);
            // A new capture for each combination, so a message logged by an earlier one cannot
            // satisfy the check below.
            testsupport::LogCapture log;
            // Snapshots taken right before the switch; the checks after the frame compare against
            // these and not against fixed values.
            const ProfileState profile = server_profile::current();
            const bool selectGame = game_config::__SELECT_GAME__;
            // Replaces the factory registered for this one scene id, so the goTo call below runs
            // into the failure.
            GameTransition::getInstance()->registerSceneFactory(to.id, f.factory);
            to.go(GameTransition::getInstance());
            engine::testing::stepFrames(1);
            EXPECT_EQ(director_->getRunningScene(), scene_);
            // The log is cumulative, so zero here means that no combination so far has played the
            // sound.
            EXPECT_EQ(changeScreenSounds(), 0);
            EXPECT_TRUE(log.contains("the running scene stays"));
            EXPECT_TRUE(sameProfile(server_profile::current(), profile));
            EXPECT_EQ(game_config::__SELECT_GAME__, selectGame);
        }
    }
}

TEST_F(ServerProfileTest, EachProfileSelectsItsAddressesAndRestartsLoading) {
    using namespace game_config;
    // Copied before the first switch, because profile 0 overwrites both globals. The rows ahead of
    // it expect these start values, the rows from it onwards the changed ones.
    const std::string package = PACKAGE_NAME;
    const int version = __VERSION_LOGIN__;
    struct Case {
        int profile;
        ProfileState expected;
    };
    // In this order: profiles 1 and 2 never restore what profile 0 changed.
    const Case cases[] = {
        {1,
         {__PRODUCT_META__, __PRODUCT_URL_DOWNLOAD_AVATAR__, __PRODUCT_URL_UPLOAD_AVATAR__, package,
          version}},
        {2, {__LOCAL_META__, __LOCAL_URL_DOWNLOAD_AVATAR__, __LOCAL_URL_UPLOAD_AVATAR__, package, version}},
        {0,
         {__TEST_META__, __TEST_URL_DOWNLOAD_AVATAR__, __TEST_URL_UPLOAD_AVATAR__,
          "sg.gamelomvarisketundax.r73", 10000}},
        {1,
         {__PRODUCT_META__, __PRODUCT_URL_DOWNLOAD_AVATAR__, __PRODUCT_URL_UPLOAD_AVATAR__,
          "sg.gamelomvarisketundax.r73", 10000}},
        {7,
         {__PRODUCT_META__, __PRODUCT_URL_DOWNLOAD_AVATAR__, __PRODUCT_URL_UPLOAD_AVATAR__,
          "sg.gamelomvarisketundax.r73", 10000}},
        {-1,
         {__PRODUCT_META__, __PRODUCT_URL_DOWNLOAD_AVATAR__, __PRODUCT_URL_UPLOAD_AVATAR__,
          "sg.gamelomvarisketundax.r73", 10000}},
    };
    // State carries over from row to row. The unknown profiles 7 and -1 expect the product
    // addresses only because the row before them selected profile 1; they choose nothing
    // themselves but still restart loading.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        engine::Scene* before = director_->getRunningScene();
        GameTransition::getInstance()->goToLoadingScene(c.profile);
        // The profile is in force as soon as the call returns, before the loading scene runs.
        EXPECT_TRUE(sameProfile(server_profile::current(), c.expected));
        engine::testing::stepFrames(1);
        // A new scene is needed even when the loading scene is already running, otherwise loading
        // would not start over.
        EXPECT_NE(director_->getRunningScene(), before);
        EXPECT_TRUE(runningScreenIs<LoadingGame>());
    }
    // The product metadata addresses keep the start id and version after the test profile changed them.
    const std::string startQuery = "meta?d=a&i=com.lomvarisketundax.w518&&v=10901";
    // Only the ending is compared, which leaves the host out of the test. The query still carries
    // 10901 although profile 0 has set the login version to 10000, so these addresses do not
    // follow the later change.
    EXPECT_TRUE(Utils::hasEnding(__PRODUCT_META_K7__, "/k7/" + startQuery)) << __PRODUCT_META_K7__;
    EXPECT_TRUE(Utils::hasEnding(__PRODUCT_META__, "/r73/" + startQuery)) << __PRODUCT_META__;
}

// Here no known profile has been chosen before, so the placeholders from SetUp must survive. The
// test above cannot show this, as its unknown profiles start from addresses that are already the
// product ones.
TEST_F(ServerProfileTest, UnknownProfileChangesNoAddress) {
    GameTransition::getInstance()->goToLoadingScene(7);
    EXPECT_EQ(game_config::__CURRENT_META__, "start-meta");
    EXPECT_EQ(game_config::__CURRENT_URL_DOWNLOAD_AVATAR__, "start-download");
    EXPECT_EQ(game_config::__CURRENT_URL_UPLOAD_AVATAR__, "start-upload");
    engine::testing::stepFrames(1);
    // An unknown profile is not an error for the switch: loading still opens, with the addresses
    // in force before.
    EXPECT_TRUE(runningScreenIs<LoadingGame>());
}

}  // namespace
}  // namespace apptest
