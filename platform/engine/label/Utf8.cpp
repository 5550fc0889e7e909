/*
 * Converts between UTF-8 and code points, and counts or cuts UTF-8 text by character. The
 * functions that read UTF-8 advance by the length decodeOne returns, so they agree on where
 * characters start, even in malformed text.
 */
#include "engine/label/Utf8.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one character at `pos`; returns the number of bytes it takes (at least 1).
std::size_t decodeOne(const std::string& text, std::size_t pos, char32_t& out) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        out = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // C0 and C1 could only begin overlong forms, and bytes above F4 only values past U+10FFFF, so
    // none of them is accepted as a lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        out = kReplacement;
        return 1;
    }
    // Callers keep pos below the size, so the subtraction cannot wrap and the loop below stays
    // inside the text.
    if (length > text.size() - pos) {
        out = kReplacement;
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so the byte that broke the sequence is decoded
            // afresh: E2 41 42 gives U+FFFD, "A", "B".
            out = kReplacement;
            return 1;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    // Catches what the lead byte alone cannot: E0 80 80 is overlong, ED A0 80 is a surrogate, and
    // F4 90 80 80 is 0x110000.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        out = kReplacement;
        return 1;
    }
    out = value;
    return length;
}

void appendUtf8(std::string& out, char32_t cp) {
    // Replaced before the length is chosen, so the output is well-formed UTF-8 for every input
    // value.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::u32string utf8ToCodePoints(const std::string& text) {
    std::u32string result;
    // A character takes at least one byte, so the byte count is an upper limit.
    result.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        pos += decodeOne(text, pos, cp);
        result += cp;
    }
    return result;
}

std::string codePointsToUtf8(const std::u32string& codePoints) {
    std::string result;
    result.reserve(codePoints.size());
    for (char32_t cp : codePoints) appendUtf8(result, cp);
    return result;
}

std::size_t utf8Length(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) {
        char32_t cp = 0;
        pos += decodeOne(text, pos, cp);
    }
    return count;
}

std::string utf8Prefix(const std::string& text, std::size_t count) {
    std::size_t pos = 0;
    // A count beyond the end returns the whole text.
    for (std::size_t n = 0; n < count && pos < text.size(); ++n) {
        char32_t cp = 0;
        pos += decodeOne(text, pos, cp);
    }
    return text.substr(0, pos);
}

// Scans from the start, so a malformed tail is split exactly as in the other functions.
std::size_t utf8LastCharacterBytes(const std::string& text) {
    std::size_t pos = 0;
    std::size_t last = 0;
    while (pos < text.size()) {
        char32_t cp = 0;
        last = decodeOne(text, pos, cp);
        pos += last;
    }
    return last;
}

}  // namespace engine
