// The loading scene as the player sees it: the bar's steps on the virtual clock, the switch to the lobby,
// and the metadata request with its fallback, retry, maintenance and update dialogs.
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "LoadingFixture.h"
#include "6_state/game_config.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/draw/ProgressTimer.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrameCache.h"
#include "2_lobby/SelectScreen.h"
#include "6_state/rulegame.h"
#include "7_wire/serializers.h"
#include "support/LogCapture.h"

namespace lobbytest {
namespace {

using engine::testing::stepFrames;

const char* const kFailureText = "Không thể kết nối đến server. Vui lòng thử lại.";

// Supplies the pictures and sheets that the loading scene needs. The bar is 877 wide, and half of
// that, 438.5, is the offset used in the marker checks.
class LoadingGameTest : public LoadingFixture {
protected:
    void SetUp() override {
        LoadingFixture::SetUp();
        writePng("bg_thanh_loading.png", 877, 20);
        writePng("thanh_loading.png", 877, 20);
        writePng("sheet.png", 16, 16);
        for (const char* sheet : {"popup.plist", "play.plist"}) {
            // Both sheets share one picture, but each has a single frame named after itself, such
            // as "popup.plist.png", so the two do not collide in the common frame cache.
            writeSheet(sheet, "sheet.png", {{std::string(sheet) + ".png", "{{0,0},{16,16}}", false, "{0,0}",
                                             "{16,16}"}});
        }
    }

    static bool sheetLoaded(const char* sheet) {
        return engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(sheet);
    }
    // The cast drops the fraction, so the checks compare whole points.
    static int bar(LoadingGame* loading) { return static_cast<int>(loading->getBar()->getPercentage()); }
    static float markerX(LoadingGame* loading) { return loading->getMarker()->getPositionX(); }

    // Frames until the lobby runs, at most `seconds` of them.
    bool lobbyWithin(float seconds) {
        // Looks before each step and once more after the last one. For 3 seconds that is up to 181
        // frames, and a scene that should stay put is stepped through all of them.
        for (int frame = 0; frame < static_cast<int>(seconds * 60) + 1; ++frame) {
            if (apptest::runningScreenIs<SelectScreen>()) return true;
            stepFrames(1);
        }
        return apptest::runningScreenIs<SelectScreen>();
    }
    // Starts a scene against the current answers and waits until `requests` were handled.
    LoadingGame* loadUntilRequests(std::size_t requests) {
        LoadingGame* loading = openLoading();
        if (!loading) return nullptr;
        stepUntilStarted(loading);
        // Stepping until the requests are handled also runs 200 further frames, so the bar has
        // normally gone through its steps when this returns. A failed wait is recorded but the
        // scene is still handed back.
        EXPECT_TRUE(stepUntilRequests(requests));
        return loading;
    }
};

// Counts frames exactly: 10 up to 10 %, one for the next step to begin, 20 up to 30 %, one for the
// last step and 70 up to 100 %. Any extra stepFrames() in between shifts all the later numbers.
TEST_F(LoadingGameTest, BarClimbsAPointAFrameThroughItsStepsAndTheLobbyFollowsHalfASecondLater) {
    // Written before the scene is opened, as the rule texts are read while it loads.
    writeFile("ruleNOHU.txt", "Luật nổ hũ");
    rulegame::__RULE_TX_CONTENT__ = "stale";
    LoadingGame* loading = openLoading();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(rulegame::__RULE_NOHU_CONTENT__, "Luật nổ hũ");
    EXPECT_EQ(rulegame::__RULE_TX_CONTENT__, "") << "a missing rule file gives an empty text";
    EXPECT_EQ(bar(loading), 0);
    // The marker starts at the left end of a bar centred on 640, which is 201.5.
    EXPECT_FLOAT_EQ(markerX(loading), 640 - 438.5f);

    // Nothing moves until the loader's 0.1 s delay has passed.
    stepFrames(3);
    EXPECT_FALSE(loading->hasStarted());
    stepUntilStarted(loading);
    ASSERT_TRUE(loading->hasStarted());
    EXPECT_TRUE(sheetLoaded("popup.plist")) << "the first batch registers with the 10 % step";
    EXPECT_FALSE(sheetLoaded("play.plist"));

    stepFrames(9);
    EXPECT_EQ(bar(loading), 9);
    stepFrames(1);
    EXPECT_EQ(bar(loading), 10);
    // 10 % of the 877 wide bar is 87.7.
    EXPECT_FLOAT_EQ(markerX(loading), 640 - 438.5f + 87.7f);
    stepFrames(1);  // the 30 % step runs; the bar holds
    EXPECT_EQ(bar(loading), 10);
    stepFrames(20);
    EXPECT_EQ(bar(loading), 30);
    EXPECT_FALSE(sheetLoaded("play.plist"));
    stepFrames(1);  // the 100 % step: the second batch and the metadata request
    EXPECT_TRUE(sheetLoaded("play.plist"));
    EXPECT_EQ(bar(loading), 30);
    // 70 points are left from 30 to 100, at one a frame.
    stepFrames(70);
    EXPECT_EQ(bar(loading), 100);
    EXPECT_FLOAT_EQ(markerX(loading), 640 + 438.5f);
    EXPECT_FALSE(loading->isWaiting());
    // The wait begins in the frame after the bar is full, not in the same one.
    stepFrames(1);
    EXPECT_TRUE(loading->isWaiting());

    // The metadata never answered: the loader does not wait for it.
    stepFrames(27);
    EXPECT_TRUE(apptest::runningScreenIs<LoadingGame>()) << "not before 0.45 s";
    // 27 frames are 0.45 s and this allows about 0.1 s more, so the switch has to fall close to
    // the 0.5 s mark.
    EXPECT_TRUE(lobbyWithin(0.1f)) << "the lobby 0.5 s after the bar was full";
    // The fixture's default reply does not come, yet the request is recorded, which proves that it
    // was sent.
    ASSERT_TRUE(stepFramesUntil([this] { return !metaRequests().empty(); }));
    EXPECT_EQ(metaRequests()[0].target, "/meta?d=a");
}

// The reply names a server and holds neither notice nor offer, the one combination here in which
// nothing stops the lobby from following.
TEST_F(LoadingGameTest, GoodReplySetsTheServerAndTheLobbyFollows) {
    answer({ok(metaWith(true, "", -1))});
    LoadingGame* loading = loadUntilRequests(1);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(game_config::__HOST__, "10.1.2.3");
    EXPECT_EQ(game_config::__PORT__, 9933);
    EXPECT_TRUE(loading->canContinue());
    EXPECT_TRUE(lobbyWithin(3));
}

TEST_F(LoadingGameTest, FailureFallsBackOnceThenOffersRetryWhichAsksTheFallbackAgain) {
    // One reply for the first address, one for the fallback and one for the retry. With a single
    // 404 in the list the retry would fail as well.
    answer({status(404), status(404), ok(metaWith(true, "", -1))});
    LoadingGame* loading = loadUntilRequests(2);
    ASSERT_NE(loading, nullptr);
    ASSERT_EQ(metaRequests().size(), 2u);
    EXPECT_EQ(metaRequests()[0].target, "/meta?d=a");
    EXPECT_EQ(metaRequests()[1].target, "/product-meta?d=a");
    // The fallback replaces the current address for good, which is why the retry goes there and
    // not to the first one.
    EXPECT_EQ(game_config::__CURRENT_META__, productUrl_);
    EXPECT_FALSE(loading->canContinue());
    EXPECT_EQ(game_config::__HOST__, "");
    const auto shown = dialogTexts(loading);
    EXPECT_NE(std::find(shown.begin(), shown.end(), kFailureText), shown.end());

    // Two seconds, well beyond the half second after which the lobby would otherwise follow.
    stepFrames(120);
    EXPECT_TRUE(apptest::runningScreenIs<LoadingGame>()) << "held under the dialog";

    ASSERT_TRUE(tapDialogButton(loading, DialogFactory::kPositiveButtonName));
    // The total since the test began: two failed requests and the retry.
    EXPECT_TRUE(stepUntilRequests(3));
    ASSERT_EQ(metaRequests().size(), 3u);
    EXPECT_EQ(metaRequests()[2].target, "/product-meta?d=a");
    EXPECT_EQ(game_config::__HOST__, "10.1.2.3");
    EXPECT_TRUE(lobbyWithin(3));
}

TEST_F(LoadingGameTest, ReplyWithoutAServerCountsAsAFailure) {
    // The single reply repeats, so the fallback gets the same body. Its status is 200, and it is
    // the missing server alone that makes it a failure.
    answer({ok(metaWith(false, "", -1))});
    LoadingGame* loading = loadUntilRequests(2);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(metaRequests().size(), 2u) << "the fallback was asked";
    EXPECT_EQ(game_config::__HOST__, "") << "no address is written from a reply without a server";
    const auto shown = dialogTexts(loading);
    EXPECT_NE(std::find(shown.begin(), shown.end(), kFailureText), shown.end());
    stepFrames(120);
    EXPECT_TRUE(apptest::runningScreenIs<LoadingGame>());
}

TEST_F(LoadingGameTest, RetryAnsweredAfterTheWaitStillFinishesTheLoading) {
    // The third reply stays open, so the retry is pending for as long as the test wants.
    answer({status(404), status(404), never()});
    LoadingGame* loading = loadUntilRequests(2);
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(tapDialogButton(loading, DialogFactory::kPositiveButtonName));
    stepFrames(200);  // the bar ran again and its wait ended with no answer yet
    ASSERT_TRUE(apptest::runningScreenIs<LoadingGame>());
    // Hands the answer to the layer directly, since the server will not send one. By now the bar
    // has finished, so the answer itself has to bring on the lobby.
    loading->onMetaResponse(true, metaWith(true, "", -1), false);
    EXPECT_TRUE(lobbyWithin(3)) << "the late good answer goes on to the lobby";
}

// The notice stops the scene but not the rest of the reply: the server address is stored all the
// same.
TEST_F(LoadingGameTest, MaintenanceHoldsTheSceneWithADialogThatCannotBeClosed) {
    answer({ok(metaWith(true, "Máy chủ đang bảo trì", -1))});
    LoadingGame* loading = loadUntilRequests(1);
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->isHeldByMaintenance());
    const auto shown = dialogTexts(loading);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Máy chủ đang bảo trì"), shown.end());
    // The dialog has no accept button, so there is nothing for the player to close it with.
    EXPECT_FALSE(tapDialogButton(loading, DialogFactory::kPositiveButtonName));
    EXPECT_EQ(game_config::__HOST__, "10.1.2.3");

    // A later good reply (a retry elsewhere) does not lift it.
    loading->onMetaResponse(true, metaWith(true, "", -1), false);
    // Even asking directly for the end of the loading must not pass the maintenance hold.
    loading->finishLoading();
    stepFrames(240);
    EXPECT_TRUE(apptest::runningScreenIs<LoadingGame>());
}

// Takes the same optional offer with and without a notice, so the difference after Later comes
// from the maintenance alone.
TEST_F(LoadingGameTest, LaterOnTheUpdateOfferGoesOnUnlessMaintenanceHolds) {
    struct Case {
        const char* name;
        std::string maintenance;
        bool lobby;
    };
    for (const Case& c : {Case{"update alone", "", true}, Case{"update and maintenance", "Bảo trì", false}}) {
        SCOPED_TRACE(c.name);
        answer({ok(metaWith(true, c.maintenance, 0))});
        // answer() restarts the replies but not the server's record, so the second case has to
        // wait for one request more than the first one left.
        const std::size_t before = metaRequests().size();
        LoadingGame* loading = loadUntilRequests(before + 1);
        ASSERT_NE(loading, nullptr);
        const auto shown = dialogTexts(loading);
        EXPECT_NE(std::find(shown.begin(), shown.end(), "Có phiên bản mới"), shown.end());
        stepFrames(120);
        EXPECT_TRUE(apptest::runningScreenIs<LoadingGame>()) << "the offer holds the scene";
        ASSERT_TRUE(tapDialogButton(loading, DialogFactory::kNegativeButtonName));
        // When maintenance holds, this steps through the full 3 seconds before it reports that no
        // lobby came.
        EXPECT_EQ(lobbyWithin(3), c.lobby);
    }
}

// Pressing the button opens the update without closing the dialog, so the second tap at the end
// has to find it again.
TEST_F(LoadingGameTest, ForcedUpdateHasOneButtonThatKeepsItsDialog) {
    answer({ok(metaWith(true, "", 1))});
    LoadingGame* loading = loadUntilRequests(1);
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(tapDialogButton(loading, DialogFactory::kNegativeButtonName)) << "no Later";
    ASSERT_TRUE(tapDialogButton(loading, DialogFactory::kPositiveButtonName));
    stepFrames(120);
    EXPECT_TRUE(apptest::runningScreenIs<LoadingGame>());
    const auto shown = dialogTexts(loading);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Có phiên bản mới"), shown.end());
    EXPECT_TRUE(tapDialogButton(loading, DialogFactory::kPositiveButtonName)) << "still there to press";
}

TEST_F(LoadingGameTest, OptionalOfferFollowedByAForcedOneCannotBeDismissed) {
    // The first reply names no server and offers an optional update; the fallback's reply forces one.
    answer({ok(metaWith(false, "", 0)), ok(metaWith(true, "", 1))});
    // The reply without a server counts as a failure and brings the second request, so both offers
    // reach the same scene.
    LoadingGame* loading = loadUntilRequests(2);
    ASSERT_NE(loading, nullptr);
    ASSERT_EQ(metaRequests().size(), 2u);
    EXPECT_FALSE(tapDialogButton(loading, DialogFactory::kNegativeButtonName)) << "no Later any more";
    // Called directly, as a dialog that was replaced might still do. With a forced offer in place
    // it must not release the scene.
    loading->onVersionUpdateLater(nullptr);  // nor through the Later of a dialog already gone
    stepFrames(120);
    EXPECT_TRUE(apptest::runningScreenIs<LoadingGame>());
    const auto shown = dialogTexts(loading);
    // The forced offer has the same text as the optional one, so a count of 1 shows that it took
    // the place of the first dialog.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Có phiên bản mới"), 1) << "one offer, not two stacked";
    ASSERT_TRUE(tapDialogButton(loading, DialogFactory::kPositiveButtonName));
    stepFrames(120);
    EXPECT_TRUE(apptest::runningScreenIs<LoadingGame>());
    EXPECT_TRUE(tapDialogButton(loading, DialogFactory::kPositiveButtonName)) << "the forced offer stays";
}

// The reverse order of the test before: once an update is forced, a milder offer changes neither
// the buttons nor the link.
TEST_F(LoadingGameTest, AForcedOfferKeepsItsLinkWhenALaterReplyOffersAnOptionalOne) {
    // The first reply names no server and forces an update; the fallback's reply offers an optional one
    // elsewhere.
    answer({ok(metaWith(false, "", 1, "https://store.example/forced")),
            ok(metaWith(true, "", 0, "https://store.example/optional"))});
    LoadingGame* loading = loadUntilRequests(2);
    ASSERT_NE(loading, nullptr);
    ASSERT_EQ(metaRequests().size(), 2u);
    EXPECT_FALSE(tapDialogButton(loading, DialogFactory::kNegativeButtonName)) << "still the forced offer";
    EXPECT_EQ(loading->updateLink(), "https://store.example/forced") << "what its Accept opens";
}

TEST_F(LoadingGameTest, SlowReplyForTheOldProfileStoresNothingOnceANewerRequestWasSent) {
    ::game::message::protobuf::web::PB_ServerMetaData oldProfile;
    oldProfile.mutable_server()->set_ip(0x0A090909);
    oldProfile.mutable_server()->set_port(7000);
    answer({ok(oldProfile.SerializeAsString()), ok(metaWith(true, "", -1))});
    // The prefix is compared from the start of the target: "/meta?d=a" is delayed, while
    // "/sw/meta?d=a" is answered at once.
    delayAnswers(400, "/meta");
    // Not kept alive, so the old layer can go when the new scene replaces it, as it would outside
    // a test.
    LoadingGame* old = openLoading(false);
    ASSERT_NE(old, nullptr);
    stepUntilStarted(old);
    // The old request has to reach the server before the new one is made, since the replies are
    // given out in order of arrival.
    ASSERT_TRUE(stepFramesUntil([&] { return !metaRequests().empty(); }));

    // The profile switch: a new loading scene asks the new profile's address, which answers at once.
    testsupport::LogCapture log;
    game_config::__CURRENT_META__ = server_->url("/sw/meta?d=a");
    LoadingGame* loading = openLoading();
    ASSERT_NE(loading, nullptr);
    stepUntilStarted(loading);
    ASSERT_TRUE(stepFramesUntil([] { return game_config::__HOST__ == "10.1.2.3"; }));
    // The log line shows that the slow reply did arrive. Without this wait the checks below could
    // pass before it had a chance to overwrite anything.
    ASSERT_TRUE(stepFramesUntil([&] { return log.contains("reply to a replaced request is dropped"); }));
    EXPECT_EQ(game_config::__HOST__, "10.1.2.3");
    EXPECT_EQ(game_config::__PORT__, 9933);
}

TEST_F(LoadingGameTest, ReplyAfterTheSceneWentStoresTheAddressAndTouchesNothing) {
    // Notice and offer are both in the reply, so that a scene still alive would have dialogs to
    // show.
    answer({ok(metaWith(true, "Bảo trì", 0))});
    delayAnswers(300);
    LoadingGame* loading = openLoading(false);
    ASSERT_NE(loading, nullptr);
    stepUntilStarted(loading);
    ASSERT_TRUE(stepFramesUntil([&] { return !metaRequests().empty(); }));
    director_->replaceScene(engine::Scene::create());
    stepFrames(2);  // the loading scene is freed
    // The server address is kept in globals and not in the layer, so it can be stored after the
    // layer is gone.
    ASSERT_TRUE(stepFramesUntil([] { return game_config::__HOST__ == "10.1.2.3"; }));
    stepFrames(5);
    EXPECT_EQ(metaRequests().size(), 1u) << "no fallback or retry from a gone scene";
}

// The scene is created but not run, so the autorelease pool alone holds it and clearing the pool
// frees it. `loading` must not be used after that.
TEST_F(LoadingGameTest, LoaderClosureOfASceneThatNeverRanFindsItGone) {
    engine::Scene* scene = LoadingGame::createScene();
    ASSERT_NE(scene, nullptr);
    auto* loading = dynamic_cast<LoadingGame*>(scene->getChildren().at(0));
    ASSERT_NE(loading, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The closure has to be posted before the scene is freed; otherwise the next frame would have
    // nothing to run and the log line would be missing.
    while (!loading->loaderHandedOver() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(loading->loaderHandedOver());
    // Freed before the posted closure runs at the start of the next frame.
    engine::AutoreleasePool::getInstance()->clear();
    stepFrames(1);
    EXPECT_TRUE(logged("went before its loader started"));
}

}  // namespace
}  // namespace lobbytest
