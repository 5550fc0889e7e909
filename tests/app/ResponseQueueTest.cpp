// The consumption step that every consumer runs once per frame, with several consumers at once and with
// handlers that change the queue or the scene while they run.

#include <functional>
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

constexpr float kFrame = 1.0f / 60;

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
        queue_.trim(kFrame);
        for (const auto& consumer : consumers) queue_.consume(consumer);
    }
    // Frames of 1/60 s covering `seconds`.
    void over(float seconds, const std::vector<ResponseQueue::Handler>& consumers) {
        for (int n = static_cast<int>(seconds / kFrame + 0.5f); n > 0; --n) frame(consumers);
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

constexpr float kSpan = ResponseQueue::kUntakenAfterSeconds;

TEST_F(ResponseQueueTest, PastTheCapOnlyEntriesEveryConsumerDeclinedAreCutOldestFirstAndOtherCodesStay) {
    testsupport::LogCapture log;
    QueueFrames frames;
    const int cap = static_cast<int>(ResponseQueue::kMaxUntakenPerCode);
    frames.push("p4");
    for (int n = 0; n < cap + 3; ++n) frames.push("0t", n);  // a closed table's pushes
    frames.push("mw");
    frames.over(kSpan + 1, {});  // nobody was offered anything: nothing is judged
    frames.over(kSpan - 0.1f, {declinesAll, declinesAll});
    EXPECT_EQ(frames.waiting("0t").size(), static_cast<std::size_t>(cap + 3)) << "not before the span is over";
    frames.over(0.2f, {declinesAll, declinesAll});
    EXPECT_EQ(frames.waiting("0t"), numbers(3, cap + 3)) << "the three oldest went";
    EXPECT_EQ(frames.waiting("p4").size(), 1u);
    EXPECT_EQ(frames.waiting("mw").size(), 1u);
    EXPECT_TRUE(log.contains("the oldest \"0t\" entries are being cut"));

    // More of them later: cut as well once their own span is over, counted without a line each, and the
    // count said at a scene change.
    testsupport::LogCapture later;
    for (int n = cap + 3; n < cap + 8; ++n) frames.push("0t", n);
    frames.over(kSpan + 0.1f, {declinesAll});
    EXPECT_EQ(frames.waiting("0t"), numbers(8, cap + 8));
    EXPECT_FALSE(later.contains("\"0t\""));
    frames.queue_.reportCuts();
    EXPECT_TRUE(later.contains("8 \"0t\" entries were cut"));
}

TEST_F(ResponseQueueTest, AnEntryIsUntakenOnlyOnceEveryConsumerDeclinedItOnEveryFrameOfTheSpan) {
    const int cap = static_cast<int>(ResponseQueue::kMaxUntakenPerCode);
    const struct {
        const char* name;
        // What happens after 2 s of frames in which both consumers declined the pushes.
        std::function<void(QueueFrames&, bool& lobbyTakes)> after2s;
        bool cutAt3s;
    } cases[] = {
        {"declined all along", [](QueueFrames&, bool&) {}, true},
        {"a frame with no consumer tells nothing", [](QueueFrames& f, bool&) { f.frame({}); }, true},
        {"a scene change starts the span again", [](QueueFrames& f, bool&) { f.queue_.restartSpans(); }, false},
        // The lobby takes the entry in front of them for once: its scan does not reach them in that frame.
        {"a frame in which a consumer did not reach them starts the span again",
         [](QueueFrames&, bool& lobbyTakes) { lobbyTakes = true; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QueueFrames frames;
        bool lobbyTakes = false;
        const auto lobby = [&lobbyTakes](const char* cmd, auto) {
            const bool take = lobbyTakes && std::string(cmd) == "go";
            lobbyTakes = false;
            return take;
        };
        frames.push("go");
        for (int n = 0; n < cap + 8; ++n) frames.push("tx", n);
        frames.over(2.0f, {lobby, declinesAll});
        c.after2s(frames, lobbyTakes);
        frames.over(kSpan - 2.0f + 0.1f, {lobby, declinesAll});
        EXPECT_EQ(frames.waiting("tx").size(), static_cast<std::size_t>(c.cutAt3s ? cap : cap + 8));
        frames.over(2.0f, {lobby, declinesAll});
        EXPECT_EQ(frames.waiting("tx"), numbers(8, cap + 8)) << "a whole span later they are cut";
    }
}

TEST_F(ResponseQueueTest, AStalledFrameAddsNoMoreThanAnOrdinaryLongFrameToTheSpan) {
    // The first frame back from the background may be a minute long; the screens ran once in it.
    const int cap = static_cast<int>(ResponseQueue::kMaxUntakenPerCode);
    QueueFrames frames;
    for (int n = 0; n < cap + 8; ++n) frames.push("tx", n);
    frames.frame({declinesAll});
    frames.queue_.trim(60.0f);
    frames.queue_.consume(declinesAll);
    frames.queue_.trim(60.0f);
    EXPECT_EQ(frames.waiting("tx").size(), static_cast<std::size_t>(cap + 8));
}

TEST_F(ResponseQueueTest, ABacklogThatAConsumerTakesAnEntryAFrameIsNeverCut) {
    // The session hands over 400 bet echoes in one frame, more than the table takes in the span; the table
    // takes one a frame, the dice button and the jackpot dialog pass over all of them.
    QueueFrames frames;
    for (int n = 0; n < 400; ++n) frames.push("5c", n);
    std::vector<int> took;
    const auto table = taking("5c", took);
    frames.over(7.0f, {declinesAll, table, declinesAll});
    EXPECT_EQ(took, numbers(0, 400));
}

TEST_F(ResponseQueueTest, PastTheCeilingWhatNoScreenTakesGoesFirstThenTheOldest) {
    QueueFrames frames;
    const int ceiling = static_cast<int>(ResponseQueue::kMaxEntries);
    // A dice result nobody takes, then a flood of a code that the table takes, with ten more dice results
    // among it; the table declines the one in front of its flood, so it declines those too.
    frames.push("tx", 0);
    int flooded = 0;
    for (int dice = 1; dice <= 10; ++dice) {
        for (const int end = flooded + 100; flooded < end; ++flooded) frames.push("5c", flooded);
        frames.push("tx", dice);
    }
    std::vector<int> took;
    const auto table = taking("5c", took);
    frames.over(kSpan + 0.1f, {table, declinesAll});
    ASSERT_EQ(frames.waiting("tx"), numbers(0, 11)) << "under their cap";
    // The flood goes on, five past the ceiling: the five oldest dice results go, although most of the
    // flood is older than they are.
    while (frames.queue_.entries().size() < static_cast<std::size_t>(ceiling + 5)) frames.push("5c", flooded++);
    frames.frame({});
    EXPECT_EQ(frames.waiting("tx"), numbers(5, 11));
    EXPECT_EQ(frames.waiting("5c").front(), took.back() + 1) << "none of the flood went";
    // Twenty past the ceiling again: the last six dice results go, then the oldest of the flood.
    for (int n = 0; n < 20; ++n) frames.push("5c", flooded++);
    frames.frame({});
    EXPECT_EQ(frames.queue_.entries().size(), static_cast<std::size_t>(ceiling));
    EXPECT_TRUE(frames.waiting("tx").empty());
    EXPECT_EQ(frames.waiting("5c").front(), took.back() + 1 + 14);
    EXPECT_EQ(frames.waiting("5c").back(), flooded - 1);
}

TEST_F(ResponseQueueTest, ThePumpCutsWhatTheScreensDeclinedOverTheSpanAndASceneChangeStartsItAgain) {
    GameTransition* hub = GameTransition::getInstance();
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(hub, 0, false);
    TestConsumer::attach(scene_, TestConsumer::accepting("auth"));
    const std::size_t cap = ResponseQueue::kMaxUntakenPerCode;
    for (std::size_t n = 0; n < cap + 5; ++n) queue("zz");  // codes no screen knows
    queue("yy");
    engine::testing::advance(2.0f);
    // The new scene's screens get a span of their own.
    hub->goToTLMNScene();
    engine::testing::advance(kSpan - 2.0f + 0.5f);
    EXPECT_EQ(queuedCodes().size(), cap + 6);
    engine::testing::advance(2.6f);
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(hub);
    Codes expected(cap, "zz");
    expected.push_back("yy");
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
