// The money layers' pure rules: the arithmetic on server numbers and typed amounts and the order of the
// cash-out history.
#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "2_lobby/money/cashout_rows.h"
#include "2_lobby/money/money_math.h"
#include "7_wire/connection_object.h"

namespace {

using std::nullopt;

// Calls the money rules directly with plain values and compares the results, with no lobby, layers
// or server queue involved. The arithmetic cases lie in tables whose names are printed on failure,
// and an absent optional means "no badge" or "refused", which is kept apart from a result of 0.
// The history cases build small entry lists, pass them through the ordering and write the outcome
// as a short string, so order, status and dropped rows are compared at once. The last test covers
// the date and time text of a row.
TEST(MoneyMath, ArithmeticOnServerNumbersAndTypedAmounts) {
    struct Case {
        const char* name;
        std::optional<int64_t> got;
        std::optional<int64_t> expected;
    };
    // Worked values: 999 * 100 / 10000 = 9.99 is cut to 9. The free card of 2147483647 gives 119
    // and not 120, because the value is divided by 10 before it is multiplied by 12. In the
    // saturated fee, INT64_MAX * 5 would overflow, so the product stays at INT64_MAX before the
    // scaling by 0.01.
    const Case cases[] = {
        // The card bonus ((g - a) * 100) / a, truncated; none unless positive.
        {"10.000 for 12.000: +20", money_math::cardBonusPercent(10000, 12000), 20},
        {"10.000 for 10.000: none", money_math::cardBonusPercent(10000, 10000), nullopt},
        {"10.000 for 9.000: none", money_math::cardBonusPercent(10000, 9000), nullopt},
        {"10.000 for 10.999 truncates to 9", money_math::cardBonusPercent(10000, 10999), 9},
        {"a card of 0: none", money_math::cardBonusPercent(0, 12000), nullopt},
        {"gold past 32 bits of product", money_math::cardBonusPercent(1, INT32_MAX), int64_t{INT32_MAX - 1} * 100},
        // The cash-out discount against 1.2 gold per unit of face value.
        {"10.000 for 11.000: -10", money_math::cashoutDiscountPercent(10000, 11000), 10},
        {"10.000 for 12.000: none", money_math::cashoutDiscountPercent(10000, 12000), nullopt},
        {"50.000 for 57.000: -6", money_math::cashoutDiscountPercent(50000, 57000), 6},
        {"a value of 0: none", money_math::cashoutDiscountPercent(0, 100), nullopt},
        {"largest value, free", money_math::cashoutDiscountPercent(INT32_MAX, 0),
         ((int64_t{INT32_MAX} / 10) * 12 * 100) / INT32_MAX},
        // The transfer fee: amount * percent in 64 bits, scaled by 0.01 in single precision.
        {"150 at 2 %", money_math::transferFee(150, 2), 3},
        {"49 at 2 %", money_math::transferFee(49, 2), 0},
        {"no fee", money_math::transferFee(5000000, 0), 0},
        {"3.000.000.000 at 2 % (product past 32 bits)", money_math::transferFee(3000000000LL, 2), 60000000},
        {"saturated amount", money_math::transferFee(INT64_MAX, 5),
         static_cast<int64_t>(static_cast<float>(INT64_MAX) * 0.01f)},
        // Typed numbers: leading digits, saturating.
        {"12 then letters", money_math::leadingNumber("12ab3"), 12},
        {"no digits", money_math::leadingNumber("abc"), 0},
        {"a sign is no digit", money_math::leadingNumber("-5"), 0},
        {"past 64 bits saturates", money_math::leadingNumber("99999999999999999999999"), INT64_MAX},
        // Amounts that travel in 32 bits.
        {"largest 32-bit amount", money_math::requestAmount("2147483647"), INT32_MAX},
        {"one past 32 bits: refused", money_math::requestAmount("2147483648"), nullopt},
        {"past 64 bits: refused", money_math::requestAmount("99999999999999999999999"), nullopt},
        {"letters: 0", money_math::requestAmount("abc"), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expected) << c.name;
    }

    struct Price {
        const char* shortCode;
        const char* word;
    };
    // Four leading digits from 8600 to 8699 give 10K, and "8650x" shows that what follows them is
    // ignored. "86" alone is too short for that range and falls to 15K, as do codes without
    // digits.
    for (const Price& p : {Price{"8612", "10K"}, Price{"8600", "10K"}, Price{"8699", "10K"}, Price{"8700", "15K"},
                           Price{"9029", "15K"}, Price{"86", "15K"}, Price{"abc", "15K"},
                           Price{"8650x", "10K"}}) {
        EXPECT_STREQ(money_math::smsPriceWord(p.shortCode), p.word) << p.shortCode;
    }
}

// The default value of 50000 lies above the limit for announcing, so a case that leaves it out
// depends on status and time alone.
std::shared_ptr<connection_object> entry(const std::string& code, int status, long long timestamp,
                                         int cardValue = 50000) {
    auto made = std::make_shared<connection_object>();
    made->putString("code", code);
    made->putInt("status", status);
    made->putLong("timestamp", timestamp);
    made->putInt("cardValue", cardValue);
    return made;
}

// Writes each row as its code, its status number and a blank, so a paid x followed by a waiting y
// reads "x2 y1 ". Rows are dereferenced without a check, which relies on the null entries having
// been dropped.
std::string codes(const cashout_rows::Entries& rows) {
    std::string text;
    for (const auto& row : rows) text += *row->getString("code") + std::to_string(row->getInt("status")) + " ";
    return text;
}

TEST(CashoutRows, NewestFirstAndAPaidCardKeptOverItsNeighbour) {
    using cashout_rows::kCancelled;
    using cashout_rows::kPaid;
    using cashout_rows::kWaiting;
    struct Case {
        const char* name;
        cashout_rows::Entries entries;
        std::string shown;
    };
    // Rows are sorted by time first, and a waiting row is dropped when the row directly before or
    // after it is paid and has the same code. With y between the two x rows they are not
    // neighbours, so both stay. In the case with three x rows the paid one in the middle removes
    // the waiting rows on both sides.
    const Case cases[] = {
        {"newest first", {entry("a", kWaiting, 1), entry("b", kWaiting, 3), entry("c", kWaiting, 2)}, "b1 c1 a1 "},
        {"newer paid, older waiting", {entry("x", kWaiting, 1), entry("x", kPaid, 2)}, "x2 "},
        {"newer waiting, older paid", {entry("x", kPaid, 1), entry("x", kWaiting, 2)}, "x2 "},
        {"waiting and cancelled both stay", {entry("x", kWaiting, 2), entry("x", kCancelled, 1)}, "x1 x3 "},
        {"two paid both stay", {entry("x", kPaid, 2), entry("x", kPaid, 1)}, "x2 x2 "},
        {"equal codes apart both stay",
         {entry("x", kPaid, 3), entry("y", kWaiting, 2), entry("x", kWaiting, 1)},
         "x2 y1 x1 "},
        {"drops decided before any is made",
         {entry("x", kWaiting, 3), entry("x", kPaid, 2), entry("x", kWaiting, 1)},
         "x2 "},
        {"timestamps past 32 bits", {entry("old", kWaiting, 1700000000000LL), entry("new", kWaiting, 1800000000000LL)},
         "new1 old1 "},
        {"null entries left out", {nullptr, entry("a", kWaiting, 1)}, "a1 "},
        {"empty", {}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codes(cashout_rows::shownRows(c.entries)), c.shown) << c.name;
    }

    // The announced card is the newest shown entry that is paid and worth more than 20.000.
    const cashout_rows::Entries rows = {entry("small", kPaid, 5, 20000), entry("wait", kWaiting, 4, 100000),
                                        entry("big", kPaid, 3, 50000), entry("bigger", kPaid, 2, 100000)};
    // The search goes from the newest down: "small" is worth exactly 20000 and fails, "wait" is
    // not paid, and "big" is taken. "bigger" is worth more but older, so it is not reached.
    ASSERT_NE(cashout_rows::newestAnnounced(rows), nullptr);
    EXPECT_EQ(*cashout_rows::newestAnnounced(rows)->getString("code"), "big");
    EXPECT_EQ(cashout_rows::newestAnnounced({entry("small", kPaid, 5, 20000)}), nullptr);
    // 20001 is the lowest value that passes; the check below has value enough and fails on its
    // status alone.
    EXPECT_TRUE(cashout_rows::announces(*entry("c", kPaid, 1, 20001)));
    EXPECT_FALSE(cashout_rows::announces(*entry("c", kWaiting, 1, 50000)));
}

TEST(CashoutRows, DateAndTimeWithoutLeadingZeros) {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so this is January 2025, and the row text
    // has to add one to the month.
    local.tm_year = 2025 - 1900;
    local.tm_mon = 0;
    local.tm_mday = 3;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_sec = 3;
    // Leaves it to mktime to find out whether daylight saving applies, so the hour stays 9 in the
    // zone of the machine running the test.
    local.tm_isdst = -1;
    // mktime reads the fields as local time and the row text is local too, so the result does not
    // depend on the zone. The extra 999 ms must be cut off, not rounded up to second 4.
    const long long milliseconds = static_cast<long long>(std::mktime(&local)) * 1000 + 999;
    EXPECT_EQ(cashout_rows::rowDate(milliseconds), "3-1-25");
    EXPECT_EQ(cashout_rows::rowTime(milliseconds), "9:5:3");
}

}  // namespace
