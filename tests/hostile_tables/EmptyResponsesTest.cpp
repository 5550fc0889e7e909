// Every server code, with an empty tree and with raw parameters that lack every key, given to each table
// screen while it is playing: a handler must read a missing key as the empty value it is, never through a
// list it does not hold (a fuzzer found "$" without "receipts" reading freed memory).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include <string>
#include <vector>

#include "ServerCodeRows.h"
#include "TableKit.h"
#include "4_net/extcmd.h"
#include "5_services/dialogs/DialogFactory.h"
#include "engine/base/Scheduler.h"
#include "engine/testing/FrameClock.h"
#include "2_games/bacay/BacayScreen.h"
#include "2_games/lieng/LiengScreen.h"
#include "2_games/maubinh/MBScreen.h"
#include "2_games/phom/TalaScreen.h"
#include "2_games/sam/SamScreen.h"
#include "2_games/tienlen/TLDLScreen.h"
#include "2_games/tienlen/TLMNScreen.h"
#include "2_games/xocdia/XDScreen.h"

namespace {

class EmptyResponsesTest : public table_kit::TableTest, public ::testing::WithParamInterface<int> {
public:
    template <class Screen>
    engine::Node* openScreen() {
        return open<Screen>();
    }
};

struct TableCase {
    const char* name;
    int gameType;
    engine::Node* (EmptyResponsesTest::*open)();
};

const std::vector<TableCase>& tables() {
    static const std::vector<TableCase> cases = {
        {"TLMNScreen", 2, &EmptyResponsesTest::openScreen<TLMNScreen>},
        {"TLDLScreen", 5, &EmptyResponsesTest::openScreen<TLDLScreen>},
        {"SamScreen", 4, &EmptyResponsesTest::openScreen<SamScreen>},
        {"TalaScreen", 1, &EmptyResponsesTest::openScreen<TalaScreen>},
        {"LiengScreen", 8, &EmptyResponsesTest::openScreen<LiengScreen>},
        {"MBScreen", 11, &EmptyResponsesTest::openScreen<MBScreen>},
        {"XDScreen", 9, &EmptyResponsesTest::openScreen<XDScreen>},
        {"BacayScreen", 3, &EmptyResponsesTest::openScreen<BacayScreen>},
    };
    return cases;
}

TEST_P(EmptyResponsesTest, EveryCodeWithNothingInItLeavesTheTableStanding) {
    const TableCase& table = tables()[static_cast<std::size_t>(GetParam())];
    table_kit::Room room;
    room.gameType = table.gameType;
    room.enableJar = true;
    this->room(room);
    ASSERT_NE((this->*table.open)(), nullptr) << table.name;

    std::vector<std::string> codes;
    for (const auto& row : dispatchtest::everyServerCode()) codes.push_back(row.code);
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        serverSends(code, table_kit::tree());
        serverSendsParams(code, table_kit::tree());
        step(3);
    }
    advance(20);
}

INSTANTIATE_TEST_SUITE_P(Tables, EmptyResponsesTest, ::testing::Range(0, static_cast<int>(tables().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(tables()[static_cast<std::size_t>(info.param)].name);
                         });

}  // namespace

namespace {

// Resident memory of this process in bytes (0 where /proc is not there).
long residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

class LongSessionTest : public table_kit::TableTest {};

// Codes in the queue with how many entries of each wait.
std::map<std::string, std::size_t> waitingByCode() {
    std::map<std::string, std::size_t> counts;
    for (Response* response : GameTransition::getInstance()->getResponseQueue()) ++counts[response->cmd];
    return counts;
}

// Thousands of server pushes of every kind while the player moves between the lobby and the tables,
// opening the dice layer over each: whatever no screen takes waits, but never more than the cap of its
// code, so the queue stays bounded and memory does not grow with the session.
TEST_F(LongSessionTest, UntakenPushesDoNotPileUpAcrossSceneChanges) {
    GameTransition* hub = GameTransition::getInstance();
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(hub, 0, false);
    const std::vector<void (GameTransition::*)()> tables = {
        &GameTransition::goToTLMNScene, &GameTransition::goToSamScene, &GameTransition::goToTalaScene,
        &GameTransition::goToLiengScene, &GameTransition::goToMBScene, &GameTransition::goToTLDLScene,
        &GameTransition::goToXDScene, &GameTransition::goToBaCayScene};
    const auto rows = dispatchtest::everyServerCode();
    const std::size_t cap = ResponseQueue::kMaxUntakenPerCode;
    std::size_t fullestCode = 0;
    [[maybe_unused]] long residentAfterWarmUp = 0;  // read where resident memory means something
    const int pushes = 8000;  // some 57 of each code; 16 turns: the lobby eight times, each table once
    int diceLayersOpened = 0;
    for (int push = 0; push < pushes; ++push) {
        if (push % 500 == 0) {
            const int turn = push / 500;
            if (turn % 2 == 0) {
                hub->goToLobbyScene(false);
            } else {
                (hub->*tables[static_cast<std::size_t>(turn / 2) % tables.size()])();
            }
            step(1);
            // Pushes that waited for the lobby may open dialogs there; the player closes them first.
            for (int dialogs = 0; dialogs < 8 && dialogShowing(); ++dialogs) {
                if (engine::Node* ok = findAny(DialogFactory::kPositiveButtonName)) tapNode(ok);
                step(1);
            }
            if (engine::Node* dice = findAny("btnMiniTaiXiu")) {
                tapNode(dice);
                step(1);
                if (findAny("taiXiuLayer")) ++diceLayersOpened;
            }
        }
        const auto& row = rows[static_cast<std::size_t>(push * 7) % rows.size()];
        serverSendsParams(row.code, row.params());
        step(1);
        if (push == pushes / 3) residentAfterWarmUp = residentBytes();
    }
    // While the screens still work through what they take, entries behind those are not judged yet; once
    // every screen has passed over what is left, each code no screen takes is down to its cap.
    advance(61);
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(hub);
    for (const auto& [code, count] : waitingByCode()) fullestCode = std::max(fullestCode, count);
    EXPECT_EQ(diceLayersOpened, 16) << "the dice layer was opened over the lobby and every table";
    EXPECT_EQ(fullestCode, cap) << "codes no screen takes fill up to the cap and no further";
    // AddressSanitizer keeps freed memory aside for a while, so resident memory says nothing there.
#ifndef __SANITIZE_ADDRESS__
    if (residentAfterWarmUp > 0) {
        EXPECT_LT(residentBytes() - residentAfterWarmUp, 64L << 20);
    }
#endif
}

// How many log lines hold the fragment.
std::size_t linesWith(const std::vector<std::string>& lines, const std::string& fragment) {
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&fragment](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    }));
}

// The dice results keep coming for the whole session; at a table with the dice layer closed no screen takes
// them. Past the span in which a screen could still come for them they stay at their cap, and the log says
// so once a code and then a count at the next scene change, never a line a push.
TEST_F(LongSessionTest, DicePushesWithTheDiceLayerClosedStayAtTheirCapAndAreLoggedOnceACode) {
    GameTransition* hub = GameTransition::getInstance();
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(hub, 0, false);
    hub->goToTLMNScene();
    step(1);
    const std::size_t linesBefore = logLines().size();
    const auto linesSince = [this, linesBefore](const std::string& fragment) {
        const std::vector<std::string> since(logLines().begin() + static_cast<long>(linesBefore), logLines().end());
        return linesWith(since, fragment);
    };
    ASSERT_NE(findAny("btnMiniTaiXiu"), nullptr);
    ASSERT_EQ(findAny("taiXiuLayer"), nullptr);
    const std::vector<std::string> dice = {extcmd::__TAI_XIU_UPDATE__, extcmd::__TAI_XIU_NEW_GAME__,
                                           extcmd::__TAI_XIU_FINISH_GAME__};
    const std::size_t cap = ResponseQueue::kMaxUntakenPerCode;
    // Five pushes every two frames, a third of them of each code: what came within the last span (and the
    // two frames the trim lags behind) is not judged yet.
    const float framesInSpan = ResponseQueue::kUntakenAfterSeconds * 60 + 2;
    const auto inSpanOfACode = static_cast<std::size_t>(framesInSpan * 5 / 2 / 3 + 1);
    std::size_t fullest = 0;
    for (int push = 0; push < 10000; ++push) {
        serverSends(dice[static_cast<std::size_t>(push) % dice.size()], table_kit::tree().integer("totalTai", push).get());
        if (push % 5 == 4) {
            step(2);
            for (const auto& [code, count] : waitingByCode()) fullest = std::max(fullest, count);
        }
    }
    EXPECT_LE(fullest, cap + inSpanOfACode);
    advance(ResponseQueue::kUntakenAfterSeconds + 0.1f);
    for (const auto& [code, count] : waitingByCode()) EXPECT_EQ(count, cap) << code;
    EXPECT_EQ(linesSince("entries are being cut"), dice.size());
    EXPECT_EQ(linesSince("entries were cut"), 0u);
    hub->goToLobbyScene(false);
    step(1);
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(hub);
    const std::size_t updatesPushed = (10000 + dice.size() - 1) / dice.size();
    EXPECT_TRUE(logged(std::to_string(updatesPushed - cap) + " \"" + extcmd::__TAI_XIU_UPDATE__ +
                       "\" entries were cut"));
    EXPECT_EQ(linesSince("entries were cut"), dice.size());
}

// A server that floods a code a screen does take, faster than one a frame: past the ceiling the oldest
// entries go, so the queue and memory stay flat however long it goes on.
TEST_F(LongSessionTest, AFloodPastTheCeilingKeepsTheQueueAndMemoryFlat) {
    GameTransition* hub = GameTransition::getInstance();
    std::size_t taken = 0;
    const auto screen = [&taken](const char* cmd, std::shared_ptr<connection_object>) {
        if (std::string(cmd) != "pm") return false;
        ++taken;
        return true;
    };
    const int frames = 6000;
    const int perFrame = 20;
    std::size_t longest = 0;
    [[maybe_unused]] long residentAfterWarmUp = 0;  // read where resident memory means something
    for (int frame = 0; frame < frames; ++frame) {
        for (int n = 0; n < perFrame; ++n) hub->addResponse(Response::create("pm", table_kit::tree().text("m", "hi").get()));
        longest = std::max(longest, hub->getResponseQueue().size());
        hub->update(1.0f / 60);
        hub->consumeResponse(screen);
        engine::testing::stepFrames(1);  // drains the release pool, as every frame does
        if (frame == frames / 3) residentAfterWarmUp = residentBytes();
    }
    EXPECT_EQ(taken, static_cast<std::size_t>(frames));
    EXPECT_LE(longest, ResponseQueue::kMaxEntries + perFrame);
    EXPECT_GE(longest, ResponseQueue::kMaxEntries) << "the flood reached the ceiling";
#ifndef __SANITIZE_ADDRESS__
    if (residentAfterWarmUp > 0) {
        EXPECT_LT(residentBytes() - residentAfterWarmUp, 8L << 20);
    }
#endif
}

}  // namespace
