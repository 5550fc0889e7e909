/*
 * Pins down the typed key-value container that carries messages: which getter answers for which
 * stored type code, and how values are shared, copied or refused. One object holding a value of
 * every type code is read through every getter in a table, so each conversion and each fallback
 * has its own row. The remaining tests build small objects by hand and look at identity: a copied
 * object sees later puts, a stored string or byte list does not follow its source, and a failed
 * read leaves no entry behind.
 */
#include "7_wire/connection_object.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"

namespace {

using W = connection_data_wrapper;

// One key per type code, each holding a value whose bits tell the conversions apart.
connection_object everyType() {
    connection_object o;
    // Stored both as an object and as the single element of the object list. Its one key is what
    // the "object" row counts as objectKeys 1.
    connection_object nested;
    nested.putInt("k", 1);
    // In 32 bits -70000 is 0xFFFEEE90, so the byte getter has to give the low byte 0x90.
    o.putInt("int", -70000);
    o.putBool("bool", true);
    o.put("short", short(-2), W::TYPE_SHORT);
    o.putByte("byte", 200);
    // 2^32 + 5 tells the widths apart: getLong gives the whole value, while getInt and getByte
    // both keep the low bits and give 5.
    o.putLong("long", (int64_t(1) << 32) + 5);
    o.putLong("long_3e9", 3000000000LL);
    // The low 32 bits are zero, so getInt gives 0 while getBool must still give true. A bool read
    // made from the narrowed integer would fail this row.
    o.putLong("long_2p32", int64_t(1) << 32);
    o.put("double", 2.5, W::TYPE_DOUBLE);
    o.put("float", 1.5f, W::TYPE_FLOAT);
    o.putString("string", "7");
    o.putObject("object", nested);
    o.put("array", connection_array{W::create(1, W::TYPE_INT)}, W::TYPE_ARRAY);
    o.put("int_array", std::vector<int>{1, 2}, W::TYPE_INT_ARRAY);
    o.put("bool_array", std::vector<bool>{true}, W::TYPE_BOOL_ARRAY);
    o.put("short_array", std::vector<short>{3}, W::TYPE_SHORT_ARRAY);
    o.put("byte_array", std::vector<unsigned char>{0, 9, 0}, W::TYPE_BYTE_ARRAY);
    o.put("long_array", std::vector<long long>{1LL << 40}, W::TYPE_LONG_ARRAY);
    o.put("double_array", std::vector<double>{0.5}, W::TYPE_DOUBLE_ARRAY);
    o.put("float_array", std::vector<float>{0.25f}, W::TYPE_FLOAT_ARRAY);
    o.put("string_array", std::vector<std::string>{"a", "b"}, W::TYPE_STRING_ARRAY);
    o.putObjArray("object_array", {std::make_shared<connection_object>(nested)});
    return o;
}

// Expected result of each getter for one key. The last three fields are sizes, because those
// getters return containers; a getter that does not fit the stored code is expected to give zero,
// false or something empty.
struct GetterRow {
    const char* key;
    W::type code;
    int32_t asInt;
    bool asBool;
    uint8_t asByte;
    int64_t asLong;
    const char* asString;
    size_t objectKeys;
    size_t objectArraySize;
    size_t byteArraySize;
};

// Integer codes and bool convert among themselves, and everything else reads as zero through the
// numeric getters: 2.5 gives 0 and the string "7" is not parsed. For 3000000000 the int is
// 3000000000 - 4294967296 = -1294967296, and the low byte of 0xB2D05E00 is 0x00.
const GetterRow kGetterRows[] = {
    {"int", W::TYPE_INT, -70000, true, 0x90, -70000, "", 0, 0, 0},
    {"bool", W::TYPE_BOOL, 1, true, 1, 1, "", 0, 0, 0},
    {"short", W::TYPE_SHORT, -2, true, 0xFE, -2, "", 0, 0, 0},
    {"byte", W::TYPE_BYTE, 200, true, 200, 200, "", 0, 0, 0},
    {"long", W::TYPE_LONG, 5, true, 5, (int64_t(1) << 32) + 5, "", 0, 0, 0},
    {"long_3e9", W::TYPE_LONG, -1294967296, true, 0x00, 3000000000LL, "", 0, 0, 0},
    {"long_2p32", W::TYPE_LONG, 0, true, 0, int64_t(1) << 32, "", 0, 0, 0},
    {"double", W::TYPE_DOUBLE, 0, false, 0, 0, "", 0, 0, 0},
    {"float", W::TYPE_FLOAT, 0, false, 0, 0, "", 0, 0, 0},
    {"string", W::TYPE_STRING, 0, false, 0, 0, "7", 0, 0, 0},
    {"object", W::TYPE_OBJECT, 0, false, 0, 0, "", 1, 0, 0},
    {"array", W::TYPE_ARRAY, 0, false, 0, 0, "", 0, 0, 0},
    {"int_array", W::TYPE_INT_ARRAY, 0, false, 0, 0, "", 0, 0, 0},
    {"bool_array", W::TYPE_BOOL_ARRAY, 0, false, 0, 0, "", 0, 0, 0},
    {"short_array", W::TYPE_SHORT_ARRAY, 0, false, 0, 0, "", 0, 0, 0},
    {"byte_array", W::TYPE_BYTE_ARRAY, 0, false, 0, 0, "", 0, 0, 3},
    {"long_array", W::TYPE_LONG_ARRAY, 0, false, 0, 0, "", 0, 0, 0},
    {"double_array", W::TYPE_DOUBLE_ARRAY, 0, false, 0, 0, "", 0, 0, 0},
    {"float_array", W::TYPE_FLOAT_ARRAY, 0, false, 0, 0, "", 0, 0, 0},
    {"string_array", W::TYPE_STRING_ARRAY, 0, false, 0, 0, "", 0, 0, 0},
    {"object_array", W::TYPE_OBJECT_ARRAY, 0, false, 0, 0, "", 0, 1, 0},
    {"missing", W::TYPE_INT, 0, false, 0, 0, "", 0, 0, 0},
};

TEST(ConnectionObject, EveryStoredTypeAgainstEveryGetter) {
    const connection_object o = everyType();
    for (const auto& row : kGetterRows) {
        SCOPED_TRACE(row.key);
        auto entry = o.get(row.key);
        // The "missing" row has no entry to inspect, so its code is just a filler. The getters
        // below still run for it and must return their defaults.
        if (std::string(row.key) != "missing") {
            ASSERT_TRUE(entry);
            EXPECT_EQ(entry->code, row.code);
        }
        EXPECT_EQ(o.getInt(row.key), row.asInt);
        EXPECT_EQ(o.getBool(row.key), row.asBool);
        EXPECT_EQ(o.getByte(row.key), row.asByte);
        EXPECT_EQ(o.getLong(row.key), row.asLong);
        // The pointer getters are dereferenced without a check, since they must return an object
        // even on a miss or a mismatched code.
        EXPECT_EQ(*o.getString(row.key), row.asString);
        EXPECT_EQ(o.getObject(row.key)->entries->size(), row.objectKeys);
        EXPECT_EQ(o.getObjectArray(row.key)->size(), row.objectArraySize);
        EXPECT_EQ(o.getByteArray(row.key)->size(), row.byteArraySize);
    }
    // Checked after the loop, so it also proves that reading the missing key through every getter
    // did not create it.
    EXPECT_FALSE(o.containsKey("missing"));
}

TEST(ConnectionObject, ListsKeepTheirElementTypeAndValues) {
    const connection_object o = everyType();
    EXPECT_EQ(*o.get("int_array")->as<std::vector<int32_t>>(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(*o.get("long_array")->as<std::vector<int64_t>>(), (std::vector<int64_t>{1LL << 40}));
    EXPECT_EQ(*o.get("string_array")->as<std::vector<std::string>>(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(*o.getByteArray("byte_array"), (std::vector<uint8_t>{0, 9, 0}));
    auto array = o.get("array")->as<connection_array>();
    ASSERT_EQ(array->size(), 1u);
    EXPECT_EQ(*(*array)[0]->as<int32_t>(), 1);
    // A typed read of another code gives nothing, never the bytes reinterpreted.
    EXPECT_EQ(o.get("int_array")->as<std::vector<int64_t>>(), nullptr);
    // Unlike getInt, which narrows, a typed read demands the exact code, so callers of as must be
    // ready for null.
    EXPECT_EQ(o.get("long")->as<int32_t>(), nullptr);
    EXPECT_EQ(o.get("byte")->as<bool>(), nullptr);
}

TEST(ConnectionObject, LongIsThirtyTwoBitsUnlessStoredAsLong) {
    connection_object o;
    // Stored as an int the value is cut at the put: 5000000000 - 4294967296 = 705032704. Reading
    // it with getLong cannot bring the lost bits back.
    o.put("narrow", 5000000000L, W::TYPE_INT);
    o.put("whole", 5000000000L, W::TYPE_LONG);
    EXPECT_EQ(o.get("narrow")->code, W::TYPE_INT);
    EXPECT_EQ(o.getLong("narrow"), 705032704);
    EXPECT_EQ(o.get("whole")->code, W::TYPE_LONG);
    EXPECT_EQ(o.getLong("whole"), 5000000000LL);
}

TEST(ConnectionObject, PutWithTheWrongCodeIsRefusedAndLogged) {
    std::vector<std::string> lines;
    // The sink captures a local vector by reference, so the previous sink has to be put back
    // before this test returns.
    auto previous = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    connection_object o;
    o.putInt("a", 7);
    // A refused put must leave the earlier entry alone: "a" stays an int holding 7.
    o.put("a", 5, W::TYPE_STRING);
    o.put("b", std::string("x"), W::TYPE_INT);
    // Not even float to double is converted; the value's type must match the code exactly.
    o.put("c", 1.5f, W::TYPE_DOUBLE);
    engine::setLogSink(previous);
    EXPECT_EQ(o.get("a")->code, W::TYPE_INT);
    EXPECT_EQ(o.getInt("a"), 7);
    EXPECT_FALSE(o.containsKey("b"));
    EXPECT_FALSE(o.containsKey("c"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("\"a\""), std::string::npos);
}

TEST(ConnectionObject, APutReplacesTheEntryWhateverItsCode) {
    connection_object o;
    o.putInt("a", 1);
    o.putString("a", "text");
    EXPECT_EQ(o.entries->size(), 1u);
    EXPECT_EQ(o.get("a")->code, W::TYPE_STRING);
    EXPECT_EQ(*o.getString("a"), "text");
    o.putInt("", 3);
    EXPECT_TRUE(o.containsKey(""));
    EXPECT_EQ(o.getInt(""), 3);
}

TEST(ConnectionObject, CopiesAndNestedObjectsShareTheirMap) {
    connection_object o;
    connection_object copy(o);
    o.putInt("seen", 1);
    EXPECT_EQ(copy.getInt("seen"), 1);

    connection_object nested;
    o.putObject("o", nested);
    nested.putInt("k", 9);
    EXPECT_EQ(o.getObject("o")->getInt("k"), 9);

    auto element = std::make_shared<connection_object>();
    connection_object::object_list list{element};
    o.putObjArray("list", list);
    // The stored list is its own copy, so this push does not lengthen it, but its elements are
    // shared pointers, so the later change to element shows through.
    list.push_back(std::make_shared<connection_object>());
    element->putInt("late", 2);
    ASSERT_EQ(o.getObjectArray("list")->size(), 1u);
    EXPECT_EQ(o.getObjectArray("list")->front()->getInt("late"), 2);
}

TEST(ConnectionObject, ValuesAreCopiedWhenPut) {
    connection_object o;
    std::vector<unsigned char> bytes{1, 2};
    std::string text = "abc";
    o.put("bytes", bytes, W::TYPE_BYTE_ARRAY);
    o.putString("text", text);
    bytes.push_back(3);
    text += "d";
    EXPECT_EQ(o.getByteArray("bytes")->size(), 2u);
    EXPECT_EQ(*o.getString("text"), "abc");
    // The getter hands out the stored string itself.
    EXPECT_EQ(o.getString("text"), o.getString("text"));
}

TEST(ConnectionObject, AMissReturnsAFreshValueAndInsertsNothing) {
    connection_object o;
    // Each miss hands out a new object, so writing into it must not change what the next miss
    // returns.
    o.getString("s")->append("leak");
    o.getObject("o")->putInt("k", 1);
    o.getObjectArray("l")->push_back(std::make_shared<connection_object>());
    o.getByteArray("b")->push_back(1);
    EXPECT_EQ(*o.getString("s"), "");
    EXPECT_FALSE(o.getObject("o")->containsKey("k"));
    EXPECT_TRUE(o.getObjectArray("l")->empty());
    EXPECT_TRUE(o.getByteArray("b")->empty());
    EXPECT_EQ(o.get("x"), nullptr);
    EXPECT_TRUE(o.entries->empty());
    // The same holds for a value of another code.
    o.putByte("byte", 3);
    o.getString("byte")->append("leak");
    EXPECT_EQ(*o.getString("byte"), "");
}

}  // namespace
