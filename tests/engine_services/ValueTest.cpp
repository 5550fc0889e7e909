/*
 * Checks engine::Value from the outside: conversions between its types, number printing, copying
 * and moving, and container access on a value of another type. The first test walks a table in
 * which each row holds one value and the result expected from each conversion. The others build
 * small values or nested trees, change them and check what did and did not follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Value.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

struct Conversion {
    const char* name;
    Value value;
    int asInt;
    unsigned asUnsigned;
    unsigned char asByte;
    double asDouble;
    bool asBool;
    std::string asString;
};

TEST(Value, ConversionsGiveSaneResultsAcrossTypes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Numbers out of range clamp to the target's limits and fractions drop toward zero: 4000000000
    // gives 2147483647 as int and 255 as byte, -3.9 gives -3 as int and 0 as unsigned. Text
    // converts by its leading number, so "12abc" is 12, but its truth goes by the text: "abc" is
    // true although its number is 0.
    const Conversion cases[] = {
        {"null", Value(), 0, 0, 0, 0.0, false, ""},
        {"int", Value(-42), -42, 0, 0, -42.0, true, "-42"},
        {"unsigned beyond int", Value(4000000000u), 2147483647, 4000000000u, 255, 4e9, true, "4000000000"},
        {"byte", Value(static_cast<unsigned char>(200)), 200, 200, 200, 200.0, true, "200"},
        {"float", Value(1.5f), 1, 1, 1, 1.5, true, "1.5"},
        {"double fraction", Value(0.1), 0, 0, 0, 0.1, true, "0.1"},
        {"double huge", Value(1e300), 2147483647, 4294967295u, 255, 1e300, true, "1e+300"},
        {"double negative", Value(-3.9), -3, 0, 0, -3.9, true, "-3.9"},
        {"double nan", Value(nan), 0, 0, 0, nan, true, "nan"},
        {"bool", Value(true), 1, 1, 1, 1.0, true, "true"},
        {"numeric text", Value("123"), 123, 123, 123, 123.0, true, "123"},
        {"text with tail", Value("12abc"), 12, 12, 12, 12.0, true, "12abc"},
        {"real text", Value("2.75"), 2, 2, 2, 2.75, true, "2.75"},
        {"huge text", Value("99999999999999999999"), 2147483647, 4294967295u, 255, 1e20, true,
         "99999999999999999999"},
        {"word", Value("abc"), 0, 0, 0, 0.0, true, "abc"},
        {"text false", Value("false"), 0, 0, 0, 0.0, false, "false"},
        {"text zero", Value("0"), 0, 0, 0, 0.0, false, "0"},
        {"empty text", Value(""), 0, 0, 0, 0.0, false, ""},
        {"vector", Value(ValueVector{Value(1)}), 0, 0, 0, 0.0, false, ""},
        {"map", Value(ValueMap{{"a", Value(1)}}), 0, 0, 0, 0.0, false, ""},
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_EQ(c.value.asUnsignedInt(), c.asUnsigned);
        EXPECT_EQ(c.value.asByte(), c.asByte);
        // NaN compares unequal even to itself, so EXPECT_DOUBLE_EQ could not pass on that row.
        if (std::isnan(c.asDouble)) {
            EXPECT_TRUE(std::isnan(c.value.asDouble()));
        } else {
            EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        }
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(Value, NumbersPrintShortestTextThatReadsBack) {
    for (double v : {0.1, 1.0 / 3, 123456789.125, -0.0005, 1e-7}) {
        // The comparison is exact on purpose: one digit too few in the text would read back as a
        // neighbouring double.
        EXPECT_EQ(std::stod(Value(v).asString()), v);
    }
    // 0.3f widened to double is about 0.30000001, so the text must be worked out at float
    // precision.
    EXPECT_EQ(Value(0.3f).asString(), "0.3");
    EXPECT_EQ(Value(100.0).asString(), "100");
}

TEST(Value, CopiesAreDeepAndMovesLeaveNull) {
    Value tree(ValueMap{{"list", Value(ValueVector{Value(1), Value("two")})}});
    Value copy = tree;
    // The change is made two levels down, so a copy that shared the inner map or vector would show
    // three elements in tree as well.
    copy.asValueMap()["list"].asValueVector().push_back(Value(3.0));
    EXPECT_EQ(tree.asValueMap().at("list").asValueVector().size(), 2u);
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().size(), 3u);
    EXPECT_NE(tree, copy);

    Value moved = std::move(copy);
    EXPECT_TRUE(copy.isNull());  // NOLINT(bugprone-use-after-move): moved-from state is specified
    EXPECT_EQ(moved.asValueMap().at("list").asValueVector().at(1).asString(), "two");

    copy = moved;
    EXPECT_EQ(copy, moved);
}

TEST(Value, ContainerAccessOnMismatchLeavesValueIntact) {
    const Value number(7);
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_TRUE(number.asValueVector().empty());

    // Writing through the wrong accessor must not turn the number into a map; the entry is simply
    // not kept in it.
    Value mutableNumber(7);
    mutableNumber.asValueMap()["x"] = Value(1);
    EXPECT_EQ(mutableNumber.getType(), Value::Type::INTEGER);
    EXPECT_EQ(mutableNumber.asInt(), 7);

    // A null value is the exception: it becomes the container that is first asked for.
    Value built;
    built.asIntKeyMap()[5] = Value("five");
    EXPECT_EQ(built.getType(), Value::Type::INT_KEY_MAP);
    EXPECT_EQ(built.asIntKeyMap().at(5).asString(), "five");
}

}  // namespace
