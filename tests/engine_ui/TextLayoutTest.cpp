/*
 * Follows text through its steps: UTF-8 bytes become code points, a FontMetrics gives each code
 * point an advance, and layoutText turns them into lines with widths and offsets. Fallback
 * metrics, half the font size per character and 1.2 times the size per line, let expected sizes be
 * worked out by hand. The font in data/digits.fnt adds uneven widths and kerning. Seeded random
 * bytes then check the rules that decoding and wrapping keep on malformed input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/label/FontMetrics.h"
#include "engine/label/TextLayout.h"
#include "engine/label/Utf8.h"

namespace engine {
namespace {

std::u32string u32(const std::string& text) {
    return utf8ToCodePoints(text);
}

// Converts back to UTF-8 so that lines can be compared with plain literals.
std::vector<std::string> lineTexts(const TextLayout& layout) {
    std::vector<std::string> result;
    for (const TextLine& line : layout.lines) result.push_back(codePointsToUtf8(line.text));
    return result;
}

TEST(Utf8, CountsCharactersNotBytesAndSurvivesMalformedInput) {
    // Each byte that can't be decoded counts as one character: the surrogate's three bytes give 3.
    struct Case {
        std::string text;
        std::size_t characters;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"Tiến lên", 8},
        {"Mậu binh", 8},
        {"\xF0\x9F\x83\x8F", 1},  // one four-byte character
        {"a\xE1\xBA", 3},         // truncated sequence: two stray bytes
        {"\xC0\xAF", 2},          // overlong form
        {"\xED\xA0\x80", 3},      // surrogate
    };
    // Counting and decoding are separate calls and must agree, on malformed text too.
    for (const Case& c : cases) {
        EXPECT_EQ(utf8Length(c.text), c.characters) << c.text;
        EXPECT_EQ(utf8ToCodePoints(c.text).size(), c.characters) << c.text;
    }
    // The limit is in characters: these five take seven bytes, as two of the letters need two
    // each.
    EXPECT_EQ(utf8Prefix("Xóc đĩa", 5), "Xóc đ");
    EXPECT_EQ(utf8LastCharacterBytes("Tài xỉu"), 1u);
    EXPECT_EQ(utf8LastCharacterBytes("xỉ"), 3u);
    EXPECT_EQ(codePointsToUtf8(u32("Phỏm Tá lả")), "Phỏm Tá lả");
}

TEST(FallbackMetrics, HalfTheSizePerCharacterAndMarksTakeNoRoom) {
    auto metrics = FontMetrics::fallback(20);
    EXPECT_FLOAT_EQ(metrics->lineHeight(), 24);
    EXPECT_FLOAT_EQ(metrics->advance('W'), 10);
    EXPECT_FLOAT_EQ(metrics->advance(U'ế'), 10);
    EXPECT_FLOAT_EQ(metrics->advance(0x0301), 0);  // combining acute accent

    // "Tiến" precomposed and decomposed (e + circumflex + acute) measure the same.
    const TextLayout precomposed = layoutText(u32("Ti\u1EBFn"), *metrics, {});
    // Six code points, but the two combining marks add nothing, so four advances of 10 remain.
    const TextLayout decomposed = layoutText(u32("Tie\u0302\u0301n"), *metrics, {});
    EXPECT_FLOAT_EQ(precomposed.width, 40);
    EXPECT_FLOAT_EQ(decomposed.width, 40);
    EXPECT_FLOAT_EQ(precomposed.height, 24);
}

TEST(TextLayout, WrapsVietnameseTextByWordsAndCodePoints) {
    auto metrics = FontMetrics::fallback(20);  // 10 per character
    TextLayoutOptions options;
    options.maxLineWidth = 100;  // ten characters

    // 39 characters; the line breaks before the word that would pass 100.
    const TextLayout layout = layoutText(u32("Bạn đã COPY mã thẻ thành công rồi nhé"), *metrics, options);
    // "Bạn đã" takes 60; adding a space and "COPY" would make 110, so that word starts the next
    // line.
    EXPECT_EQ(lineTexts(layout),
              (std::vector<std::string>{"Bạn đã", "COPY mã", "thẻ thành", "công rồi", "nhé"}));
    EXPECT_FLOAT_EQ(layout.lines[0].width, 60);  // trailing space at the break is dropped
    // The layout is as wide as its widest line, "thẻ thành" with nine characters.
    EXPECT_FLOAT_EQ(layout.width, 90);
    EXPECT_FLOAT_EQ(layout.height, 5 * 24);

    // A word longer than the line is cut between characters, never inside a multi-byte letter.
    const TextLayout cut = layoutText(u32("Nguyễnnnnnnnnnnnnn"), *metrics, options);
    // Ten of the 18 characters fill the first line; the three-byte letter counts as one of them.
    EXPECT_EQ(lineTexts(cut), (std::vector<std::string>{"Nguyễnnnnn", "nnnnnnnn"}));

    // Explicit breaks are kept, empty lines included.
    const TextLayout breaks = layoutText(u32("a\n\nb"), *metrics, {});
    EXPECT_EQ(lineTexts(breaks), (std::vector<std::string>{"a", "", "b"}));

    // Breaking anywhere fills each line to the limit.
    options.breakWithoutSpace = true;
    const TextLayout anywhere = layoutText(u32("Nhập nội dung chat"), *metrics, options);
    // The tenth character is the "d" of "dung", so the word is split there.
    EXPECT_EQ(lineTexts(anywhere), (std::vector<std::string>{"Nhập nội d", "ung chat"}));
}

TEST(TextLayout, AlignmentOffsets) {
    auto metrics = FontMetrics::fallback(10);  // 5 per character, lines of 12
    const TextLayout layout = layoutText(u32("ab\nabcd"), *metrics, {});
    // In a box of 40, "ab" is 10 wide and leaves 30, half of it on the left when centred; "abcd"
    // leaves 20. The block of two lines is 24 high, so a height of 30 leaves 6.
    EXPECT_FLOAT_EQ(layout.lineOffsetX(0, 40, TextHAlignment::LEFT), 0);
    EXPECT_FLOAT_EQ(layout.lineOffsetX(0, 40, TextHAlignment::CENTER), 15);
    EXPECT_FLOAT_EQ(layout.lineOffsetX(1, 40, TextHAlignment::RIGHT), 20);
    EXPECT_FLOAT_EQ(layout.blockOffsetY(30, TextVAlignment::CENTER), 3);
    EXPECT_FLOAT_EQ(layout.blockOffsetY(30, TextVAlignment::BOTTOM), 6);
}

// A file that can't be opened gives an empty string, which parseBitmapFont turns into null, so a
// missing font fails at the caller's null check.
std::string readFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    std::string data;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.append(buffer, n);
    std::fclose(f);
    return data;
}

TEST(BitmapFontMetrics, ReadsAdvancesKerningAndLineHeight) {
    // The path is relative, so the test must run from the directory that holds data/.
    auto metrics = FontMetrics::parseBitmapFont(readFile("data/digits.fnt"), "digits.fnt");
    ASSERT_NE(metrics, nullptr);
    EXPECT_TRUE(metrics->isBitmapFont());
    EXPECT_FLOAT_EQ(metrics->lineHeight(), 40);
    EXPECT_FLOAT_EQ(metrics->nominalSize(), 32);
    EXPECT_EQ(metrics->pageFile(), "digits.png");
    EXPECT_FLOAT_EQ(metrics->advance('0'), 20);
    EXPECT_FLOAT_EQ(metrics->advance('x'), 0);  // not in the font: not drawn
    // The advances of the five characters in turn, with -4 of kerning between A and V.
    EXPECT_FLOAT_EQ(layoutText(u32("10 AV"), *metrics, {}).width, 12 + 20 + 10 + 24 - 4 + 24);
    EXPECT_FLOAT_EQ(layoutText(u32("ệ0"), *metrics, {}).width, 42);
}

TEST(BitmapFontMetrics, RejectsWhatIsNotAFontAndIgnoresBadLines) {
    EXPECT_EQ(FontMetrics::parseBitmapFont("", "empty.fnt"), nullptr);
    EXPECT_EQ(FontMetrics::parseBitmapFont("\x89PNG\r\n\x1a\n", "image.fnt"), nullptr);
    // Without a usable line height the whole font is refused.
    EXPECT_EQ(FontMetrics::parseBitmapFont("common lineHeight=-3\n", "negative.fnt"), nullptr);
    // One bad line doesn't spoil the rest: A has no advance and B an absurd one, so both are left
    // out, while C is kept.
    auto metrics = FontMetrics::parseBitmapFont(
        "common lineHeight=30 base=\"\nchar id=-5 xadvance=3\nchar id=65\nchar id=66 xadvance=1e30\n"
        "char id=67 xadvance=9\nkerning first=67\n",
        "odd.fnt");
    ASSERT_NE(metrics, nullptr);
    EXPECT_FALSE(metrics->hasGlyph('A'));
    EXPECT_FALSE(metrics->hasGlyph('B'));
    EXPECT_FLOAT_EQ(metrics->advance('C'), 9);
}

TEST(TextLayout, RandomBytesNeverBreakDecodingOrLayout) {
    std::mt19937 random(53);
    auto metrics = FontMetrics::fallback(16);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(random() % 64, '\0');
        for (char& c : bytes) c = static_cast<char>(random() % 256);
        const std::u32string cps = utf8ToCodePoints(bytes);
        ASSERT_EQ(cps.size(), utf8Length(bytes));
        // Only the code points must survive the round trip; malformed bytes need not come back as
        // they were.
        ASSERT_EQ(utf8ToCodePoints(codePointsToUtf8(cps)), cps);  // decoding is stable
        TextLayoutOptions options;
        options.maxLineWidth = static_cast<float>(1 + random() % 200);
        options.breakWithoutSpace = round % 2 == 0;
        const TextLayout layout = layoutText(cps, *metrics, options);
        std::size_t kept = 0;
        for (const TextLine& line : layout.lines) {
            kept += line.text.size();
            // A limit can be as small as 1 while a character is 8 wide, and each line must take at
            // least one character to make progress. Hence the floor of 8, which also admits a
            // letter with its zero-width marks.
            if (line.text.size() > 1) {
                ASSERT_LE(line.width, std::max(options.maxLineWidth, 8.0f) + 0.001f);
            }
        }
        // Wrapping may drop spaces and line breaks but must never add characters.
        ASSERT_LE(kept, cps.size());
        // The result is ignored: the parser only has to return, whatever follows a valid first
        // line.
        FontMetrics::parseBitmapFont("common lineHeight=10\n" + bytes, "random.fnt");
    }
}

}  // namespace
}  // namespace engine
