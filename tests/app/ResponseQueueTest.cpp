// The consumption step that every consumer runs once per frame, with several consumers at once and with
// handlers that change the queue or the scene while they run.

#include <string>
#include <vector>

#include "AppFixture.h"
#include "2_games/tienlen/TLMNScreen.h"
#include "support/LogCapture.h"

namespace apptest {
namespace {

using Codes = std::vector<std::string>;

class ResponseQueueTest : public AppFixture {};

TEST_F(ResponseQueueTest, ConsumerTakesTheOldestEntryItAcceptsAndLeavesTheRestInPlace) {
    TestConsumer* lobby = TestConsumer::attach(scene_, TestConsumer::accepting("auth"));
    queue("er");
    queue("auth");
    engine::testing::stepFrames(1);
    EXPECT_EQ(lobby->taken, Codes{"auth"});
    EXPECT_EQ(queuedCodes(), Codes{"er"});
}

TEST_F(ResponseQueueTest, ConsumerTakesAtMostOneEntryPerFrameOldestFirst) {
    TestConsumer* all = TestConsumer::attach(scene_, [](const char*, auto) { return true; });
    for (const char* code : {"a", "b", "c", "d"}) queue(code);
    for (std::size_t frame = 1; frame <= 4; ++frame) {
        engine::testing::stepFrames(1);
        EXPECT_EQ(all->taken.size(), frame);
    }
    EXPECT_EQ(all->taken, (Codes{"a", "b", "c", "d"}));
    EXPECT_TRUE(queuedCodes().empty());
}

TEST_F(ResponseQueueTest, SameCodeTwiceIsTakenInArrivalOrderOverTwoFrames) {
    std::vector<int> seen;
    TestConsumer::attach(scene_, [&seen](const char* cmd, std::shared_ptr<connection_object> obj) {
        if (std::string(cmd) != "0t") return false;
        seen.push_back(obj->getInt("n"));
        return true;
    });
    for (int n : {1, 2}) {
        auto obj = std::make_shared<connection_object>();
        obj->putInt("n", n);
        queue("0t", obj);
    }
    engine::testing::stepFrames(1);
    EXPECT_EQ(seen, std::vector<int>{1});
    engine::testing::stepFrames(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST_F(ResponseQueueTest, SeveralConsumersEachTakeTheirOwnAndUnclaimedEntriesStay) {
    TestConsumer* lobby = TestConsumer::attach(scene_, TestConsumer::accepting("auth"));
    TestConsumer* table = TestConsumer::attach(scene_, TestConsumer::accepting("0t"));
    TestConsumer* second = TestConsumer::attach(scene_, TestConsumer::accepting("0t"));
    for (const char* code : {"xx", "0t", "auth", "0t", "0t", "yy"}) queue(code);
    engine::testing::stepFrames(1);
    // The first table consumer runs first in the frame and takes the older one; the second takes the next.
    EXPECT_EQ(lobby->taken, Codes{"auth"});
    EXPECT_EQ(table->taken, Codes{"0t"});
    EXPECT_EQ(second->taken, Codes{"0t"});
    EXPECT_EQ(queuedCodes(), (Codes{"xx", "0t", "yy"}));
    engine::testing::stepFrames(3);
    EXPECT_EQ(table->taken.size() + second->taken.size(), 3u);
    EXPECT_EQ(queuedCodes(), (Codes{"xx", "yy"}));
}

TEST_F(ResponseQueueTest, AnUntakenEntryWaitsAnHourForItsScreen) {
    GameTransition* hub = GameTransition::getInstance();
    queue("p4");  // an announcement pushed while the player sits at a table
    for (int second = 0; second < 3600; ++second) hub->update(1.0f);
    TestConsumer* lobby = TestConsumer::attach(scene_, TestConsumer::accepting("p4"));
    engine::testing::stepFrames(1);
    EXPECT_EQ(lobby->taken, Codes{"p4"});
}

TEST_F(ResponseQueueTest, PastTheCapOfOneCodeItsOldestIsDroppedWithALogLineAndOtherCodesStay) {
    testsupport::LogCapture log;
    queue("p4");
    const int pushes = static_cast<int>(GameTransition::kMaxUntakenPerCode) + 3;
    for (int n = 0; n < pushes; ++n) {
        auto obj = std::make_shared<connection_object>();
        obj->putInt("n", n);
        queue("0t", obj);  // a closed table's pushes
    }
    queue("mw");
    std::vector<int> kept;
    Codes others;
    for (Response* response : GameTransition::getInstance()->getResponseQueue()) {
        if (response->cmd == "0t") {
            kept.push_back(response->obj->getInt("n"));
        } else {
            others.push_back(response->cmd);
        }
    }
    ASSERT_EQ(kept.size(), GameTransition::kMaxUntakenPerCode);
    EXPECT_EQ(kept.front(), 3) << "the three oldest went";
    EXPECT_EQ(kept.back(), pushes - 1);
    EXPECT_EQ(others, (Codes{"p4", "mw"}));
    EXPECT_TRUE(log.contains("oldest untaken \"0t\" dropped"));
}

TEST_F(ResponseQueueTest, EmptyQueueOffersNothing) {
    int offers = 0;
    EXPECT_FALSE(GameTransition::getInstance()->consumeResponse([&offers](const char*, auto) {
        ++offers;
        return true;
    }));
    EXPECT_EQ(offers, 0);
}

TEST_F(ResponseQueueTest, HandlerThatAppendsWhileTakingKeepsTheQueueIntact) {
    // Enough appends to move the queue's storage while the handler runs.
    TestConsumer* producer = TestConsumer::attach(scene_, [](const char* cmd, auto obj) {
        if (std::string(cmd) != "go") return false;
        for (int i = 0; i < 64; ++i) queue("local" + std::to_string(i));
        obj->putBool("read-after-append", true);
        return true;
    });
    queue("first");
    queue("go");
    engine::testing::stepFrames(1);
    EXPECT_EQ(producer->taken, Codes{"go"});
    const Codes codes = queuedCodes();
    ASSERT_EQ(codes.size(), 65u);
    EXPECT_EQ(codes.front(), "first");
    EXPECT_EQ(codes.back(), "local63");
}

TEST_F(ResponseQueueTest, HandlerThatAppendsWhileDecliningIsOfferedTheNewEntriesInTheSameScan) {
    queue("early");
    Codes offered;
    const bool taken = GameTransition::getInstance()->consumeResponse([&offered](const char* cmd, auto) {
        offered.push_back(cmd);
        if (offered.size() == 1) {
            for (int i = 0; i < 32; ++i) queue("late");
        }
        return std::string(cmd) == "late";
    });
    EXPECT_TRUE(taken);
    EXPECT_EQ(offered, (Codes{"early", "late"}));
    const Codes codes = queuedCodes();
    EXPECT_EQ(codes.size(), 32u);
    EXPECT_EQ(codes.front(), "early");
}

TEST_F(ResponseQueueTest, NestedScanThatTakesAnEarlierEntryDoesNotMakeTheOuterStepRemoveAnotherOne) {
    for (const char* code : {"a", "b", "c"}) queue(code);
    GameTransition* hub = GameTransition::getInstance();
    bool taken = hub->consumeResponse([hub](const char* cmd, auto) {
        if (std::string(cmd) != "b") return false;
        // Another consumer runs inside this handler and takes "a", in front of the offered entry.
        hub->consumeResponse([](const char* inner, auto) { return std::string(inner) == "a"; });
        return true;
    });
    EXPECT_TRUE(taken);
    EXPECT_EQ(queuedCodes(), Codes{"c"});
}

TEST_F(ResponseQueueTest, OfferedEntryStaysAliveWhenANestedScanTakesItDuringTheCall) {
    queue("a");
    queue("b");
    GameTransition* hub = GameTransition::getInstance();
    std::string seenAfter;
    bool taken = hub->consumeResponse([&](const char* cmd, std::shared_ptr<connection_object>) {
        if (std::string(cmd) != "a") return false;
        hub->consumeResponse([](const char* inner, auto) { return std::string(inner) == "a"; });
        // The queue let go of the entry; the code handed to this handler must still be readable.
        seenAfter = cmd;
        return true;
    });
    EXPECT_TRUE(taken);
    EXPECT_EQ(seenAfter, "a");
    // The entry was gone already: the outer step removes nothing else.
    EXPECT_EQ(queuedCodes(), Codes{"b"});
}

TEST_F(ResponseQueueTest, DeclinedEntryTakenByANestedScanIsSkippedWithoutLosingTheNextOne) {
    for (const char* code : {"a", "b", "c"}) queue(code);
    GameTransition* hub = GameTransition::getInstance();
    Codes offered;
    hub->consumeResponse([&](const char* cmd, auto) {
        offered.push_back(cmd);
        if (std::string(cmd) == "a") {
            hub->consumeResponse([](const char* inner, auto) { return std::string(inner) == "a"; });
            return false;
        }
        return false;
    });
    EXPECT_EQ(offered, (Codes{"a", "b", "c"}));
    EXPECT_EQ(queuedCodes(), (Codes{"b", "c"}));
}

TEST_F(ResponseQueueTest, HandlerThatSwitchesTheSceneTakesItsEntryAndTheQueueOutlivesTheScene) {
    TestConsumer* lobby = TestConsumer::attach(scene_, [](const char* cmd, auto) {
        if (std::string(cmd) != "rj") return false;
        GameTransition::getInstance()->goToTLMNScene();
        return true;
    });
    queue("rj");
    queue("zz");
    engine::testing::stepFrames(1);
    EXPECT_EQ(lobby->taken, Codes{"rj"});
    engine::testing::stepFrames(1);
    EXPECT_TRUE(runningScreenIs<TLMNScreen>());
    // The table does not take a code it does not know, and the scene change did not clear the queue.
    EXPECT_EQ(queuedCodes(), Codes{"zz"});
}

TEST_F(ResponseQueueTest, NullResponseIsNotQueued) {
    GameTransition::getInstance()->addResponse(nullptr);
    EXPECT_TRUE(queuedCodes().empty());
}

TEST_F(ResponseQueueTest, TheSessionObserverHearsWhichConsumerTookEachResponse) {
    SessionRecorder observer;
    TestConsumer::attach(scene_, TestConsumer::accepting("0t"));
    queue("lj");
    queue("0t");
    engine::testing::stepFrames(2);
    EXPECT_EQ(observer.lines, std::vector<std::string>{"taken 0t by apptest::TestConsumer"});
}

}  // namespace
}  // namespace apptest
