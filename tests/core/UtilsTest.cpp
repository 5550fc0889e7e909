/*
 * Compares the money, string and date helpers of Utils with literal results, boundary inputs
 * included. The longer lists run as tables whose loop prints the input of a failing row. The font
 * test writes a small font file before it measures text and steps a frame at the end. The date
 * tests use a fixture that fixes the time zone and puts it back.
 */
#include "5_services/Utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>

#include "engine/testing/FrameClock.h"
#include "support/TempDir.h"

namespace {

struct MoneyCase {
    int64_t amount;
    const char* text;
};

TEST(UtilsMoney, ShortFormMatchesTheTableLabels) {
    // Amounts below 1000, negative ones included, print as plain digits. The rest is divided by
    // the unit and rounded to two decimals: 1234 / 1000 = 1.234 gives 1.23K. The unit is chosen
    // before rounding, so 999999 becomes 999.999 and then 1000K, not 1M.
    const MoneyCase cases[] = {
        {0, "0"},
        {999, "999"},
        {-5, "-5"},
        {-1500000, "-1500000"},
        {1000, "1K"},
        {1050, "1.05K"},
        {1100, "1.1K"},
        {1234, "1.23K"},
        {1500, "1.5K"},
        {10000, "10K"},
        {15000, "15K"},
        {999999, "1000K"},
        {1000000, "1M"},
        {12000000, "12M"},
        {3000000000LL, "3B"},
        {999999999999LL, "1000B"},
        // Past B the division stops, so the digits keep agreeing with the suffix.
        {1000000000000LL, "1000B"},
        {1500000000000000LL, "1500000B"},
        {std::numeric_limits<int64_t>::max(), "9223372036.85B"},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::checkDisplayMoney(c.amount), c.text) << c.amount;
    }
}

TEST(UtilsMoney, FullFormGroupsDigitsByThree) {
    // The sign is not a digit: -123456 must not gain a dot right after the minus. The smallest
    // int64_t has no positive counterpart, so negating it first would overflow.
    const MoneyCase dots[] = {
        {0, "0"},
        {1, "1"},
        {12, "12"},
        {999, "999"},
        {1000, "1.000"},
        {123456, "123.456"},
        {1234567, "1.234.567"},
        {100000000, "100.000.000"},
        {-123456, "-123.456"},
        {-1234, "-1.234"},
        {-999, "-999"},
        {std::numeric_limits<int64_t>::max(), "9.223.372.036.854.775.807"},
        {std::numeric_limits<int64_t>::min(), "-9.223.372.036.854.775.808"},
    };
    for (const auto& c : dots) {
        EXPECT_EQ(Utils::formatNumberDisplay(c.amount), c.text) << c.amount;
    }
    EXPECT_EQ(Utils::formatNumber(1234567), "1 234 567");
    EXPECT_EQ(Utils::formatNumber(-100000), "-100 000");
}

TEST(UtilsText, StringFirstCutsWholeCharacters) {
    const std::string twenty = "abcdefghijklmnopqrst";
    EXPECT_EQ(Utils::stringFirst(twenty, 20), twenty);
    EXPECT_EQ(Utils::stringFirst(twenty + "u", 20), twenty + "...");
    // Five letters, the fifth of two bytes, then a sixth: six bytes kept.
    EXPECT_EQ(Utils::stringFirst("Tuấn", 3), "Tuấ...");
    // The literal is split because f is a hex digit and would otherwise join the escape before it.
    EXPECT_EQ(Utils::stringFirst("abcd\xC3\xA2"
                                 "f",
                                 5),
              "abcd\xC3\xA2...");
    EXPECT_EQ(Utils::stringFirst("Nguyễn Văn Anh", 14), "Nguyễn Văn Anh");
    EXPECT_EQ(Utils::stringFirst("Nguyễn Văn Anh", 6), "Nguyễn...");
    // A four-byte character counts once.
    EXPECT_EQ(Utils::stringFirst("\xF0\x9F\x83\x8F"
                                 "ab",
                                 1),
              "\xF0\x9F\x83\x8F...");
    EXPECT_EQ(Utils::stringFirst("", 3), "");
    EXPECT_EQ(Utils::stringFirst("abc", 0), "...");
}

TEST(UtilsText, StringFirstNeverReadsPastBrokenSequences) {
    // A lead byte whose continuation bytes are missing at the end of the text.
    EXPECT_EQ(Utils::stringFirst("ab\xE1", 2), "ab...");
    // E1 announces three bytes and only two are there. They count as one character, so the text
    // has three and stays whole.
    EXPECT_EQ(Utils::stringFirst("ab\xE1\x80", 3), "ab\xE1\x80");
    // Stray continuation bytes at the start stay with the first character.
    EXPECT_EQ(Utils::stringFirst("\x80\x80xy", 1), "\x80\x80...");
}

TEST(UtilsText, CheckLengthOfStringKeepsWholeCharactersThatFit) {
    // Every character (not byte) is 10 units wide.
    const auto measure = [](const std::string& text) {
        float width = 0;
        for (unsigned char c : text) {
            // Continuation bytes have the form 10xxxxxx; skipping them makes the three bytes of ễ
            // add 10, not 30.
            if ((c & 0xC0) != 0x80) width += 10;
        }
        return width;
    };
    EXPECT_EQ(Utils::checkLengthOfString("abc", 60, measure), "abc");
    // The whole text is 60 wide, exactly the limit, and is still cut: the dots take 30, which
    // leaves 30 for three letters.
    EXPECT_EQ(Utils::checkLengthOfString("abcdef", 60, measure), "abc...");
    EXPECT_EQ(Utils::checkLengthOfString("ễễễễễễ", 60, measure), "ễễễ...");
    EXPECT_EQ(Utils::checkLengthOfString("abcdef", 20, measure), "...");
    EXPECT_EQ(Utils::checkLengthOfString("", 20, measure), "");
}

TEST(UtilsText, BitmapFontWidthsFitTheLabel) {
    // "a" is 10 wide, "." 4 and "ễ" 12, so "..." is 12 wide.
    testsupport::TempDir folder;
    const std::string font = folder.file("narrow.fnt");
    // The ids are Unicode code points; 7877 is U+1EC5, the letter ễ. The unnamed stream closes at
    // the end of the statement, so the file is complete before it is measured.
    std::ofstream(font)
        << "info face=\"Narrow\" size=20\n"
           "common lineHeight=24 base=20 scaleW=64 scaleH=64 pages=1\n"
           "page id=0 file=\"narrow.png\"\n"
           "chars count=3\n"
           "char id=97 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=10 page=0\n"
           "char id=46 x=8 y=0 width=2 height=2 xoffset=0 yoffset=8 xadvance=4 page=0\n"
           "char id=7877 x=10 y=0 width=10 height=14 xoffset=0 yoffset=0 xadvance=12 page=0\n";
    EXPECT_FLOAT_EQ(Utils::sizeWithFont("aaa", font), 30);
    EXPECT_EQ(Utils::checkLengthOfString("aaa", font, 50), "aaa");
    EXPECT_EQ(Utils::checkLengthOfString("aaaaaa", font, 50), "aaa...");
    // Four letters are 48 wide, below 50, but would need 60 with the dots; three letters and the
    // dots need 48.
    EXPECT_EQ(Utils::checkLengthOfString("ễễễễ", font, 50), "ễễễ...");
    engine::testing::stepFrames(1);  // lets the measuring labels go
}

TEST(UtilsText, SmallStringTools) {
    EXPECT_TRUE(Utils::hasEnding("avatar.png", ".png"));
    EXPECT_TRUE(Utils::hasEnding("png", "png"));
    EXPECT_FALSE(Utils::hasEnding("ng", "png"));
    EXPECT_FALSE(Utils::hasEnding("avatar.jpg", ".png"));

    EXPECT_EQ(Utils::breakLine("a\\nb"), "a\nb");
    // The input is a, two backslashes, n, b and a backslash. The second backslash pairs with n;
    // the first and the last stay.
    EXPECT_EQ(Utils::breakLine("a\\\\nb\\"), "a\\\nb\\");
    EXPECT_EQ(Utils::breakLine("\\x\\"), "\\x\\");

    EXPECT_EQ(Utils::iterlaceOfString("abc"), "a b c ");
    EXPECT_EQ(Utils::iterlaceOfString(""), "");
}

TEST(UtilsText, SplitStringReadsLikeRepeatedLineReading) {
    using Pieces = std::vector<std::string>;
    // A separator closes a piece instead of opening one, so a trailing comma adds no empty piece
    // and a lone comma gives one, not two.
    const struct {
        const char* text;
        Pieces pieces;
    } cases[] = {
        {"", {}},          {"a", {"a"}}, {"a,b", {"a", "b"}}, {"a,,b", {"a", "", "b"}}, {"a,b,", {"a", "b"}},
        {",a", {"", "a"}}, {",", {""}},  {",,", {"", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::splitString(c.text, ','), c.pieces) << c.text;
    }
}

// getDateFormat prints local time, so the fixture sets TZ to UTC and restores the former state, an
// absent variable included.
class UtilsDate : public ::testing::Test {
protected:
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        hadZone_ = zone != nullptr;
        // Copied, since a later setenv may invalidate the pointer that getenv returned.
        if (hadZone_) savedZone_ = zone;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        if (hadZone_) {
            setenv("TZ", savedZone_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    bool hadZone_ = false;
    std::string savedZone_;
};

TEST_F(UtilsDate, HourMinuteDayMonthFullYear) {
    EXPECT_EQ(Utils::getDateFormat(0), "00:00 01/01/1970");
    EXPECT_EQ(Utils::getDateFormat(1798372800000LL), "12:00 27/12/2026");
    EXPECT_EQ(Utils::getDateFormat(1798372800000LL + 59999), "12:00 27/12/2026");
    // One millisecond before the epoch: dividing toward zero would give second 0 and so 1970.
    EXPECT_EQ(Utils::getDateFormat(-1), "23:59 31/12/1969");
}

TEST_F(UtilsDate, FollowsTheLocalZone) {
    // In POSIX notation the offset is added to local time to reach UTC, so -7 means seven hours
    // ahead of it.
    setenv("TZ", "ICT-7", 1);
    tzset();
    EXPECT_EQ(Utils::getDateFormat(0), "07:00 01/01/1970");
}

}  // namespace
