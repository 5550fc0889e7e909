// Compares the generated descriptors with golden_schema.txt, a listing of every message and field taken
// from the protocol tables independently of the .proto files. The encoded descriptor lengths catch a wrong
// name or a missing field; this comparison also catches a wrong number, type or label.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;

// One field line of the listing, split at whitespace into four words in this order: label, type,
// name, number. Label and type must be spelled as labelOf and typeOf return them, because they are
// compared as strings.
struct GoldenField {
    std::string label;
    std::string type;  // scalar type name, or the full name of a message type
    std::string name;
    int number = 0;
};

struct GoldenMessage {
    std::string name;
    std::vector<GoldenField> fields;
};

// messageCount is the number written on the "file" line. It is kept beside the parsed messages so
// that a message dropped from the listing shows up as a mismatch between the two.
struct GoldenFile {
    std::string name;
    std::string package;
    int messageCount = 0;
    std::vector<GoldenMessage> messages;
};

std::vector<GoldenFile> readGoldenSchema(const std::string& path) {
    std::ifstream in(path);
    // The ASSERT macros need a function returning void, so an unreadable file is recorded here and
    // yields an empty vector, which the size check in the test then stops on.
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    std::vector<GoldenFile> files;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#') continue;
        if (first == "file") {
            // Structure comes from line order: until the next "file" line, messages attach to this
            // last entry, and fields attach to its last message.
            files.emplace_back();
            words >> files.back().name >> files.back().package >> files.back().messageCount;
        } else if (first == "message") {
            EXPECT_FALSE(files.empty()) << "line " << lineNumber;
            // EXPECT_FALSE records the failure but does not leave the function; without the break,
            // back() would be called on an empty vector.
            if (files.empty()) break;
            files.back().messages.emplace_back();
            words >> files.back().messages.back().name;
        } else {
            EXPECT_FALSE(files.empty() || files.back().messages.empty()) << "line " << lineNumber;
            if (files.empty() || files.back().messages.empty()) break;
            GoldenField field;
            field.label = first;
            words >> field.type >> field.name >> field.number;
            // The stream is in a failed state when a word is missing or the last one does not
            // start with an integer.
            EXPECT_FALSE(words.fail()) << "line " << lineNumber << ": " << line;
            files.back().messages.back().fields.push_back(field);
        }
    }
    return files;
}

std::string labelOf(const FieldDescriptor& field) {
    switch (field.label()) {
        case FieldDescriptor::LABEL_OPTIONAL:
            return "optional";
        case FieldDescriptor::LABEL_REPEATED:
            return "repeated";
        case FieldDescriptor::LABEL_REQUIRED:
            return "required";
    }
    return "?";
}

std::string typeOf(const FieldDescriptor& field) {
    // The full name carries the package, without a leading dot, so two messages with the same
    // short name in different packages stay distinct. Scalars yield their keyword, such as
    // "int32".
    if (field.type() == FieldDescriptor::TYPE_MESSAGE) return field.message_type()->full_name();
    return field.type_name();
}

// The listing has room for label, type, name and number alone, so the other things checked here
// must be absent for it to describe a message completely.
void expectPlainMessage(const Descriptor& message) {
    EXPECT_EQ(message.nested_type_count(), 0);
    EXPECT_EQ(message.enum_type_count(), 0);
    EXPECT_EQ(message.extension_range_count(), 0);
    EXPECT_EQ(message.extension_count(), 0);
    EXPECT_EQ(message.oneof_decl_count(), 0);
    // An options message with nothing set encodes to zero bytes, so one size check covers
    // whichever option might have been added.
    EXPECT_EQ(message.options().ByteSizeLong(), 0u);
    for (int i = 0; i < message.field_count(); ++i) {
        const FieldDescriptor& field = *message.field(i);
        SCOPED_TRACE(field.name());
        EXPECT_FALSE(field.has_default_value());
        EXPECT_FALSE(field.is_packed());
        EXPECT_EQ(field.options().ByteSizeLong(), 0u);
    }
}

void expectMessageMatches(const GoldenMessage& golden, const Descriptor& message) {
    SCOPED_TRACE(golden.name);
    EXPECT_EQ(message.name(), golden.name);
    expectPlainMessage(message);
    // Fields are paired by position, so the listing follows declaration order and both sides need
    // equal counts before indexing. A failure leaves this helper, and the caller goes on to the
    // next message.
    ASSERT_EQ(message.field_count(), static_cast<int>(golden.fields.size()));
    for (int i = 0; i < message.field_count(); ++i) {
        const GoldenField& expected = golden.fields[i];
        const FieldDescriptor& field = *message.field(i);
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(labelOf(field), expected.label);
        EXPECT_EQ(typeOf(field), expected.type);
        EXPECT_EQ(field.name(), expected.name);
        EXPECT_EQ(field.number(), expected.number);
    }
}

TEST(GoldenSchema, GeneratedDescriptorsMatchTheListedMessagesAndFields) {
    const std::vector<GoldenFile> golden = readGoldenSchema(GOLDEN_SCHEMA_PATH);
    ASSERT_EQ(golden.size(), 19u);
    for (const GoldenFile& expected : golden) {
        SCOPED_TRACE(expected.name);
        const FileDescriptor* file = DescriptorPool::generated_pool()->FindFileByName(expected.name);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->package(), expected.package);
        EXPECT_EQ(file->enum_type_count(), 0);
        EXPECT_EQ(file->service_count(), 0);
        EXPECT_EQ(file->extension_count(), 0);
        EXPECT_EQ(file->options().ByteSizeLong(), 0u);
        EXPECT_EQ(static_cast<int>(expected.messages.size()), expected.messageCount);
        // This guards the index into expected.messages below; being in the test body, a failure
        // here ends the whole test, including the files still to come.
        ASSERT_EQ(file->message_type_count(), static_cast<int>(expected.messages.size()));
        for (int i = 0; i < file->message_type_count(); ++i) {
            expectMessageMatches(expected.messages[i], *file->message_type(i));
        }
    }
}

}  // namespace
