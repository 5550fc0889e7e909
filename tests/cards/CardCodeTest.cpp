/*
 * Checks that card ids 0 to 51 and their one-character codes translate into each other, and that
 * lists of codes drop what they cannot use. Single codes are tested in both directions and at the
 * edges of their ranges, then whole lists, then the readable card names, which must land on the
 * same ids.
 */
#include "3_table/card_code.h"

#include <gtest/gtest.h>

#include "ReadableCards.h"

namespace {

TEST(CardCode, EveryIdRoundTripsAndNothingElseDecodes) {
    for (int id = 0; id < 52; ++id) {
        const std::string text = encode_card::code(id);
        ASSERT_EQ(text.size(), 1u) << id;
        EXPECT_EQ(decode_card::code(text[0]), id);
    }
    // Counting hits over all 256 byte values shows that exactly 52 decode, so no second byte can
    // stand for an id already covered.
    int decoded = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const int id = decode_card::code(static_cast<char>(byte));
        if (id >= 0) {
            ++decoded;
            EXPECT_EQ(encode_card::code(id), std::string(1, static_cast<char>(byte)));
        } else {
            EXPECT_EQ(id, -1);
        }
    }
    EXPECT_EQ(decoded, 52);
}

TEST(CardCode, TableBoundaries) {
    // Digits cover 0 to 9, lowercase 10 to 35 and uppercase 36 to 51, so 'P' is the last code and
    // ids outside that range encode to an empty string.
    const std::pair<int, const char*> cases[] = {{0, "0"}, {9, "9"}, {10, "a"}, {35, "z"}, {36, "A"},
                                                 {51, "P"}, {52, ""}, {-1, ""}};
    for (const auto& [id, text] : cases) EXPECT_EQ(encode_card::code(id), text) << id;
    EXPECT_EQ(decode_card::code('P'), 51);
    EXPECT_EQ(decode_card::code('Q'), -1);
    EXPECT_EQ(decode_card::code(' '), -1);
    EXPECT_EQ(decode_card::code('\xff'), -1);
    EXPECT_EQ(encode_card::codes({0, 10, 36, 51}), "0aAP");
}

TEST(CardCode, ServerListsSkipBadBytesAndRepeatsAndAreCapped) {
    struct Case {
        std::string text;
        std::size_t cap;
        std::vector<int> ids;
    };
    // The explicit length 3 keeps the zero byte inside the text, and "\xff" is split from "a"
    // because the hex escape would otherwise swallow it. Repeats keep their first position, and
    // cap 13 cuts sixteen codes to ids 0 to 12.
    const Case cases[] = {
        {"0aAP", 52, {0, 10, 36, 51}},
        {"", 52, {}},
        {std::string("0\0a", 3), 52, {0, 10}},
        {"0Q#\xff" "a", 52, {0, 10}},
        {"00aa0", 52, {0, 10}},
        {"0123456789abcdef", 13, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const auto& c : cases) EXPECT_EQ(decode_card::list(c.text, c.cap), c.ids) << c.text;
}

TEST(ReadableCards, NamesAndIdsAgree) {
    EXPECT_EQ(cards::id("As"), 0);
    EXPECT_EQ(cards::id("Kh"), 51);
    EXPECT_EQ(cards::id("10d"), cards::id("Td"));
    EXPECT_EQ(cards::names(cards::ids("4s 4h 5d 5c")), "4s 4h 5d 5c");
    EXPECT_THROW(cards::id("1x"), std::invalid_argument);
    for (int id = 0; id < 52; ++id) EXPECT_EQ(cards::id(cards::name(id)), id);
}

}  // namespace
