// The rules of a bet: the request value, the amount being composed and what a confirm may send; and the
// payout lines of a finished match.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "3_table/taixiu/TaiXiuBets.h"
#include "3_table/taixiu/TaiXiuLog.h"
#include "3_table/taixiu/TaiXiuPayout.h"
#include "7_wire/connection_object.h"

namespace {

using tx_bets::Verdict;

// Feeds tables of cases to the bet, payout and log functions, with plain values and no screen. A
// bet grows through increased or keyed, is judged by confirm and is packed into one request number
// by encodeBet. After a match tx_payout::lines turns winnings, refunds and stakes into texts and
// flags. tx_log orders and caps the history entries and words each one as a row.
TEST(TaiXiuBets, EncodeBetKeepsTheIdAndTheAmountApart) {
    struct Case {
        int64_t id, amount, expected;
    } cases[] = {
        {1, 1000, (int64_t{1} << 32) | 1000},
        {123456, 0, int64_t{123456} << 32},
        {0x7FFFFFFF, 999'999'999, (int64_t{0x7FFFFFFF} << 32) | 999'999'999},
        // A negative amount is cut to its 32 bits and cannot overwrite the id.
        {7, -1, (int64_t{7} << 32) | 0xFFFFFFFFLL},
        // A negative id keeps its 32 bits in the high half (no shift of a negative number).
        {-1, 5, static_cast<int64_t>(0xFFFFFFFF00000005ULL)},
        // Bits above 32 of either half are dropped.
        {(int64_t{1} << 40) | 3, (int64_t{1} << 33) | 9, (int64_t{3} << 32) | 9},
    };
    for (const Case& c : cases) {
        // The id fills the high 32 bits and the amount the low 32: id 1 and amount 1000 give
        // 4294967296 + 1000 = 4294968296.
        EXPECT_EQ(tx_bets::encodeBet(c.id, c.amount), c.expected) << c.id << " " << c.amount;
        // Shifting back must return the low 32 bits of the id, also for -1, whatever the amount
        // holds.
        EXPECT_EQ(static_cast<int32_t>(tx_bets::encodeBet(c.id, c.amount) >> 32), static_cast<int32_t>(c.id));
    }
}

TEST(TaiXiuBets, ChipsFollowTheGold) {
    // The five chips change when the gold reaches 100,000: they run from 20 to 5,000 below it and
    // from 5,000 to 100,000 from there on. An index outside 0 to 4 gives 0.
    EXPECT_EQ(tx_bets::chipValue(0, 99'999), 20);
    EXPECT_EQ(tx_bets::chipValue(4, 99'999), 5'000);
    EXPECT_EQ(tx_bets::chipValue(0, 100'000), 5'000);
    EXPECT_EQ(tx_bets::chipValue(4, 100'000), 100'000);
    EXPECT_EQ(tx_bets::chipValue(5, 100'000), 0);
    EXPECT_EQ(tx_bets::chipValue(-1, 0), 0);
}

TEST(TaiXiuBets, SendingRules) {
    struct Case {
        const char* what;
        int64_t pending;   // before the press
        int64_t add;       // a chip's value, or the pending amount for "X2"; 0: no press
        int64_t gold;
        bool keypad;
        int64_t amount;    // after the press
        Verdict verdict;
    } cases[] = {
        {"chip with nothing pending", 0, 1000, 5000, false, 1000, Verdict::kSend},
        {"chip of 20 needs no minimum", 0, 20, 5000, false, 20, Verdict::kSend},
        {"exactly the gold", 4000, 1000, 5000, false, 5000, Verdict::kSend},
        {"one unit above the gold", 4001, 1000, 5000, false, 5001, Verdict::kAboveGold},
        {"X2 with nothing pending", 0, 0, 5000, false, 0, Verdict::kNothing},
        {"X2 of 1,000", 1000, 1000, 5000, false, 2000, Verdict::kSend},
        {"X2 up to the ceiling", 499'999'999, 499'999'999, 2'000'000'000, false, 999'999'998, Verdict::kSend},
        {"X2 past the ceiling refused", 500'000'000, 500'000'000, 2'000'000'000, false, 500'000'000,
         Verdict::kSend},
        {"chip past the ceiling refused", 999'999'990, 20, 2'000'000'000, false, 999'999'990, Verdict::kSend},
        {"keypad below the minimum", 19, 0, 5000, true, 19, Verdict::kBelowMinimum},
        {"keypad at the minimum", 20, 0, 5000, true, 20, Verdict::kSend},
        {"keypad zero", 0, 0, 5000, true, 0, Verdict::kBelowMinimum},
        {"keypad above the gold first", 9000, 0, 5000, true, 9000, Verdict::kAboveGold},
        {"negative gold refuses everything", 20, 0, -5, false, 20, Verdict::kAboveGold},
    };
    for (const Case& c : cases) {
        // An add of 0 skips increased, as in the keypad rows. An increase past the ceiling leaves
        // the amount unchanged instead of trimming it: 500,000,000 doubled is refused, and the old
        // amount may still be sent.
        const int64_t amount = c.add ? tx_bets::increased(c.pending, c.add) : c.pending;
        EXPECT_EQ(amount, c.amount) << c.what;
        // The gold limit holds with and without the keypad. The minimum of 20 belongs to the
        // keypad, so an amount of 0 is kBelowMinimum there but kNothing otherwise.
        EXPECT_EQ(tx_bets::confirm(amount, c.gold, c.keypad), c.verdict) << c.what;
    }
    // A negative add is ignored, so a pending bet cannot shrink this way.
    EXPECT_EQ(tx_bets::increased(100, -50), 100);
}

TEST(TaiXiuBets, KeypadKeys) {
    struct Case {
        int64_t before;
        int key;
        int64_t after;
    } cases[] = {
        {99'999'989, 9, 999'999'899},   {99'999'990, 9, 99'999'990}, {99'999'989, 0, 999'999'890},
        {999'998, tx_bets::kKeyThousand, 999'998'000}, {999'999, tx_bets::kKeyThousand, 999'999},
        {7, tx_bets::kKeyDelete, 0},     {1234, tx_bets::kKeyDelete, 123}, {0, 5, 5}, {12, 42, 12},
    };
    // A digit is appended: 99,999,989 and 9 give 999,999,899. At 99,999,990 the digit 9 is
    // refused, and so is the thousand key at 999,999; the amount then stays as it was. Delete
    // drops the last digit, so 7 becomes 0, and an unknown key such as 42 changes nothing.
    for (const Case& c : cases) EXPECT_EQ(tx_bets::keyed(c.before, c.key), c.after) << c.before << " " << c.key;
}

TEST(TaiXiuPayout, Lines) {
    struct Case {
        const char* what;
        tx_payout::Finish finish;
        bool refund, win, panel;
        const char* refundText;
        const char* winText;
        int64_t net;
    } cases[] = {
        {"nothing bet, nothing paid", {}, false, false, false, "RETURN: 0", "WIN: 0", 0},
        {"a winner without refund", {1900, 0, 0, 0, 1000, 0}, false, true, true, "RETURN: 0", "WIN: 1.900", -1000},
        {"a loser", {0, 0, 0, 0, 0, 2000}, false, true, true, "RETURN: 0", "Thua: -2000", -2000},
        {"a refund of part", {0, 0, 0, 500, 0, 2000}, true, true, true, "RETURN: 500", "Thua: -1500", -1500},
        {"a refund of all", {0, 0, 2000, 0, 2000, 0}, true, false, true, "RETURN: 2.000", "WIN: 0", 0},
        {"won on one side, lost the other", {0, 3800, 0, 0, 1000, 2000}, false, true, true, "RETURN: 0",
         "WIN: 3.800", -3000},
        {"won and refunded", {1900, 0, 100, 0, 1000, 0}, true, true, true, "RETURN: 100", "WIN: 1.900", -900},
        {"64-bit stakes", {0, 0, 0, 0, 3'000'000'000LL, 3'000'000'000LL}, false, true, true, "RETURN: 0",
         "Thua: -6000000000", -6'000'000'000LL},
    };
    for (const Case& c : cases) {
        // In each case the first two numbers are winnings, the next two refunds and the last two
        // stakes, one for each side.
        const tx_payout::Lines lines = tx_payout::lines(c.finish, "RETURN", "WIN");
        EXPECT_EQ(lines.refund, c.refund) << c.what;
        // The win line is wanted when something was won or the net is negative; a full refund has
        // neither.
        EXPECT_EQ(lines.win, c.win) << c.what;
        // The panel is needed when at least one of the two lines is.
        EXPECT_EQ(lines.panel, c.panel) << c.what;
        EXPECT_EQ(lines.refundText, c.refundText) << c.what;
        // "Thua" replaces the given label when nothing was won and the net is negative, and its
        // number is written without dots.
        EXPECT_EQ(lines.winText, c.winText) << c.what;
        // The net is refunds minus stakes and leaves winnings out: 1,900 won on a stake of 1,000
        // gives -1,000, and 500 refunded of 2,000 gives -1,500.
        EXPECT_EQ(lines.net, c.net) << c.what;
    }
}

}  // namespace

namespace {

std::shared_ptr<connection_object> logEntry(int id) {
    auto entry = std::make_shared<connection_object>();
    entry->putInt("id", id);
    return entry;
}

TEST(TaiXiuLog, RowsNewestFirstCappedWithTheirTexts) {
    // The null entry has to be dropped before its id is read, which leaves three rows.
    tx_log::Entries entries{logEntry(3), nullptr, logEntry(9), logEntry(5)};
    const tx_log::Entries sorted = tx_log::byIdDescending(entries);
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0]->getInt("id"), 9);
    EXPECT_EQ(sorted[2]->getInt("id"), 3);

    tx_log::Entries many;
    // With ids 0 to 249, a last kept id of 50 means that the 200 highest stay, so the cap has to
    // come after the sort.
    for (int id = 0; id < 250; ++id) many.push_back(logEntry(id));
    const tx_log::Entries kept = tx_log::byIdDescending(many);
    ASSERT_EQ(kept.size(), tx_log::kMaxRows);
    EXPECT_EQ(kept.back()->getInt("id"), 50);

    connection_object entry;
    entry.putInt("id", 12);
    entry.putLong("date", 1'700'000'000'000LL);
    entry.putBool("result", false);
    entry.putInt("xiu", 700);
    entry.putInt("returnTai", 300);
    entry.putInt("win", 0);
    entry.putInt("lose", 700);
    // The last two arguments name the sides. Here the false result gives "T", the 700 under "xiu"
    // gives the "X" bet, and the refund carries the name of its own side. With a win of 0 the
    // outcome is the loss with a minus sign.
    const tx_log::Row row = tx_log::row(entry, "T", "X");
    EXPECT_EQ(row.match, "#12");
    EXPECT_EQ(row.date.size(), 8u);  // "d-m-yy" of 14 or 15 Nov 2023, by the time zone
    EXPECT_NE(row.time, "--");
    EXPECT_EQ(row.bet, "X: 700");
    EXPECT_EQ(row.result, "T");
    EXPECT_EQ(row.refund, "T: 300");
    EXPECT_EQ(row.outcome, "-700");
    // An entry without a stake still gives the bet column a text.
    EXPECT_EQ(tx_log::row(connection_object(), "T", "X").bet, "--");
    EXPECT_FLOAT_EQ(tx_log::slidingX(2, 1000, 0, -300), tx_log::restingX(0, 1000) - 26);
}

}  // namespace
