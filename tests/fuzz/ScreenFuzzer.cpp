// libFuzzer target of one screen, built once per screen (see CMakeLists.txt: SCREEN_HEADER, SCREEN_CLASS,
// SCREEN_GAME_TYPE): the input is a list of steps (screen_input: server responses queued or handed to the
// dispatcher, frames, taps on visible widgets) given to a fresh screen in a running scene on the virtual
// clock (with SCREEN_OPENS_DICE_LAYER, the floating dice button is tapped first, so the steps play the dice
// layer over the screen). Seeds are the steps the screen's own tests gave it. Whatever the steps, the screen must not crash,
// trip a sanitizer or leak, and the response queue must not hold what the screen took.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include SCREEN_HEADER

#include "ScreenInput.h"
#include "artstubs/StandInArt.h"
#include "1_app/SceneFactories.h"
#include "4_net/GameTransition.h"
#include "6_state/game_config.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/network/HttpClient.h"
#include "engine/node/Scene.h"
#include "engine/testing/FrameClock.h"
#include "engine/testing/Input.h"
#include "engine/view/GLView.h"
#include "6_state/lobby_info.h"
#include "2_lobby/profile/lobby_panel.h"
#include "6_state/room_info.h"
#include "6_state/user_info.h"
#include "4_net/Connector.h"
#include "4_net/ExtensionDispatcher.h"
#include "5_services/Response.h"

namespace {

constexpr std::size_t kMaxSteps = 96;
constexpr int kMaxFramesPerInput = 2400;  // 40 s of play

void emptyQueue() {
    while (GameTransition::getInstance()->consumeResponse(
        [](const char*, std::shared_ptr<connection_object>) { return true; })) {
    }
}

// The player who sits down, and the room, as the lobby leaves them before it opens the table.
void resetLobbyState() {
    user_info::userId = 1;
    user_info::username = "me";
    user_info::fullname = "";
    user_info::gold = 1'000'000;
    user_info::avatar = "";
    user_info::fbId = -1;
    room_info::roomId = 1;
    room_info::gameType = SCREEN_GAME_TYPE;
    room_info::roomNumber = 1;
    room_info::gold = 1000;
    lobby_info::__GAME_TYPE__ = SCREEN_GAME_TYPE;
    lobby_info::__ENABLE_JAR__ = true;
    lobby_info::__JAR__ = 5'000'000;
    lobby_info::__MUSIC__ = true;
    lobby_info::__LOGINED__ = true;
    lobby_info::__SHOW_DIALOG_DISCONNECT__ = 0;
}

// The view and an empty running scene; again after an input that ended the director (a quit button).
void startDirector() {
    engine::Director* director = engine::Director::getInstance();
    director->startAnimation();
    director->setGLView(engine::GLView::createWithDesign("fuzz", engine::Size(1280, 720), engine::Size(1280, 720),
                                                         engine::ResolutionPolicy::FIXED_HEIGHT));
    director->runWithScene(engine::Scene::create());
    engine::testing::stepFrames(1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    std::string pattern = (std::filesystem::temp_directory_path() / "screen-fuzz-XXXXXX").string();
    engine::FileUtils::getInstance()->setWritablePath(std::string(::mkdtemp(pattern.data())) + "/");
    startDirector();
    // The screens' own switches (a table back to the lobby, the lobby into a table) open their scenes.
    scene_factories::registerAll();
    artstubs::useStandInArt();
    artstubs::registerStandInSheets();
    // Every address the client knows is a closed loopback port, whichever server profile an input picks:
    // pictures and metadata fail at once, and nothing leaves the machine. Requests to the game server go
    // nowhere (no session is open).
    for (std::string* url :
         {&game_config::__PRODUCT_META_K7__, &game_config::__PRODUCT_URL_DOWNLOAD_AVATAR_K7__,
          &game_config::__PRODUCT_URL_UPLOAD_AVATAR_K7__, &game_config::__PRODUCT_META__,
          &game_config::__PRODUCT_URL_DOWNLOAD_AVATAR__, &game_config::__PRODUCT_URL_UPLOAD_AVATAR__,
          &game_config::__TEST_META__, &game_config::__TEST_URL_DOWNLOAD_AVATAR__,
          &game_config::__TEST_URL_UPLOAD_AVATAR__, &game_config::__LOCAL_META__,
          &game_config::__LOCAL_URL_DOWNLOAD_AVATAR__, &game_config::__LOCAL_URL_UPLOAD_AVATAR__,
          &game_config::__CURRENT_META__, &game_config::__CURRENT_URL_DOWNLOAD_AVATAR__,
          &game_config::__CURRENT_URL_UPLOAD_AVATAR__}) {
        *url = "http://127.0.0.1:9/";
    }
    Connector::setSendObserver([](const std::string&, const connection_object&, int) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    emptyQueue();
    resetLobbyState();
    engine::Director* director = engine::Director::getInstance();
    director->replaceScene(SCREEN_CLASS::createScene());
    engine::testing::stepFrames(1);
#ifdef SCREEN_OPENS_DICE_LAYER
    if (engine::Node* button = lobby_panel::find(director->getRunningScene(), "btnMiniTaiXiu")) {
        engine::testing::tap(button);
        engine::testing::stepFrames(1);
    } else {
        std::abort();  // the host screen lost its dice button: the target would fuzz nothing of the layer
    }
#endif

    int frames = 0;
    auto step = [&frames](int n) {
        for (int i = 0; i < n && frames < kMaxFramesPerInput; ++i, ++frames) engine::testing::stepFrames(1);
    };
    const auto steps = screen_input::decode(data, size);
    for (std::size_t i = 0; i < steps.size() && i < kMaxSteps; ++i) {
        const auto& s = steps[i];
        switch (s.kind) {
            case screen_input::Step::Kind::Queue:
                GameTransition::getInstance()->addResponse(Response::create(s.cmd, s.tree));
                step(1);
                break;
            case screen_input::Step::Kind::Dispatch:
                dispatchExtensionResponse(s.cmd, s.tree);
                step(1);
                break;
            case screen_input::Step::Kind::Advance:
                step(s.count);
                break;
            case screen_input::Step::Kind::Tap: {
                const auto widgets = screen_input::tappableWidgets(director->getRunningScene());
                if (!widgets.empty()) engine::testing::tap(widgets[static_cast<std::size_t>(s.count) % widgets.size()]);
                step(1);
                break;
            }
        }
    }
    step(10);
    emptyQueue();
    if (director->hasEnded()) startDirector();
    return 0;
}
