// Conversion between connection_object trees and the client's objects, both ways.

#include <gtest/gtest.h>

#include <sstream>

#include "4_net/Connector.h"
#include "sfs2x/SFSArray.h"
#include "sfs2x/SFSObject.h"

namespace {

using namespace Sfs2X;
using W = connection_data_wrapper;

// Values written out the same way on both sides, so one text states what each side must hold.
template <typename T>
std::string text(const T& value) {
    // A uint8_t streams as a character, so 200 would come out as a raw byte; the cast makes it
    // "200". A bool becomes "1" or "0" by the same path.
    std::ostringstream out;
    if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, bool>) {
        out << static_cast<int>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        // Quotes keep an empty string visible inside a list: {"a", ""} becomes ["a" ""].
        out << '"' << value << '"';
    } else {
        out << value;
    }
    return out.str();
}

// Elements are joined by single spaces inside brackets, so {7, 8, 9} gives "[7 8 9]" and an empty
// vector "[]". Naming T in the inner call turns each element into a real T, which matters for
// vector<bool>, whose elements may be read through a proxy.
template <typename T>
std::string text(const std::vector<T>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? " " : "") + text<T>(values[i]);
    return out + "]";
}

// The cast from void is unchecked: T has to be exactly the type stored behind the pointer, or the
// read is undefined. That is why clientText picks T from the type id.
template <typename T>
std::string textOf(const boost::shared_ptr<void>& data) {
    return text(*boost::static_pointer_cast<T>(data));
}

// Renders a client value by its type id. A type with no case here yields "type N", which equals no
// text in the pairing table, so a wrong type fails with a readable message instead of a bad cast.
std::string clientText(const SFSDataWrapper& value) {
    const auto data = value.Data();
    switch (value.GetTypeId()) {
        case SFSDATATYPE_BOOL:
            return textOf<bool>(data);
        case SFSDATATYPE_BYTE:
            return textOf<std::uint8_t>(data);
        case SFSDATATYPE_SHORT:
            return textOf<std::int16_t>(data);
        case SFSDATATYPE_INT:
            return textOf<std::int32_t>(data);
        case SFSDATATYPE_LONG:
            return textOf<std::int64_t>(data);
        case SFSDATATYPE_FLOAT:
            return textOf<float>(data);
        case SFSDATATYPE_DOUBLE:
            return textOf<double>(data);
        case SFSDATATYPE_UTF_STRING:
            return textOf<std::string>(data);
        case SFSDATATYPE_BOOL_ARRAY:
            return textOf<std::vector<bool>>(data);
        case SFSDATATYPE_BYTE_ARRAY:
            // Unlike the other arrays, bytes are held in a ByteArray wrapper, so the vector has to
            // be taken out of it first.
            return text(*boost::static_pointer_cast<ByteArray>(data)->Bytes());
        case SFSDATATYPE_SHORT_ARRAY:
            return textOf<std::vector<std::int16_t>>(data);
        case SFSDATATYPE_INT_ARRAY:
            return textOf<std::vector<std::int32_t>>(data);
        case SFSDATATYPE_LONG_ARRAY:
            return textOf<std::vector<std::int64_t>>(data);
        case SFSDATATYPE_FLOAT_ARRAY:
            return textOf<std::vector<float>>(data);
        case SFSDATATYPE_DOUBLE_ARRAY:
            return textOf<std::vector<double>>(data);
        case SFSDATATYPE_UTF_STRING_ARRAY:
            return textOf<std::vector<std::string>>(data);
        default:
            return "type " + std::to_string(value.GetTypeId());
    }
}

// Null from as<T>() means the stored value is not a T. A value whose code and content disagree
// therefore shows up as a text mismatch and not as a null dereference.
template <typename T>
std::string ourText(const W& value) {
    const auto data = value.as<T>();
    return data ? text(*data) : "wrong element type";
}

// The counterpart of clientText for our side: the code chooses the element type, and both
// functions format through text(), so their results can be compared with the same expected string.
std::string ourText(const W& value) {
    switch (value.code) {
        case W::TYPE_INT:
            return ourText<std::int32_t>(value);
        case W::TYPE_BOOL:
            return ourText<bool>(value);
        case W::TYPE_SHORT:
            return ourText<std::int16_t>(value);
        case W::TYPE_BYTE:
            return ourText<std::uint8_t>(value);
        case W::TYPE_LONG:
            return ourText<std::int64_t>(value);
        case W::TYPE_DOUBLE:
            return ourText<double>(value);
        case W::TYPE_FLOAT:
            return ourText<float>(value);
        case W::TYPE_STRING:
            return ourText<std::string>(value);
        case W::TYPE_INT_ARRAY:
            return ourText<std::vector<std::int32_t>>(value);
        case W::TYPE_BOOL_ARRAY:
            return ourText<std::vector<bool>>(value);
        case W::TYPE_SHORT_ARRAY:
            return ourText<std::vector<std::int16_t>>(value);
        case W::TYPE_BYTE_ARRAY:
            return ourText<std::vector<std::uint8_t>>(value);
        case W::TYPE_LONG_ARRAY:
            return ourText<std::vector<std::int64_t>>(value);
        case W::TYPE_DOUBLE_ARRAY:
            return ourText<std::vector<double>>(value);
        case W::TYPE_FLOAT_ARRAY:
            return ourText<std::vector<float>>(value);
        case W::TYPE_STRING_ARRAY:
            return ourText<std::vector<std::string>>(value);
        default:
            return "code " + std::to_string(value.code);
    }
}

// One pairing of the conversion table: the client's type and our code, with a value of each that match.
struct Pairing {
    int clientType;
    W::type code;
    // Both putters store the row's value under the key they are given, so each test can choose its
    // own key.
    std::function<void(ISFSObject&, const std::string&)> putClient;
    std::function<void(connection_object&, const std::string&)> putOurs;
    // The text that clientText and ourText must both give for this row, in the format of text();
    // strings therefore carry their quotes.
    std::string value;
};

const std::vector<Pairing>& pairings() {
    using bytes = std::vector<std::uint8_t>;
    // The numbers are chosen to expose a wrong width or sign. A byte of 200 read as signed would
    // be -56, -70000 does not fit 16 bits, and 5000000000 does not fit 32. The fractions, such as
    // 1.5 and -0.25, are exact in binary, so their text has no rounding. A new pairing needs only
    // a new row here, plus a case in clientText and ourText if its type has none.
    static const std::vector<Pairing> table = {
        {SFSDATATYPE_BOOL, W::TYPE_BOOL, [](auto& o, auto& k) { o.PutBool(k, true); },
         [](auto& o, auto& k) { o.putBool(k, true); }, "1"},
        {SFSDATATYPE_BYTE, W::TYPE_BYTE, [](auto& o, auto& k) { o.PutByte(k, 200); },
         [](auto& o, auto& k) { o.putByte(k, 200); }, "200"},
        {SFSDATATYPE_SHORT, W::TYPE_SHORT, [](auto& o, auto& k) { o.PutShort(k, -2); },
         [](auto& o, auto& k) { o.put(k, short(-2), W::TYPE_SHORT); }, "-2"},
        {SFSDATATYPE_INT, W::TYPE_INT, [](auto& o, auto& k) { o.PutInt(k, -70000); },
         [](auto& o, auto& k) { o.putInt(k, -70000); }, "-70000"},
        {SFSDATATYPE_LONG, W::TYPE_LONG, [](auto& o, auto& k) { o.PutLong(k, 5000000000LL); },
         [](auto& o, auto& k) { o.putLong(k, 5000000000LL); }, "5000000000"},
        {SFSDATATYPE_FLOAT, W::TYPE_FLOAT, [](auto& o, auto& k) { o.PutFloat(k, 1.5f); },
         [](auto& o, auto& k) { o.put(k, 1.5f, W::TYPE_FLOAT); }, "1.5"},
        {SFSDATATYPE_DOUBLE, W::TYPE_DOUBLE, [](auto& o, auto& k) { o.PutDouble(k, -0.25); },
         [](auto& o, auto& k) { o.put(k, -0.25, W::TYPE_DOUBLE); }, "-0.25"},
        {SFSDATATYPE_UTF_STRING, W::TYPE_STRING, [](auto& o, auto& k) { o.PutUtfString(k, "Tiến lên"); },
         [](auto& o, auto& k) { o.putString(k, "Tiến lên"); }, "\"Tiến lên\""},
        {SFSDATATYPE_BOOL_ARRAY, W::TYPE_BOOL_ARRAY,
         [](auto& o, auto& k) {
             // One true and one false, so a conversion that flattens every element to the same
             // value is caught.
             o.PutBoolArray(k, {true, false});
         },
         [](auto& o, auto& k) {
             o.put(k, std::vector<bool>{true, false}, W::TYPE_BOOL_ARRAY);
         },
         "[1 0]"},
        {SFSDATATYPE_BYTE_ARRAY, W::TYPE_BYTE_ARRAY,
         [](auto& o, auto& k) {
             // Holds a zero byte in the middle and 255 at the end: treating the data as a C string
             // would cut it after the first byte, and signed bytes would turn 255 into -1.
             o.PutByteArray(k, boost::make_shared<ByteArray>(bytes{0x0A, 0, 255}));
         },
         [](auto& o, auto& k) {
             o.put(k, bytes{0x0A, 0, 255}, W::TYPE_BYTE_ARRAY);
         },
         "[10 0 255]"},
        {SFSDATATYPE_SHORT_ARRAY, W::TYPE_SHORT_ARRAY,
         [](auto& o, auto& k) {
             o.PutShortArray(k, {1, -1});
         },
         [](auto& o, auto& k) {
             o.put(k, std::vector<short>{1, -1}, W::TYPE_SHORT_ARRAY);
         },
         "[1 -1]"},
        {SFSDATATYPE_INT_ARRAY, W::TYPE_INT_ARRAY,
         [](auto& o, auto& k) {
             o.PutIntArray(k, {7, 8, 9});
         },
         [](auto& o, auto& k) {
             o.put(k, std::vector<int>{7, 8, 9}, W::TYPE_INT_ARRAY);
         },
         "[7 8 9]"},
        {SFSDATATYPE_LONG_ARRAY, W::TYPE_LONG_ARRAY,
         [](auto& o, auto& k) { o.PutLongArray(k, {-5000000000LL}); },
         [](auto& o, auto& k) { o.put(k, std::vector<long long>{-5000000000LL}, W::TYPE_LONG_ARRAY); },
         "[-5000000000]"},
        {SFSDATATYPE_FLOAT_ARRAY, W::TYPE_FLOAT_ARRAY, [](auto& o, auto& k) { o.PutFloatArray(k, {0.5f}); },
         [](auto& o, auto& k) { o.put(k, std::vector<float>{0.5f}, W::TYPE_FLOAT_ARRAY); }, "[0.5]"},
        {SFSDATATYPE_DOUBLE_ARRAY, W::TYPE_DOUBLE_ARRAY,
         [](auto& o, auto& k) {
             o.PutDoubleArray(k, {2.25, -1});
         },
         [](auto& o, auto& k) {
             o.put(k, std::vector<double>{2.25, -1}, W::TYPE_DOUBLE_ARRAY);
         },
         "[2.25 -1]"},
        {SFSDATATYPE_UTF_STRING_ARRAY, W::TYPE_STRING_ARRAY,
         [](auto& o, auto& k) {
             // The empty second string checks that an empty element keeps its place in the list.
             o.PutUtfStringArray(k, {"a", ""});
         },
         [](auto& o, auto& k) {
             o.put(k, std::vector<std::string>{"a", ""}, W::TYPE_STRING_ARRAY);
         },
         "[\"a\" \"\"]"},
    };
    return table;
}

// Each row goes into a fresh object, so a size of one proves that the conversion added nothing of
// its own. The type id is compared as well as the text, since a byte and an int of the same value
// print alike.
TEST(ConnectorConversion, EveryPairedTypeTravelsOutAsItsClientType) {
    for (const auto& row : pairings()) {
        // All rows share the same assertions; the trace names the client type of the row that
        // failed.
        SCOPED_TRACE(DataTypeName(row.clientType));
        auto ours = std::make_shared<connection_object>();
        row.putOurs(*ours, "k");
        const auto converted = Connector::convertConnectionObjectToSFSObject(ours);
        ASSERT_EQ(converted->Size(), 1u);
        const auto value = converted->GetData("k");
        // An ASSERT ends the whole test and not just this row, so later rows are not checked after
        // it fails.
        ASSERT_TRUE(value);
        EXPECT_EQ(value->GetTypeId(), row.clientType);
        EXPECT_EQ(clientText(*value), row.value);
    }
}

// The reverse direction: the client object is filled and our tree is read back. The code is
// checked first because ourText relies on it to choose the element type.
TEST(ConnectorConversion, EveryPairedTypeArrivesWithItsCode) {
    for (const auto& row : pairings()) {
        SCOPED_TRACE(DataTypeName(row.clientType));
        auto params = SFSObject::NewInstance();
        row.putClient(*params, "");  // the empty key is a key like any other
        const connection_object converted = Connector::convertSMFObject(params);
        const auto value = converted.get("");
        ASSERT_TRUE(value);
        EXPECT_EQ(value->code, row.code);
        EXPECT_EQ(ourText(*value), row.value);
    }
}

TEST(ConnectorConversion, NestedObjectsAndListsNeverTravelOut) {
    auto ours = std::make_shared<connection_object>();
    // A plain integer beside the nested values shows that they are skipped one by one, and that
    // the rest of the object still goes out.
    ours->putInt("n", 1);
    ours->putObject("object", connection_object());
    ours->put("array", connection_array{}, W::TYPE_ARRAY);
    ours->putObjArray("objects", {std::make_shared<connection_object>()});
    auto converted = Connector::convertConnectionObjectToSFSObject(ours);
    EXPECT_EQ(*converted->GetKeys(), std::vector<std::string>{"n"});

    // With "n" gone only nested values are left, and the result is still an object, just an empty
    // one. A null source gives the same, so callers can use the result without a null check.
    ours->entries->erase("n");
    EXPECT_EQ(Connector::convertConnectionObjectToSFSObject(ours)->Size(), 0u);
    EXPECT_EQ(Connector::convertConnectionObjectToSFSObject(nullptr)->Size(), 0u);
}

TEST(ConnectorConversion, ValuesWithoutACounterpartAreLeftOutOfObjectsAndArrays) {
    auto params = SFSObject::NewInstance();
    params->PutNull("null");
    params->PutText("text", "a long text");
    // The one plain value among entries that have no counterpart, there to show that skipping them
    // does not stop the conversion.
    params->PutInt("kept", 4);
    auto array = SFSArray::NewInstance();
    array->AddInt(1);
    array->AddNull();
    array->AddUtfString("three");
    params->PutSFSArray("list", array);

    const connection_object converted = Connector::convertSMFObject(params);
    // Of the four entries put in, "kept" and "list" remain.
    EXPECT_EQ(converted.entries->size(), 2u);
    EXPECT_EQ(converted.getInt("kept"), 4);
    const auto list = converted.get("list");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->code, W::TYPE_ARRAY);
    const auto elements = list->as<connection_array>();
    // The null is dropped and leaves no gap, so "three" moves from index 2 to index 1. Code that
    // reads such arrays by position has to expect this shift.
    ASSERT_EQ(elements->size(), 2u);
    EXPECT_EQ(ourText(*elements->at(0)), "1");
    EXPECT_EQ(ourText(*elements->at(1)), "\"three\"");

    // The array converter is also called directly: it applies the same skipping, and null input
    // gives an empty result from both converters.
    EXPECT_EQ(Connector::convertSMFArray(array).size(), 2u);
    EXPECT_TRUE(Connector::convertSMFObject(nullptr).entries->empty());
    EXPECT_TRUE(Connector::convertSMFArray(nullptr).empty());
}

TEST(ConnectorConversion, NestedObjectsAndArraysArriveAsNestedTrees) {
    // {"a": {"b": {"c": INT 3}}, "l": [[BYTE 7], {"x": LONG 9}]}
    auto innermost = SFSObject::NewInstance();
    innermost->PutInt("c", 3);
    auto middle = SFSObject::NewInstance();
    middle->PutSFSObject("b", innermost);
    auto params = SFSObject::NewInstance();
    params->PutSFSObject("a", middle);
    auto inner = SFSArray::NewInstance();
    inner->AddByte(7);
    auto element = SFSObject::NewInstance();
    element->PutLong("x", 9);
    auto list = SFSArray::NewInstance();
    list->AddSFSArray(inner);
    list->AddSFSObject(element);
    params->PutSFSArray("l", list);

    const connection_object converted = Connector::convertSMFObject(params);
    // Follows the chain a, b, c down to the integer, so each level must have arrived as an object
    // of its own.
    EXPECT_EQ(converted.getObject("a")->getObject("b")->getInt("c"), 3);
    EXPECT_EQ(converted.get("a")->code, W::TYPE_OBJECT);
    const auto elements = converted.get("l")->as<connection_array>();
    // Size and codes are asserted before the elements are read, because the as<>() results below
    // are dereferenced without a check.
    ASSERT_EQ(elements->size(), 2u);
    // Each element carries its own code, which lets one list hold an array next to an object.
    ASSERT_EQ(elements->at(0)->code, W::TYPE_ARRAY);
    EXPECT_EQ(ourText(*elements->at(0)->as<connection_array>()->at(0)), "7");
    ASSERT_EQ(elements->at(1)->code, W::TYPE_OBJECT);
    EXPECT_EQ(elements->at(1)->as<connection_object>()->getLong("x"), 9);
}

TEST(ConnectorConversion, ResultsShareNothingWithTheirSource) {
    auto bytes = boost::make_shared<ByteArray>(std::vector<std::uint8_t>{1, 2});
    auto params = SFSObject::NewInstance();
    params->PutByteArray("m", bytes);
    const connection_object in = Connector::convertSMFObject(params);
    // The source grows to {1, 2, 3} after the conversion; the converted side must still hold {1,
    // 2}, which a shared buffer would not.
    bytes->Bytes()->push_back(3);
    EXPECT_EQ(*in.getByteArray("m"), (std::vector<std::uint8_t>{1, 2}));

    auto ours = std::make_shared<connection_object>();
    ours->put("m", std::vector<std::uint8_t>{1, 2}, W::TYPE_BYTE_ARRAY);
    const auto out = Connector::convertConnectionObjectToSFSObject(ours);
    // The same check the other way: our side gets a third byte after converting, and the client's
    // array must stay two long.
    ours->getByteArray("m")->push_back(3);
    EXPECT_EQ(out->GetByteArray("m")->Length(), 2u);
}

TEST(ConnectorConversion, TreesDeeperThanTheCapAreCutNotOverflowed) {
    // A tree built in memory may even hold itself; conversion stops at its depth cap.
    auto looped = SFSObject::NewInstance();
    looped->PutInt("n", 1);
    // The object holds itself, so without a cap the conversion would recurse until the stack ran
    // out.
    looped->PutSFSObject("self", looped);
    const connection_object converted = Connector::convertSMFObject(looped);
    int depth = 0;
    // Walks down the converted copy, one "self" per level. That the walk ends at all shows the
    // result is finite, although the source is not.
    for (auto level = std::make_shared<connection_object>(converted); level->containsKey("self");
         level = level->getObject("self")) {
        ++depth;
    }
    // Only a lower bound is checked, so the cap may change as long as trees of ordinary depth
    // still pass.
    EXPECT_GT(depth, 10);
    looped->RemoveElement("self");  // breaks the cycle so the object can be freed
}

}  // namespace
