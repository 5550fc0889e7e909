// The cases of the flattening rule that readers depend on, as one table: a message, a path into the
// flattened tree, and what must (or must not) be found there.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "7_wire/serializers.h"

namespace {

using W = connection_data_wrapper;
namespace common = v2::game::message::protobuf::ingame::common;
namespace tlmn = v2::game::message::protobuf::ingame::tlmn;
namespace phom = v2::game::message::protobuf::ingame::phom;
namespace lieng = v2::game::message::protobuf::ingame::lieng;
namespace maubinh = v2::game::message::protobuf::ingame::maubinh;
namespace oe = v2::game::message::protobuf::ingame::oe;
namespace bacay = v2::game::message::protobuf::ingame::bacay;
namespace taixiu = v2::game::message::protobuf::ingame::taixiu;
namespace zone = game::message::protobuf::zone;
namespace web = game::message::protobuf::web;
namespace push = game::message::protobuf::push;
namespace pbcommon = game::message::protobuf::common;
namespace leaderboard = game::message::protobuf::leaderboard;

// What a path leads to: nothing, a scalar of a code with its value, or a list or object of a size.
struct Expect {
    // When false, the path must lead to nothing and the other fields are ignored.
    bool present;
    // The exact type code, so a value of the right size stored as an int instead of a long fails.
    W::type code;
    // Holds an integer, a bool as 0 or 1, or the element count of a list or object, depending on
    // the code. 64 bits wide so that whole longs such as 6000000000 fit.
    int64_t number;
    std::string text;
};
// The code here is a filler, as the test stops at the missing entry before comparing codes.
Expect absent() {
    return {false, W::TYPE_INT, 0, ""};
}
// Takes 64 bits, but the value given must be the one left after narrowing: a coin of 4294967301 is
// expected as 5.
Expect int32(int64_t v) {
    return {true, W::TYPE_INT, v, ""};
}
Expect int64(int64_t v) {
    return {true, W::TYPE_LONG, v, ""};
}
Expect boolean(bool v) {
    return {true, W::TYPE_BOOL, v, ""};
}
// A std::string and not a C string, so that expected bytes may contain zeros.
Expect text(const std::string& v) {
    return {true, W::TYPE_STRING, 0, v};
}
// Reuses the number field for a count. The helpers below fix the code, so a row reads as the kind
// of thing it expects.
Expect sized(W::type code, size_t size) {
    return {true, code, static_cast<int64_t>(size), ""};
}
// Counts keys, not their values. An object nested inside counts as one.
Expect object(size_t keys) {
    return sized(W::TYPE_OBJECT, keys);
}
Expect objects(size_t count) {
    return sized(W::TYPE_OBJECT_ARRAY, count);
}
Expect ints(size_t count) {
    return sized(W::TYPE_INT_ARRAY, count);
}
Expect strings(size_t count) {
    return sized(W::TYPE_STRING_ARRAY, count);
}

// One row of the table. The message is described by a function and not stored, so it is built and
// flattened only when its row is run.
struct EdgeCase {
    const char* what;
    std::function<std::shared_ptr<connection_object>()> flatten;
    const char* path;  // keys separated by '/', a number indexes a list of objects
    Expect expect;
};

// Wraps a message builder into a function that fills a new message and flattens it. The message
// type has to be named by the caller because the builders are generic lambdas, from which it could
// not be deduced.
template <typename Serializer, typename Message>
std::function<std::shared_ptr<connection_object>()> flat(std::function<void(Message&)> build) {
    // Captures build by value, since the returned function is kept in the table long after this
    // call has ended.
    return [build] {
        Message m;
        build(m);
        return Serializer().decodeProtoMessages(m);
    };
}

// Flattens a message on which no field was set. It shows which keys are written regardless, with
// which default, and which are left out.
template <typename Serializer, typename Message>
std::function<std::shared_ptr<connection_object>()> flatEmpty() {
    return [] { return Serializer().decodeProtoMessages(Message()); };
}

// The entry at `path`, or null when a step is missing.
std::shared_ptr<connection_data_wrapper> at(const connection_object& root, const std::string& path) {
    std::istringstream steps(path);
    std::string step;
    // Copying the object shares its map, so walking the tree duplicates no entries and leaves the
    // root as it was.
    connection_object current = root;
    std::shared_ptr<connection_data_wrapper> entry;
    while (std::getline(steps, step, '/')) {
        // Not taken on the first step, which is looked up directly in the root. For
        // "hands/1/cards" the first step finds the list, the second selects element 1 and the
        // third reads its key.
        if (entry) {  // step into the entry reached so far
            if (auto list = entry->as<connection_object::object_list>()) {
                // After a list the step must be a number; std::stoul throws on other text.
                const size_t index = std::stoul(step);
                // An index past the end counts as a missing step, so a row can expect an element
                // to be absent without reading outside the list.
                if (index >= list->size()) return nullptr;
                current = *(*list)[index];
                // Clears the entry so that the next step is looked up as a key in the chosen
                // element. A path must therefore end with a key: one that ends with an index gives
                // null.
                entry = nullptr;
                continue;
            }
            auto child = entry->as<connection_object>();
            // A scalar has nothing below it, so a path that goes on past one leads nowhere.
            if (!child) return nullptr;
            current = *child;
        }
        entry = current.get(step);
        if (!entry) return nullptr;
    }
    return entry;
}

// Covers the codes that the table's sized rows use. Within each case the typed read matches the
// code just tested, so it does not give null.
size_t sizeOf(const connection_data_wrapper& entry) {
    switch (entry.code) {
        case W::TYPE_OBJECT:
            return entry.as<connection_object>()->entries->size();
        case W::TYPE_OBJECT_ARRAY:
            return entry.as<connection_object::object_list>()->size();
        case W::TYPE_INT_ARRAY:
            return entry.as<std::vector<int32_t>>()->size();
        case W::TYPE_STRING_ARRAY:
            return entry.as<std::vector<std::string>>()->size();
        // Any other code counts as 0. A row that expects another kind of list needs its own case
        // above.
        default:
            return 0;
    }
}

// The length is given because the text starts with a zero byte; without it the string would end
// there and be empty.
const std::string kZeroBytes("\0\x01\0\x02", 4);

// Many rows come in pairs, one with the field unset and one with it set to its default, because
// readers tell "not sent" from "sent as 0 or false". A nested message that is always written, such
// as roomData, can be followed into its defaults, while a present-only one ends the path.
const EdgeCase kCases[] = {
    // A room state that carries nothing.
    {"empty TLMN room state: owner", flatEmpty<PB_TLMN_RoomStateSerializer, tlmn::PB_TLMN_RoomState>(),
     "roomData/ownerPosition", int32(-1)},
    {"empty TLMN room state: stake", flatEmpty<PB_TLMN_RoomStateSerializer, tlmn::PB_TLMN_RoomState>(),
     "roomData/roomStakes", int32(0)},
    {"empty TLMN room state: ready list", flatEmpty<PB_TLMN_RoomStateSerializer, tlmn::PB_TLMN_RoomState>(),
     "readyPlayers", ints(0)},
    {"empty TLMN room state: players", flatEmpty<PB_TLMN_RoomStateSerializer, tlmn::PB_TLMN_RoomState>(),
     "players", objects(0)},
    {"empty TLMN room state: cards", flatEmpty<PB_TLMN_RoomStateSerializer, tlmn::PB_TLMN_RoomState>(),
     "lastThrownCards", text("")},
    {"empty TLMN room state: countdown", flatEmpty<PB_TLMN_RoomStateSerializer, tlmn::PB_TLMN_RoomState>(),
     "countdown/seconds", int32(0)},
    // The owner seat.
    {"owner seat 0 is kept",
     flat<PB_RoomDataSerializer, common::PB_RoomData>([](auto& m) { m.set_ownerposition(0); }),
     "ownerPosition", int32(0)},
    {"owner seat 3",
     flat<PB_RoomDataSerializer, common::PB_RoomData>([](auto& m) { m.set_ownerposition(3); }),
     "ownerPosition", int32(3)},
    // Present-only nested messages.
    {"throw without finish", flatEmpty<PB_TLMN_ThrowCardsSerializer, tlmn::PB_TLMN_ThrowCards>(), "finish",
     absent()},
    {"throw with an empty finish",
     flat<PB_TLMN_ThrowCardsSerializer, tlmn::PB_TLMN_ThrowCards>([](auto& m) { m.mutable_finish(); }),
     "finish/hands", objects(0)},
    // Narrowed and whole 64-bit values.
    {"coin 2^32 + 5 reads 5",
     flat<PB_Auth_ResponseSerializer, zone::PB_Auth_Response>([](auto& m) { m.set_coin(4294967301LL); }),
     "coin", int32(5)},
    {"coin 3e9 reads negative",
     flat<PB_Auth_ResponseSerializer, zone::PB_Auth_Response>([](auto& m) { m.set_coin(3000000000LL); }),
     "coin", int32(-1294967296LL)},
    {"seat gold 3e9 stays whole",
     flat<PBPlayerPositionSerializer, common::PBPlayerPosition>([](auto& m) { m.set_gold(3000000000LL); }),
     "gold", int64(3000000000LL)},
    {"bet result balance keeps 64 bits",
     flat<PB_TX_BetResultSerializer, taixiu::PB_TX_BetResult>([](auto& m) { m.set_balance(5000000000LL); }),
     "balance", int64(5000000000LL)},
    {"Lieng raise bet 5e9 narrowed",
     flat<PB_Lieng_RaiseSerializer, lieng::PB_Lieng_Raise>([](auto& m) { m.set_betamount(5000000000LL); }),
     "betAmount", int32(705032704)},
    {"receipt amount -50000",
     flat<PBReceiptSerializer, pbcommon::PBReceipt>([](auto& m) { m.set_goldamount(-50000); }), "goldAmount",
     int32(-50000)},
    {"receipt gold above 2^31",
     flat<PBReceiptSerializer, pbcommon::PBReceipt>([](auto& m) { m.set_gold(2147483648LL); }), "gold",
     int64(2147483648LL)},
    // Bytes are kept whole.
    {"Xoc dia players with zero bytes",
     flat<PB_OE_RoomStateSerializer, oe::PB_OE_RoomState>([](auto& m) { m.set_players(kZeroBytes); }),
     "players", text(kZeroBytes)},
    // Equal elements stay two objects, in order.
    {"two equal hands", flat<PB_TLMN_FinishSerializer, tlmn::PB_TLMN_Finish>([](auto& m) {
         // Both hands carry the same text, so only the index tells them apart. If equal elements
         // were merged, hands/1 would be out of range and the row would fail.
         m.add_hands()->set_cards("ab");
         m.add_hands()->set_cards("ab");
     }),
     "hands/1/cards", text("ab")},
    // Keys that are not the field's name.
    {"seat user id under userid",
     flat<PBPlayerPositionSerializer, common::PBPlayerPosition>([](auto& m) { m.set_userid(42); }), "userid",
     int32(42)},
    {"seat never has userId", flatEmpty<PBPlayerPositionSerializer, common::PBPlayerPosition>(), "userId",
     absent()},
    {"Phom room state without countdown", flatEmpty<PB_Phom_RoomStateSerializer, phom::PB_Phom_RoomState>(),
     "countdown", absent()},
    {"Phom room state countdown renamed",
     flat<PB_Phom_RoomStateSerializer, phom::PB_Phom_RoomState>([](auto& m) { m.mutable_countdown(); }),
     "countdown/seconds", int32(0)},
    {"Phom room state never has countDown",
     flat<PB_Phom_RoomStateSerializer, phom::PB_Phom_RoomState>([](auto& m) { m.mutable_countdown(); }),
     "countDown", absent()},
    {"ready without position", flatEmpty<PBUserReadySerializer, common::PBUserReady>(), "position", absent()},
    {"ready positions list", flatEmpty<PBUserReadySerializer, common::PBUserReady>(), "positions", ints(0)},
    {"unready position always", flatEmpty<PBUserUnReadySerializer, common::PBUserUnReady>(), "position",
     int32(0)},
    {"unready list renamed", flatEmpty<PBUserUnReadySerializer, common::PBUserUnReady>(), "readyPositions",
     ints(0)},
    {"restart readyPositions is one integer",
     flat<PBRestartGameSerializer, common::PBRestartGame>([](auto& m) { m.set_readypositions(7); }),
     "readyPositions", int32(7)},
    // Present-only scalars: absent, and present with the default value.
    {"raise without raiseDisabled", flatEmpty<PB_Lieng_RaiseSerializer, lieng::PB_Lieng_Raise>(),
     "raiseDisabled", absent()},
    {"raise with raiseDisabled false",
     flat<PB_Lieng_RaiseSerializer, lieng::PB_Lieng_Raise>([](auto& m) { m.set_raisedisabled(false); }),
     "raiseDisabled", boolean(false)},
    {"dice finish sequence 7",
     flat<PB_TX_FinishSerializer, taixiu::PB_TX_Finish>([](auto& m) { m.set_balancesequence(7); }),
     "balanceSequence", int32(7)},
    {"dice finish balance whole",
     flat<PB_TX_FinishSerializer, taixiu::PB_TX_Finish>([](auto& m) { m.set_balance(6000000000LL); }),
     "balance", int64(6000000000LL)},
    {"dice finish without dices", flatEmpty<PB_TX_FinishSerializer, taixiu::PB_TX_Finish>(), "dices",
     absent()},
    {"Ba cay bet countdown 0 kept",
     flat<PB_Bacay_RoomStateSerializer, bacay::PB_Bacay_RoomState>([](auto& m) { m.set_betcountdown(0); }),
     "betCountdown", int32(0)},
    {"Ba cay without bet countdown", flatEmpty<PB_Bacay_RoomStateSerializer, bacay::PB_Bacay_RoomState>(),
     "betCountdown", absent()},
    {"Ba cay chickens always", flatEmpty<PB_Bacay_RoomStateSerializer, bacay::PB_Bacay_RoomState>(),
     "chickens", int32(0)},
    // Mau binh results: sapLang always, the eight lists only with an entry.
    {"result without sapLang", flatEmpty<PB_MauBinh_ResultSerializer, maubinh::PB_MauBinh_Result>(),
     "sapLang/chiCount", int32(0)},
    {"result without chi1", flatEmpty<PB_MauBinh_ResultSerializer, maubinh::PB_MauBinh_Result>(), "chi1",
     absent()},
    {"result without players", flatEmpty<PB_MauBinh_ResultSerializer, maubinh::PB_MauBinh_Result>(),
     "players", absent()},
    {"result with one chiAt", flat<PB_MauBinh_ResultSerializer, maubinh::PB_MauBinh_Result>([](auto& m) {
         // A single entry is enough for the list to appear, whereas the rows above expect an empty
         // list to leave no key at all. The negative count must keep its sign.
         m.add_chiat()->set_chicount(-3);
     }),
     "chiAt/0/chiCount", int32(-3)},
    {"room state result only when present",
     flatEmpty<PB_MauBinh_RoomStateSerializer, maubinh::PB_MauBinh_RoomState>(), "result", absent()},
    // Metadata and lobby messages.
    {"metadata without server", flatEmpty<PB_ServerMetaDataSerializer, web::PB_ServerMetaData>(), "server",
     object(5)},
    {"metadata without maintenance", flatEmpty<PB_ServerMetaDataSerializer, web::PB_ServerMetaData>(),
     "mainternanceMessage", absent()},
    {"metadata without version update", flatEmpty<PB_ServerMetaDataSerializer, web::PB_ServerMetaData>(),
     "versionUpdate", absent()},
    {"metadata promotion not copied",
     flat<PB_ServerMetaDataSerializer, web::PB_ServerMetaData>([](auto& m) { m.mutable_promotion(); }),
     "promotion", absent()},
    {"server ip decoded from zigzag",
     flat<PB_ServerSerializer, web::PB_Server>([](auto& m) { m.set_ip(-1062731519); }), "ip",
     int32(-1062731519)},
    {"config with only common: common present",
     flat<PB_ConfigGameSerializer, push::PB_ConfigGame>([](auto& m) { m.mutable_commonconfig(); }),
     "commonConfig/startGameCountdownSeconds", int32(0)},
    {"config with only common: no phom config, so the Phom timers stay",
     flat<PB_ConfigGameSerializer, push::PB_ConfigGame>([](auto& m) { m.mutable_commonconfig(); }),
     "phomConfig", absent()},
    {"config without common: no common config",
     flat<PB_ConfigGameSerializer, push::PB_ConfigGame>([](auto& m) { m.mutable_tlconfig(); }),
     "commonConfig", absent()},
    {"config with phom: its flags as sent",
     flat<PB_ConfigGameSerializer, push::PB_ConfigGame>([](auto& m) { m.mutable_phomconfig(); }),
     "phomConfig/enableReady", boolean(false)},
    {"common config agency fee", flat<PB_ConfigCommonSerializer, push::PB_ConfigCommon>([](auto& m) {
         // The next row sets the same fee and looks for the other key, which shows that setting
         // one does not write the other.
         m.set_agencytransferfeepercent(2);
     }),
     "agencyTransferFeePercent", int32(2)},
    {"common config without transfer fee",
     flat<PB_ConfigCommonSerializer, push::PB_ConfigCommon>(
         [](auto& m) { m.set_agencytransferfeepercent(2); }),
     "transferFeePercent", absent()},
    {"auth without fbId", flatEmpty<PB_Auth_ResponseSerializer, zone::PB_Auth_Response>(), "fbId", absent()},
    {"auth without jar", flatEmpty<PB_Auth_ResponseSerializer, zone::PB_Auth_Response>(), "jar", absent()},
    {"top-up with only card",
     flat<PB_Push_TopupConfigSerializer, push::PB_Push_TopupConfig>([](auto& m) { m.mutable_card(); }),
     "card/values", objects(0)},
    {"top-up without sms",
     flat<PB_Push_TopupConfigSerializer, push::PB_Push_TopupConfig>([](auto& m) { m.mutable_card(); }), "sms",
     absent()},
    {"leaderboard coins not copied",
     flat<PB_LeaderBoardGoldCoinSerializer, leaderboard::PB_LeaderBoardGoldCoin>([](auto& m) {
         // Both lists get an element, so the missing "coins" key is due to the flattener and not
         // to an empty list.
         m.add_golds();
         m.add_coins();
     }),
     "coins", absent()},
    {"leaderboard golds",
     flat<PB_LeaderBoardGoldCoinSerializer, leaderboard::PB_LeaderBoardGoldCoin>([](auto& m) {
         // The same message as in the row before: the count of 1 shows that the coin was not added
         // to the golds either.
         m.add_golds();
         m.add_coins();
     }),
     "golds", objects(1)},
    {"daily gift rewards",
     flat<PB_DailyGiftSerializer, push::PB_DailyGift>([](auto& m) { m.add_rewards(100); }), "rewards",
     ints(1)},
    {"chat phrases",
     flat<PB_ChatMessageSerializer, push::PB_ChatMessage>([](auto& m) { m.add_messages("hi"); }), "messages",
     strings(1)},
    {"SMS telcos", flatEmpty<PB_SMSPlusTelcoSerializer, push::PB_SMSPlusTelco>(), "telcos", ints(0)},
    {"SMS values", flatEmpty<PB_SMSPlusTelcoSerializer, push::PB_SMSPlusTelco>(), "values", objects(0)},
    {"buddy invitations sent",
     flatEmpty<PB_Push_BuddyInvitationsSerializer, push::PB_Push_BuddyInvitations>(), "sent", ints(0)},
    {"promotion is empty", flatEmpty<PB_PromotionSerializer, web::PB_Promotion>(), "webUrl", absent()},
};

// Runs each row through the same steps: flatten, walk the path, compare presence, then the code,
// then the value.
TEST(MessageFlatteners, EdgeCases) {
    for (const EdgeCase& c : kCases) {
        // All rows share the assertions below, so the trace is what names the failing one.
        SCOPED_TRACE(c.what);
        const auto tree = c.flatten();
        const auto entry = at(*tree, c.path);
        // An absent row ends here; going on would dereference a null entry.
        if (!c.expect.present) {
            EXPECT_EQ(entry, nullptr) << c.path;
            continue;
        }
        // ASSERT and not EXPECT, because the entry is dereferenced right after. A failure here
        // ends the whole test, so later rows are not run.
        ASSERT_NE(entry, nullptr) << c.path;
        // Also guards the switch: once the codes agree, the typed reads below match what is stored
        // and the expected field is the right one.
        ASSERT_EQ(entry->code, c.expect.code) << c.path;
        switch (entry->code) {
            case W::TYPE_INT:
                // The 32-bit value is widened for the comparison, so an expectation that does not
                // fit in 32 bits can never match.
                EXPECT_EQ(*entry->as<int32_t>(), c.expect.number);
                break;
            case W::TYPE_LONG:
                EXPECT_EQ(*entry->as<int64_t>(), c.expect.number);
                break;
            case W::TYPE_BOOL:
                // boolean() stored the flag as 0 or 1, and this turns it back.
                EXPECT_EQ(*entry->as<bool>(), c.expect.number != 0);
                break;
            case W::TYPE_STRING:
                // Compares full lengths, so the zero bytes in the Xoc dia row and everything after
                // them count.
                EXPECT_EQ(*entry->as<std::string>(), c.expect.text);
                break;
            // Objects and lists are compared by size only; their contents are checked by rows with
            // a longer path.
            default:
                EXPECT_EQ(sizeOf(*entry), static_cast<size_t>(c.expect.number));
                break;
        }
    }
}

// The table builds its messages through setters; here the message comes from raw bytes, so the
// decoding step is covered as well.
TEST(MessageFlatteners, ReceivedBytesAreFlattenedAsDecoded) {
    // Position 1, then chiCount -3 zigzag-encoded under field 3; field 2 is not declared and never read.
    const std::string wire("\x08\x01\x10\x09\x18\x05", 6);
    maubinh::PB_MauBinh_1User user;
    // Parsing must succeed although field 2 is unknown to the message: protobuf skips fields it
    // does not know.
    ASSERT_TRUE(user.ParseFromString(wire));
    const auto tree = PB_MauBinh_1UserSerializer().decodeProtoMessages(user);
    // Exactly position and chiCount. A third key would mean that the undeclared field had reached
    // the tree.
    EXPECT_EQ(tree->entries->size(), 2u);
    EXPECT_EQ(tree->getInt("position"), 1);
    // Zigzag maps odd numbers to negatives: 5 becomes -(5 + 1) / 2 = -3. Read as a plain varint it
    // would be 5.
    EXPECT_EQ(tree->getInt("chiCount"), -3);
}

}  // namespace
