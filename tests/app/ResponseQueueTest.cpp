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

// ---- What bounds the queue: entries no consumer takes ---------------------------------------------------

// A queue of its own, run frame by frame as the pump and the screens run it: the trim first, then each
// consumer's step in turn.
class QueueFrames {
public:
    void push(const std::string& cmd, int n = 0) {
        auto obj = std::make_shared<connection_object>();
        obj->putInt("n", n);
        queue_.add(Response::create(cmd, obj));
    }
    void frame(const std::vector<ResponseQueue::Handler>& consumers) {
        queue_.trim();
        for (const auto& consumer : consumers) queue_.consume(consumer);
    }
    // The numbers of the waiting entries of one code, oldest first.
    std::vector<int> waiting(const std::string& cmd) const {
        std::vector<int> numbers;
        for (Response* entry : queue_.entries()) {
            if (entry->cmd == cmd) numbers.push_back(entry->obj->getInt("n"));
        }
        return numbers;
    }
    ResponseQueue queue_;
};

bool declinesAll(const char*, std::shared_ptr<connection_object>) {
    return false;
}

// A consumer that takes one code and writes down the numbers it took.
ResponseQueue::Handler taking(const std::string& code, std::vector<int>& took) {
    return [code, &took](const char* cmd, std::shared_ptr<connection_object> obj) {
        if (code != cmd) return false;
        took.push_back(obj->getInt("n"));
        return true;
    };
}

std::vector<int> numbers(int from, int to) {
    std::vector<int> all;
    for (int n = from; n < to; ++n) all.push_back(n);
    return all;
}

TEST_F(ResponseQueueTest, PastTheCapOnlyEntriesEveryConsumerDeclinedAreCutOldestFirstAndOtherCodesStay) {
    testsupport::LogCapture log;
    QueueFrames frames;
    const int cap = static_cast<int>(ResponseQueue::kMaxUntakenPerCode);
    frames.push("p4");
    for (int n = 0; n < cap + 3; ++n) frames.push("0t", n);  // a closed table's pushes
    frames.push("mw");
    frames.frame({});  // nobody was offered anything yet: nothing is cut
    EXPECT_EQ(frames.waiting("0t").size(), static_cast<std::size_t>(cap + 3));
    frames.frame({declinesAll, declinesAll});
    frames.frame({});
    EXPECT_EQ(frames.waiting("0t"), numbers(3, cap + 3)) << "the three oldest went";
    EXPECT_EQ(frames.waiting("p4").size(), 1u);
    EXPECT_EQ(frames.waiting("mw").size(), 1u);
    EXPECT_TRUE(log.contains("the oldest \"0t\" entries are being cut"));

    // More of them later: cut as well, counted without a line each, and the count said at a scene change.
    testsupport::LogCapture later;
    for (int n = cap + 3; n < cap + 8; ++n) frames.push("0t", n);
    for (int n = 0; n < 3; ++n) frames.frame({declinesAll});
    EXPECT_EQ(frames.waiting("0t"), numbers(8, cap + 8));
    EXPECT_FALSE(later.contains("\"0t\""));
    frames.queue_.reportCuts();
    EXPECT_TRUE(later.contains("8 \"0t\" entries were cut"));
}

TEST_F(ResponseQueueTest, ABacklogThatAConsumerTakesAnEntryAFrameIsNeverCut) {
    // The session hands over 200 bet echoes in one frame; the table takes one a frame, the dice button and
    // the jackpot dialog pass over all of them.
    QueueFrames frames;
    for (int n = 0; n < 200; ++n) frames.push("5c", n);
    std::vector<int> took;
    const auto table = taking("5c", took);
    for (int frame = 0; frame < 210; ++frame) frames.frame({declinesAll, table, declinesAll});
    EXPECT_EQ(took, numbers(0, 200));
}

TEST_F(ResponseQueueTest, AnEntryQueuedAfterAConsumerRanIsNotJudgedInThatFrame) {
    // A later consumer of the frame posts 40 local events, more than the cap, that the earlier consumer
    // takes: it has not been offered them yet, so none of them is cut.
    QueueFrames frames;
    frames.push("go");
    std::vector<int> took;
    const auto lobby = taking("ombrupdate", took);
    bool posted = false;
    const auto poster = [&frames, &posted](const char*, auto) {
        for (int n = 0; !posted && n < 40; ++n) frames.push("ombrupdate", n);
        posted = true;
        return false;
    };
    frames.frame({lobby, poster});
    frames.frame({lobby});
    frames.frame({lobby});
    EXPECT_EQ(took, numbers(0, 2));
    EXPECT_EQ(frames.waiting("ombrupdate"), numbers(2, 40));
}

TEST_F(ResponseQueueTest, PastTheCeilingTheOldestEntriesGoUntakenOnesFirst) {
    QueueFrames frames;
    const int ceiling = static_cast<int>(ResponseQueue::kMaxEntries);
    for (int n = 0; n < 20; ++n) frames.push("tx", n);  // dice results nobody takes, under their cap
    frames.frame({declinesAll});
    // A flood of a code that the table takes, ten past the ceiling.
    int flooded = 0;
    for (; flooded < ceiling - 10; ++flooded) frames.push("5c", flooded);
    std::vector<int> took;
    const auto table = taking("5c", took);
    frames.frame({table, declinesAll});
    EXPECT_EQ(frames.waiting("tx"), numbers(10, 20)) << "the oldest untaken entries went first";
    EXPECT_EQ(took, numbers(0, 1));
    EXPECT_EQ(frames.waiting("5c").front(), 1) << "none of the flood went";
    // Twenty past the ceiling again: the last ten untaken ones go, then the oldest of the flood.
    for (const int end = flooded + 21; flooded < end; ++flooded) frames.push("5c", flooded);
    frames.frame({});
    EXPECT_EQ(frames.queue_.entries().size(), static_cast<std::size_t>(ceiling));
    EXPECT_TRUE(frames.waiting("tx").empty());
    EXPECT_EQ(frames.waiting("5c").front(), 11);
    EXPECT_EQ(frames.waiting("5c").back(), flooded - 1);
}

TEST_F(ResponseQueueTest, ThePumpCutsWhatTheScreensOfTheFrameDeclined) {
    GameTransition* hub = GameTransition::getInstance();
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(hub, 0, false);
    TestConsumer::attach(scene_, TestConsumer::accepting("auth"));
    const std::size_t cap = ResponseQueue::kMaxUntakenPerCode;
    for (std::size_t n = 0; n < cap + 5; ++n) queue("0t");
    queue("p4");
    engine::testing::stepFrames(3);
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(hub);
    Codes expected(cap, "0t");
    expected.push_back("p4");
    EXPECT_EQ(queuedCodes(), expected);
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
