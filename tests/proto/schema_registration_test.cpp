// The 19 schema files are registered with the runtime when the message library loads: under their bare
// names, with their packages, imports and messages, and with encoded descriptors of the lengths that the
// server side was built against.
//
// This file includes no generated header on purpose: nothing here refers to a message class, so a file that
// shows up is one that registered by itself.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::FileDescriptor;
using google::protobuf::FileDescriptorProto;
using google::protobuf::MessageFactory;

// Compared with the dependency name as registered, so it has to match the table row for the same
// file character for character.
constexpr const char* kCommonInGameFile = "v2.game.common.proto";

// One expected registration. The length is the size in bytes of the file's FileDescriptorProto
// when serialised, not the size of the .proto text.
struct SchemaFile {
    const char* name;
    const char* package;
    bool importsCommonInGameFile;
    int messageCount;
    size_t encodedDescriptorLength;
};

// The tests below depend on totals of this table: 19 rows, message counts adding up to 151, and
// eight rows that import the common file. A new row or message means changing those numbers too.
// The package cannot be derived from the file name: v2.game.xocdia.proto ends in "oe".
const SchemaFile kSchemaFiles[] = {
    {"api.proto", "game.client.message", false, 8, 718},
    {"common.proto", "game.message.protobuf.common", false, 3, 255},
    {"freecoin.proto", "game.message.protobuf.freecoin", false, 4, 675},
    {"jar.proto", "game.message.protobuf.jar", false, 2, 239},
    {"leaderboard.proto", "game.message.protobuf.leaderboard", false, 5, 728},
    {"lucky.proto", "game.message.protobuf.lucky", false, 4, 411},
    {"message.proto", "game.message.protobuf.message", false, 2, 317},
    {"push.proto", "game.message.protobuf.push", false, 37, 4606},
    {"v2.game.bacay.proto", "v2.game.message.protobuf.ingame.bacay", true, 11, 1438},
    {"v2.game.common.proto", "v2.game.message.protobuf.ingame.common", false, 10, 852},
    {"v2.game.lieng.proto", "v2.game.message.protobuf.ingame.lieng", true, 8, 1301},
    {"v2.game.maubinh.proto", "v2.game.message.protobuf.ingame.maubinh", true, 5, 1286},
    {"v2.game.phom.proto", "v2.game.message.protobuf.ingame.phom", true, 13, 2362},
    {"v2.game.sam.proto", "v2.game.message.protobuf.ingame.sam", true, 10, 1467},
    {"v2.game.taixiu.proto", "v2.game.message.protobuf.ingame.taixiu", true, 5, 821},
    {"v2.game.tlmn.proto", "v2.game.message.protobuf.ingame.tlmn", true, 7, 1311},
    {"v2.game.xocdia.proto", "v2.game.message.protobuf.ingame.oe", true, 3, 415},
    {"web.proto", "game.message.protobuf.web", false, 8, 919},
    {"zone.proto", "game.message.protobuf.zone", false, 6, 961},
};

// The lookup takes the exact registered name, so a file registered with a directory in front would
// not be found. The result is null for an unknown name, which is why callers assert before using
// it. The pool owns the descriptor.
const FileDescriptor* registeredFile(const std::string& name) {
    return DescriptorPool::generated_pool()->FindFileByName(name);
}

TEST(SchemaRegistration, EveryFileIsKnownUnderItsBareNameWithPackageImportsAndMessages) {
    for (const SchemaFile& expected : kSchemaFiles) {
        SCOPED_TRACE(expected.name);
        const FileDescriptor* file = registeredFile(expected.name);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->name(), expected.name);
        EXPECT_EQ(file->package(), expected.package);
        EXPECT_EQ(file->syntax(), FileDescriptor::SYNTAX_PROTO2);
        EXPECT_EQ(file->message_type_count(), expected.messageCount);
        // This has to be fatal, since dependency(0) is read next and is valid only when there is
        // at least one import. Files outside the in-game group must have none.
        ASSERT_EQ(file->dependency_count(), expected.importsCommonInGameFile ? 1 : 0);
        if (expected.importsCommonInGameFile) {
            EXPECT_EQ(file->dependency(0)->name(), kCommonInGameFile);
        }
    }
}

TEST(SchemaRegistration, EncodedDescriptorsHaveTheLengthsTheServerWasBuiltAgainst) {
    for (const SchemaFile& expected : kSchemaFiles) {
        SCOPED_TRACE(expected.name);
        const FileDescriptor* file = registeredFile(expected.name);
        ASSERT_NE(file, nullptr);
        FileDescriptorProto encoded;
        // CopyTo rebuilds the file's description as a message, without source locations or JSON
        // names, which have copy methods of their own. Serialising it gives the length to compare.
        file->CopyTo(&encoded);
        EXPECT_EQ(encoded.SerializeAsString().size(), expected.encodedDescriptorLength);
    }
}

TEST(SchemaRegistration, MessageNamesFollowTheThreeNamingSchemes) {
    int underscored = 0;  // PB_Error, PB_TLMN_ThrowCards, ...
    int plain = 0;        // PBRoom, PBReceipt, PBPlayerPosition, ...
    int request = 0;      // M_LoginRequest, ... (api.proto)
    for (const SchemaFile& expected : kSchemaFiles) {
        const FileDescriptor* file = registeredFile(expected.name);
        ASSERT_NE(file, nullptr) << expected.name;
        for (int i = 0; i < file->message_type_count(); ++i) {
            const std::string& name = file->message_type(i)->name();
            // The order of the tests matters: a name such as PB_Error also starts with "PB", so
            // the longer prefix must be tried first or it would be counted as plain. rfind with
            // position 0 can match only at the start of the name.
            if (name.rfind("PB_", 0) == 0) {
                ++underscored;
            } else if (name.rfind("PB", 0) == 0) {
                ++plain;
            } else if (name.rfind("M_", 0) == 0) {
                ++request;
            } else {
                // This failure is not fatal, so the loop goes on and reports further odd names;
                // the total checked at the end then falls short as well.
                ADD_FAILURE() << "unexpected message name " << name << " in " << expected.name;
            }
        }
    }
    EXPECT_EQ(underscored, 130);
    EXPECT_EQ(plain, 13);
    EXPECT_EQ(request, 8);
    // 130 + 13 + 8 = 151, which equals the sum of the messageCount column, so the three schemes
    // together cover the whole table.
    EXPECT_EQ(underscored + plain + request, 151);
}

TEST(SchemaRegistration, UnreferencedApiFileStillHasItsDefaultInstances) {
    const FileDescriptor* api = registeredFile("api.proto");
    ASSERT_NE(api, nullptr);
    ASSERT_EQ(api->message_type_count(), 8);
    for (int i = 0; i < api->message_type_count(); ++i) {
        const Descriptor* type = api->message_type(i);
        SCOPED_TRACE(type->full_name());
        // The factory finds the class from its descriptor, so no generated header is needed. It
        // returns the default instance, which it keeps ownership of, or null if no class is linked
        // in for that type.
        const google::protobuf::Message* prototype = MessageFactory::generated_factory()->GetPrototype(type);
        ASSERT_NE(prototype, nullptr);
        EXPECT_EQ(prototype->GetDescriptor(), type);
        // A default instance has no field set, and in proto2 an unset field writes nothing.
        EXPECT_TRUE(prototype->SerializeAsString().empty());
    }
}

TEST(SchemaRegistration, CommonInGameFileIsRegisteredOnceAndSharedByEveryImporter) {
    const FileDescriptor* common = registeredFile(kCommonInGameFile);
    ASSERT_NE(common, nullptr);
    int importers = 0;
    for (const SchemaFile& expected : kSchemaFiles) {
        if (!expected.importsCommonInGameFile) continue;
        const FileDescriptor* file = registeredFile(expected.name);
        ASSERT_NE(file, nullptr) << expected.name;
        ASSERT_EQ(file->dependency_count(), 1) << expected.name;
        // The pointers are compared, not the names: a second copy of the common file would have
        // the same name but a different address.
        EXPECT_EQ(file->dependency(0), common) << expected.name;
        ++importers;
    }
    EXPECT_EQ(importers, 8);
    // The shared record resolves to the one registered file, whichever importer names it.
    EXPECT_EQ(DescriptorPool::generated_pool()->FindFileContainingSymbol(
                  "v2.game.message.protobuf.ingame.common.PBPlayerPosition"),
              common);
    const FileDescriptor* bacay = registeredFile("v2.game.bacay.proto");
    ASSERT_NE(bacay, nullptr);
    // Here the shared file is reached through a field: the message type of "position" is followed
    // back to the file that declares it, which must be the same descriptor object as the one
    // looked up by name.
    EXPECT_EQ(
        bacay->FindMessageTypeByName("PB_Bacay_Player")->FindFieldByName("position")->message_type()->file(),
        common);
}

}  // namespace
