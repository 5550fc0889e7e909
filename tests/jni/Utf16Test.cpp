/*
 * Checks the two conversions between UTF-8 and UTF-16, first with well-formed text in both
 * directions, then with broken input in each direction. Broken parts must turn into U+FFFD while
 * the good characters around them survive.
 */
#include "jni/Utf16.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// Well-formed text converts both ways unchanged.
const Case kWellFormed[] = {
    {"empty", "", u""},
    {"ascii", "Tien len", u"Tien len"},
    {"embedded nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    {"vietnamese", "Ti\xE1\xBA\xBFn l\xC3\xAAn", u"Ti\u1EBFn l\u00EAn"},
    {"last of the bmp", "\xEF\xBF\xBF", u"\uFFFF"},
    {"emoji outside the bmp", "\xF0\x9F\x98\x80", u"\U0001F600"},
    {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    {"mixed", "A\xF0\x9D\x84\x9E\xC3\xA9\xF0\x9F\x83\x8F", u"A\U0001D11E\u00E9\U0001F0CF"},
};

TEST(Utf16, WellFormedTextRoundTrips) {
    for (const auto& c : kWellFormed) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::utf8ToUtf16(c.utf8), c.utf16);
        EXPECT_EQ(engine::utf16ToUtf8(c.utf16.data(), c.utf16.size()), c.utf8);
    }
}

// Malformed UTF-8 becomes one U+FFFD for each maximal bad part and never swallows the good bytes after it.
TEST(Utf16, MalformedUtf8IsReplaced) {
    // A bad part is the longest start of a valid sequence, or else one byte. F0 9F 98 could still
    // become a character, so it gives one mark. ED may not be followed by A0, so the encoded
    // surrogates give one mark for each of their six bytes.
    const Case cases[] = {
        {"lone continuation", "a\x80z", u"a\uFFFDz"},
        {"modified-utf8 nul is overlong", "\xC0\x80", u"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate (cesu)", "\xED\xA0\xBD\xED\xB8\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead",
         "\xFF"
         "b",
         u"\uFFFDb"},
        {"cut off at the end", "x\xF0\x9F\x98", u"x\uFFFD"},
        {"cut off before ascii",
         "\xE1\xBA"
         "q",
         u"\uFFFDq"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::utf8ToUtf16(c.utf8), c.utf16);
    }
}

TEST(Utf16, UnpairedSurrogatesAreReplaced) {
    // Listed as single units because a string literal cannot name a lone surrogate. The final D83D
    // tests a high half with nothing after it.
    const std::u16string text = {u'a', 0xD800, u'b', 0xDC00, 0xD83D};
    EXPECT_EQ(engine::utf16ToUtf8(text.data(), text.size()),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
