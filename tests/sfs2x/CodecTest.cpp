/*
 * Checks that objects, message envelopes and packet frames survive the trip to bytes and back, and
 * that damaged bytes end in an error instead of a value. Data is built with Put and Add calls,
 * encoded and decoded again, or hand-written bytes go straight to the decoder. The packet tests
 * work one layer further out: AppendPacket builds a frame, and a PacketReader returns its payload
 * through Feed followed by repeated Next calls. Some expectations fix exact bytes, so a format
 * change fails here even when encoder and decoder still agree with each other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sfs2x/SFSArray.h"
#include "sfs2x/SFSObject.h"
#include "sfs2x/protocol/Message.h"
#include "sfs2x/protocol/ObjectCodec.h"
#include "sfs2x/protocol/Packet.h"

using namespace Sfs2X;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Uses EXPECT_TRUE because the ASSERT macros need a function that returns void. After a failed
// encode the test is marked failed but goes on with whatever is in the returned bytes.
Bytes Encode(const ISFSObject& object) {
    Bytes out;
    std::string error;
    EXPECT_TRUE(Protocol::EncodeObject(object, out, error)) << error;
    return out;
}

// Reports failure only by a null result, so tests of bad input can use it too. With errorOut set,
// the decoder's text is copied out on success as well as on failure.
boost::shared_ptr<ISFSObject> Decode(const Bytes& bytes, std::string* errorOut = nullptr) {
    std::string error;
    auto object = Protocol::DecodeObject(bytes.data(), bytes.size(), error);
    if (errorOut) *errorOut = error;
    return object;
}

// One value of every type, with edge values, nested three levels.
boost::shared_ptr<ISFSObject> EveryType() {
    // This one object is put both in the array and under "object" below, so the encoder must write
    // a shared child out in full at both places.
    auto inner = SFSObject::NewInstance();
    inner->PutSFSObject("deeper", SFSObject::NewInstance());
    // Works only because the getter hands back the stored object and not a copy; the value has to
    // show up in the parent.
    inner->GetSFSObject("deeper")->PutLong("l", std::numeric_limits<std::int64_t>::min());

    auto array = SFSArray::NewInstance();
    array->AddInt(1);
    array->AddNull();
    array->AddUtfString("x");
    array->AddSFSObject(inner);
    array->AddSFSArray(SFSArray::NewInstance());

    auto object = SFSObject::NewInstance();
    object->PutNull("null");
    object->PutBool("bool", true);
    // 255 comes back as 255 and not as -1, which fixes the byte getter as unsigned. Shorts are
    // signed, as -32768 shows.
    object->PutByte("byte", 255);
    object->PutShort("short", -32768);
    object->PutInt("int", std::numeric_limits<std::int32_t>::min());
    // All eight bytes differ, so a swapped or dropped byte changes the value.
    object->PutLong("long", 0x0102030405060708LL);
    object->PutFloat("float", -1.5f);
    object->PutDouble("double", 3.141592653589793);
    object->PutUtfString("string", "Tiến lên");
    // 70000 is more than the 65535 that a 16-bit length can hold, so this passes only if TEXT has
    // a wider length than UTF_STRING.
    object->PutText("text", std::string(70000, 't'));
    object->PutBoolArray("bools", {true, false, true});
    object->PutByteArray("bytes", boost::make_shared<ByteArray>(Bytes{0, 1, 0xFF}));
    object->PutShortArray("shorts", {-1, 2});
    object->PutIntArray("ints", {std::numeric_limits<std::int32_t>::max(), -7});
    object->PutLongArray("longs", {-1, 1LL << 40});
    object->PutFloatArray("floats", {0.25f, std::numeric_limits<float>::infinity()});
    object->PutDoubleArray("doubles", {-0.0, 1e300});
    object->PutUtfStringArray("strings", {"", "a", "bc"});
    object->PutSFSArray("array", array);
    object->PutSFSObject("object", inner);
    // An empty key is legal and must stay distinct from a missing one.
    object->PutUtfString("", "empty key");
    return object;
}

}  // namespace

TEST(ObjectCodec, EveryTypeRoundTripsAndReencodesToTheSameBytes) {
    const Bytes bytes = Encode(*EveryType());
    auto decoded = Decode(bytes);
    ASSERT_TRUE(decoded);
    // Compares bytes before any value is read. This needs the keys to come out in the same order
    // after decoding, so a container with an unstable order would fail here.
    EXPECT_EQ(Encode(*decoded), bytes);

    EXPECT_TRUE(decoded->IsNull("null"));
    EXPECT_TRUE(*decoded->GetBool("bool"));
    EXPECT_EQ(*decoded->GetByte("byte"), 255);
    EXPECT_EQ(*decoded->GetShort("short"), -32768);
    EXPECT_EQ(*decoded->GetInt("int"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(*decoded->GetLong("long"), 0x0102030405060708LL);
    EXPECT_EQ(*decoded->GetFloat("float"), -1.5f);
    EXPECT_EQ(*decoded->GetDouble("double"), 3.141592653589793);
    EXPECT_EQ(*decoded->GetUtfString("string"), "Tiến lên");
    EXPECT_EQ(decoded->GetText("text")->size(), 70000u);
    EXPECT_EQ(*decoded->GetBoolArray("bools"), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(*decoded->GetByteArray("bytes")->Bytes(), (Bytes{0, 1, 0xFF}));
    EXPECT_EQ(*decoded->GetShortArray("shorts"), (std::vector<std::int16_t>{-1, 2}));
    EXPECT_EQ(decoded->GetIntArray("ints")->at(1), -7);
    EXPECT_EQ(decoded->GetLongArray("longs")->at(1), 1LL << 40);
    // Infinity and, on the next line, negative zero need their own predicates: -0.0 == 0.0 is
    // true, so a plain comparison would not notice a lost sign.
    EXPECT_TRUE(std::isinf(decoded->GetFloatArray("floats")->at(1)));
    EXPECT_TRUE(std::signbit(decoded->GetDoubleArray("doubles")->at(0)));
    EXPECT_EQ(decoded->GetUtfStringArray("strings")->at(2), "bc");
    EXPECT_EQ(*decoded->GetUtfString(""), "empty key");

    auto array = decoded->GetSFSArray("array");
    // Stops the test on a wrong size, since the lines below dereference elements by index.
    ASSERT_EQ(array->Size(), 5u);
    EXPECT_EQ(*array->GetInt(0), 1);
    EXPECT_TRUE(array->IsNull(1));
    EXPECT_EQ(*array->GetSFSObject(3)->GetSFSObject("deeper")->GetLong("l"),
              std::numeric_limits<std::int64_t>::min());
    // The second copy of the shared child has to be complete too, with its single entry "l".
    EXPECT_EQ(decoded->GetSFSObject("object")->GetSFSObject("deeper")->Size(), 1u);
}

TEST(ObjectCodec, MatchesTheDocumentedExampleBytes) {
    // 25 bytes written by hand, which tie the encoder to a fixed layout. A round trip alone would
    // still pass if both sides changed in the same way.
    const Bytes example = {0x12, 0x00, 0x02, 0x00, 0x01, 0x69, 0x04, 0x00, 0x00, 0x00, 0x05, 0x00, 0x01,
                           0x6F, 0x12, 0x00, 0x01, 0x00, 0x01, 0x78, 0x04, 0x00, 0x00, 0x00, 0x01};
    auto object = SFSObject::NewInstance();
    object->PutInt("i", 5);
    auto nested = SFSObject::NewInstance();
    nested->PutInt("x", 1);
    object->PutSFSObject("o", nested);
    // "i" was put before "o" and must be written first, so entry order is part of what is
    // compared.
    EXPECT_EQ(Encode(*object), example);

    auto decoded = Decode(example);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded->GetInt("i"), 5);
    EXPECT_EQ(*decoded->GetSFSObject("o")->GetInt("x"), 1);
}

TEST(ObjectCodec, TypedGettersAreNullForAbsentKeysAndOtherTypes) {
    auto object = SFSObject::NewInstance();
    object->PutShort("s", 3);
    // The stored value is a short that would fit in an int, yet the getter does not widen it: the
    // type must match exactly.
    EXPECT_FALSE(object->GetInt("s"));
    EXPECT_FALSE(object->GetInt("missing"));
    EXPECT_FALSE(object->GetData("missing"));
    EXPECT_FALSE(object->ContainsKey("missing"));
    EXPECT_TRUE(object->GetShort("s"));
    auto array = SFSArray::NewInstance();
    // Reading index 0 of an empty array gives null, so callers may probe an index without checking
    // Size first.
    EXPECT_FALSE(array->GetWrappedElementAt(0));
    EXPECT_FALSE(array->GetInt(7));
}

TEST(ObjectCodec, RefusesValuesThatCannotTravel) {
    auto object = SFSObject::NewInstance();
    // Three of the four puts below leave no entry: the CLASS type, the unknown type 99 and a null
    // wrapper. The null object is kept but turned into a NULL entry, which makes the size 1.
    object->Put("class", boost::make_shared<SFSDataWrapper>(SFSDATATYPE_CLASS, boost::make_shared<int>(1)));
    object->Put("bad", boost::make_shared<SFSDataWrapper>(99, boost::make_shared<int>(1)));
    object->Put("none", nullptr);
    object->PutSFSObject("nullObject", nullptr);
    EXPECT_EQ(object->Size(), 1u);
    EXPECT_TRUE(object->IsNull("nullObject"));

    auto tooLong = SFSObject::NewInstance();
    // Putting the string succeeds; only the encoder finds that 70000 characters do not fit a
    // UTF_STRING.
    tooLong->PutUtfString("s", std::string(70000, 'x'));
    Bytes out;
    std::string error;
    EXPECT_FALSE(Protocol::EncodeObject(*tooLong, out, error));
    // A failed encode must not leave a half-written object behind for a caller to send.
    EXPECT_TRUE(out.empty());

    auto cycle = SFSObject::NewInstance();
    // The object contains itself, so the encoder would descend without end. There is no separate
    // check for cycles to rely on here: the expected error is the one for nesting depth.
    cycle->PutSFSObject("self", cycle);
    EXPECT_FALSE(Protocol::EncodeObject(*cycle, out, error));
    EXPECT_NE(error.find("nesting"), std::string::npos);
    cycle->RemoveElement("self");  // break the cycle so the object is freed
}

TEST(ObjectCodec, EveryTruncationOfAValidObjectIsACleanError) {
    auto object = EveryType();
    object->PutText("text", "short");  // keeps the object small: every prefix is decoded
    const Bytes bytes = Encode(*object);
    // Stops one short of the full size, because the complete bytes are valid. Length 0 is
    // included, so empty input must also give an error text.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        std::string error;
        EXPECT_FALSE(Decode(cut, &error)) << "length " << length;
        EXPECT_FALSE(error.empty());
    }
}

TEST(ObjectCodec, MalformedInputIsACleanError) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* error;
    };
    // Each row gives the input and a fragment that the error must contain, so a row fails if the
    // input is refused for a different reason. The four-byte lengths are signed: FF FF FF FF reads
    // as -1 and is "negative", while 7F FF FF FF is 2147483647 and must end as "truncated". The
    // int array row announces 2 elements but carries the 4 bytes of just one.
    const std::vector<Case> cases = {
        {"not an object", {0x11, 0x00, 0x00}, "not an object"},
        {"count beyond the bytes", {0x12, 0xFF, 0xFF, 0x00}, "truncated"},
        {"key length beyond the bytes", {0x12, 0x00, 0x01, 0x00, 0x09, 0x61, 0x00}, "truncated"},
        {"unknown type id", {0x12, 0x00, 0x01, 0x00, 0x01, 0x61, 0x15}, "unknown type"},
        {"CLASS", {0x12, 0x00, 0x01, 0x00, 0x01, 0x61, 0x13}, "CLASS"},
        {"BOOL of 2", {0x12, 0x00, 0x01, 0x00, 0x01, 0x61, 0x01, 0x02}, "BOOL"},
        {"negative byte-array length",
         {0x12, 0x00, 0x01, 0x00, 0x01, 0x61, 0x0A, 0xFF, 0xFF, 0xFF, 0xFF},
         "negative"},
        {"huge byte-array length",
         {0x12, 0x00, 0x01, 0x00, 0x01, 0x61, 0x0A, 0x7F, 0xFF, 0xFF, 0xFF},
         "truncated"},
        {"huge text length", {0x12, 0x00, 0x01, 0x00, 0x01, 0x61, 0x14, 0x7F, 0xFF, 0xFF, 0xFF}, "truncated"},
        {"int array beyond the bytes",
         {0x12, 0x00, 0x01, 0x00, 0x01, 0x61, 0x0C, 0x00, 0x02, 0, 0, 0, 1},
         "truncated"},
        {"string array beyond the bytes",
         {0x12, 0x00, 0x01, 0x00, 0x01, 0x61, 0x10, 0xFF, 0xFF},
         "truncated"},
        {"bytes left over", {0x12, 0x00, 0x00, 0x00}, "left over"},
        {"empty", {}, "truncated"},
    };
    for (const auto& test : cases) {
        std::string error;
        EXPECT_FALSE(Decode(test.bytes, &error)) << test.name;
        // Matches a fragment, so the wording around it may change freely.
        EXPECT_NE(error.find(test.error), std::string::npos) << test.name << ": " << error;
    }
}

TEST(ObjectCodec, NestingIsCappedAtTheDocumentedDepth) {
    // Objects nested `levels` deep, each holding the next under "n".
    auto nested = [](int levels) {
        // Each outer level adds 6 bytes and the innermost empty object 3. For levels = 3 that is 6
        // + 6 + 3 = 15 bytes.
        Bytes bytes;
        for (int i = 1; i < levels; ++i) bytes.insert(bytes.end(), {0x12, 0x00, 0x01, 0x00, 0x01, 'n'});
        bytes.insert(bytes.end(), {0x12, 0x00, 0x00});
        return bytes;
    };
    // The cap itself is still accepted and one more is refused, which catches an off-by-one in
    // either direction.
    EXPECT_TRUE(Decode(nested(Protocol::kMaxNestingDepth)));
    std::string error;
    EXPECT_FALSE(Decode(nested(Protocol::kMaxNestingDepth + 1), &error));
    EXPECT_NE(error.find("nesting"), std::string::npos);
    EXPECT_FALSE(Decode(nested(100000), &error));  // far deeper input stops at the cap, without recursion
}

TEST(ObjectCodec, ValueCountIsCappedPerMessage) {
    // An array of arrays of NULL elements: 1 byte per value, so a modest payload describes many values.
    Bytes bytes = {0x12, 0x00, 0x01, 0x00, 0x01, 'a', 0x11, 0x00, 0x20};
    for (int i = 0; i < 0x20; ++i) {
        bytes.insert(bytes.end(), {0x11, 0xFF, 0xFF});
        bytes.insert(bytes.end(), 0xFFFF, 0x00);
    }
    std::string error;
    EXPECT_FALSE(Decode(bytes, &error));
    EXPECT_NE(error.find("too many values"), std::string::npos);
}

TEST(Message, EnvelopeRoundTripsAndRequiresItsEntries) {
    Protocol::Message message;
    message.controller = Protocol::kExtensionController;
    message.action = Protocol::kActionCallExtension;
    message.params = SFSObject::NewInstance();
    message.params->PutUtfString("c", "tc");
    Bytes payload;
    std::string error;
    ASSERT_TRUE(Protocol::EncodeMessage(message, payload, error));
    Protocol::Message decoded;
    ASSERT_TRUE(Protocol::DecodeMessage(payload, decoded, error)) << error;
    // The literals 1 and 13 are deliberate: comparing with the constants again would not notice a
    // change of their values.
    EXPECT_EQ(decoded.controller, 1);
    EXPECT_EQ(decoded.action, 13);
    EXPECT_EQ(*decoded.params->GetUtfString("c"), "tc");

    auto envelope = SFSObject::NewInstance();
    envelope->PutByte("c", 0);
    envelope->PutInt("a", 1);  // action of the wrong type
    envelope->PutSFSObject("p", SFSObject::NewInstance());
    // All three entries are present, so the refusal can only come from the type of "a".
    EXPECT_FALSE(Protocol::DecodeMessage(Encode(*envelope), decoded, error));
}

namespace {

// Leaves the payload uncompressed unless a test passes a threshold.
Bytes Frame(const Bytes& payload, std::size_t compressAbove = Protocol::kNoCompression) {
    Bytes out;
    Protocol::AppendPacket(payload, compressAbove, out);
    return out;
}

}  // namespace

TEST(Packet, FramesSmallBigAndCompressedPayloadsAcrossSplitReads) {
    const Bytes small(10, 7);
    const Bytes big(70000, 9);
    Bytes compressible(5000, 0);
    Bytes stream = Frame(small);
    // A 10-byte payload has a two-byte length after the flag byte, so its low byte sits at index
    // 2.
    EXPECT_EQ(stream[0], 0x80);
    EXPECT_EQ(stream[2], 10);
    const Bytes bigFrame = Frame(big);
    // 70000 does not fit two length bytes. The extra bit in 0x88 marks the longer length field.
    EXPECT_EQ(bigFrame[0], 0x88);
    const Bytes compressedFrame = Frame(compressible, 1024);
    // 5000 bytes are above the threshold of 1024, and equal bytes shrink well, so this frame
    // carries the compression bit.
    EXPECT_EQ(compressedFrame[0], 0xA0);
    EXPECT_LT(compressedFrame.size(), compressible.size());
    stream.insert(stream.end(), bigFrame.begin(), bigFrame.end());
    stream.insert(stream.end(), compressedFrame.begin(), compressedFrame.end());

    Protocol::PacketReader reader;
    std::vector<Bytes> payloads;
    Bytes payload;
    // The first read of 777 bytes holds the whole small frame and the start of the big one; the
    // big one then spans many reads. The reader has to keep partial frames between calls.
    for (std::size_t i = 0; i < stream.size(); i += 777) {
        reader.Feed(stream.data() + i, std::min<std::size_t>(777, stream.size() - i));
        Protocol::PacketReader::Status status;
        // Next is called until it stops returning packets, as one read can complete more than one
        // frame. The status left over is then checked for an error.
        while ((status = reader.Next(payload)) == Protocol::PacketReader::Status::kPacket)
            payloads.push_back(payload);
        ASSERT_NE(status, Protocol::PacketReader::Status::kError) << reader.error();
    }
    ASSERT_EQ(payloads.size(), 3u);
    EXPECT_EQ(payloads[0], small);
    EXPECT_EQ(payloads[1], big);
    EXPECT_EQ(payloads[2], compressible);
}

TEST(Packet, FramingFaultsAreFinal) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Bytes zlibGarbage = {0xA0, 0x00, 0x03, 0x01, 0x02, 0x03};
    // Apart from the first row, each has the 0x80 bit set, so it is the other bits, the length or
    // the compressed data that must be refused.
    const std::vector<Case> cases = {
        {"no binary flag", {0x00, 0x00, 0x01, 0x12}},
        {"encrypted", {0xC0, 0x00, 0x01, 0x12}},
        {"blue-boxed", {0x90, 0x00, 0x01, 0x12}},
        {"unknown flag", {0x81, 0x00, 0x01, 0x12}},
        {"zero length", {0x80, 0x00, 0x00}},
        {"above the maximum", {0x88, 0x7F, 0xFF, 0xFF, 0xFF}},
        {"broken zlib", zlibGarbage},
    };
    for (const auto& test : cases) {
        Protocol::PacketReader reader;
        reader.Feed(test.bytes.data(), test.bytes.size());
        Bytes payload;
        EXPECT_EQ(reader.Next(payload), Protocol::PacketReader::Status::kError) << test.name;
        // After an error the reader no longer knows where a frame begins, so even a valid frame
        // must not bring it back. A caller has to drop the reader along with the connection.
        const Bytes good = Frame(Bytes(3, 1));
        reader.Feed(good.data(), good.size());
        EXPECT_EQ(reader.Next(payload), Protocol::PacketReader::Status::kError) << test.name << " recovered";
    }
}

TEST(Packet, DecompressionBombIsCappedAtTheMaximumMessageSize) {
    const Bytes bomb = Frame(Bytes(64u << 20, 0), 0);  // 64 MiB of zeros compress to about 64 KiB
    // Proves that the frame itself is far below the reader's limit of 1 MiB, so the refusal has to
    // come from the size after decompression.
    ASSERT_LT(bomb.size(), 200u << 10);
    Protocol::PacketReader reader(1u << 20);
    reader.Feed(bomb.data(), bomb.size());
    Bytes payload;
    EXPECT_EQ(reader.Next(payload), Protocol::PacketReader::Status::kError);
    EXPECT_NE(reader.error().find("beyond the maximum"), std::string::npos);
    // The limit must act during decompression and not afterwards: at most 1 MiB plus 16 KiB may
    // have been reserved, not the full 64 MiB.
    EXPECT_LE(payload.capacity(), (1u << 20) + (16u << 10));
}
