// The "$" receipts every table reads: order, 64-bit gold, losses, and a list too long for any table.
#include <gtest/gtest.h>

#include "TableKit.h"
#include "3_table/receipts.h"

namespace {

using table_kit::tree;

// Builds lists of receipts by hand and runs them through table_receipts::read, which turns the
// "receipts" objects into plain records for the table.
table_kit::Tree receipt(int userId, int64_t gold, int32_t amount) {
    return tree()
        .integer("userId", userId)
        .longInt("gold", gold)
        .integer("goldAmount", amount)
        .integer("sequence", 9);
}

TEST(Receipts, ReadInTheServersOrderWithSixtyFourBitGold) {
    // User 7 comes before 3, so a sorted result would fail, and 6,000,000,000 does not fit in 32
    // bits.
    const auto list = table_receipts::read(
        *tree().objects("receipts", {receipt(7, 6000000000LL, 1500), receipt(3, 0, -1500)}).get());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].userId, 7);
    EXPECT_EQ(list[0].gold, 6000000000LL);
    EXPECT_EQ(list[0].goldAmount, 1500);
    EXPECT_EQ(list[1].userId, 3);
    EXPECT_EQ(list[1].goldAmount, -1500);
}

TEST(Receipts, AMissingListIsEmptyAndALongOneIsCut) {
    EXPECT_TRUE(table_receipts::read(*tree().get()).empty());
    std::vector<table_kit::Tree> many;
    // User ids equal list positions, so the last id kept proves that the front survives and the
    // tail is dropped.
    for (int i = 0; i < 40; ++i) many.push_back(receipt(i, 100, 10));
    const auto list = table_receipts::read(*tree().objects("receipts", many).get());
    ASSERT_EQ(list.size(), table_receipts::kMaxReceipts);
    EXPECT_EQ(list.back().userId, static_cast<int>(table_receipts::kMaxReceipts) - 1);
}

}  // namespace
