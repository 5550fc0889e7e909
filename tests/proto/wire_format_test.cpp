// Wire behaviour of the generated classes that the server and the metadata service rely on, as one table
// of byte examples read in both directions: the message as the code would build it serialises to exactly
// the listed bytes, and those bytes (and any other listed encoding of the same content) parse back to it.
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ProtoMessages/common.pb.h"
#include "ProtoMessages/freecoin.pb.h"
#include "ProtoMessages/jar.pb.h"
#include "ProtoMessages/message.pb.h"
#include "ProtoMessages/push.pb.h"
#include "ProtoMessages/v2.game.common.pb.h"
#include "ProtoMessages/v2.game.maubinh.pb.h"
#include "ProtoMessages/v2.game.phom.pb.h"
#include "ProtoMessages/v2.game.sam.pb.h"
#include "ProtoMessages/v2.game.taixiu.pb.h"
#include "ProtoMessages/v2.game.tlmn.pb.h"
#include "ProtoMessages/v2.game.xocdia.pb.h"
#include "ProtoMessages/web.pb.h"
#include "ProtoMessages/zone.pb.h"

namespace {

namespace lobby = game::message::protobuf;
namespace ingame = v2::game::message::protobuf::ingame;

using google::protobuf::Message;
using google::protobuf::util::MessageDifferencer;

// "0a 02 33 61" -> the four bytes.
std::string bytes(const char* hex) {
    // Digits are paired through high, where -1 means that no first digit is waiting. For "61", the
    // 6 is stored, then the 1 completes the byte 0x61 and high goes back to -1. A last digit
    // without a partner adds nothing.
    std::string out;
    int high = -1;
    for (const char* p = hex; *p; ++p) {
        if (*p == ' ') continue;
        // Setting bit 0x20 turns an upper-case letter into lower case, so 'F' and 'f' both give
        // 15. Input is assumed to be hex digits and spaces; other characters are not rejected.
        int nibble = (*p >= '0' && *p <= '9') ? *p - '0' : (*p | 0x20) - 'a' + 10;
        if (high < 0) {
            high = nibble;
        } else {
            out.push_back(static_cast<char>(high << 4 | nibble));
            high = -1;
        }
    }
    return out;
}

// The inverse of bytes(), with lower-case digits and single spaces. Comparisons go through this
// form so that a failing test prints readable hex.
std::string hexOf(const std::string& data) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The unsigned type matters: where char is signed, a byte from 0x80 up would be negative and c
    // >> 4 would index before the start of digits.
    for (unsigned char c : data) {
        if (!out.empty()) out.push_back(' ');
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

using Builder = std::function<std::unique_ptr<Message>()>;

// Hides the concrete class behind Message so that one table can hold builders for many types. M is
// named at each use because it cannot be deduced from a generic lambda. No message exists until
// the builder is called, and each call makes a new one.
template <class M>
Builder build(std::function<void(M&)> fill) {
    // fill is captured by value because the parameter is gone by the time the builder runs.
    return [fill] {
        auto message = std::make_unique<M>();
        fill(*message);
        return std::unique_ptr<Message>(std::move(message));
    };
}

// wire is what the message must serialise to; alsoAccepted is input only, and a message parsed
// from it must still be written back as wire.
struct WireCase {
    const char* what;
    Builder message;
    const char* wire;          // what the built message serialises to
    const char* alsoAccepted;  // another encoding of the same content, or nullptr
};

// A field starts with a tag, number << 3 | wire type, where type 0 is a varint and 2 is
// length-delimited. So 0a is field 1 with a length, 10 is field 2 as a varint, and 2a is field 5
// with a length.
const WireCase kWireCases[] = {
    {"a message with no field set is zero bytes", build<lobby::jar::PB_Jar_Histories>([](auto&) {}), "",
     nullptr},
    {"an empty social-network id still sets the token",
     build<lobby::freecoin::PB_FreeCoin_Request>([](auto& m) { m.set_fbtoken(""); }), "0a 00", nullptr},
    {"a claim with the stored id 789",
     build<lobby::freecoin::PB_FreeCoin_Request>([](auto& m) { m.set_fbtoken("789"); }), "0a 03 37 38 39",
     nullptr},
    {"fields go out by number, not by declaration: buyCoin (5) before smsPlus (7)",
     build<lobby::push::PB_Push_TopupConfig>([](auto& m) {
         // The setters run in the opposite order to the output on purpose. Calling mutable_ is
         // enough to make an empty submessage present, which gives a tag and length 0.
         m.mutable_smsplus();
         m.mutable_buycoin();
     }),
     "2a 00 3a 00", "3a 00 2a 00"},
    {"a player leaving seat 2; no field 1",
     build<ingame::common::PBPlayerExit>([](auto& m) { m.set_position(2); }), "10 02", nullptr},
    {"a restart with one player at seat 3, user 77, readyPositions 0",
     build<ingame::common::PBRestartGame>([](auto& m) {
         // The player takes four bytes, 08 03 10 4d (77 is 0x4d), hence 12 04 in front. The zero
         // set below is still written as 18 00, because proto2 records presence separately from
         // the value.
         auto* player = m.add_positions();
         player->set_position(3);
         player->set_userid(77);
         m.set_readypositions(0);
     }),
     "12 04 08 03 10 4d 18 00", nullptr},
    {"a countdown of 15 seconds for seat 1", build<ingame::common::PBCountdown>([](auto& m) {
         m.set_position(1);
         m.set_seconds(15);
     }),
     "08 01 10 0f", nullptr},
    {"a room join; fields accepted in any order", build<ingame::common::PB_RoomJoin>([](auto& m) {
         // 300 is 2 * 128 + 44, and the low seven bits go first: 44 with the continuation bit is
         // ac, then 02.
         m.set_roomid(300);
         m.set_roomnumber(12);
         m.set_gametype(2);
         m.set_roomtype(1);
     }),
     "08 ac 02 10 0c 18 02 20 01", "20 01 18 02 10 0c 08 ac 02"},
    {"ready seats sent unpacked or packed", build<ingame::common::PBUserReady>([](auto& m) {
         // The packed form puts both values behind one length-delimited tag, 12 02. Parsers accept
         // either form for a repeated number, while the declaration decides which one is written.
         m.add_positions(1);
         m.add_positions(3);
     }),
     "10 01 10 03", "12 02 01 03"},
    {"a player with more than 2^31 - 1 gold",
     build<ingame::common::PBPlayerPosition>([](auto& m) { m.set_gold(2147483648LL); }), "20 80 80 80 80 08",
     nullptr},
    {"a Tien len throw of 3a by seat 1, seat 2 next", build<ingame::tlmn::PB_TLMN_ThrowCards>([](auto& m) {
         // Cards travel as text, so "3a" becomes the characters 33 61. The tag 20 is field 4;
         // field 3 is unset and leaves no trace.
         m.set_throwcards("3a");
         m.set_throwposition(1);
         m.set_nextposition(2);
     }),
     "0a 02 33 61 10 01 20 02", nullptr},
    {"a Tien len pass by seat 0 ending the round", build<ingame::tlmn::PB_TLMN_GiveUp>([](auto& m) {
         m.set_giveupposition(0);
         m.set_newround(true);
         m.set_nextposition(3);
     }),
     "08 00 10 01 18 03", nullptr},
    {"a Tien len hand of seat 2 holding P, first", build<ingame::tlmn::PB_TLMN_Hand>([](auto& m) {
         m.set_position(2);
         m.set_cards("P");
         m.set_rank(1);
     }),
     "08 02 12 01 50 18 01", nullptr},
    {"a Sam throw of 3a by seat 1 with one card left", build<ingame::sam::PB_Sam_ThrowCards>([](auto& m) {
         m.set_throwposition(1);
         m.set_throwcards("3a");
         m.set_nextposition(2);
         m.set_onecard(true);
     }),
     "08 01 12 02 33 61 18 02 28 01", nullptr},
    {"a Sam hand: the result travels as field 4", build<ingame::sam::PB_Sam_Hand>([](auto& m) {
         m.set_position(2);
         m.set_cards("P");
         m.set_rank(12);
     }),
     "08 02 12 01 50 20 0c", nullptr},
    {"sint32 -3 is one zigzag byte", build<ingame::maubinh::PB_MauBinh_1User>([](auto& m) {
         // Zigzag maps a negative n to 2 * |n| - 1, so -3 becomes 5 and small negative numbers
         // stay short.
         m.set_position(1);
         m.set_chicount(-3);
     }),
     "08 01 18 05", nullptr},
    {"sint32 INT32_MIN takes five bytes",
     build<ingame::maubinh::PB_MauBinh_1User>([](auto& m) { m.set_chicount(INT32_MIN); }),
     "18 ff ff ff ff 0f", nullptr},
    {"int32 -3 is sign-extended to ten bytes",
     build<ingame::maubinh::PB_MauBinh_2User>([](auto& m) { m.set_chicount(-3); }),
     "18 fd ff ff ff ff ff ff ff ff 01", nullptr},
    {"int32 -1 is ten bytes", build<lobby::zone::PB_Error>([](auto& m) { m.set_errorcode(-1); }),
     "10 ff ff ff ff ff ff ff ff ff 01", nullptr},
    {"server addresses 10.0.0.1 and 192.168.1.10 as zigzag sint32", build<lobby::web::PB_Server>([](auto& m) {
         // The first octet sits in the top byte. Zigzag doubles this positive value to 0x14000002
         // before the varint is written.
         m.set_ip(0x0A000001);
         m.set_assetsip(static_cast<int32_t>(0xC0A8010Au));
     }),
     "18 82 80 80 a0 01 20 eb fb bf f5 07", nullptr},
    {"a gold receipt with a loss of 1500 (zigzag 2999)",
     build<lobby::common::PBReceipt>([](auto& m) { m.set_goldamount(-1500); }), "28 b7 17", nullptr},
    {"a message-box entry with 64-bit date and sender id", build<lobby::message::PB_Message>([](auto& m) {
         // Both values exceed 32 bits signed, so a narrower field would lose part of them. They
         // are plain varints here, not zigzag.
         m.set_createdate(1500000000000LL);
         m.set_senderfbid(3000000000LL);
     }),
     "20 80 b0 de f7 d3 2b 50 80 bc c1 96 0b", nullptr},
    {"invitations sent: unpacked out, packed in", build<lobby::push::PB_Push_BuddyInvitations>([](auto& m) {
         m.add_sent(1);
         m.add_sent(2);
     }),
     "10 01 10 02", "12 02 01 02"},
    {"daily rewards: packed and unpacked elements append", build<lobby::push::PB_DailyGift>([](auto& m) {
         // The second encoding sends 1000 alone, then 2000 and 3000 in one packed block of four
         // bytes (0a 04). Elements are appended in order of arrival.
         m.add_rewards(1000);
         m.add_rewards(2000);
         m.add_rewards(3000);
         m.set_daynumber(1);
     }),
     "08 e8 07 08 d0 0f 08 b8 17 10 01", "08 e8 07 0a 04 d0 0f b8 17 10 01"},
    {"Xoc dia room state: raw bet bytes, history 345, banker at seat 0",
     build<ingame::oe::PB_OE_RoomState>([](auto& m) {
         // The explicit length makes this a run of four raw bytes, not text; 0a here is data
         // inside the field and not a tag. In the next field 345 is 2 * 128 + 89, giving d9 02.
         m.set_players(std::string("\x03\x01\x01\x0a", 4));
         m.set_result(345);
         m.set_masterposition(0);
     }),
     "2a 04 03 01 01 0a 30 d9 02 38 00", nullptr},
    {"Tai xiu dice 3, 5 and 6", build<ingame::taixiu::PB_TX_State>([](auto& m) { m.set_dices(427); }),
     "48 ab 03", nullptr},
    {"string bytes that are not UTF-8 are kept",
     build<lobby::zone::PB_Error>([](auto& m) { m.set_errormessage("\xff\xfe"); }), "0a 02 ff fe", nullptr},
    {"a scalar sent twice keeps the last value",
     build<lobby::zone::PB_Error>([](auto& m) { m.set_errorcode(5); }), "10 05", "10 03 10 05"},
    {"a message field sent twice is merged", build<lobby::web::PB_ServerMetaData>([](auto& m) {
         // In the second encoding the id and the port arrive in separate copies of field 1. The
         // parser merges them into one server, which is written back as a single five-byte record.
         m.mutable_server()->set_id(1);
         m.mutable_server()->set_port(443);
     }),
     "0a 05 08 01 28 bb 03", "0a 02 08 01 0a 03 28 bb 03"},
    {"undeclared fields are kept and written after the declared ones, in the order received",
     build<lobby::zone::PB_Error>([](auto& m) {
         m.set_errormessage("x");
         m.set_errorcode(2);
         // Field 9 is added before field 3 because unknown fields are written in the order they
         // are held, unlike declared ones. The second encoding mixes them with the declared
         // fields, yet yields the same output.
         m.mutable_unknown_fields()->AddVarint(9, 7);
         m.mutable_unknown_fields()->AddLengthDelimited(3, "ab");
     }),
     "0a 01 78 10 02 48 07 1a 02 61 62", "48 07 10 02 1a 02 61 62 0a 01 78"},
    {"a declared number with the wrong wire type is undeclared",
     build<lobby::zone::PB_Error>([](auto& m) { m.mutable_unknown_fields()->AddLengthDelimited(2, "A"); }),
     "12 01 41", nullptr},
    {"field 1 of a Phom finish is not a player", build<ingame::phom::PB_Phom_Finish>([](auto& m) {
         // An empty player still counts as one element and is written as 12 00.
         m.add_players();
         m.mutable_unknown_fields()->AddLengthDelimited(1, "");
     }),
     "12 00 0a 00", "0a 00 12 00"},
    {"field 2 of a Mau binh record is not a count", build<ingame::maubinh::PB_MauBinh_1User>([](auto& m) {
         m.set_position(1);
         // The count is zigzag-encoded, so 1 goes out as 02, while the unknown varint 5 is written
         // as it is.
         m.set_chicount(1);
         m.mutable_unknown_fields()->AddVarint(2, 5);
     }),
     "08 01 18 02 10 05", "08 01 10 05 18 02"},
};

// type supplies only the class: New() makes an empty message of the same dynamic type, and none of
// its content is copied. The caller owns the result.
std::unique_ptr<Message> parsed(const Message& type, const std::string& data) {
    std::unique_ptr<Message> message(type.New());
    EXPECT_TRUE(message->ParseFromArray(data.data(), static_cast<int>(data.size())));
    return message;
}

TEST(WireFormat, ByteExamplesHoldInBothDirections) {
    for (const WireCase& example : kWireCases) {
        SCOPED_TRACE(example.what);
        const std::unique_ptr<Message> built = example.message();
        const std::string wire = bytes(example.wire);
        EXPECT_EQ(hexOf(built->SerializeAsString()), hexOf(wire));

        const std::unique_ptr<Message> back = parsed(*built, wire);
        // Equals treats a field set to its default as different from an unset one, so presence is
        // checked along with values, for example seat 0 against no seat.
        EXPECT_TRUE(MessageDifferencer::Equals(*back, *built)) << back->DebugString();
        EXPECT_EQ(hexOf(back->SerializeAsString()), hexOf(wire));

        if (example.alsoAccepted != nullptr) {
            const std::unique_ptr<Message> other = parsed(*built, bytes(example.alsoAccepted));
            EXPECT_TRUE(MessageDifferencer::Equals(*other, *built)) << other->DebugString();
            // Whatever order or packing came in, writing the message again must give the canonical
            // bytes, not the ones received.
            EXPECT_EQ(hexOf(other->SerializeAsString()), hexOf(wire));
        }
    }
}

TEST(WireFormat, ZeroBytesParseToAMessageWithEveryFieldAbsent) {
    lobby::web::PB_ServerMetaData metadata;
    // Filled beforehand so that the test also shows that parsing zero bytes clears the message
    // instead of leaving it as it was.
    metadata.set_mainternancemessage("left over from an earlier parse");
    ASSERT_TRUE(metadata.ParseFromArray("", 0));
    EXPECT_FALSE(metadata.has_server());
    EXPECT_FALSE(metadata.has_mainternancemessage());
    EXPECT_FALSE(metadata.has_versionupdate());
    EXPECT_TRUE(metadata.mainternancemessage().empty());
    // Reading an unset submessage returns its default instance, so no null check is needed and the
    // field does not become present.
    EXPECT_EQ(metadata.server().ip(), 0);
    EXPECT_EQ(metadata.server().port(), 0);
    EXPECT_TRUE(metadata.supportinfo().fbsupport().empty());

    lobby::zone::PB_Auth_Response auth;
    ASSERT_TRUE(auth.ParseFromArray("", 0));
    EXPECT_FALSE(auth.has_fbid());
    EXPECT_FALSE(auth.has_jar());
    EXPECT_EQ(auth.gold(), 0);

    lobby::zone::PBRoomList rooms;
    ASSERT_TRUE(rooms.ParseFromArray("", 0));
    EXPECT_EQ(rooms.goldrooms_size(), 0);
}

TEST(WireFormat, ParsingReplacesWhatTheMessageHeld) {
    lobby::zone::PB_Error error;
    error.set_errormessage("old");
    error.set_errorcode(9);
    // Only field 2 is in the input, so an error text surviving the parse would mean that the bytes
    // had been merged into the old content.
    const std::string wire = bytes("10 02");
    ASSERT_TRUE(error.ParseFromArray(wire.data(), static_cast<int>(wire.size())));
    EXPECT_FALSE(error.has_errormessage());
    EXPECT_EQ(error.errorcode(), 2);
}

struct MalformedCase {
    const char* what;
    const char* wire;
};

// Each input breaks one rule of the encoding. In "10 80" the continuation bit promises another
// byte; "0a 05 61" announces five bytes and has one; 0e is field 1 with wire type 6. In "3a 03 0a
// 02 31" the outer length is right, but the inner field claims two bytes and one is left.
const MalformedCase kMalformedCases[] = {
    {"truncated varint", "10 80"},
    {"varint longer than ten bytes", "10 ff ff ff ff ff ff ff ff ff ff 01"},
    {"length past the end", "0a 05 61"},
    {"truncated length", "0a"},
    {"wire type 6", "0e 00"},
    {"wire type 7", "0f 00"},
    {"end-group tag without a group", "0c"},
    {"field number 0", "00 01"},
    {"nested message cut short", "3a 03 0a 02 31"},
};

TEST(WireFormat, MalformedPayloadsFailToParse) {
    for (const MalformedCase& example : kMalformedCases) {
        SCOPED_TRACE(example.what);
        const std::string wire = bytes(example.wire);
        // A new message for each input keeps one case from affecting the next.
        lobby::web::PB_ServerMetaData metadata;
        EXPECT_FALSE(metadata.ParseFromArray(wire.data(), static_cast<int>(wire.size())));
    }
}

// The error code 10 02 is complete before the string that claims five bytes and has one. Parsing
// returns false without undoing what it had read, so after a failure a message may be partly
// filled and the return value has to be checked.
TEST(WireFormat, FieldsBeforeTheFaultStayDecoded) {
    const std::string wire = bytes("10 02 0a 05 61");
    lobby::zone::PB_Error error;
    EXPECT_FALSE(error.ParseFromArray(wire.data(), static_cast<int>(wire.size())));
    EXPECT_TRUE(error.has_errorcode());
    EXPECT_EQ(error.errorcode(), 2);
}

}  // namespace
