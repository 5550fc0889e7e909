// Scenario payloads written in protobuf text format give the bytes of the same message built in C++.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProtoMessages/v2.game.tlmn.pb.h"
#include "localserver/ProtoTextEncoder.h"
#include "sfs2x/ByteArray.h"

namespace {

namespace tlmn = v2::game::message::protobuf::ingame::tlmn;
using Bytes = std::vector<std::uint8_t>;

// A scenario whose one rule answers with the payload "m"; the payload starts on line 3.
std::string ScenarioWith(const std::string& payload) {
    return "on \"x\"\n  respond \"y\" {\n    m: BYTE_ARRAY " + payload + "\n  }\nend\n";
}

Bytes PayloadOf(const std::string& payload, const localserver::ParseOptions& options) {
    localserver::Scenario scenario;
    std::string error;
    // EXPECT because ASSERT returns without a value and can't be used in a function that returns
    // one. The check on the rules below then keeps a failed parse from indexing an empty list.
    EXPECT_TRUE(localserver::ParseScenario(ScenarioWith(payload), options, scenario, error)) << error;
    if (scenario.rules.empty()) return {};
    // Copies the bytes, because the scenario that owns them ends with this function.
    return *scenario.rules[0].steps[0].params->GetByteArray("m")->Bytes();
}

std::string ErrorOf(const std::string& payload, const localserver::ParseOptions& options) {
    localserver::Scenario scenario;
    std::string error;
    EXPECT_FALSE(localserver::ParseScenario(ScenarioWith(payload), options, scenario, error)) << payload;
    return error;
}

// Comparing serialised bytes rather than parsed fields also catches a field that is written
// although it was not set, or left out although it was.
Bytes Serialised(const google::protobuf::Message& message) {
    const std::string bytes = message.SerializeAsString();
    return Bytes(bytes.begin(), bytes.end());
}

TEST(ProtoTextPayload, AThrowGivesTheBytesOfTheMessageBuiltInCode) {
    tlmn::PB_TLMN_ThrowCards throwCards;
    throwCards.set_throwcards("3s4s5s");
    throwCards.set_throwposition(2);
    throwCards.set_newround(false);
    throwCards.set_nextposition(-1);  // ten bytes on the wire
    const Bytes payload = PayloadOf(
        "proto PB_TLMN_ThrowCards {\n"
        "      throwCards: \"3s4s5s\"  # three cards; a } in a comment is text\n"
        "      throwPosition: 2\n"
        "      newRound: false\n"
        "      nextPosition: -1\n"
        "    }",
        localserver::ProtoParseOptions());
    EXPECT_EQ(payload, Serialised(throwCards));
    // Tag, length and six characters make 8. The position takes 2, and so does the explicit false,
    // which is still written. The -1 takes a tag and ten bytes, since a negative number is
    // extended to 64 bits: 23 in all.
    EXPECT_EQ(payload.size(), 8u + 2u + 2u + 11u);
}

TEST(ProtoTextPayload, NestedAndRepeatedFieldsByFullName) {
    tlmn::PB_TLMN_RoomState state;
    state.mutable_roomdata()->set_roomstakes(1000);
    state.set_state(2);
    auto* alice = state.add_positions();
    alice->set_position(0);
    alice->set_userid(7);
    alice->set_username("alice");
    // Above the 32-bit limit of 4294967296, so the text has to be read as a 64-bit number.
    alice->set_gold(5000000000LL);
    auto* binh = state.add_positions();
    binh->set_position(1);
    binh->set_username("Bình");
    // The brace inside the quotes must not be taken for the end of the payload block.
    binh->set_fullname("Bình :}");
    state.add_readyplayers(0);
    state.add_readyplayers(1);
    auto* player = state.add_players();
    player->mutable_position()->set_position(1);
    player->set_cardnum(13);
    // The text mixes the notations on purpose of coverage: a block per repeated message, a
    // bracketed list for numbers, and both kinds of quotes. Each positions block adds one element,
    // in order.
    const Bytes payload = PayloadOf(
        "proto v2.game.message.protobuf.ingame.tlmn.PB_TLMN_RoomState {\n"
        "      roomData { roomStakes: 1000 }\n"
        "      state: 2\n"
        "      positions { position: 0 userId: 7 username: \"alice\" gold: 5000000000 }\n"
        "      positions { position: 1 username: 'Bình' fullname: 'Bình :}' }\n"
        "      readyPlayers: [0, 1]\n"
        "      players { position { position: 1 } cardNum: 13 }\n"
        "    }",
        localserver::ProtoParseOptions());
    EXPECT_EQ(payload, Serialised(state));
}

TEST(ProtoTextPayload, BadNamesAndMalformedTextAreErrorsOnTheirLine) {
    struct Case {
        const char* payload;
        // The beginning of the expected message; what the protobuf parser adds after it is left
        // open.
        const char* error;
    };
    const std::vector<Case> cases = {
        {"proto PB_NoSuchMessage { a: 1 }", "line 3: proto payload: unknown message PB_NoSuchMessage"},
        {"proto google.protobuf.FileDescriptorProto { name: \"a\" }",
         "line 3: proto payload: unknown message"},
        {"proto { throwCards: \"a\" }", "line 3: proto payload: needs a message name"},
        {"proto PB_TLMN_ThrowCards {\n throwPosition: 2\n cards: \"abc\"\n }",
         "line 5: proto payload: Message type \"v2.game.message.protobuf.ingame.tlmn.PB_TLMN_ThrowCards\" "
         "has no field named \"cards\""},
        {"proto PB_TLMN_ThrowCards {\n\n throwPosition: \"two\" }", "line 5: proto payload:"},
        {"proto PB_TLMN_ThrowCards { throwPosition: 99999999999 }", "line 3: proto payload:"},
        {"proto PB_TLMN_ThrowCards {\n finish {\n hands { rank 1 }\n }\n }", "line 5: proto payload:"},
        {"proto PB_TLMN_ThrowCards \"throwPosition: 1\\n\\n oops\"", "line 3: proto payload:"},
    };
    for (const auto& test : cases) {
        const std::string error = ErrorOf(test.payload, localserver::ProtoParseOptions());
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(error.rfind(test.error, 0), 0u) << test.payload << " -> " << error;
    }
}

TEST(ProtoTextPayload, ABareNameDeclaredByTwoFilesMustBeWrittenInFull) {
    // Uses its own pool, filled at run time, so two packages can each declare Hand without
    // generated classes.
    google::protobuf::DescriptorPool pool;
    for (const char* file : {R"(name: "a.proto" package: "game.a" message_type { name: "Hand" })",
                             R"(name: "b.proto" package: "game.b" message_type { name: "Hand"
                                field { name: "rank" number: 1 label: LABEL_OPTIONAL type: TYPE_INT32 } })"}) {
        google::protobuf::FileDescriptorProto proto;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(file, &proto));
        // BuildFile returns null for a file it rejects; stopping here keeps a broken declaration
        // from looking like an encoder error.
        ASSERT_NE(pool.BuildFile(proto), nullptr);
    }
    localserver::ParseOptions options;
    // The encoder is registered under the word that opens the payload. The file list names the two
    // files whose messages it is given, both of which declare Hand.
    options.encoders["proto"] = localserver::MakeProtoTextEncoder(pool, {"a.proto", "b.proto"});
    EXPECT_EQ(ErrorOf("proto Hand { }", options),
              "line 3: proto payload: ambiguous message name Hand (game.a.Hand, game.b.Hand): write its full "
              "name");
    // 0x08 is field 1 as a varint, (1 << 3) | 0, and 0x03 is the rank. Only game.b's Hand has this
    // field, so the bytes also show that the right one was chosen.
    EXPECT_EQ(PayloadOf("proto game.b.Hand { rank: 3 }", options), (Bytes{0x08, 0x03}));
}

}  // namespace
