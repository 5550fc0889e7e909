// The dice, the strip of recent results, the trend chart and where the floating button comes to rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "3_table/taixiu/ButtonSnap.h"
#include "3_table/taixiu/TaiXiuDice.h"
#include "3_table/taixiu/TaiXiuTrend.h"

namespace {

int dices(int a, int b, int c) {
    return a | (b << 3) | (c << 6);
}

TEST(TaiXiuDice, Decode) {
    struct Case {
        int32_t value;
        bool roll;
        int sum;
        bool tai;
    } cases[] = {
        {dices(1, 1, 1), true, 3, false},  {dices(6, 6, 5), true, 17, true}, {dices(4, 3, 3), true, 10, false},
        {dices(5, 3, 3), true, 11, true},  {dices(6, 6, 6), true, 18, true}, {dices(0, 1, 1), false, 0, false},
        {dices(7, 1, 1), false, 0, false}, {dices(1, 1, 0), false, 0, false}, {0, false, 0, false},
        {static_cast<int32_t>(0x80000000u | dices(2, 2, 2)), true, 6, false},
    };
    for (const auto& c : cases) {
        const auto roll = tx_dice::decode(c.value);
        ASSERT_EQ(roll.has_value(), c.roll) << c.value;
        if (!roll) continue;
        EXPECT_EQ(roll->sum, c.sum) << c.value;
        EXPECT_EQ(roll->tai(), c.tai) << c.value;
    }
    EXPECT_EQ(tx_dice::decode(dices(6, 2, 4))->dice[2], 4);
}

TEST(TaiXiuDice, BitDecoders) {
    EXPECT_EQ(tx_dice::toBinary(0), "");
    EXPECT_EQ(tx_dice::toBinary(6), "011");
    EXPECT_EQ(tx_dice::toBinary(-1), std::string(32, '1'));  // bit 31 set: 32 digits, no endless loop
    EXPECT_EQ(tx_dice::toBinary(INT32_MIN), std::string(31, '0') + "1");
    EXPECT_EQ(tx_dice::char2b(0), "00000000");
    EXPECT_EQ(tx_dice::char2b(0xA5), "10100101");
}

TEST(TaiXiuDice, Strip) {
    const std::string allTai(18, '0');
    struct Case {
        int32_t histories;
        std::string strip;
    } cases[] = {
        {0, allTai},
        {1, "1" + std::string(17, '0')},
        {0x20000, std::string(17, '0') + "1"},
        {0x40000, std::string(17, '0') + "1"},  // 19 digits: the oldest (bit 0) is dropped
        {-1, std::string(18, '1')},
    };
    for (const auto& c : cases) EXPECT_EQ(tx_dice::fromHistories(c.histories), c.strip) << c.histories;

    EXPECT_EQ(tx_dice::fitPast("11"), "11" + std::string(16, '0'));
    EXPECT_EQ(tx_dice::fitPast(std::string(19, '0') + "1").size(), 18u);
    EXPECT_EQ(tx_dice::fitPast(std::string(19, '0') + "1").back(), '1');

    // One result after a new match fills the 19th slot; a second before the next match drops the oldest.
    std::string strip = tx_dice::appended("1" + std::string(17, '0'), false);
    EXPECT_EQ(strip, "1" + std::string(17, '0') + "1");
    strip = tx_dice::appended(strip, true);
    EXPECT_EQ(strip, std::string(17, '0') + "10");
}

// The bytes of sums packed 5 bits each, most significant first, the last byte padded with zero bits.
std::vector<uint8_t> packed(const std::vector<int>& sums) {
    std::vector<uint8_t> out;
    int bit = 0;
    for (int sum : sums) {
        for (int b = 4; b >= 0; --b, ++bit) {
            if (bit % 8 == 0) out.push_back(0);
            if ((sum >> b) & 1) out.back() |= static_cast<uint8_t>(0x80 >> (bit % 8));
        }
    }
    return out;
}

TEST(TaiXiuTrend, Sums) {
    struct Case {
        const char* what;
        std::vector<uint8_t> payload;
        std::vector<int> sums;
    } cases[] = {
        {"no bytes, an empty board", {}, {}},
        {"two sums in two bytes, not three", packed({12, 4}), {12, 4}},
        {"eight sums in five bytes", packed({3, 18, 10, 11, 5, 6, 17, 9}), {3, 18, 10, 11, 5, 6, 17, 9}},
        {"groups outside 3..18 dropped", packed({2, 12, 19, 31, 0, 4}), {12, 4}},
        {"one byte: one group, the rest ignored", {0x60}, {12}},
    };
    for (const auto& c : cases) EXPECT_EQ(tx_trend::sums(c.payload), c.sums) << c.what;
}

TEST(TaiXiuTrend, Columns) {
    using Columns = std::vector<tx_trend::Column>;
    EXPECT_EQ(tx_trend::columns({}), Columns{});
    const std::vector<int> run{12, 12, 12, 12, 12, 12, 12, 12, 5, 5};
    EXPECT_EQ(tx_trend::columns(run), (Columns{{12, 12, 12, 12, 12, 12}, {12}, {12}, {5, 5}}));
    // The two single 12s stand on the bottom row, the last column from the top.
    const auto cells = tx_trend::cells(tx_trend::columns(run));
    ASSERT_EQ(cells.size(), 10u);
    EXPECT_EQ(cells[5].row, 5);
    EXPECT_EQ(cells[6].column, 1);
    EXPECT_EQ(cells[6].row, tx_trend::kTailRow);
    EXPECT_EQ(cells[7].column, 2);
    EXPECT_EQ(cells[7].row, tx_trend::kTailRow);
    EXPECT_EQ(cells[8].column, 3);
    EXPECT_EQ(cells[8].row, 0);
    EXPECT_EQ(cells[9].row, 1);

    std::vector<int> alternating;
    for (int i = 0; i < 10; ++i) alternating.push_back(i % 2 ? 15 : 4);
    const auto flat = tx_trend::cells(tx_trend::columns(alternating));
    ASSERT_EQ(flat.size(), 10u);
    for (std::size_t i = 0; i < flat.size(); ++i) {
        EXPECT_EQ(flat[i].column, static_cast<int>(i));
        EXPECT_EQ(flat[i].row, 0);
    }

    std::vector<int> twenty;
    for (int i = 0; i < 20; ++i) twenty.push_back(i % 2 ? 15 : 4);
    const auto last15 = tx_trend::cells(tx_trend::columns(twenty));
    ASSERT_EQ(last15.size(), 15u);
    EXPECT_EQ(last15.front().column, 0);
    EXPECT_EQ(last15.front().sum, 15);  // the 6th column of the 20
    EXPECT_EQ(last15.back().column, 14);
}

TEST(TaiXiuSnap, NearestEdgeOfTheQuadrant) {
    const float W = 1280, H = 720, w = 152;
    struct Case {
        tx_snap::Point at;
        tx_snap::Point target;
    } cases[] = {
        {{100, 300}, {76, 300}},      // lower left, nearer the left
        {{300, 100}, {300, 76}},      // lower left, nearer the bottom
        {{1200, 300}, {1204, 300}},   // lower right, nearer the right
        {{900, 100}, {900, 76}},      // lower right, nearer the bottom
        {{900, 700}, {900, 644}},     // upper right, nearer the top
        {{1250, 500}, {1204, 500}},   // upper right, nearer the right
        {{100, 500}, {76, 500}},      // upper left, nearer the left
        {{400, 700}, {400, 644}},     // upper left, nearer the top
        {{640, 360}, {640, 644}},     // the centre counts to the upper right; W - x > H - y: the top
    };
    for (const auto& c : cases) {
        const tx_snap::Point got = tx_snap::edgeTarget(c.at, W, H, w);
        EXPECT_FLOAT_EQ(got.x, c.target.x) << c.at.x << "," << c.at.y;
        EXPECT_FLOAT_EQ(got.y, c.target.y) << c.at.x << "," << c.at.y;
    }
    // W - x equal to H - y in the upper right goes to the right edge.
    const tx_snap::Point tie = tx_snap::edgeTarget({1000, 440}, W, H, w);
    EXPECT_FLOAT_EQ(tie.x, W - w / 2);
}

}  // namespace
