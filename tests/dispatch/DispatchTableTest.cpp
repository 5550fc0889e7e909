// Every server code with a representative payload, and what the dispatcher queues for it: the code and the
// tree, or nothing. The trees are compared as text (TreeText.h), so a failure shows the difference.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "MessageFill.h"
#include "ServerCodeRows.h"
#include "TreeText.h"
#include "engine/base/Log.h"
#include "4_net/ExtensionDispatcher.h"
#include "7_wire/wire_messages.h"

namespace {

using namespace dispatchtest;
using W = connection_data_wrapper;
using Bytes = std::vector<uint8_t>;

// Sends server codes with their payloads through dispatchExtensionResponse and checks what lands
// in the shared response queue. A row supplies the code, the parameters and the expected tree;
// check compares the queue before and after and then the trees as text. The other tests read the
// queue directly, some from index 0, so they need it empty when they start. Those about bad input
// also catch the log lines through a sink that they must take out again.
class DispatchTableTest : public apptest::AppFixture {
protected:
    // Dispatches the row and checks the queue: one new entry of the row's code and tree, or none.
    void check(const Row& row) {
        // Many rows pass through the same assertions, so the code is attached to a failure's
        // message.
        SCOPED_TRACE("code \"" + row.code + "\"");
        // The rows of one test pile up in the same queue, so growth is measured and not the total.
        const std::size_t before = GameTransition::getInstance()->getResponseQueue().size();
        dispatchExtensionResponse(row.code, row.params());
        const auto& queue = GameTransition::getInstance()->getResponseQueue();
        const Tree expected = row.expected();
        // A null tree is the row's way of saying that the dispatcher must drop the message.
        if (!expected) {
            EXPECT_EQ(queue.size(), before);
            return;
        }
        // Stops this row before back() could be called on an empty queue; the caller's loop still
        // goes on to the next row.
        ASSERT_EQ(queue.size(), before + 1);
        const Response* queued = queue.back();
        EXPECT_EQ(queued->cmd, row.code);
        ASSERT_TRUE(queued->obj);
        EXPECT_EQ(treeText(*queued->obj), treeText(*expected));
    }
};

TEST_F(DispatchTableTest, EveryServerCodeQueuesItsTree) {
    const auto rows = everyServerCode();
    std::set<std::string> codes;
    for (const Row& row : rows) {
        EXPECT_TRUE(codes.insert(row.code).second) << "listed twice: " << row.code;
        check(row);
    }
    // A set ignores repeats, so a duplicated row cannot hide a lost one. Adding or removing a code
    // means changing this number.
    EXPECT_EQ(codes.size(), 118u);
}

TEST_F(DispatchTableTest, ConditionalAndMissingPayloads) {
    for (const Row& row : conditionalRows()) check(row);
}

TEST_F(DispatchTableTest, ResponsesQueueInArrivalOrderBehindWhatIsThere) {
    queue("connection_success");
    dispatchExtensionResponse("lj", tree());
    dispatchExtensionResponse("zz", tree());
    dispatchExtensionResponse("3b", withByte("", 2));
    dispatchExtensionResponse("lj", tree());
    // The unknown "zz" leaves no gap, and the second "lj" is queued again instead of being merged
    // with the first.
    EXPECT_EQ(queuedCodes(), (std::vector<std::string>{"connection_success", "lj", "3b", "lj"}));
}

TEST_F(DispatchTableTest, ParametersAreQueuedAsTheServerSentThem) {
    const Tree params = serverParameters();
    dispatchExtensionResponse("je", params);
    const Response* queued = GameTransition::getInstance()->getResponseQueue().back();
    // Too large for 32 bits, so a value narrowed on the way would show here.
    EXPECT_EQ(queued->obj->getLong("j"), 9000000000LL);
    EXPECT_EQ(*queued->obj->getString("u"), "ngọc");
    EXPECT_EQ(queued->obj->getInt("+"), 250000);
    // Compared with a newly built tree and not with params, so a change made to the passed object
    // would be noticed as well.
    EXPECT_EQ(treeText(*queued->obj), treeText(*serverParameters()));
}

TEST_F(DispatchTableTest, NullParametersReadAsEmpty) {
    dispatchExtensionResponse("0t", nullptr);
    dispatchExtensionResponse("je", nullptr);
    dispatchExtensionResponse("-1", nullptr);
    ASSERT_EQ(queuedCodes(), (std::vector<std::string>{"0t", "je"}));
    const auto& queue = GameTransition::getInstance()->getResponseQueue();
    // For "0t", null parameters give the same tree as decoding a message of no bytes; "-1" queues
    // nothing at all.
    EXPECT_EQ(treeText(*queue.at(0)->obj), treeText(*PB_TLMN_ThrowCardsSerializer().decodeProtoMessages({})));
    EXPECT_EQ(treeText(*queue.at(1)->obj), "{}");
}

// A payload cut short is queued with the fields read before the cut, and logged.
TEST_F(DispatchTableTest, TruncatedPayloadKeepsTheFieldsBeforeTheCut) {
    wire::PB_TLMN_ThrowCards throw_;
    throw_.set_throwcards("3aB");
    throw_.set_throwposition(2);
    throw_.set_newround(true);
    throw_.set_nextposition(3);
    Bytes bytes = wireBytes(throw_);
    // Fields 1 and 2 are whole; the cut falls inside field 3's value.
    const Bytes fieldsOneAndTwo = wireBytes([&] {
        wire::PB_TLMN_ThrowCards part;
        part.set_throwcards("3aB");
        part.set_throwposition(2);
        return part;
    }());
    // One byte more than the two whole fields: field 3 has begun but cannot be read to its end.
    bytes.resize(fieldsOneAndTwo.size() + 1);

    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    dispatchExtensionResponse("0t", withBytes("m", bytes));
    // The sink refers to the local lines, so it has to be removed before the test returns.
    engine::setLogSink({});

    const Response* queued = GameTransition::getInstance()->getResponseQueue().back();
    EXPECT_EQ(queued->cmd, "0t");
    EXPECT_EQ(*queued->obj->getString("throwCards"), "3aB");
    EXPECT_EQ(queued->obj->getInt("throwPosition"), 2);
    EXPECT_FALSE(queued->obj->getBool("newRound"));
    EXPECT_EQ(queued->obj->getInt("nextPosition"), 0);
    EXPECT_FALSE(queued->obj->containsKey("finish"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"0t\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("did not parse"), std::string::npos) << lines[0];
}

// Bad input is named in the log, printable and short, whatever bytes the server put into the code.
TEST_F(DispatchTableTest, DroppedAndRetypedInputIsLoggedSafely) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    dispatchExtensionResponse("zz", tree());
    // The escaped code takes 110 characters, 10 for the start and 100 for the q's. The limit of
    // 120 below would leave 9 for the rest of the line, so the code has to be shortened in the
    // log.
    dispatchExtensionResponse(std::string("x\n\x01y") + std::string(100, 'q'), tree());
    // The payload key is there but holds a string; the log calls it absent and nothing is queued.
    dispatchExtensionResponse("-1", withString("m", "x"));
    engine::setLogSink({});

    EXPECT_TRUE(GameTransition::getInstance()->getResponseQueue().empty());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("unknown server code \"zz\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("x\\x0a\\x01y"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[1].find('\n'), std::string::npos);
    EXPECT_LT(lines[1].size(), 120u);
    EXPECT_NE(lines[2].find("\"-1\""), std::string::npos) << lines[2];
    EXPECT_NE(lines[2].find("absent"), std::string::npos) << lines[2];
}

}  // namespace
