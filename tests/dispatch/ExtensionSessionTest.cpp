// One scripted session with the local game server over loopback, through the real client, the Connector,
// the dispatcher, the message flatteners and GameTransition's queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "ConnectorFixture.h"
#include "MessageFill.h"
#include "TreeText.h"
#include "6_state/room_info.h"
#include "7_wire/wire_messages.h"

namespace {

using dispatchtest::treeText;
using dispatchtest::wireBytes;

// Builds server-side parameters with a single byte array entry, the shape in which the scripted
// responses carry their messages.
boost::shared_ptr<Sfs2X::ISFSObject> withBytes(const std::string& key, const std::vector<uint8_t>& bytes) {
    auto params = Sfs2X::SFSObject::NewInstance();
    params->PutByteArray(key, boost::make_shared<Sfs2X::ByteArray>(bytes));
    return params;
}

class ExtensionSession : public connectortest::ConnectorFixture {};

TEST_F(ExtensionSession, ServerResponsesReachTheQueueInArrivalOrderWithTheirTrees) {
    wire::PB_Auth_Response auth;
    auth.set_sessionid("sess-1");
    auth.set_userid(7);
    auth.set_username("alice");
    auth.set_gold(9000000000123LL);
    wire::PB_RoomJoin join;
    join.set_roomid(5);
    join.set_gametype(2);
    wire::PB_TLMN_ThrowCards thrown;
    thrown.set_throwcards("3aB");
    thrown.set_throwposition(2);
    thrown.set_nextposition(3);
    // Taken before newround is set further down, so nextposition is the last field on the wire.
    // Dropping one byte leaves that field without its value, while throwcards and throwposition
    // before it stay whole.
    std::vector<uint8_t> truncated = wireBytes(thrown);
    truncated.resize(truncated.size() - 1);  // the last field's value is cut off
    auto jar = Sfs2X::SFSObject::NewInstance();
    jar->PutLong("j", 7500000000LL);
    jar->PutUtfString("u", "bob");
    jar->PutInt("+", 120000);

    localserver::Scenario scenario;
    scenario.AddAccount("alice", "secret", 7);
    // The login's answer and a burst of responses, written together.
    scenario.OnLogin()
        .Respond("auth", withBytes("m", wireBytes(auth)))
        .Respond("rj", withBytes("m", wireBytes(join)))
        .Respond("zz", withBytes("m", {1, 2, 3}))
        .Respond("0t", withBytes("m", truncated), 5)
        .Respond("5c", withBytes("", {4, 0, 250}), 5)
        .Respond("je", jar, 5)
        .Respond("3n", nullptr, 5);
    // From here on the message has one more field than the truncated copy, so the answer to "tc"
    // differs from the first "0t".
    thrown.set_newround(true);
    scenario.On("tc")
        .InRoom(5)
        .Respond("0t", withBytes("m", wireBytes(thrown)), 5)
        .Then(localserver::Step::Close());
    startServer(std::move(scenario));

    connectAndWait();
    connector()->login("alice", "secret");
    // "3n" is the last response of the burst, so once it is queued the ones before it have been
    // handled too.
    ASSERT_TRUE(framesUntilQueued("3n"));
    // Seven responses were sent and six are queued: the unknown code "zz" leaves no entry and does
    // not hold up those behind it.
    ASSERT_EQ(queuedCodes(), (std::vector<std::string>{"auth", "rj", "0t", "5c", "je", "3n"}));
    // A reference to the live queue, not a copy, so at(6) below sees the entry that arrives after
    // the second wait.
    const auto& queue = GameTransition::getInstance()->getResponseQueue();
    EXPECT_EQ(queue.at(0)->obj->getLong("gold"), 9000000000123LL);
    EXPECT_EQ(*queue.at(0)->obj->getString("sessionId"), "sess-1");
    EXPECT_EQ(treeText(*queue.at(1)->obj), treeText(*PB_RoomJoinSerializer().decodeProtoMessages(join)));
    EXPECT_EQ(*queue.at(2)->obj->getString("throwCards"), "3aB");
    EXPECT_EQ(queue.at(2)->obj->getInt("throwPosition"), 2);
    // The truncated message is still queued. The fields read before the cut keep their values, and
    // the incomplete one reads as 0 instead of 3.
    EXPECT_EQ(queue.at(2)->obj->getInt("nextPosition"), 0);
    // 13 is the type code of a byte array. The payload is stored under "xocdia", with its zero
    // byte and the value 250 kept.
    EXPECT_EQ(treeText(*queue.at(3)->obj), "{\"xocdia\"=13:[4,0,250]}");
    EXPECT_EQ(queue.at(4)->obj->getLong("j"), 7500000000LL);
    EXPECT_EQ(*queue.at(4)->obj->getString("u"), "bob");
    EXPECT_EQ(queue.at(4)->obj->getInt("+"), 120000);
    // "3n" was sent with null parameters, and the queued event still has a tree, an empty one.
    EXPECT_EQ(treeText(*queue.at(5)->obj), "{}");

    // A throw sent to the table; the server answers and closes the connection.
    room_info::roomId = 5;
    auto cards = std::make_shared<connection_object>();
    cards->putString("c", "3aB");
    connector()->send("tc", cards, true);
    // The script closes the connection after its answer, so this event is the last one and the
    // answer must stand before it.
    ASSERT_TRUE(framesUntilQueued("connection_lost"));
    const auto sent = server->WaitForCommand("tc", std::chrono::seconds(5));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->roomId, 5);
    EXPECT_EQ(*sent->params->GetUtfString("c"), "3aB");
    ASSERT_EQ(queuedCodes(),
              (std::vector<std::string>{"auth", "rj", "0t", "5c", "je", "3n", "0t", "connection_lost"}));
    EXPECT_EQ(treeText(*queue.at(6)->obj),
              treeText(*PB_TLMN_ThrowCardsSerializer().decodeProtoMessages(thrown)));
}

}  // namespace
